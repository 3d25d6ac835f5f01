/*
 * Answers questions about one utterance's words, clauses and phrase groups, and hands the Analyse,
 * Generate and Finish stages on to the utterances nested under its words. Callers name a word by
 * its index. The pattern and range tests build on the walks, the clause bounds and the group
 * lookups further down, which read the class, category, flags and group of each word. Clause
 * bounds come from the ClauseStart marks on every call, unless a TClauseBoundsScope is alive: then
 * the last clause walked is remembered, so those marks must not change while it lives.
 */
#include "untTransWypowiedzenie.h"

#include <algorithm>
#include <cassert>

#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTransSlownikiInne.h"
#include "untTransWypowiedzenia.h"
#include "untWordLists.h"

namespace {

// Categories of possessive ("Saxon genitive") readings.
const TByteSet kSaxonCategories = SetOf<256>({65, 66, 104, 105});
constexpr int kGerundCategory = 41;

// A blank inside a literal pattern word is written as this byte, since the
// pattern itself is a comma list with no room for blanks.
constexpr char kPatternBlank = static_cast<char>(0x89);

}  // namespace

TCustomWypowiedzenie::TCustomWypowiedzenie(TWypowiedzenia* owner) : Owner(owner) {}

TCustomWypowiedzenie::~TCustomWypowiedzenie() = default;

// ---- Virtual operations ----------------------------------------------------

void TCustomWypowiedzenie::SetGroupHead(int a) {
    // A word outside any group has no head to move, so the call then leaves every mark as it was.
    TCustomWypGrupa* group = groupOf(a);
    if (!group) return;
    // A group is mostly given its head as it is built, before any of its
    // words has the mark: only a word that has it is changed.
    TCustomWypSlowa& words = wordList();
    for (int i = group->FirstWord; i <= group->LastWord; ++i) {
        if (words.WordHasFlag(i, WordFlag::GroupHead)) words.GetWord(i).ExcludeFlag(WordFlag::GroupHead);
    }
    // Set after the loop, which also clears the mark on this word if it had one. In the other
    // order the new head would lose its mark again.
    wordAt(a).IncludeFlag(WordFlag::GroupHead);
}

// Works on a copy, so the word keeps its real blanks. A source text of two words is compared as
// one item with the 0x89 byte between them, and a list that is to match it must be written the
// same way.
bool TCustomWypowiedzenie::sourceTextInItems(int a, std::string_view items) {
    std::string text = wordAt(a).SourceText;
    std::replace(text.begin(), text.end(), ' ', kPatternBlank);
    return IsInCommaList(StripTrailingDigits(text), items);
}

// Pattern names are case-sensitive and compared whole. A name that is no keyword falls through to
// the last line and is taken as a comma list of literal source texts, so a misspelt keyword does
// not fail loudly: it just looks for a word of that spelling.
bool TCustomWypowiedzenie::TestPattern(int a, std::string_view item) {
    if (!IsWordIndex(a)) return false;
    // Keywords first, compared exactly; the first that matches decides.
    if (item == "P" || item == "+") return InPrepositionalPhrase(a);
    if (item == "cipher$") return HasFlag(a, WordFlag::LICZ);
    if (item == "datexth$") return HasFlag(a, WordFlag::DateExpression);
    if (item == "time$") return HasFlag(a, WordFlag::TimeExpression) || HasFlag(a, WordFlag::DateExpression);
    if (item == "sb") return HasFlag(a, WordFlag::Person);
    if (item == "sb's") return HasFlag(a, WordFlag::Person) && CategoryIn(a, kSaxonCategories);
    if (item == "Sax") return CategoryIn(a, kSaxonCategories);
    if (item == "sth") return HasFlag(a, WordFlag::Thing);
    if (item == "S") return GroupKindIs(a, PhraseRole::S);
    if (item == "DC") return GroupKindIn(a, SetOf<PhraseRole::Count>({PhraseRole::D, PhraseRole::C}));
    if (item == "D") return GroupKindIs(a, PhraseRole::D);
    if (item == "A$") return IsSingleWordPhrase(a) && IsObjectOfVerb(a);
    // The word model carries no gerund mark.
    if (item == "G$" || item == "ger$") return false;
    // The category alone is not enough: a word in it that also carries the CONT flag is refused.
    if (item == "ing$") return CategoryIs(a, kGerundCategory) && !HasFlag(a, WordFlag::CONT);
    if (item == "inf$") return FindInfinitive(a) > 0;
    if (item == "infbe$") return TextEquals(FindInfinitive(a), "be");
    if (item == "that") return TextInList(a, "<that><that4>", false, false);
    if (item == "sax+ger") return TestPattern(a, "ger$") && TestPattern(a - 1, "Sax");
    // "W:" makes the rest a literal word list even where it spells a
    // keyword ("W:sb" is the word sb, not the person flag).
    if (item.starts_with("W:")) return sourceTextInItems(a, item.substr(2));
    return sourceTextInItems(a, item);
}

