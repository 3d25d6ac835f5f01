#pragma once

// One utterance (a sentence or a segment of one) of a text, and the small
// rule primitives over its words, groups and clauses in which the analysis
// rules of both source languages are written.
//
// Every primitive takes word indexes, never word objects, and is safe for any
// index: a test on an index outside the word list is false, a search that
// runs off either end returns an index outside the list (-1 or Count), so a
// rule may look at a-1 or a+2 without a bounds check.  The language classes
// derive from TCustomWypowiedzenie, supply the word list and the abstract
// operations, and run their own passes through the one pass driver below
// before the inherited Analyse, Generate and Finish.

#include <algorithm>
#include <cassert>
#include <bitset>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "untGramatyka.h"
#include "untStaleApp.h"
#include "untTransWypSlowa.h"
#include "untTransZnaczenie.h"
#include "untWordLists.h"

class TWypowiedzenia;

// A set of group levels (GroupLevel 0..2).
using TGroupLevelSet = std::bitset<3>;

// A set of the given members; members outside 0..N-1 are left out.
template <std::size_t N>
std::bitset<N> SetOf(std::initializer_list<int> members) {
    std::bitset<N> set;
    for (int m : members) {
        if (m >= 0 && static_cast<std::size_t>(m) < N) set.set(static_cast<std::size_t>(m));
    }
    return set;
}

// One pass of an analysis: a method of the language utterance, without
// arguments, that walks its words, groups or clauses and changes them in
// place.  A contextual pass reads the sentence around a word; the work
// modes that translate word by word leave it out.
template <class TUtterance>
struct TAnalysisPass {
    std::string_view Name;
    void (TUtterance::*Run)();
    bool Contextual = true;
};

class TCustomWypowiedzenie {
public:
    explicit TCustomWypowiedzenie(TWypowiedzenia* owner);
    virtual ~TCustomWypowiedzenie();
    TCustomWypowiedzenie(const TCustomWypowiedzenie&) = delete;
    TCustomWypowiedzenie& operator=(const TCustomWypowiedzenie&) = delete;

    // The list that created the utterance (not owned); null for a free one.
    TWypowiedzenia* Owner;
    // 0-based offsets of the first character and just past the last one, in
    // the text given to the outermost split.
    int StartOffset = 0;
    int EndOffset = 0;
    // Continuation marks of the splitter.
    bool StartsAfterCommaQuote = false;
    bool EndsAtCommaQuote = false;
    bool ContinuesAfterDash = false;
    // The utterance matched a stored sentence as a whole; its stored
    // translation then takes the place of the words.
    bool IsArchiveHit = false;
    // The utterance's part of the source text.
    std::string SourceText;
    std::string ArchiveSource;
    std::string ArchiveTranslation;

    // ---- Virtual operations ------------------------------------------------
    // The utterance's own word list.
    virtual TCustomWypSlowa& GetWords() = 0;
    // Makes word A the only word of its group with WordFlag::GroupHead.
    virtual void SetGroupHead(int a);
    // One item of a collocation pattern tested at word A.
    virtual bool TestPattern(int a, std::string_view item);
    // The word span of a range kind around word A; -1, -1 when the kind
    // gives none.
    virtual void GetRange(int a, int kind, int& first, int& last);
    virtual bool IsQuestion();
    virtual bool IsVerbGroupWord(int a);
    // The infinitive that belongs to a verb word; -1 none.
    virtual int FindInfinitive(int a) = 0;
    virtual bool IsVerbHead(int a) = 0;
    virtual bool IsObjectOfVerb(int a) = 0;
    // The subject word of A's clause; -1 none.
    virtual int FindSubjectWord(int a, bool allRoles) = 0;
    // The three stages; the base runs the stage on every nested utterance,
    // word by word, so bracketed text follows the sentence around it.
    virtual void Analyse();
    virtual void Generate();
    virtual void Finish();
    // Looks the finished utterance up in the sentence memory.  Called by the
    // splitter once for every utterance it closes that did not already match
    // the sentence dictionary.
    virtual void MatchSentenceMemory();
    // After every word's translation text is stored: Polish prepositions
    // take their vowel form before the next word ("we", "ze").
    void AdjacentWordsPass();
    // After the stored texts (and AdjacentWordsPass): the sentence marks of
    // the target language (inverted marks of Spanish, the comma before a
    // Polish subordinating word).
    void ConjunctionPass();

