#pragma once

// The word list of an utterance: its words in text order, a spacing record
// per word, the text before the first word and the end marks after the last,
// and the groups into which the analysers bind consecutive words.  The list
// keeps words, spacing and groups consistent while words and whole groups
// are inserted, moved and deleted.
//
// Every word belongs to exactly one group, a real group of the list or the
// list's default group.  The list's own edits keep the words of a real group
// consecutive, its bounds covering exactly them, and the real groups in the
// order of their first words; an analyser that moves a group's bounds over
// another group's words breaks that, and from then on the list's edits walk
// every group and word to find what they touch (tidy_).

#include <bitset>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untGramatyka.h"
#include "untTransWypSlowo.h"
#include "untTransZnaczenie.h"

class TCustomWypowiedzenie;

using TRoleSet = std::bitset<PhraseRole::Count>;

namespace GroupLevel {
inline constexpr int Phrase = 0;
inline constexpr int Verb = 1;
// The list's default group of ungrouped words.
inline constexpr int Ungrouped = 2;
}  // namespace GroupLevel

// The plain fields of a group, with the defaults of a new group.
struct TWypGrupaPola {
    TRoleSet Roles;
    int Person = 0;
    TByteSet CategorySet;
    // Category code of the group; -1 none.
    int Category = -1;
    // The persons a verb group can have.
    TByteSet PersonSet;
    // Person carried for agreement.
    int SubjectPerson = 0;
    int TenseMood = 0;
    int TargetVerbForm = 0;
    // Verb form code for the target tense.
    int SourceFormCode = 0;
    int Number = 0;
    // Number the group is generated in: 1 singular, 2 plural.
    int TargetNumber = 0;
    int OutNumber = 0;
    // Gender of the group (its head's, in the source language).
    int Gender = -1;
    int TargetGender = -1;
    int SubjectGender = -1;
    int OutGender = -1;
    CaseSet Cases;
    // The case character the group is generated in.
    std::string TargetCase;
    int CaseOfObject = 0;
    int Case = 0;
    int AnalysisValue = 0;
    int AnalysisValue2 = 0;
    // Above 0: negated.
    int NegationCount = 0;
    // Spanish noun group: 1 definite, 2 indefinite.
    int ArticleKind = 0;
    int AnalysisValue3 = 0;
    TRodzajCasus GenderCases;
    // Written before the group's first output word (prepositions and
    // particles chosen by the analysers) and after its last one.
    std::vector<std::string> PrepositionTexts;
    std::vector<std::string> FollowingTexts;
    int AnalysisValue4 = 0;
    // The words [FirstWord..LastWord]; -1 none.
    int FirstWord = -1;
    int LastWord = -1;
    int GroupLevel = GroupLevel::Ungrouped;
    // A PhraseRole code: the group's main function.
    int Kind = 0;
};

// Consecutive words bound by the analysers, with the features they give the
// output.
class TCustomWypGrupa : public TWypGrupaPola {
public:
    explicit TCustomWypGrupa(TCustomWypSlowa* owner);
    virtual ~TCustomWypGrupa();
    TCustomWypGrupa(const TCustomWypGrupa&) = delete;
    TCustomWypGrupa& operator=(const TCustomWypGrupa&) = delete;

    TCustomWypSlowa* Owner;

    // Kind is 4, 5 or 10.
    virtual bool IsPrepositional() const;
    // Kind is 6 or 7.
    virtual bool IsSubjectRole() const;
    // Back to the state of a new group of the same list.
    virtual void ResetToDefault();

    // Position in the owner's group list; -1 for the default group.
    int Index() const;
    // The words from the old first word up to N - 1 leave the group; the
    // words N..LastWord join it.  Nothing for N < 0.
    void SetFirstWord(int n);
    // The words after N up to the old last word leave the group; the words
    // FirstWord..N join it.  Nothing for N < 0.
    void SetLastWord(int n);
    // A group the list took in reports the change to it (GroupChanged).
    void SetKind(int kind);
    // Role codes of 48 and above are ignored.
    void IncludeRole(int role);
    void IncludeRoles(const TRoleSet& roles);
    void ExcludeRole(int role);
    void ExcludeRoles(const TRoleSet& roles);
    // A role number the set has a place for.
    static constexpr bool IsRoleNumber(int role) { return role >= 0 && role < PhraseRole::Count; }
    // Inline, so that a role the code names costs one bit test.
    bool HasRole(int role) const { return IsRoleNumber(role) && Roles.test(static_cast<std::size_t>(role)); }
    bool HasAnyRole(const TRoleSet& roles) const;

private:
    friend class TCustomWypSlowa;
    // Where the owner keeps the group in its list, so that finding a
    // group's place costs no walk over the list: its slot in the owner's
    // storage; -1 outside it.
    int listIndex_ = -1;
    // Set when the owner takes the group in: SetKind reports to it.
    bool reportsKind_ = false;
};