// Turns a range kind into word bounds around A, both ends included. -1, -1 means no range. The
// bounds are not clamped: kind 14 on the last word gives the index after it, and kind 7 on the
// first word of its group gives a last below its first, an empty range. Callers have to allow for
// both.
void TCustomWypowiedzenie::GetRange(int a, int kind, int& first, int& last) {
    first = -1;
    last = -1;
    if (kind == 0) {
        // The whole utterance; -1, -1 when it has no word.
        if (Count() > 0) {
            first = 0;
            last = Count() - 1;
        }
        return;
    }
    // Kind 0 is answered before this check because it does not depend on A; every other kind needs
    // a real word to start from.
    if (!IsWordIndex(a)) return;
    // Takes the clause's first word, which GetClauseEx also returns but the kinds below do not
    // use.
    int clauseFirst = -1;
    switch (kind) {
        case 3:
            first = last = GroupHead(a);
            break;
        case 6:
        case 10:
            first = GroupFirst(a);
            GetClauseEx(a, clauseFirst, last, true, false);
            break;
        case 7:
        case 11:
            first = GroupFirst(a);
            last = a - 1;
            break;
        case 8:
            first = a + 1;
            // After a verb the range runs on to the next verb group word or the next subject
            // group, whichever cuts first; after any other word it is just the one word that
            // follows.
            if (ClassIs(a, WordClass::Verb)) {
                GetClauseEx(a, clauseFirst, last, true, true);
            } else {
                last = a + 1;
            }
            break;
        case 9:
            // The word just before the phrase. For a phrase that starts at word 0 this comes out
            // as -1, -1, the same as no range.
            if (InPrepositionalPhrase(a)) first = last = GroupFirst(a) - 1;
            break;
        case 12:
            // When the phrase reaches the clause's end the range is empty: with a phrase at 2..4
            // in a clause 0..4, first is 5 and last is 4.
            first = GroupLast(a) + 1;
            GetClauseEx(a, clauseFirst, last, true, false);
            break;
        case 13:
            first = a + 1;
            // SkipClass stops on the first word that is no adverb, and that word is part of the
            // range: with A at 2, adverbs at 3 and 4 and a noun at 5, the range is 3..5.
            last = SkipClass(a + 1, WordClassBit(WordClass::Adverb), false);
            break;
        case 14:
            first = last = a + 1;
            break;
        case 15:
            if (InPrepositionalPhrase(a + 1)) {
                first = GroupFirst(a + 1);
                last = GroupLast(a + 1);
            }
            break;
        default:
            // Kinds 1, 2, 4, 5 and 16..18 belong to the Polish utterance;
            // the base gives no range for them, nor for unknown kinds.
            break;
    }
}

bool TCustomWypowiedzenie::IsQuestion() { return TrailingTextContains("?"); }

bool TCustomWypowiedzenie::IsVerbGroupWord(int a) { return InVerbGroup(a); }