    // ---- Word tests --------------------------------------------------------
    int Count();
    bool IsWordIndex(int a);
    bool CategoryIs(int a, int code);
    // A category above 255 is never in a set.
    bool CategoryIn(int a, const TByteSet& categories);
    // CategoryIn, or the set meets the categories of the word's meanings
    // (TZnaczenia::CollectCategorySets with the two switches).
    bool AnyCategoryIn(int a, const TByteSet& categories, bool allWeights, bool preferredOnly);
    bool ClassIs(int a, int wordClass);
    bool ClassIn(int a, WordClassSet classes);
    // The word's Text in a word list.
    bool TextInList(int a, std::string_view list, bool ignoreCase = false,
                    bool stripDigits = false);
    // The same for a literal list, whose edge bytes rule most words out at once.
    bool TextInList(int a, const TLiteralWordList& list, bool ignoreCase = false,
                    bool stripDigits = false);
    bool TextIs(int a, std::string_view word, bool ignoreCase = false, bool stripDigits = false);
    // The word's SourceText (the headword of its chosen meaning) in a word
    // list, case and digits significant.
    bool TextInListExact(int a, std::string_view list);
    bool TextInListExact(int a, const TLiteralWordList& list);
    // The word's SourceText equals S.
    bool TextEquals(int a, std::string_view s);
    // Words a, a+1, ... have exactly these Texts.
    bool WordsEqual(int a, std::span<const std::string_view> texts);
    bool WordsEqual(int a, std::initializer_list<std::string_view> texts);
    // The Texts of words a..a+N-1 joined by single blanks are in a word list.
    bool PhraseInList(int a, int n, std::string_view list);
    bool HasFlag(int a, int flag);
    bool HasAllFlags(int a, const WordFlags& flags);
    bool HasAnyFlag(int a, const WordFlags& flags);
    // Word 0, or a word with WordFlag::ClauseStart.
    bool IsClauseStart(int a);
    // The word's Text is a member of the named category of the category
    // dictionary; false without one.
    bool InCategory(int a, std::string_view name);
    // S occurs in the last word's After text or in the list's Trailing text.
    bool TrailingTextContains(std::string_view s);

    // ---- Walks: the index where the walk stopped (-1 or Count when it ran
    // off the list; A itself when A is no word) ----------------------------
    int SkipClass(int a, WordClassSet classes, bool backward);
    int SkipCategories(int a, const TByteSet& categories, bool backward);
    int SkipTexts(int a, std::string_view list, bool backward);
    int FindClass(int a, WordClassSet classes, bool backward);
    int FindCategory(int a, const TByteSet& categories, bool backward);
    int FindText(int a, std::string_view list, bool ignoreCase, bool stripDigits, bool backward);
    int FindTextExact(int a, std::string_view list, bool backward);

    // ---- Clauses: a clause runs from a word with WordFlag::ClauseStart (or word 0) to
    // the word before the next such word (or the last word) ------------------
    // Both -1 for an invalid A.
    void GetClause(int a, int& first, int& last);
    // While a scope lives, GetClause remembers the last clause it walked and
    // answers every word of that clause from it, where each call would walk
    // the clause again: a pass that asks for the clause of most of its words,
    // clause by clause, walks each clause once.  Only for a pass that sets or
    // clears no ClauseStart and inserts, deletes or moves no word; a pass
    // that does opens none.  Scopes nest: an inner one keeps what the outer
    // one remembers.
    class TClauseBoundsScope {
    public:
        explicit TClauseBoundsScope(TCustomWypowiedzenie& utterance);
        ~TClauseBoundsScope();
        TClauseBoundsScope(const TClauseBoundsScope&) = delete;
        TClauseBoundsScope& operator=(const TClauseBoundsScope&) = delete;

    private:
        TCustomWypowiedzenie& utterance_;
        bool opened_;
    };
    int ClauseStart(int a);
    // GetClause, then Last cut before the next subject group and/or at the
    // first verb-group word after A.
    void GetClauseEx(int a, int& first, int& last, bool cutAtSubjectGroup, bool cutAtVerbGroup);
    // The first index in First..Last whose Text is in the list; -1 none.
    int FindTextInRange(int first, int last, std::string_view list, bool ignoreCase,
                        bool stripDigits);
    int FindTextInClause(int a, std::string_view list, bool ignoreCase, bool stripDigits);
    // The infinitive that belongs to verb word A: A itself when its Category
    // is InfinitiveCategory, else the first such word after A in its clause
    // past adverbs and the words of Between (negations, clitic pronouns that
    // may stand between a verb and its infinitive); -1 when there is none.
    int InfinitiveOfVerb(int a, int infinitiveCategory, std::string_view between);
    int FindTextInClauseExact(int a, std::string_view list);