class TCustomWypSlowa {
public:
    explicit TCustomWypSlowa(TCustomWypowiedzenie* owner);
    virtual ~TCustomWypSlowa();
    TCustomWypSlowa(const TCustomWypSlowa&) = delete;
    TCustomWypSlowa& operator=(const TCustomWypSlowa&) = delete;

    // The utterance; not owned.
    TCustomWypowiedzenie* Owner;
    // Text before the first word.
    std::string Leading;
    // End marks moved off the last word.
    std::string Trailing;
    TZdania Zdania;
    // Fired by a group's SetKind: the list, the group's index, its first word.
    std::function<void(TCustomWypSlowa& list, int groupIndex, int firstWord)> OnGroupChanged;
    // Given to every new word as its OnChanged.
    std::function<void(TCustomWypSlowo& word, int index)> OnWordChanged;

    // ---- Access ------------------------------------------------------------
    // The word; the reset default word out of range.  The rules ask for words
    // more often than for anything else, so the call is one they can inline
    // rather than one through the virtual table; a language list's
    // current-item cache is kept by its WordAt, not here.
    TCustomWypSlowo& GetWord(int index) {
        if (IsWordIndex(index)) return wordAtIndex(index);
        return resetDefaultWord();
    }
    // Whether Index names a word of the list.  Every access asks it: one
    // unsigned comparison, a negative index wrapping past every size.
    bool IsWordIndex(int index) const { return static_cast<std::size_t>(index) < words_.size(); }
    // Whether the word has Flag; false out of range.  A walk over the words
    // that only reads flags asks this, which resets no default word and so
    // lets the walk keep the list's bounds in registers.
    bool WordHasFlag(int index, int flag) const {
        return IsWordIndex(index) && wordAtIndex(index).HasFlag(flag);
    }
    // The group; the reset default group for -1 and out of range.
    TCustomWypGrupa& GetGroup(int index) {
        if (static_cast<std::size_t>(index) < static_cast<std::size_t>(GroupCount())) {
            return *groupAt(static_cast<std::size_t>(index));
        }
        return resetDefaultGroup();
    }

    // ---- Virtual operations ------------------------------------------------
    // Remembers Word as the current item of a language list; the base keeps
    // no current item.
    virtual void SetWord(int index, TCustomWypSlowo* word);
    virtual void SetGroup(int index, TCustomWypGrupa* group);
    // Factories of the language's word and group.
    virtual std::unique_ptr<TCustomWypSlowo> NewWord() = 0;
    virtual std::unique_ptr<TCustomWypGrupa> NewGroup() = 0;
    // The generated text of word Word for its candidate Candidate.
    virtual void GetWordText(int word, int candidate, std::string& text);

    // ---- Contents ----------------------------------------------------------
    // Frees every word with its spacing and every group; empties Leading,
    // Trailing and the sentence records.
    void Clear();
    int Count() const { return static_cast<int>(words_.size()); }
    int GroupCount() const { return groupCount_; }
    // The spacing of a word; the reset default record out of range.  The
    // output asks it of every word: inline.
    TPrzedPo& GetSpacing(int index) {
        if (IsWordIndex(index)) return wordAtIndex(index).ownSpacing_;
        return resetDefaultSpacing();
    }
    // -1 when the word is not in the list.
    int IndexOf(const TCustomWypSlowo* word) const;
    int IndexOfGroup(const TCustomWypGrupa* group) const {
        if (group == nullptr) return -1;
        // Every place of a group in the list is written into the group
        // itself (its slot on its side of the gap), by the only edits that
        // put groups into the list or take them out, and a group the list
        // makes is this list's own from its start: a group of this list
        // is where its slot says, or in no place (the default group, a
        // group taken out).  Only a group of another list needs a walk.
        if (group->Owner != this) return indexOfForeignGroup(group);
        const int k = group->listIndex_;
        assert(holdsOwnGroup(group));
        if (k >= 0) return k;
        if (k == kOutsideList) return -1;
        return GroupCount() - 1 - static_cast<int>(slotAfterGap(k));
    }
    // The default group of ungrouped words, as it stands.
    TCustomWypGrupa& DefaultGroup();
    // Whether the group is a real group of the list.
    bool IsRealGroup(const TCustomWypGrupa* group) const {
        if (group == nullptr || group->Owner != this) return IndexOfGroup(group) >= 0;
        assert(holdsOwnGroup(group));
        return group->listIndex_ != kOutsideList;
    }

