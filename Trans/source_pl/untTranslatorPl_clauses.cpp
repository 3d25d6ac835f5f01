// The clauses of a Polish sentence and the first functions of its phrases: a
// clause begins at a conjunction, a relative or a sentence mark, and a
// stretch with two finite verbs is cut between them; a phrase after a
// preposition narrows its cases to those the preposition governs; every
// personal pronoun records how it stands (a subject before its verb, an
// oblique form after a preposition, a clitic); and a noun coordinated with
// an earlier phrase shares its cases.

#include "untTranslatorPl.h"

#include "untEngineText.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Words that open a clause where they stand (a relative after its
// preposition opens it at the preposition).
constexpr TLiteralWordList kRelativeOpeners{
    "<który><która><które><który0><który06><który1><który2><który3><który4><;><.><?><!>"_e};
// Openers only after a comma: "wiem, co robię".
constexpr TLiteralWordList kQuestionOpeners{"<co><kto><jaki>"};
// A clause start marked on the word before the opener.
constexpr TLiteralWordList kOpenerLeads{"<,><i><a>"};
constexpr TLiteralWordList kCoordinators{"<i><a>"};

constexpr TLiteralWordList kSplitMarks{"<:><->"};
constexpr TLiteralWordList kSplitCommas{"<,><co><kto><jaki>"};
constexpr TLiteralWordList kCommaOrCzy{"<,><czy>"};

// "za" before an adjective or adverb is "too" ("za duży"): it governs no
// case there.
constexpr TLiteralWordList kZaKeys{"<za><za1><za2><za3><za4><za5><za6><za7>"};

constexpr TLiteralWordList kNominativePronouns{
    "<ja><ty><Ty><on><ona><ono><my><wy><Wy><oni><one><ja0><ty0><on0><on2><on30><on31><ona0><ona2>"
    "<ona30><ona31><ono0><ono3><ono32><my0><wy0>"};
constexpr TLiteralWordList kObliquePronouns{
    "<mnie><mi><mię><mną><ci><ciebie><cię><tobie><tobą><jego><go><jemu><mu><nim><jej><ją><nią><niego>"
    "<niemu><nie3><niej><nas><nam><nami><was><wam><wami><ich><nich><im><nim><je><nimi><nich>"_e};
// "ich" read as the object ("widzę ich"), the key the possessive stage gives
// it before the pronouns are classified.
constexpr TLiteralWordList kObjectIch{"<ich2>"};
// Forms that are accusative (or genitive) only without a preposition: as
// an object "mnie" is not the dative "mi".
constexpr TLiteralWordList kAccusativeWithoutPreposition{"<mnie><nas><was>"};

constexpr TLiteralWordList kCoordinatingWords{"<i><oraz><lub><albo><,>"};

constexpr int kPronounCategory2 = 216;

bool beginsWithPlural(std::string_view cases) { return !cases.empty() && cases[0] >= 'A' && cases[0] <= 'F'; }

}  // namespace

const TLiteralWordList& NominativePronounForms() { return kNominativePronouns; }

const TLiteralWordList& ObliquePronounForms() { return kObliquePronouns; }

// ---- Clause boundaries -------------------------------------------------------