// Goes down one level only. Deeper brackets are reached because the stage called on a nested
// utterance comes back here for its own words, so an override of a stage has to call the base one
// or the bracketed text below it is left out.
template <class Stage>
void TCustomWypowiedzenie::runNested(Stage stage) {
    TCustomWypSlowa& words = wordList();
    for (int i = 0; i < words.Count(); ++i) {
        TWypowiedzenia* nested = words.GetWord(i).Nested.get();
        if (!nested) continue;
        for (int k = 0; k < nested->Count(); ++k) {
            if (TCustomWypowiedzenie* utterance = nested->GetItem(k)) stage(*utterance);
        }
    }
}

// An utterance without an owner has nobody to stop it and counts as not terminated.
bool TCustomWypowiedzenie::IsTerminated() const { return Owner && Owner->IsTerminated(); }

bool TCustomWypowiedzenie::ReadsContext() { return !IsNonContextualMode(CurrentWorkMode()); }

void TCustomWypowiedzenie::Analyse() {
    runNested([](TCustomWypowiedzenie& u) { u.Analyse(); });
}

void TCustomWypowiedzenie::Generate() {
    runNested([](TCustomWypowiedzenie& u) { u.Generate(); });
}

void TCustomWypowiedzenie::Finish() {
    runNested([](TCustomWypowiedzenie& u) { u.Finish(); });
}

// ---- Word tests ------------------------------------------------------------

bool TCustomWypowiedzenie::AnyCategoryIn(int a, const TByteSet& categories, bool allWeights,
                                         bool preferredOnly) {
    if (!IsWordIndex(a)) return false;
    // The word's own category is asked first, so the sets of its meanings are gathered only when
    // that fails. The two switches limit that second step alone: a match here counts whatever they
    // say.
    if (CategoryIn(a, categories)) return true;
    return (wordAt(a).Meanings.CollectCategorySets(allWeights, preferredOnly) & categories).any();
}

// Compares consecutive words from A, exactly and in order. An empty list of texts matches
// anywhere.
bool TCustomWypowiedzenie::WordsEqual(int a, std::span<const std::string_view> texts) {
    // Past the end the default word's empty text is compared, so an empty
    // text there still matches.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (wordAt(a + static_cast<int>(k)).Text != texts[k]) return false;
    }
    return true;
}

bool TCustomWypowiedzenie::WordsEqual(int a, std::initializer_list<std::string_view> texts) {
    return WordsEqual(a, std::span<const std::string_view>(texts.begin(), texts.size()));
}

// Only the start is checked against the utterance. When N reaches past the last word, the missing
// words add empty texts but still their blanks, so the phrase that is looked up ends in a blank.
bool TCustomWypowiedzenie::PhraseInList(int a, int n, std::string_view list) {
    if (!IsWordIndex(a) || n <= 0) return false;
    std::string phrase;
    for (int k = 0; k < n; ++k) {
        if (k > 0) phrase += ' ';
        phrase += wordAt(a + k).Text;
    }
    return IsInWordList(phrase, list, false, false);
}

bool TCustomWypowiedzenie::InCategory(int a, std::string_view name) {
    TTransSlownikKategorii* categories = Owner ? Owner->Dictionaries.Categories : nullptr;
    if (!categories) return false;
    TCustomWypSlowa& words = wordList();
    return a >= 0 && a < words.Count() && categories->InCategory(words.GetWord(a).Text, name);
}

// Both places are searched because closing an utterance moves only the final run of end marks into
// Trailing. A gap of "?)" ends in a character that is no such mark, so it stays whole in After and
// Trailing is empty.
bool TCustomWypowiedzenie::TrailingTextContains(std::string_view s) {
    TCustomWypSlowa& words = wordList();
    if (words.Count() > 0 &&
        words.GetSpacing(words.Count() - 1).After.find(s) != std::string::npos) {
        return true;
    }
    return words.Trailing.find(s) != std::string::npos;
}