    // ---- Changes -------------------------------------------------------------
    // The splitter's sink: a token with its spacing becomes a word (or
    // spacing).  Defined with the splitter.
    void AddToken(std::string_view token, std::string_view before, std::string_view after,
                  std::u16string_view wideToken, bool capital, int startPos, int endPos,
                  const WordFlags& flags);
    // A new group of word Word alone, kept in order; its index, or -1 when
    // Word is not a word.
    int AddGroup(int word, int level);
    // A new word of Text at Index (0..Count); false otherwise.
    bool InsertWord(int index, std::string_view text, bool atGroupEnd, bool atGroupStart);
    // Moves word From to stand before position To (0..Count).
    void MoveWord(int from, int to);
    // Moves the real group of word Word as a block to stand before To.
    void MoveGroup(int word, int to);
    bool DeleteWord(int index);
    void DeleteGroup(int index);
    void GroupChanged(TCustomWypGrupa& group);
    void MoveCapitalToFirstWord();
    void FixCommaSpacing();
    // Stores every word's translation text (StoreTranslationText), the words
    // of a clause sharing the search for its subject.
    void StoreTranslationTexts();

    // ---- Output text ---------------------------------------------------------
    void GetSubWordsText(int word, int number, int gender, int caseCode, std::string& text);
    void FindSubjectWords(int word, int& subject, int& head);
    void FindRelatedWords(int word, int& genderWord, int& numberWord, int& caseWord,
                          int& personWord, int& formWord);
    int FollowRoleChain(int word, int level, int role, bool backward);
    void GroupEdgeTexts(int word, std::string& before, std::string& after);

    // ---- Token analysis without recursion ----------------------------------
    // A token analysis can add words (the parts of a split token), whose own
    // analysis can add more.  Run nested, a page's "a-b-c-..." would nest
    // once per part; so while one analysis runs on the list, the analysis of
    // each word it adds waits, and the waiting words are analysed in order
    // when the outermost analysis is done.
    //
    // Runs Body as a token analysis of the list, then (outermost only) the
    // waiting analyses and the hyphen marks.
    void RunTokenAnalysis(const std::function<void()>& body);
    // Whether a new analysis of Word must wait: one runs on the list, and it
    // is not Word's own.
    bool MustDeferAnalysis(const TCustomWypSlowo& word) const;
    void DeferAnalysis(TCustomWypSlowo& word);
    // Marks the words from First to the end of the list as parts of a split
    // hyphenated word, First as the first part, the last word as the last;
    // applied when the outermost analysis is done, in the order nested
    // splits would have applied them.
    void MarkHyphenParts(TCustomWypSlowo& first);
    // Gives Flag to First and every word after it once the outermost
    // analysis is done (at once when none runs): the analyses still waiting
    // start their words afresh, and a mark set before them would be lost.
    void MarkToEndAfterAnalysis(TCustomWypSlowo& first, int flag);

protected:
    // Word Index, which IsWordIndex; the list holds no empty slot.
    TCustomWypSlowo& wordAtIndex(int index) const { return *words_[static_cast<std::size_t>(index)]; }
    // The default word reset, as GetWord gives it out of range.
    TCustomWypSlowo& resetDefaultWord();
    // The default group reset, as GetGroup gives it out of range.
    TCustomWypGrupa& resetDefaultGroup();
    // The default spacing record reset, as GetSpacing gives it out of range.
    TPrzedPo& resetDefaultSpacing();
    // The word's group index among the real groups, -1 when ungrouped.
    int groupIndexOfWord(int index);
    // The default word (created on first use), not reset.
    TCustomWypSlowo& defaultWord();

private:
    friend class TCustomWypSlowo;
    friend class TCustomWypGrupa;
    void forgetDeferred(TCustomWypSlowo* word);
    // IndexOfGroup of a group of another list.
    int indexOfForeignGroup(const TCustomWypGrupa* group) const;
    // Debug builds: whether a group of this list stands in the slot its
    // place names, or in none when it names none.
    bool holdsOwnGroup(const TCustomWypGrupa* group) const;
    void applyHyphenMarks();
    void applyEndMarks();
    // Every group's bounds from its words after a word moved: FirstWord :=
    // its first word, LastWord := the end of the run from there.
    void recomputeGroupBounds();
    // The same for a tidy list whose words moved within [Lo..Hi] only: the
    // groups of those words, and Own, which lost the moved word.
    void settleBoundsAfterMove(int lo, int hi, TCustomWypGrupa* own);
    // The place among the groups of a tidy list for a group whose first word
    // is Word: after every group that starts before it.
    std::size_t groupPlaceFor(int word) const;
    // The groups from place From to place End - 1 move By words.
    void shiftGroups(std::size_t from, std::size_t end, int by);
    // A word leaves group From for group To.  Tidiness is lost when the word
    // was in a real group other than these two: it was taken from that group.
    void moveWordToGroup(int index, const TCustomWypGrupa* from, TCustomWypGrupa* to);
    // Debug builds: asserts that a list said to be tidy is.
    void checkTidy() const;
    void fixSpacingAround(int index);
    // Moves word From to position To (indexes after the removal), spacing too.
    void relocateWord(int from, int to);