void TWypowiedzeniePl::MarkClauseBoundaries() {
    const WordClassSet conjunction = WordClassBit(WordClass::Conjunction);
    for (int i = 0; i < Words.Count(); ++i) {
        const TWypSlowoPl& word = Words.WordAt(i);
        int opener = -1;
        if (i == 0) {
            opener = 0;
        } else if ((WordClassBit(word.WordClass) & conjunction) != 0 && !IsInWordList(word.Text, kCoordinators)) {
            opener = i;
        } else if (IsInWordList(word.Text, kRelativeOpeners)) {
            opener = ClassIs(i - 1, WordClass::Preposition) ? i - 1 : i;
        } else if (IsInWordList(word.Text, kQuestionOpeners)) {
            if (TextIs(i - 1, ",")) {
                opener = i - 1;
            } else if (ClassIs(i - 1, WordClass::Preposition) && TextIs(i - 2, ",")) {
                opener = i - 2;
            }
        }
        if (opener < 0) continue;
        Words.WordAt(TextInList(opener - 1, kOpenerLeads) ? opener - 1 : opener).IncludeFlag(WordFlag::ClauseStart);
    }

    // A clause with two finite verbs holds two clauses: it is cut between
    // them, and the second part is examined again.
    const TByteSet& finite = FiniteVerbCategories();
    int start = 0;
    while (IsWordIndex(start)) {
        // The first two finite verbs of the clause that begins at Start; the
        // scan stops at the second, or at the next clause.
        int v1 = -1;
        int v2 = -1;
        int k = start;
        for (; IsWordIndex(k) && v2 < 0; ++k) {
            const TWypSlowoPl& word = Words.WordAt(k);
            if (k != start && word.HasFlag(WordFlag::ClauseStart)) break;
            if (!word.IsOutput || !InByteSet(word.Category, finite)) continue;
            if (v1 < 0) {
                v1 = k;
            } else {
                v2 = k;
            }
        }
        if (v2 < 0) {
            start = k;
            continue;
        }
        const auto nearestBefore = [&](const TLiteralWordList& list) {
            for (int k = v2 - 1; k > v1; --k) {
                if (TextInList(k, list)) return k;
            }
            return -1;
        };
        int c = nearestBefore(kSplitMarks);
        if (c < 0) c = nearestBefore(kCoordinators);
        if (c < 0) c = nearestBefore(kSplitCommas);
        if (c < 0) {
            const int d = v2 - 1;
            if (InNonPrepositionalPhrase(d)) {
                c = GroupFirst(d);
            } else if (InPrepositionalPhrase(d)) {
                c = GroupFirst(d) - 1;
            } else {
                c = v2;
            }
            // The phrase before the second verb may reach back to the first.
            if (c <= v1) c = v2;
        }
        if (c - 1 > v1 && ClassIs(c - 1, WordClass::Conjunction)) --c;
        if (c - 1 > v1 && TextInList(c - 1, kCommaOrCzy)) --c;
        Words.WordAt(c).IncludeFlag(WordFlag::ClauseStart);
        start = c;
    }
}

// ---- First kinds of the phrases ------------------------------------------------

void TWypowiedzeniePl::SetGroupRolesByPosition() {
    for (int g = 0; g < Words.GroupCount(); ++g) {
        TCustomWypGrupa& group = Words.GetGroup(g);
        const int f = group.FirstWord;
        // Both kinds are for a first word in a phrase, whose group is
        // looked up once.
        const TCustomWypGrupa* phrase = groupOfLevel(f, GroupLevel::Phrase);
        if (!phrase) continue;
        if (HasFlag(f, WordFlag::RawToken) && InPhraseGroup(f - 1)) {
            // A word kept as written after a phrase: a name in apposition.
            group.SetKind(PhraseRole::ChainEnd);
        } else if (phrase->IsPrepositional()) {
            group.SetKind(PhraseRole::P);
        }
    }
}

void TWypowiedzeniePl::AgreeGroupAfterZa() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!ClassIs(i, WordClass::Preposition)) continue;
        TCustomWypGrupa* group = groupOfLevel(i + 1, GroupLevel::Phrase);
        if (!group) continue;
        if (TextInList(i, kZaKeys) && !ClassIn(i + 1, WordClassBit(WordClass::Noun) | WordClassBit(WordClass::Pronoun))) {
            continue;
        }
        std::string governed;
        Words.WordAt(i).GetMarkedLemma(governed);
        const CaseSet shared = CommonChars(governed, group->Cases);
        if (shared.empty()) continue;
        group->Cases = shared;
        if (beginsWithPlural(shared)) group->Number = 2;

        // The noun takes a reading that can stand in those cases, when one
        // weighs as much as the reading it has.
        const int n = LastNounOfGroup(i + 1);
        if (n < 0) continue;
        TZnaczenia& meanings = Words.WordAt(n).Meanings;
        int m = 0;
        while (m < meanings.Count() && !HaveCommonChar(meanings.GetItem(m).Cases, shared)) ++m;
        if (m == 0 || m >= meanings.Count() || meanings.GetItem(0).IsFromUserDictionary()) continue;
        const int firstWeight = meanings.GetItem(0).Weight;
        TZnaczenie& fitting = meanings.GetItem(m);
        if (fitting.Weight != firstWeight) {
            if (fitting.Weight < 50) continue;
            fitting.Weight = firstWeight;
        }
        Words.WordAt(n).ChooseMeaning(m, false);
    }
}