// ---- Walks -----------------------------------------------------------------

namespace {

// From A, steps while Holds(i) and i is a word; the index where it stopped.
template <class Holds>
int walkWhile(TCustomWypowiedzenie& u, int a, bool backward, Holds holds) {
    const int step = backward ? -1 : 1;
    while (u.IsWordIndex(a) && holds(a)) a += step;
    // Either the first word that failed the test or the index just off the end: -1 going backward,
    // Count() going forward. A start that is no word comes back unchanged. The walk takes no
    // notice of clause starts.
    return a;
}

}  // namespace

int TCustomWypowiedzenie::SkipClass(int a, WordClassSet classes, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return ClassIn(i, classes); });
}

int TCustomWypowiedzenie::SkipCategories(int a, const TByteSet& categories, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return CategoryIn(i, categories); });
}

int TCustomWypowiedzenie::SkipTexts(int a, std::string_view list, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return TextInList(i, list, false, false); });
}

// The Find walks are the Skip walks with the test turned round, so a forward search that finds
// nothing returns Count(), not -1. Check the result with IsWordIndex; FindTextInRange and the
// clause searches below do return -1.
int TCustomWypowiedzenie::FindClass(int a, WordClassSet classes, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return !ClassIn(i, classes); });
}

int TCustomWypowiedzenie::FindCategory(int a, const TByteSet& categories, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return !CategoryIn(i, categories); });
}

int TCustomWypowiedzenie::FindText(int a, std::string_view list, bool ignoreCase,
                                   bool stripDigits, bool backward) {
    return walkWhile(*this, a, backward,
                     [&](int i) { return !TextInList(i, list, ignoreCase, stripDigits); });
}

int TCustomWypowiedzenie::FindTextExact(int a, std::string_view list, bool backward) {
    return walkWhile(*this, a, backward, [&](int i) { return !TextInListExact(i, list); });
}

// ---- Clauses ---------------------------------------------------------------

void TCustomWypowiedzenie::GetClause(int a, int& first, int& last) {
    // Without an open scope nothing is remembered, so marks changed between two calls are seen at
    // once.
    if (!clauseBoundsHeld_) {
        walkClause(a, first, last);
        return;
    }
    // Any word inside the remembered clause gets the same answer, so a pass over a clause of ten
    // words walks it once, not ten times. The test on First matters because a walk from an index
    // that is no word stores -1, -1.
    if (lastClause_.First >= 0 && a >= lastClause_.First && a <= lastClause_.Last) {
        first = lastClause_.First;
        last = lastClause_.Last;
#ifndef NDEBUG
        // A pass that changes the clauses while a scope lives is wrong: the
        // checked builds hold every remembered answer against the walk.
        int walkedFirst = -1;
        int walkedLast = -1;
        walkClause(a, walkedFirst, walkedLast);
        assert(first == walkedFirst && last == walkedLast);
#endif
        return;
    }
    walkClause(a, first, last);
    // One clause is held at a time: a caller that jumps between two clauses walks again at every
    // jump.
    lastClause_ = {first, last};
}

// Scopes may nest. Opened_ is read before the flag is set, so only the outermost scope finds it
// clear and becomes the one that starts and ends the remembering.
TCustomWypowiedzenie::TClauseBoundsScope::TClauseBoundsScope(TCustomWypowiedzenie& utterance)
    : utterance_(utterance), opened_(!utterance.clauseBoundsHeld_) {
    if (!opened_) return;
    utterance.clauseBoundsHeld_ = true;
    utterance.lastClause_ = {};
}

TCustomWypowiedzenie::TClauseBoundsScope::~TClauseBoundsScope() {
    // An inner scope must leave the flag alone, or the outer one would lose its remembered bounds
    // halfway through.
    if (!opened_) return;
    utterance_.clauseBoundsHeld_ = false;
    utterance_.lastClause_ = {};
}