    std::vector<std::unique_ptr<TCustomWypSlowo>> words_;
    // The spacing record of word I: every word carries its own, so that it
    // moves with the word and costs no block of its own.
    TPrzedPo& spacingAt(std::size_t i) { return words_[i]->ownSpacing_; }
    // The groups in the order of their words, held on the two sides of a
    // gap: groupsBefore_ the first ones in order, groupsAfter_ the others
    // from the last one back.  An analyser adds the groups of a pass from
    // left to right among those of an earlier pass, and a group added at
    // the gap shifts no other group and changes no other group's place: in
    // a long sentence, one vector would shift and number every later group
    // at each addition.  Each group's listIndex_ names its slot: I >= 0 in
    // groupsBefore_, -2 - I in groupsAfter_.
    std::vector<std::unique_ptr<TCustomWypGrupa>> groupsBefore_;
    std::vector<std::unique_ptr<TCustomWypGrupa>> groupsAfter_;
    // Their sizes, as every group access reads them: the size of
    // groupsBefore_ and of both.
    int groupsBeforeGap_ = 0;
    int groupCount_ = 0;
    static constexpr int kOutsideList = -1;
    static constexpr int tagAfterGap(std::size_t slot) { return -2 - static_cast<int>(slot); }
    static constexpr std::size_t slotAfterGap(int tag) { return static_cast<std::size_t>(-2 - tag); }
    // The group at place I (0..GroupCount - 1).
    TCustomWypGrupa* groupAt(std::size_t i) const {
        return i < static_cast<std::size_t>(groupsBeforeGap_)
                   ? groupsBefore_[i].get()
                   : groupsAfter_[static_cast<std::size_t>(groupCount_) - 1 - i].get();
    }
    // Moves the gap to stand before place I; the groups that cross it take
    // their new slots.
    void moveGroupGap(std::size_t i);
    void insertGroup(std::size_t i, std::unique_ptr<TCustomWypGrupa> group);
    // Fn(group) for every group in order.
    template <class Fn>
    void forEachGroup(Fn&& fn) {
        for (const auto& group : groupsBefore_) fn(*group);
        for (auto it = groupsAfter_.rbegin(); it != groupsAfter_.rend(); ++it) fn(**it);
    }
    std::unique_ptr<TCustomWypGrupa> takeGroup(std::size_t i);
    // Tidy: every real group holds exactly the consecutive words its bounds
    // name, at least one, and the groups stand in the order of their words.
    // A tidy list finds the groups an edit touches from the words around it,
    // and the edit costs what it moves, not the length of the sentence.  An
    // analyser can take a word from one group into another or empty a group
    // (SetFirstWord, SetLastWord, AddGroup on a grouped word); from then on
    // the edits walk every group and word as they must to settle the bounds
    // from the words, until the list is cleared.
    bool tidy_ = true;
    std::unique_ptr<TPrzedPo> defaultSpacing_;
    std::unique_ptr<TCustomWypSlowo> defaultWord_;
    std::unique_ptr<TCustomWypGrupa> defaultGroup_;