    // ---- Groups: only real groups count; an ungrouped word is in none -----
    bool InGroup(int a);
    bool InVerbGroup(int a);
    bool InPhraseGroup(int a);
    bool InPrepositionalPhrase(int a);
    bool InNonPrepositionalPhrase(int a);
    // A preposition followed by a word of a prepositional phrase.
    bool PrepositionBeforePhrase(int a);
    // FirstWord / LastWord of A's group; A itself when ungrouped.
    int GroupFirst(int a);
    int GroupLast(int a);
    bool IsGroupFirst(int a);
    bool IsGroupLast(int a);
    bool IsSingleWordGroup(int a);
    bool IsPhraseFirst(int a);
    bool IsPhraseLast(int a);
    bool IsSingleWordPhrase(int a);
    bool IsVerbGroupFirst(int a);
    bool IsVerbGroupLast(int a);
    bool IsSingleWordVerbGroup(int a);
    bool GroupKindIs(int a, int kind);
    bool GroupKindIn(int a, const TRoleSet& kinds);
    bool GroupHasRole(int a, int role);
    bool WordGroupHasRole(int a, int role);
    bool GroupHasAnyRole(int a, const TRoleSet& roles);
    bool IsGroupIndex(int g);
    bool GroupIndexHasAnyRole(int g, const TRoleSet& roles);
    // A is in a phrase group whose Cases share a character with Cases; with
    // FirstOnly only the group's first case counts.
    bool GroupCaseAgrees(int a, std::string_view cases, bool firstOnly);
    // ... and the group's Gender is in the set / is negative.
    bool GroupCaseAgreesIn(int a, std::string_view cases, const TByteSet& genders);
    bool GroupCaseAgreesNoCategory(int a, std::string_view cases);
    // The first word of the next group (from A on, or from A's group edge)
    // whose level and kind are in the sets (an empty set admits all); -1 when
    // none lies within the bounds (A's clause when InClause).
    int FindGroupWord(int a, const TGroupLevelSet& levels, const TRoleSet& kinds, bool backward,
                      bool inClause, bool fromGroupEdge);
    // FindGroupWord within the clause, first away from SecondBackward's
    // direction, then in it.
    int FindGroupWordEither(int a, const TGroupLevelSet& levels, const TRoleSet& kinds,
                            bool secondBackward, bool fromGroupEdge);
    // In a phrase group: the first word with WordFlag::GroupHead before the last
    // word, else the last word; A itself otherwise.
    int GroupHead(int a);
    // For a word whose group has role AD: the first word after the group
    // whose group has role AD or ChainEnd, when that group has ChainEnd; else A.
    int FindChainEnd(int a);

    // ---- Word changes ------------------------------------------------------
    // Looks word A up again under Key (how a rule chooses a homonym such as
    // "que2"); on a hit the headword of meaning 0 becomes its SourceText, a
    // Category above 0 is forced on the word and every meaning, and a
    // non-empty NewText becomes its Text.  The look-up's result; false for
    // an invalid A.  Without a hit the word is left with no meanings.
    bool LookUpWordAs(int a, std::string_view key, std::string_view newText, int category);

    // ---- The pass driver ---------------------------------------------------
    // Told the name of every pass of Analyse once it has run: a trace of the
    // analysis, and the place where a test looks at the words between passes.
    std::function<void(std::string_view pass)> OnPass;
    // The worker that owns the utterance was told to stop; false for a free
    // utterance.
    bool IsTerminated() const;

protected:
    // The work mode reads the context of a word (it is not one of the modes
    // that translate word by word).
    static bool ReadsContext();
    // Runs the passes in their order, leaving out the contextual ones when
    // the work mode does not read the context; after every pass the hook is
    // told its name and the worker's stop is tested.  False when the worker
    // was told to stop: the caller then returns at once.
    template <class TUtterance>
    bool RunPasses(std::span<const TAnalysisPass<TUtterance>> passes);