// A clause runs from a marked word to the word before the next mark; word 0 starts one with or
// without a mark. With six words and a mark on word 3, A = 1 gives 0..2, while A = 3 and A = 4
// both give 3..5. An index that is no word gives -1, -1.
void TCustomWypowiedzenie::walkClause(int a, int& first, int& last) {
    first = -1;
    last = -1;
    TCustomWypSlowa& words = wordList();
    const int count = words.Count();
    if (a < 0 || a >= count) return;
    const auto startsClause = [&](int i) { return words.WordHasFlag(i, WordFlag::ClauseStart); };
    // The walks run on locals: a store through First or Last could alias
    // the list, and would make every step read the list's bounds again.
    int from = a;
    while (from > 0 && !startsClause(from)) --from;
    int to = a;
    while (to + 1 < count && !startsClause(to + 1)) ++to;
    first = from;
    last = to;
}

// Returns A itself when the verb is already an infinitive, else the infinitive that follows it in
// the same clause with nothing but adverbs or words of Between in the way, else -1. With a verb at
// 2, an adverb at 3 and an infinitive at 4 the answer is 4; a noun at 3 that Between does not list
// ends the search.
int TCustomWypowiedzenie::InfinitiveOfVerb(int a, int infinitiveCategory, std::string_view between) {
    if (!IsWordIndex(a) || !ClassIs(a, WordClass::Verb)) return -1;
    if (CategoryIs(a, infinitiveCategory)) return a;
    // Only the short run of words between the two is read, so a caller that
    // asks for every word of a clause stays linear.
    for (int k = a + 1; IsWordIndex(k) && !HasFlag(k, WordFlag::ClauseStart); ++k) {
        if (CategoryIs(k, infinitiveCategory)) return k;
        if (!ClassIs(k, WordClass::Adverb) && !TextInList(k, between)) break;
    }
    return -1;
}

int TCustomWypowiedzenie::ClauseStart(int a) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    return first;
}

// Only the end of the clause is moved; First stays the clause's true start even when A lies far
// behind it.
void TCustomWypowiedzenie::GetClauseEx(int a, int& first, int& last, bool cutAtSubjectGroup,
                                       bool cutAtVerbGroup) {
    GetClause(a, first, last);
    if (first < 0) return;
    auto isSubjectGroupWord = [&](int i) {
        TCustomWypGrupa* group = groupOf(i);
        return group && group->IsSubjectRole();
    };
    if (cutAtSubjectGroup) {
        TCustomWypGrupa* own = groupOf(a);
        // Starting from the end of A's own subject group keeps that group from cutting the range
        // at once. The cut falls before the next subject group: in a clause 0..9 with A at 2 and a
        // subject group at 6..7, Last becomes 5.
        int i = own && own->IsSubjectRole() ? own->LastWord : a;
        while (i < last && !isSubjectGroupWord(i + 1)) ++i;
        last = i;
    }
    if (cutAtVerbGroup) {
        // Unlike the subject cut, this one keeps the word it stops at: a verb group word at 4
        // makes Last 4. It searches what the subject cut has left, and a hit on Last itself would
        // change nothing, so the loop ends one short of it.
        for (int i = a + 1; i <= last - 1; ++i) {
            if (IsVerbGroupWord(i)) {
                last = i;
                break;
            }
        }
    }
}

int TCustomWypowiedzenie::FindTextInRange(int first, int last, std::string_view list,
                                          bool ignoreCase, bool stripDigits) {
    // Clamping lets callers pass bounds that run off the utterance. The -1, -1 of a missing range
    // becomes 0..-1, so nothing is searched and the answer is -1.
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (int i = first; i <= last; ++i) {
        if (TextInList(i, list, ignoreCase, stripDigits)) return i;
    }
    return -1;
}

int TCustomWypowiedzenie::FindTextInClause(int a, std::string_view list, bool ignoreCase,
                                           bool stripDigits) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    if (first < 0) return -1;
    return FindTextInRange(first, last, list, ignoreCase, stripDigits);
}

