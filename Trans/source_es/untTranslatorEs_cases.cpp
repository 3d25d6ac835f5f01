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
    for (int a = 0; a < Words.Count(); ++a) {
        if (IsPhraseFirst(a)) {
            SetPhraseCase(a);
        } else if (IsVerbGroupFirst(a)) {
            FinishVerbGroup(a);
        }
    }
}

int TWypowiedzenieEs::verbOfPhrase(int a) {
    const int before = GroupFirst(a) - 1;
    if (InVerbGroup(before)) return before;
    TGroupLevelSet verbs;
    verbs.set(GroupLevel::Verb);
    return FindGroupWordEither(a, verbs, TRoleSet{}, true, false);
}

void TWypowiedzenieEs::SetPhraseCase(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return;
    TCustomWypSlowo& first = wordAt(a);
    const bool toPolish = TargetLang == kPolishLangIndex;

    // An indefinite word standing alone is a pronoun or a numeral, not an
    // article: "una" -> "jedna", "unos" -> "niektórzy".
    if (IsSingleWordPhrase(a)) {
        if (first.Text == "una") {
            first.ChooseMeaningInCategories(SetOf<256>({35}), false);
            if (toPolish) first.ForceTranslation("jeden *96");
        } else if (first.Text == "unos") {
            first.ChooseMeaningInCategories(SetOf<256>({33}), false);
        } else if (first.Text == "unas") {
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