    // The word (the list's reset default word for an invalid index).
    TCustomWypSlowo& wordAt(int a);
    // A's real group; nullptr when A is no word or ungrouped.
    TCustomWypGrupa* groupOf(int a);
    // A's real group when its level is Level.
    TCustomWypGrupa* groupOfLevel(int a, int level);
    // Where a walk over the groups goes from word A when A's group (null:
    // none) is not the one it seeks: the next word, or past the group whole.
    // A group's bounds always lie around A, so this moves at least one word.
    static int stepPastGroup(const TCustomWypGrupa* group, int a, bool backward) {
        if (!group) return backward ? a - 1 : a + 1;
        return backward ? std::min(group->FirstWord, a) - 1 : std::max(group->LastWord, a) + 1;
    }
    // The utterance's own word list (GetWords), bound by BindWordList.
    TCustomWypSlowa& wordList() {
        assert(wordList_ != nullptr);
        return *wordList_;
    }
    // Every utterance class calls this in its constructor, once its list
    // exists: the primitives then reach the list without a test each time.
    void BindWordList() { wordList_ = &GetWords(); }

private:
    // A's group (may be null) begins at A, ends at A, has one word.
    static bool isFirstOf(const TCustomWypGrupa* g, int a) { return g && g->FirstWord == a; }
    static bool isLastOf(const TCustomWypGrupa* g, int a) { return g && g->LastWord == a; }
    static bool isSingle(const TCustomWypGrupa* g) { return g && g->FirstWord == g->LastWord; }
    // The rule primitives run for nearly every word of every pass: they
    // reach the list through this pointer, fetched once, rather than through
    // a virtual call each time.  Every utterance class returns a list it
    // owns, so the list is the same for the utterance's whole life, and
    // binds it in its constructor.
    TCustomWypSlowa* wordList_ = nullptr;
    // The clause GetClause walked last while a TClauseBoundsScope lives
    // (First -1: none yet).
    struct TClauseBounds {
        int First = -1;
        int Last = -1;
    };
    TClauseBounds lastClause_;
    bool clauseBoundsHeld_ = false;
    // GetClause by walking from A to the clause starts on either side.
    void walkClause(int a, int& first, int& last);
    // The comparison of a literal pattern item.
    bool sourceTextInItems(int a, std::string_view items);
    template <class Stage>
    void runNested(Stage stage);
};

template <class TUtterance>
bool TCustomWypowiedzenie::RunPasses(std::span<const TAnalysisPass<TUtterance>> passes) {
    TUtterance& self = static_cast<TUtterance&>(*this);
    const bool contextual = ReadsContext();
    for (const TAnalysisPass<TUtterance>& pass : passes) {
        if (pass.Contextual && !contextual) continue;
        (self.*pass.Run)();
        if (OnPass) OnPass(pass.Name);
        if (IsTerminated()) return false;
    }
    return true;
}

// ---- The primitives the passes ask of nearly every word, inline -----------

inline int TCustomWypowiedzenie::Count() { return wordList().Count(); }

inline bool TCustomWypowiedzenie::IsWordIndex(int a) { return wordList().IsWordIndex(a); }

inline TCustomWypSlowo& TCustomWypowiedzenie::wordAt(int a) { return wordList().GetWord(a); }

inline TCustomWypGrupa* TCustomWypowiedzenie::groupOf(int a) {
    TCustomWypSlowa& words = wordList();
    if (!words.IsWordIndex(a)) return nullptr;
    TCustomWypGrupa* group = words.GetWord(a).GetGroup();
    return words.IsRealGroup(group) ? group : nullptr;
}

inline TCustomWypGrupa* TCustomWypowiedzenie::groupOfLevel(int a, int level) {
    TCustomWypGrupa* group = groupOf(a);
    return group && group->GroupLevel == level ? group : nullptr;
}

inline bool TCustomWypowiedzenie::CategoryIs(int a, int code) {
    return IsWordIndex(a) && wordAt(a).Category == code;
}

inline bool TCustomWypowiedzenie::CategoryIn(int a, const TByteSet& categories) {
    return IsWordIndex(a) && InByteSet(wordAt(a).Category, categories);
}

inline bool TCustomWypowiedzenie::ClassIs(int a, int wordClass) {
    return IsWordIndex(a) && wordAt(a).WordClass == wordClass;
}

inline bool TCustomWypowiedzenie::ClassIn(int a, WordClassSet classes) {
    return IsWordIndex(a) && (WordClassBit(wordAt(a).WordClass) & classes) != 0;
}

inline bool TCustomWypowiedzenie::TextInList(int a, std::string_view list, bool ignoreCase,
                                             bool stripDigits) {
    return IsWordIndex(a) && wordAt(a).TextInList(list, ignoreCase, stripDigits);
}

inline bool TCustomWypowiedzenie::TextInList(int a, const TLiteralWordList& list, bool ignoreCase,
                                             bool stripDigits) {
    return IsWordIndex(a) && IsInWordList(wordAt(a).Text, list, ignoreCase, stripDigits);
}

inline bool TCustomWypowiedzenie::TextInListExact(int a, const TLiteralWordList& list) {
    return IsWordIndex(a) && IsInWordList(wordAt(a).SourceText, list, false, false);
}

inline bool TCustomWypowiedzenie::TextIs(int a, std::string_view word, bool ignoreCase,
                                         bool stripDigits) {
    return IsWordIndex(a) && wordAt(a).TextIs(word, ignoreCase, stripDigits);
}