int TCustomWypowiedzenie::FindTextInClauseExact(int a, std::string_view list) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    for (int i = std::max(first, 0); first >= 0 && i <= last; ++i) {
        if (TextInListExact(i, list)) return i;
    }
    return -1;
}

// ---- Groups ----------------------------------------------------------------

bool TCustomWypowiedzenie::PrepositionBeforePhrase(int a) {
    // The preposition stands outside the group it governs, so the group is looked for on the next
    // word.
    return ClassIs(a, WordClass::Preposition) && InPrepositionalPhrase(a + 1);
}

bool TCustomWypowiedzenie::WordGroupHasRole(int a, int role) { return GroupHasRole(a, role); }

bool TCustomWypowiedzenie::IsGroupIndex(int g) { return g >= 0 && g < wordList().GroupCount(); }

bool TCustomWypowiedzenie::GroupIndexHasAnyRole(int g, const TRoleSet& roles) {
    return IsGroupIndex(g) && wordList().GetGroup(g).HasAnyRole(roles);
}

// Each character of Cases stands for one case, and a single shared character is enough. With own
// cases "24" and "4" asked for, the group agrees; with firstOnly just the "2" is compared and it
// does not. A word outside a phrase, or a group with no cases, never agrees.
bool TCustomWypowiedzenie::GroupCaseAgrees(int a, std::string_view cases, bool firstOnly) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return false;
    std::string_view own = group->Cases;
    if (firstOnly) {
        if (own.empty()) return false;
        own = own.substr(0, 1);
    }
    return own.find_first_of(cases) != std::string_view::npos;
}

bool TCustomWypowiedzenie::GroupCaseAgreesIn(int a, std::string_view cases,
                                             const TByteSet& genders) {
    // The case test has to come first: it fails for a word without a phrase, and the right side
    // uses the group pointer unchecked.
    return GroupCaseAgrees(a, cases, false) && InByteSet(groupOf(a)->Gender, genders);
}

bool TCustomWypowiedzenie::GroupCaseAgreesNoCategory(int a, std::string_view cases) {
    return GroupCaseAgrees(a, cases, false) && groupOf(a)->Gender < 0;
}

// Finds the nearest group in one direction that fits both sets and returns its first word,
// whichever way the walk went, or -1. An empty set puts no condition on its side. Without
// fromGroupEdge the group of A itself can be the answer.
int TCustomWypowiedzenie::FindGroupWord(int a, const TGroupLevelSet& levels,
                                        const TRoleSet& kinds, bool backward, bool inClause,
                                        bool fromGroupEdge) {
    if (!IsWordIndex(a)) return -1;
    int i = a;
    if (TCustomWypGrupa* own = groupOf(a); own && fromGroupEdge) {
        i = backward ? own->FirstWord - 1 : own->LastWord + 1;
    }
    // A word found in A's clause has no clause start after the nearer of the
    // two and up to the farther.  Walking back, the walk only moves further
    // back, so once it has passed a clause start nothing it finds can be in
    // the clause: the clause is never read beyond where the walk goes.
    auto clauseStartBetween = [&](int from, int to) {  // a start in (from, to]
        for (int k = std::max(from + 1, 1); k <= to; ++k)
            if (HasFlag(k, WordFlag::ClauseStart)) return true;
        return false;
    };
    int checkedDownTo = a;  // backward: no clause start in (checkedDownTo, a]
    while (IsWordIndex(i)) {
        if (inClause && backward && i < checkedDownTo) {
            // Each step tests only the words passed since the last one, so a long walk reads every
            // word for clause starts once.
            if (clauseStartBetween(i, checkedDownTo)) return -1;
            checkedDownTo = i;
        }
        TCustomWypGrupa* group = groupOf(i);
        if (group) {
            // The bounds keep a negative or too large level from indexing the set; such a group
            // fits only when no level is asked for.
            const bool levelFits =
                levels.none() || (group->GroupLevel >= 0 &&
                                  static_cast<std::size_t>(group->GroupLevel) < levels.size() &&
                                  levels[static_cast<std::size_t>(group->GroupLevel)]);
            const bool kindFits =
                kinds.none() || (group->Kind >= 0 && static_cast<std::size_t>(group->Kind) < kinds.size() &&
                                 kinds[static_cast<std::size_t>(group->Kind)]);
            if (levelFits && kindFits) {
                i = group->FirstWord;
                break;
            }
        }
        i = stepPastGroup(group, i, backward);
    }
    if (!IsWordIndex(i)) return -1;
    // Going forward, this is the only clause test. Going backward it is still needed, because the
    // step to the group's first word may have crossed a clause start. That first word can also lie
    // before A on a forward search, when A is inside the group found, hence min and max.
    if (inClause && clauseStartBetween(std::min(i, a), std::max(i, a))) return -1;
    return i;
}

