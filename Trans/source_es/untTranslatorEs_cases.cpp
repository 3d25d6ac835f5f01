// The Polish cases of the Spanish phrases.  Spanish marks the function of a
// phrase by its position and its preposition; Polish marks it by case, and
// often by another preposition than the Spanish one ("pensar en" -> "myśleć
// o").  The dictionary's governments say what a verb, a noun or a
// preposition demands of the phrase after it; a phrase that no government
// reached takes the case of its function: the nominative for a subject, the
// accusative for an object (the genitive under negation: "no veo nada" ->
// "nic nie widzę"), the instrumental for a predicative noun after "ser".

#include "untTranslatorEs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr int kCategoryNumeral = 215;

// A direct object clitic before the verb passes the scan on to that verb.
constexpr TLiteralWordList kObjectClitics{"<lo><la><los><las><lo2><la2><los2><las2>"};
// Verb readings whose object takes the accusative, or the genitive when the
// verb is negated.
constexpr TLiteralWordList kObjectTakingLabels{"<4><44><445><45><66>"};
constexpr std::string_view kNegation = "nie ";

TByteSet firstOrSecondPersons() {
    return SetOf<256>({GrammaticalPerson::FirstSingular, GrammaticalPerson::SecondSingular,
                       GrammaticalPerson::FirstPlural, GrammaticalPerson::SecondPlural});
}

void addPrepositionText(TCustomWypGrupa& group, const std::string& text) {
    group.PrepositionTexts.push_back(text);
    group.IncludeRole(PhraseRole::VB);
}

}  // namespace

// ---- Pass 17 ---------------------------------------------------------------------------

void TWypowiedzenieEs::ApplyGovernments() {
    // The verb whose governments apply; it stays current from one phrase to
    // the next, so the coordinated phrases of "pensar en ti y en mí" both
    // ask "pensar".
    int verb = -1;
    int i = 0;
    while (i < Words.Count()) {
        int prep = -1, phrase = -1, b = -1, c = i;
        if (IsPhraseFirst(i)) {
            b = i;
            c = GroupLast(b) + 1;
        } else if (IsVerbGroupLast(i)) {
            verb = i;
        }
        if (ClassIs(c, WordClass::Preposition)) {
            prep = c;
            if (InPrepositionalPhrase(c + 1)) phrase = c + 1;
        } else if (InNonPrepositionalPhrase(c)) {
            phrase = c;
        } else if (b >= 0 && TextInList(b, kObjectClitics) && InVerbGroup(c)) {
            verb = c;
        }

        // The direct object: the verb's government without a preposition,
        // then the ones it gives an object ("D") or a personal "a".
        if (verb >= 0 && b >= 0 && GroupKindIs(b, PhraseRole::D) &&
            (SkipAdverbs(GroupLast(verb) + 1, false) == b || b < verb)) {
            std::string text;
            int code = -1;
            bool found = wordAt(verb).FirstGovernmentEs(text, code);
            // (assign, not = "D": g++ 12 sees a bogus overlap in the inlined copy)
            if (!found) {
                text.assign(1, 'D');
                found = wordAt(verb).FirstGovernmentEs(text, code);
            }
            if (!found && TextIs(b, "a1")) {
                text.assign(1, 'a');
                found = wordAt(verb).FirstGovernmentEs(text, code);
            }
            if (found) {
                TCustomWypGrupa* group = groupOf(b);
                group->CaseOfObject = code;
                if (!text.empty()) addPrepositionText(*group, text);
            }
        }

        TCustomWypGrupa* phraseGroup = groupOf(phrase);
        if (!phraseGroup || phraseGroup->IsSubjectRole() || phraseGroup->CaseOfObject > 0) {
            ++i;
            continue;
        }
        // The government of the noun before ("interés en"), of the verb for
        // this preposition, of the verb for the phrase right after it, and
        // last the preposition's own.
        const std::string key = prep >= 0 ? StripTrailingDigits(wordAt(prep).Text) : std::string();
        std::string text = key;
        int code = -1;
        bool found = false;
        bool fromPrep = false;
        if (b >= 0) found = wordAt(b).FirstGovernmentEs(text, code);
        if (!found && verb >= 0 && prep >= 0) {
            text = key;
            found = wordAt(verb).FirstGovernmentEs(text, code);
            // "se convirtió en rey y en héroe": the verb governs only its
            // first phrase.
            if (found && TextEquals(verb, "convertirse")) verb = -1;
        } else if (!found && verb >= 0 && prep < 0 && SkipAdverbs(GroupLast(verb) + 1, false) == phrase) {
            text.clear();
            found = wordAt(verb).FirstGovernmentEs(text, code);
        }
        if (!found && prep >= 0) {
            text.clear();
            found = wordAt(prep).FirstGovernmentEs(text, code);
            fromPrep = found;
        }
        if (found) {
            if (code > 0) phraseGroup->CaseOfObject = code;
            if (prep >= 0 && !fromPrep) {
                // The Polish preposition of the government replaces the
                // Spanish one, or the case alone says it.
                TCustomWypSlowo& p = wordAt(prep);
                if (text.empty()) {
                    p.IsOutput = false;
                } else {
                    p.FixedText = text;
                }
            } else if (!text.empty()) {
                addPrepositionText(*phraseGroup, text);
            }
        }
        i = i < phrase ? phrase : i + 1;
    }
}