void TWypowiedzeniePl::ClassifyPersonalPronouns() {
    for (int i = 0; i < Words.Count(); ++i) {
        // The pass changes no word's text: the word is read once.
        TWypSlowoPl& word = Words.WordAt(i);
        const std::string& text = word.Text;
        const bool afterPreposition = ClassIs(i - 1, WordClass::Preposition);
        if (IsInWordList(text, kNominativePronouns)) {
            word.PronounKind = ClassIs(SkipNegations(i + 1, false), WordClass::Verb) ? PronounPlace::SubjectBeforeVerb
                                                                                     : PronounPlace::Subject;
        } else if ((IsInWordList(text, kObliquePronouns) || IsInWordList(text, kObjectIch)) && LastNounOfGroup(i) <= i) {
            // "ich" before the noun of its phrase ("widzę ich dom") is the
            // possessive, no personal pronoun.
            word.PronounKind = afterPreposition ? PronounPlace::AfterPreposition : PronounPlace::Oblique;
        }
        if (afterPreposition) continue;
        // Only two kinds of form narrow their phrase: the phrase is looked
        // up for them alone.
        const bool accusativeForm = IsInWordList(text, kAccusativeWithoutPreposition);
        if (!accusativeForm && !word.TextIs("nim")) continue;
        TCustomWypGrupa* group = groupOf(i);
        if (!group) continue;
        if (accusativeForm) {
            // A phrase that could not be accusative keeps the cases it has.
            const CaseSet accusative = CommonChars(group->Cases, "4D");
            if (!accusative.empty()) group->Cases = accusative;
        } else if (group->Cases.find('5') != std::string::npos) {
            group->Cases = "5";
        }
    }
}

void TWypowiedzeniePl::AgreeCoordinatedGroups() {
    for (int i = 0; i < Words.Count(); ++i) {
        // Both rules start at the first word of a phrase: the tests of the
        // words around it wait for one.
        TCustomWypGrupa* g = groupOfLevel(i, GroupLevel::Phrase);
        if (!g || g->FirstWord != i) continue;
        const TWypSlowoPl& word = Words.WordAt(i);
        // The phrase before a coordinator, for a noun after one.
        TCustomWypGrupa* h = word.WordClass == WordClass::Noun && TextInList(i - 1, kCoordinatingWords)
                                 ? groupOfLevel(i - 2, GroupLevel::Phrase)
                                 : nullptr;
        if (h && h->HasRole(PhraseRole::PD)) {
            // After a comma a phrase that is nominative or genitive only
            // ("1B", "1BD") may start an apposition instead.
            const bool apposition = (g->Cases == "1BD" || g->Cases == "1B") && TextIs(i - 1, ",");
            if (!apposition) {
                const bool pluralObject = g->Cases == "ADX" || g->Cases == "AD2";
                const CaseSet shared = CommonChars(h->Cases, g->Cases == "ADX" ? "AD2" : g->Cases);
                if (!shared.empty()) {
                    h->Cases = shared;
                    g->Cases = shared;
                    g->IncludeRole(PhraseRole::CD);
                    g->IncludeRole(PhraseRole::W);
                    if (ClassIs(h->FirstWord - 1, WordClass::Preposition)) g->IncludeRole(PhraseRole::SD);
                    if (pluralObject && shared[0] == '2') g->Number = 1;
                }
                continue;
            }
        }
        // Two one-word phrases of one category in a row: an apposition.
        if (g->LastWord == i && i > 0 && Words.WordAt(i - 1).Category == word.Category &&
            word.Category != kPolishPronounCategory && word.Category != kPronounCategory2 && IsSingleWordPhrase(i - 1)) {
            g->IncludeRole(PhraseRole::CD);
            g->IncludeRole(PhraseRole::G);
        }
    }
}
