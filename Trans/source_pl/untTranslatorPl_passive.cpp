// The compound passive ("dom został zbudowany": "la casa fue construida"),
// the courtesy forms of address ("pan", "pani", "państwo" as usted and
// ustedes, or as plain nouns), the subjects and predicates that a verb's
// transitivity decides, and the complements of copulas ("jest lekarzem",
// "jest zadowolony").

#include "untTranslatorPl.h"

#include <algorithm>
#include <array>
#include <vector>

#include "untCharSets.h"
#include "untEngineSettings.h"
#include "untGenEspCzasownik.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// The auxiliaries of the compound passive.
constexpr TLiteralWordList kPassiveAuxiliaries{"<być><zostać><zostawać>"_e};

// The participle forms that agree with a form of the auxiliary.
struct TPassiveAgreement {
    std::array<int, 7> Auxiliary;   // 0 ends the list
    std::array<int, 4> Participle;  // 0 ends the list
};

constexpr TPassiveAgreement kPassiveAgreement[] = {
    {{110, 112, 114, 123, 125, 127}, {150}},            // masculine singular
    {{111, 113, 115, 124, 126, 128}, {152}},            // feminine singular
    {{116, 129}, {153}},                                // neuter singular
    {{101, 102, 136, 137}, {150, 152}},                 // first and second singular
    {{103, 107, 138}, {150, 152, 153}},                 // third singular, imperative
    {{117, 119, 121, 130, 132, 134}, {151}},            // masculine-personal plural
    {{118, 120, 122, 131, 133, 135}, {153}},            // other plural
    {{104, 105, 106, 108, 139, 140, 141}, {151, 153}},  // plural present, future, imperative
    {{100}, {150, 151, 152, 153}},                      // infinitive
};

// The participles that agree with an auxiliary of that category; empty
// when the category is no auxiliary form.
TByteSet agreeingParticiples(int auxiliary) {
    TByteSet set;
    for (const TPassiveAgreement& row : kPassiveAgreement) {
        for (int a : row.Auxiliary) {
            if (a == 0 || a != auxiliary) continue;
            for (int p : row.Participle) {
                if (p != 0) set.set(static_cast<std::size_t>(p));
            }
        }
    }
    return set;
}

constexpr TLiteralWordList kNegations{"<nie><nie1><nie2>"};

const TByteSet& adjectiveCategories() {
    static const TByteSet set = CategoryRanges({{77, 99}});
    return set;
}

TRoleSet roleSet(std::initializer_list<int> kinds) {
    TRoleSet set;
    for (int k : kinds) set.set(static_cast<std::size_t>(k));
    return set;
}

}  // namespace

// ---- Compound passive ----------------------------------------------------------

void TWypowiedzeniePl::DetectCompoundPassive() {
    for (int c = 0; c < Words.Count(); ++c) {
        // The auxiliary is inflected: its headword names it.
        if (!TextInList(c, kPassiveAuxiliaries) && !TextInListExact(c, kPassiveAuxiliaries)) continue;
        const TByteSet participles = agreeingParticiples(Words.WordAt(c).Category);
        if (participles.none()) continue;
        int first = -1;
        int last = -1;
        GetClause(c, first, last);
        const auto inClause = [&](int a) { return a >= first && a <= last; };
        int p = -1;
        if (inClause(c - 1) && CategoryIn(c - 1, participles)) {
            p = c - 1;
        } else if (inClause(c - 2) && CategoryIn(c - 2, participles) && TextInList(c - 1, kNegations)) {
            p = c - 2;
        } else {
            for (int a = c + 1; a <= last; ++a) {
                if (IsSingleWordPhrase(a) && CategoryIn(a, participles)) {
                    p = a;
                    break;
                }
            }
        }
        if (p < 0) continue;

        if (TCustomWypGrupa* phrase = groupOfLevel(p, GroupLevel::Phrase);
            phrase && phrase->LastWord == p && phrase->FirstWord != p) {
            phrase->SetLastWord(p - 1);
        }
        if (p < c) {
            // The auxiliary comes first: "zbudowany był" is "fue construido".
            Words.MoveWord(p, c + 1);
            --c;
            p = c + 1;
        }
        if (!groupOf(p)) Words.AddGroup(p, GroupLevel::Phrase);
        if (TCustomWypGrupa* group = groupOf(p)) {
            group->TenseMood = TenseMoodCode::PassiveParticiple;
            group->TargetVerbForm = SpanishVerbForm::Participle;
        }
        TWypSlowoPl& auxiliary = Words.WordAt(c);
        std::string key = auxiliary.SourceText;
        if (key == "być"_e) {
            // The passive of a perfective verb is one of an event (ser), of
            // an imperfective one of a state (estar).
            key += ReadingHasClassMark(p) ? "1" : "2";
        } else {
            key += "2";
        }
        // The auxiliary keeps its form: only its sense changes.
        LookUpWordAs(c, key, "", auxiliary.Category);
    }
}

// ---- Courtesy forms ------------------------------------------------------------