inline bool TCustomWypowiedzenie::HasFlag(int a, int flag) {
    return IsWordIndex(a) && wordAt(a).HasFlag(flag);
}

inline bool TCustomWypowiedzenie::IsClauseStart(int a) {
    return a == 0 ? IsWordIndex(0) : HasFlag(a, WordFlag::ClauseStart);
}

inline bool TCustomWypowiedzenie::InGroup(int a) { return groupOf(a) != nullptr; }

inline bool TCustomWypowiedzenie::InVerbGroup(int a) {
    return groupOfLevel(a, GroupLevel::Verb) != nullptr;
}

inline bool TCustomWypowiedzenie::InPhraseGroup(int a) {
    return groupOfLevel(a, GroupLevel::Phrase) != nullptr;
}

inline int TCustomWypowiedzenie::GroupFirst(int a) {
    TCustomWypGrupa* group = groupOf(a);
    return group ? group->FirstWord : a;
}

inline int TCustomWypowiedzenie::GroupLast(int a) {
    TCustomWypGrupa* group = groupOf(a);
    return group ? group->LastWord : a;
}

inline bool TCustomWypowiedzenie::GroupKindIs(int a, int kind) {
    TCustomWypGrupa* group = groupOf(a);
    return group && group->Kind == kind;
}

inline bool TCustomWypowiedzenie::GroupHasRole(int a, int role) {
    TCustomWypGrupa* group = groupOf(a);
    return group && group->HasRole(role);
}

inline bool TCustomWypowiedzenie::TextInListExact(int a, std::string_view list) {
    return IsWordIndex(a) && IsInWordList(wordAt(a).SourceText, list, false, false);
}

inline bool TCustomWypowiedzenie::TextEquals(int a, std::string_view s) {
    return IsWordIndex(a) && SameWordFolded(wordAt(a).SourceText, s, SourceLang, false, false);
}

inline bool TCustomWypowiedzenie::HasAllFlags(int a, const WordFlags& flags) {
    return IsWordIndex(a) && wordAt(a).HasAllFlags(flags);
}

inline bool TCustomWypowiedzenie::HasAnyFlag(int a, const WordFlags& flags) {
    return IsWordIndex(a) && wordAt(a).HasAnyFlag(flags);
}

inline bool TCustomWypowiedzenie::InPrepositionalPhrase(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    return group && group->IsPrepositional();
}

inline bool TCustomWypowiedzenie::InNonPrepositionalPhrase(int a) {
    TCustomWypGrupa* group = groupOfLevel(a, GroupLevel::Phrase);
    return group && !group->IsPrepositional();
}

inline bool TCustomWypowiedzenie::IsGroupFirst(int a) { return isFirstOf(groupOf(a), a); }

inline bool TCustomWypowiedzenie::IsGroupLast(int a) { return isLastOf(groupOf(a), a); }

inline bool TCustomWypowiedzenie::IsSingleWordGroup(int a) { return isSingle(groupOf(a)); }

inline bool TCustomWypowiedzenie::IsPhraseFirst(int a) {
    return isFirstOf(groupOfLevel(a, GroupLevel::Phrase), a);
}

inline bool TCustomWypowiedzenie::IsPhraseLast(int a) {
    return isLastOf(groupOfLevel(a, GroupLevel::Phrase), a);
}

inline bool TCustomWypowiedzenie::IsSingleWordPhrase(int a) {
    return isSingle(groupOfLevel(a, GroupLevel::Phrase));
}

inline bool TCustomWypowiedzenie::IsVerbGroupFirst(int a) {
    return isFirstOf(groupOfLevel(a, GroupLevel::Verb), a);
}

inline bool TCustomWypowiedzenie::IsVerbGroupLast(int a) {
    return isLastOf(groupOfLevel(a, GroupLevel::Verb), a);
}

inline bool TCustomWypowiedzenie::IsSingleWordVerbGroup(int a) {
    return isSingle(groupOfLevel(a, GroupLevel::Verb));
}

inline bool TCustomWypowiedzenie::GroupKindIn(int a, const TRoleSet& kinds) {
    TCustomWypGrupa* group = groupOf(a);
    return group && group->Kind >= 0 && static_cast<std::size_t>(group->Kind) < kinds.size() &&
           kinds[static_cast<std::size_t>(group->Kind)];
}

inline bool TCustomWypowiedzenie::GroupHasAnyRole(int a, const TRoleSet& roles) {
    TCustomWypGrupa* group = groupOf(a);
    return group && group->HasAnyRole(roles);
}