// ---- Pass 19 ---------------------------------------------------------------------------

void TWypowiedzenieEs::SetTargetCases() {
    // The pass changes cases, roles and readings but no group and no
    // clause start, so the verb walks are read at most once for it.
    verbWalksInPass_ = true;
    verbWalksRead_ = false;
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) {
            SetPhraseCase(a);
        } else if (IsVerbGroupFirst(a)) {
            FinishVerbGroup(a);
        }
    }
    verbWalksInPass_ = false;
    verbWalksRead_ = false;
}

int TWypowiedzenieEs::verbOfPhrase(int a) {
    const int before = GroupFirst(a) - 1;
    if (InVerbGroup(before)) return before;
    if (verbWalksInPass_ && IsWordIndex(a)) return verbOfPhraseFromWalks(a);
    TGroupLevelSet verbs;
    verbs.set(GroupLevel::Verb);
    return FindGroupWordEither(a, verbs, TRoleSet{}, true, false);
}

void TWypowiedzenieEs::readVerbWalks() {
    const int n = Words.Count();
    verbWalks_.assign(static_cast<std::size_t>(n), TVerbWalk{});
    auto at = [&](int i) -> TVerbWalk& { return verbWalks_[static_cast<std::size_t>(i)]; };
    // The walks of FindGroupWord for a verb group: each steps over a word
    // outside any group and jumps a group of another level whole
    // (stepPastGroup), so what it finds from a word is what it finds from
    // where that step lands.
    for (int i = n - 1; i >= 0; --i) {
        const TCustomWypGrupa* group = groupOf(i);
        if (group && group->GroupLevel == GroupLevel::Verb) {
            at(i).Forward = group->FirstWord;
        } else {
            const int next = stepPastGroup(group, i, false);
            at(i).Forward = next < n ? at(next).Forward : -1;
        }
    }
    for (int i = 0; i < n; ++i) {
        TVerbWalk& walk = at(i);
        walk.ClauseStarts = (i > 0 ? at(i - 1).ClauseStarts : 0) + (i > 0 && HasFlag(i, WordFlag::ClauseStart));
        const TCustomWypGrupa* group = groupOf(i);
        if (group && group->GroupLevel == GroupLevel::Verb) {
            walk.BackWord = i;
            walk.BackFirst = group->FirstWord;
            continue;
        }
        const int from = stepPastGroup(group, i, true);
        if (from >= 0) {
            walk.BackWord = at(from).BackWord;
            walk.BackFirst = at(from).BackFirst;
        }
    }
    verbWalksRead_ = true;
}