void TWypowiedzeniePl::ResolvePanPani() {
    // The next word is a name: its class comes from the token alone and it
    // is written with a capital.
    const auto nameFollows = [&](int a) {
        const TWypSlowoPl& next = Words.WordAt(a + 1);
        return IsWordIndex(a + 1) && next.ClassFromToken && !next.Text.empty() &&
               Capitalize(next.Text, false) == next.Text;
    };
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        const TCustomWypGrupa* group = groupOfLevel(i, GroupLevel::Phrase);
        if (!group) continue;
        // The words are told by their text alone, compared in place.
        if (word.Text == "pan" || word.Text == "pani") {
            std::string key = word.Text;
            if (group->FirstWord != group->LastWord) {
                key += "1";  // a noun inside a longer phrase
            } else if (nameFollows(i)) {
                key += "2";  // a title before a name
            } else if (!EngineSettings().PanPaniGrzecznosciowe && (word.CapitalFlag || !word.FoundCapitalised) &&
                       !word.Text.starts_with("P")) {
                key += "4";  // the plain noun
            } else {
                key += "3";  // usted
            }
            SetWordKeyFromMainDictionary(i, key);
            word.FoundCapitalised = false;
        } else if (word.Text == "państwo"_e) {
            const bool groupBeginsBefore = group->FirstWord < i;
            std::string key;
            if (word.FoundCapitalised) {
                key = groupBeginsBefore ? "Panstwo1" : nameFollows(i) ? "Panstwo2" : "Panstwo3";
            } else if (word.CapitalFlag) {
                if (groupBeginsBefore && !group->Cases.empty() && group->Cases[0] >= '1' && group->Cases[0] <= '7') {
                    key = "panstwo00";  // the state: "nasze państwo"
                } else if (nameFollows(i)) {
                    key = "Panstwo4";
                } else {
                    const int v = FindClauseVerb(i);
                    const TCustomWypGrupa* verbGroup = groupOf(v);
                    const int person = verbGroup ? verbGroup->Person : 0;
                    if (v < 0) {
                        key = "panstwo01";
                    } else if (person == GrammaticalPerson::SecondPlural || person == GrammaticalPerson::ThirdPlural) {
                        key = "Panstwo3";
                        if (TCustomWypGrupa* own = groupOf(i)) own->Person = GrammaticalPerson::SecondPlural;
                        Words.WordAt(v).IncludeFlag(WordFlag::CourtesyPluralVerb);
                    } else if (person == GrammaticalPerson::ThirdSingular) {
                        key = "panstwo00";
                    } else {
                        key = "panstwo01";
                    }
                }
            }
            if (!key.empty()) SetWordKeyFromMainDictionary(i, key);
        }
    }
}

// ---- Predicate groups and copula complements ---------------------------------

void TWypowiedzeniePl::MarkPredicateGroups() {
    const TClauseBoundsScope clauses(*this);
    static const TRoleSet objectLike = roleSet({PhraseRole::D, PhraseRole::SD, PhraseRole::G, PhraseRole::SDU});
    TGroupLevelSet phrases;
    phrases.set(GroupLevel::Phrase);
    // What the verb of each word's clause makes of its ambiguous groups,
    // decided clause by clause so that the groups are walked once.
    enum : char { kObjectsStay, kSubjects, kSubjectsAndPredicates };
    std::vector<char> clauseVerb(static_cast<std::size_t>(Words.Count()), kObjectsStay);
    ForEachClause([&](int first, int last) {
        const int v = FindClauseVerb(first);
        if (v < 0) return;
        if (!HasFlag43(v)) {
            // An intransitive verb has no object: what could be one is its
            // subject, and after "być" its predicate.
            const bool copula = TextIs(v, "być"_e) || TextEquals(v, "być"_e);
            std::fill(clauseVerb.begin() + first, clauseVerb.begin() + last + 1,
                      copula ? kSubjectsAndPredicates : kSubjects);
        }
        if (HasFlag44(v) && FindGroupWordEither(first, phrases, objectLike, true, false) < 0) {
            Words.WordAt(v).ExcludeFlag(WordFlag::T);
        }
    });
    for (int g = 0; g < Words.GroupCount(); ++g) {
        TWypGrupaPl& group = Words.GroupAt(g);
        if (group.GroupLevel != GroupLevel::Phrase || !IsWordIndex(group.FirstWord)) continue;
        const char verb = clauseVerb[static_cast<std::size_t>(group.FirstWord)];
        if (verb == kObjectsStay) continue;
        if (group.Kind == PhraseRole::SDU) {
            group.SetKind(PhraseRole::SU);
        } else if (group.Kind == PhraseRole::SD) {
            group.SetKind(PhraseRole::S);
        } else if (verb == kSubjectsAndPredicates && group.Kind == PhraseRole::D) {
            group.SetKind(PhraseRole::X);
        }
    }
}

void TWypowiedzeniePl::MarkCopulaComplements() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!IsCopulaComplement(i)) continue;
        Words.WordAt(i).IncludeFlag(WordFlag::ORZ);
        TCustomWypGrupa* group = groupOf(i);
        // A group an earlier stage gave another function keeps it.
        const bool open = group && (group->Kind == PhraseRole::BRAK || group->Kind == PhraseRole::D ||
                                    group->Kind == PhraseRole::SD);
        if (!open) continue;
        // A noun complement takes its case from the subject, an adjective
        // agrees with it.
        if (CategoryIn(i, PredicativeNounCategories())) {
            group->SetKind(PhraseRole::W);
        } else if (CategoryIn(i, adjectiveCategories())) {
            group->SetKind(PhraseRole::A);
        }
    }
}