int TCustomWypowiedzenie::FindGroupWordEither(int a, const TGroupLevelSet& levels,
                                              const TRoleSet& kinds, bool secondBackward,
                                              bool fromGroupEdge) {
    // The first search goes against secondBackward and wins whenever it finds anything, even if a
    // group on the other side is nearer. Both stay inside the clause.
    int found = FindGroupWord(a, levels, kinds, !secondBackward, true, fromGroupEdge);
    if (found < 0) found = FindGroupWord(a, levels, kinds, secondBackward, true, fromGroupEdge);
    return found;
}

int TCustomWypowiedzenie::GroupHead(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    if (!group) return a;
    // The last word needs no test, since it is the answer anyway when no earlier word has the
    // mark. A word outside a phrase is its own head.
    for (int i = group->FirstWord; i < group->LastWord; ++i) {
        if (HasFlag(i, WordFlag::GroupHead)) return i;
    }
    return group->LastWord;
}

// From a group with the AD role, looks ahead for the next group that has AD or ChainEnd. With A in
// an AD group at 1..2 and a ChainEnd group at 5..6 the answer is 5; another AD group at 4 comes
// first and gives A back. A also comes back when neither follows, so a result equal to A means no
// end was found.
int TCustomWypowiedzenie::FindChainEnd(int a) {
    TCustomWypGrupa* group = groupOf(a);
    if (!group || !group->HasRole(PhraseRole::AD)) return a;
    for (int i = group->LastWord + 1; IsWordIndex(i); ++i) {
        TCustomWypGrupa* next = groupOf(i);
        if (next && (next->HasRole(PhraseRole::AD) || next->HasRole(PhraseRole::ChainEnd))) {
            return next->HasRole(PhraseRole::ChainEnd) ? i : a;
        }
    }
    return a;
}

// ---- Word changes ----------------------------------------------------------

bool TCustomWypowiedzenie::LookUpWordAs(int a, std::string_view key, std::string_view newText,
                                        int category) {
    if (!IsWordIndex(a)) return false;
    TCustomWypSlowo& word = wordAt(a);
    // The old meanings go before the lookup, so a key that is not found leaves the word without
    // them; callers cannot rely on false meaning unchanged.
    word.Meanings.Clear();
    const bool found = word.LookUpKey(key);
    if (found && word.Meanings.Count() > 0) {
        word.SourceText = word.Meanings.GetItem(0).Headword;
        // A category of 0 or less keeps what the dictionary gave. Otherwise every meaning is
        // forced to the one category and its class, and the word is set to match, so that no
        // meaning is left that contradicts it.
        if (category > 0) {
            const int wordClass = WordClassOfCode(category, SourceLang);
            for (int i = 0; i < word.Meanings.Count(); ++i) {
                TZnaczenie& meaning = word.Meanings.GetItem(i);
                meaning.Category = category;
                meaning.WordClass = wordClass;
            }
            word.SetCategory(category);
        }
        // An empty newText leaves Text as the lookup left it.
        if (!newText.empty()) word.Text = std::string(newText);
    }
    return found;
}