int TWypowiedzenieEs::verbOfPhraseFromWalks(int a) {
    if (!verbWalksRead_) readVerbWalks();
    const int n = Words.Count();
    // A clause start in (From, To], as the walks count them (word 0 never).
    auto clauseStartBetween = [&](int from, int to) {
        if (from >= to) return false;
        const int below = from > 0 ? verbWalks_[static_cast<std::size_t>(from)].ClauseStarts : 0;
        return verbWalks_[static_cast<std::size_t>(to)].ClauseStarts > below;
    };
    auto inRange = [&](int i) { return i >= 0 && i < n; };
    const TVerbWalk& walk = verbWalks_[static_cast<std::size_t>(a)];
    // Forward first; the verb found counts only with no clause start
    // between.
    const int forward = walk.Forward;
    if (inRange(forward) && !clauseStartBetween(std::min(forward, a), std::max(forward, a))) return forward;
    // Backward the walk gives up on passing a clause start on its way down
    // to the verb word, and the verb's first word is checked as forward.
    const int found = walk.BackFirst;
    if (walk.BackWord < 0 || !inRange(found)) return -1;
    // The first check adds nothing while a group's first word stands at or
    // before each of its words; the edits of the word list (words inserted
    // into a group, blocks moved) do not promise that, so it stays.
    if (clauseStartBetween(walk.BackWord, a)) return -1;
    if (clauseStartBetween(std::min(found, a), std::max(found, a))) return -1;
    return found;
}