    int analysisDepth_ = 0;
    std::vector<TCustomWypSlowo*> deferred_;
    std::size_t nextDeferred_ = 0;
    std::vector<TCustomWypSlowo*> hyphenMarks_;
    struct EndMark {
        TCustomWypSlowo* First;
        int Flag;
    };
    std::vector<EndMark> endMarks_;
};

// The word list of one source language: its words and groups are of that
// language's classes, so the language's rules take them without casts.  The
// list remembers the word and group its WordAt and GroupAt handed out last.
template <class Word, class Group>
class TTypedWypSlowa : public TCustomWypSlowa {
public:
    using TCustomWypSlowa::TCustomWypSlowa;

    // The last items WordAt and GroupAt returned; not owned.
    Word* CurrentWord = nullptr;
    Group* CurrentGroup = nullptr;

    // The word; the list's default word out of range (never null), so a
    // rule may probe a-1 or a+1 without a range test.
    Word& WordAt(int index) {
        if (this->IsWordIndex(index)) {
            CurrentWord = static_cast<Word*>(&this->wordAtIndex(index));
            return *CurrentWord;
        }
        return static_cast<Word&>(resetDefaultWord());
    }
    Group& GroupAt(int index) {
        Group& group = static_cast<Group&>(TCustomWypSlowa::GetGroup(index));
        if (index >= 0 && index < GroupCount()) CurrentGroup = &group;
        return group;
    }
    // In range: the object becomes the current item; the lists stay as
    // they are.
    void SetWordAt(int index, Word* word) {
        if (index >= 0 && index < Count()) CurrentWord = word;
    }
    void SetGroupAt(int index, Group* group) {
        if (index >= 0 && index < GroupCount()) CurrentGroup = group;
    }

    void SetWord(int index, TCustomWypSlowo* word) override { SetWordAt(index, static_cast<Word*>(word)); }
    void SetGroup(int index, TCustomWypGrupa* group) override { SetGroupAt(index, static_cast<Group*>(group)); }
    std::unique_ptr<TCustomWypSlowo> NewWord() override { return std::make_unique<Word>(this); }
    std::unique_ptr<TCustomWypGrupa> NewGroup() override { return std::make_unique<Group>(this); }
};

// A Spanish verbal phrase puts its verb first ("echar de menos", "tener en
// cuenta"); a translation that writes the verb code behind the whole phrase
// ("echar de menos *4") means that first word.  Moves such a code from the
// last part ("word *code") to the first; other parts stay as they are.
void MoveCodeToLeadingVerb(std::vector<std::string>& Parts);

// While a scope lives, FindSubjectWords on List remembers what it found and
// answers the next word of a row from it, where each word's own search walks
// back over its clause again.  Only for a loop that changes none of List's
// words, flags or groups (the generation of the words' texts); scopes nest.
class TSubjectSearchScope {
public:
    explicit TSubjectSearchScope(const TCustomWypSlowa& list);
    ~TSubjectSearchScope();
    TSubjectSearchScope(const TSubjectSearchScope&) = delete;
    TSubjectSearchScope& operator=(const TSubjectSearchScope&) = delete;

    // What the searches on List found last.
    struct TFound {
        const TCustomWypSlowa* List = nullptr;
        // The backward walk from word WalkedFrom stopped at WalkEnd.
        int WalkedFrom = -1;
        int WalkEnd = -1;
        // The subject and head of the subject word SubjectOf.
        int SubjectOf = -1;
        int Subject = -1;
        int Head = -1;
        // The numeral class of subject word NumeralClassOf's group.
        int NumeralClassOf = -1;
        int NumeralClass = 0;
    };

private:
    TFound found_;
    TFound* previous_;
};