void TWypowiedzenieEs::SetPhraseCase(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return;
    TCustomWypSlowo& first = wordAt(a);
    const bool toPolish = TargetLang == kPolishLangIndex;

    // An indefinite word standing alone is a pronoun or a numeral, not an
    // article: "una" -> "jedna", "unos" -> "niektórzy".
    if (IsSingleWordPhrase(a)) {
        // Compared by length first, as a string against a C literal is not.
        const std::string_view text = first.Text;
        if (text == "una") {
            first.ChooseMeaningInCategories(SetOf<256>({35}), false);
            if (toPolish) first.ForceTranslation("jeden *96");
        } else if (text == "unos") {
            first.ChooseMeaningInCategories(SetOf<256>({33}), false);
        } else if (text == "unas") {
            first.ChooseMeaningInCategories(SetOf<256>({37}), false);
        }
    }

    const int kind = group->Kind;
    if (group->CaseOfObject <= 0) {
        switch (kind) {
            case PhraseRole::S: {
                // "es un médico", "..., sede de": a subject after "ser" that
                // names what the other one is.
                const bool afterSer = TextEquals(a - 1, "ser") && wordAt(a - 1).IsOutput &&
                                      (TextInList(a, "<un><una>"_wl) || (TextIs(a - 2, ",") && TextIs(a, "sede")));
                group->CaseOfObject = afterSer ? GrammaticalCase::Instrumental : GrammaticalCase::Nominative;
                break;
            }
            case PhraseRole::A:
            case PhraseRole::W: {
                // "Juan es médico" -> "Jan jest lekarzem", but "el agua es
                // fría" -> "woda jest zimna".
                const int v = verbOfPhrase(a);
                bool instrumental = false;
                // The subject is searched for only after "ser": the search
                // walks the sentence, and most phrases have another verb.
                if (TextEquals(v, "ser") && wordAt(v).IsOutput) {
                    const int subject = FindGroupWordEither(a, TGroupLevelSet{}, SetOf<PhraseRole::Count>({PhraseRole::S}),
                                                            GroupHasRole(v, PhraseRole::DN), false);
                    const int head = subject >= 0 ? GroupHead(subject) : -1;
                    instrumental = (head >= 0 && StartsUpper(wordAt(head).Text)) ||
                                   (TextInList(v + 1, "<un><una>"_wl) && GroupKindIs(v + 1, PhraseRole::S));
                }
                group->CaseOfObject = instrumental ? GrammaticalCase::Instrumental : GrammaticalCase::Nominative;
                break;
            }
            case PhraseRole::C:
                group->CaseOfObject = GrammaticalCase::Dative;
                break;
            case PhraseRole::D:
            case PhraseRole::CD: {
                // An object of a verb that takes one, or a clitic object.
                const int v = verbOfPhrase(a);
                if (!IsWordIndex(v) || wordAt(v).Meanings.IndexOfGrammarCodeIn(kObjectTakingLabels) >= 0 ||
                    (first.IsOutput && SkipClitics(a, false) > a)) {
                    TCustomWypGrupa* verbGroup = groupOf(v);
                    const bool negated = verbGroup && verbGroup->NegationCount > 0;
                    group->CaseOfObject = negated ? GrammaticalCase::Genitive : GrammaticalCase::Accusative;
                }
                break;
            }
            case 5: case 7: case 12: case 18: case 26: case 46: case 47:
                // Coordinated and dependent phrases follow the phrase they
                // continue.
                group->IncludeRole(PhraseRole::W);
                break;
            default:
                break;
        }
    }

    // A capitalised word without a dictionary entry right after a subject
    // is a name in apposition to it (a title and a surname).
    if (IsSingleWordPhrase(a) && first.ClassFromToken && StartsUpper(first.Text) &&
        (GroupKindIs(a - 1, PhraseRole::S) || GroupKindIs(a - 1, PhraseRole::SDz))) {
        group->IncludeRole(PhraseRole::M);
    }

    if (kind == PhraseRole::S) {
        // Polish past tenses and adjectives show the speaker's gender.
        const int head = GroupHead(a);
        const TEngineSettings& settings = EngineSettings();
        if (CategoryIs(head, kCategoryNumeral)) {
            group->TargetGender = Gender::MasculineInanimate;
        } else if (TextIs(head, "yo")) {
            group->TargetGender = settings.EsPodmiotMeski ? Gender::MasculinePersonal : Gender::Feminine;
        } else if (TextIs(head, "tú"_e)) {
            group->TargetGender = settings.EsZaimekTuMeski ? Gender::MasculinePersonal : Gender::Feminine;
        } else if (TextInList(head, "<ellos><nosotros><vosotros>"_wl)) {
            // The masculine plural personal pronouns speak of persons, and
            // Polish gives persons of a masculine group the masculine
            // personal forms ("ellos hablaron" -> "oni mówili").
            group->TargetGender = Gender::MasculinePersonal;
        }
    } else if (kind == PhraseRole::D) {
        // "lo bueno" -> "dobre".
        static const TByteSet kAdjectivesAndParticiples =
            CategoryRanges({{51, 69}, {181, 182}, {191, 198}});
        if (TextIs(a, "lo") && CategoryIn(a + 1, kAdjectivesAndParticiples) && GroupLast(a) == a + 1) {
            group->TargetGender = Gender::Neuter;
        }
    } else if (kind == PhraseRole::A || kind == PhraseRole::AD) {
        group->IncludeRole(PhraseRole::SH);
        const int v = verbOfPhrase(a);
        if (IsWordIndex(v) && (PersonSetOf(GroupLast(v), true) & firstOrSecondPersons()).none()) {
            group->IncludeRole(PhraseRole::SDU);
        }
    }
}

void TWypowiedzenieEs::FinishVerbGroup(int a) {
    if (TargetLang != kPolishLangIndex) return;
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Verb);
    if (!group) return;
    if (group->NegationCount > 0) {
        std::vector<std::string>& texts = group->PrepositionTexts;
        if (std::find(texts.begin(), texts.end(), kNegation) == texts.end()) texts.emplace_back(kNegation);
    }
    // A passive with "ser" or "estar" of a third-person subject.
    if (wordAt(GroupLast(a)).ParticipleAfterCopula == 2 &&
        (PersonSetOf(a, false) & firstOrSecondPersons()).none()) {
        group->IncludeRole(PhraseRole::SDU);
    }
}
