#include "untTransWypSlowa.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "untWordLists.h"

namespace {

constexpr int kPrepositionalKinds[] = {4, 5, 10};
constexpr int kSubjectKinds[] = {6, 7};

bool endsWithBlank(std::string_view s) { return !s.empty() && s.back() == ' '; }
bool startsWithBlank(std::string_view s) { return !s.empty() && s.front() == ' '; }
bool hasBlank(std::string_view a, std::string_view b) {
    return a.find(' ') != std::string_view::npos || b.find(' ') != std::string_view::npos;
}

// Removes the last byte when it is a blank; tells whether it did.
bool dropTrailingBlank(std::string& s) {
    if (!endsWithBlank(s)) return false;
    s.pop_back();
    return true;
}
bool dropLeadingBlank(std::string& s) {
    if (!startsWithBlank(s)) return false;
    s.erase(0, 1);
    return true;
}

bool isBlankOnly(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

bool isCommaOrDash(const TCustomWypSlowo& word) { return word.Text == "," || word.Text == "-"; }

// Where two words meet after a move, one blank between them is enough: a
// word moved off an edge of the list was given a blank on that side, and the
// word that takes the edge brings its own.
void collapseDoubleBlank(TPrzedPo& left, TPrzedPo& right) {
    if (endsWithBlank(left.After) && !right.Before.empty() && right.Before.front() == ' ') right.Before.erase(0, 1);
}

// The capital of the sentence passes from Loser to Winner.  A capital the
// token had only because it began the sentence goes with it: the word is
// written in small letters where it now stands.
void passSentenceCapital(TCustomWypSlowo& loser, TCustomWypSlowo& winner) {
    winner.CapitalFlag = loser.CapitalFlag;
    if (loser.CapitalFlag) loser.FoundCapitalised = false;
    loser.CapitalFlag = false;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomWypGrupa

TCustomWypGrupa::TCustomWypGrupa(TCustomWypSlowa* owner) : Owner(owner) {}

TCustomWypGrupa::~TCustomWypGrupa() = default;

bool TCustomWypGrupa::IsPrepositional() const {
    return std::find(std::begin(kPrepositionalKinds), std::end(kPrepositionalKinds), Kind) !=
           std::end(kPrepositionalKinds);
}

bool TCustomWypGrupa::IsSubjectRole() const {
    return std::find(std::begin(kSubjectKinds), std::end(kSubjectKinds), Kind) !=
           std::end(kSubjectKinds);
}

void TCustomWypGrupa::ResetToDefault() {
    // Copied from one pristine record rather than from a new one each time:
    // the list's default group is reset at every out-of-range read.
    static const TWypGrupaPola kPristine;
    static_cast<TWypGrupaPola&>(*this) = kPristine;
}

int TCustomWypGrupa::Index() const { return Owner ? Owner->IndexOfGroup(this) : -1; }

void TCustomWypGrupa::SetFirstWord(int n) {
    if (n < 0) return;
    if (Owner) {
        const int count = Owner->Count();
        TCustomWypGrupa* spare = &Owner->DefaultGroup();
        if (FirstWord >= 0 && FirstWord < n) {
            for (int i = FirstWord; i < n && i < count; ++i) Owner->moveWordToGroup(i, this, spare);
        }
        if (LastWord >= n) {
            for (int i = n; i <= LastWord && i < count; ++i) Owner->moveWordToGroup(i, spare, this);
        }
        // A group left without words, or with bounds past the list.
        if (this != spare && (n > LastWord || n >= count)) Owner->tidy_ = false;
    }
    FirstWord = n;
    if (Owner) Owner->checkTidy();
}

void TCustomWypGrupa::SetLastWord(int n) {
    if (n < 0) return;
    if (Owner) {
        const int count = Owner->Count();
        TCustomWypGrupa* spare = &Owner->DefaultGroup();
        if (LastWord > n) {
            for (int i = n + 1; i <= LastWord && i < count; ++i) Owner->moveWordToGroup(i, this, spare);
        }
        if (FirstWord >= 0 && n >= FirstWord) {
            for (int i = FirstWord; i <= n && i < count; ++i) Owner->moveWordToGroup(i, spare, this);
        }
        if (this != spare && (FirstWord < 0 || n < FirstWord || n >= count)) Owner->tidy_ = false;
    }
    LastWord = n;
    if (Owner) Owner->checkTidy();
}

void TCustomWypGrupa::SetKind(int kind) {
    Kind = kind;
    if (reportsKind_ && Owner) Owner->GroupChanged(*this);
}

void TCustomWypGrupa::IncludeRole(int role) {
    if (IsRoleNumber(role)) Roles.set(static_cast<std::size_t>(role));
}
void TCustomWypGrupa::IncludeRoles(const TRoleSet& roles) { Roles |= roles; }
void TCustomWypGrupa::ExcludeRole(int role) {
    if (IsRoleNumber(role)) Roles.reset(static_cast<std::size_t>(role));
}
void TCustomWypGrupa::ExcludeRoles(const TRoleSet& roles) { Roles &= ~roles; }
bool TCustomWypGrupa::HasAnyRole(const TRoleSet& roles) const { return (Roles & roles).any(); }

// ---------------------------------------------------------------------------
// TCustomWypSlowa: life and access

TCustomWypSlowa::TCustomWypSlowa(TCustomWypowiedzenie* owner)
    : Owner(owner), defaultSpacing_(std::make_unique<TPrzedPo>()) {}

TCustomWypSlowa::~TCustomWypSlowa() {
    Clear();
    // The default word tells the list it goes; the list must still be whole.
    defaultWord_.reset();
}

void TCustomWypSlowa::Clear() {
    words_.clear();
    groupsBefore_.clear();
    groupsAfter_.clear();
    groupsBeforeGap_ = 0;
    groupCount_ = 0;
    tidy_ = true;
    Leading.clear();
    Trailing.clear();
    Zdania.Clear();
}

TCustomWypSlowo& TCustomWypSlowa::resetDefaultWord() {
    // A new word of the list is in the state a reset gives: the first read
    // past the end, in most sentences the only one, resets nothing.
    if (!defaultWord_) return defaultWord();
    defaultWord_->ResetToDefault();
    return *defaultWord_;
}

void TCustomWypSlowa::SetWord(int /*index*/, TCustomWypSlowo* /*word*/) {}

TCustomWypGrupa& TCustomWypSlowa::resetDefaultGroup() {
    TCustomWypGrupa& spare = DefaultGroup();
    spare.ResetToDefault();
    return spare;
}

void TCustomWypSlowa::SetGroup(int /*index*/, TCustomWypGrupa* /*group*/) {}

TPrzedPo& TCustomWypSlowa::resetDefaultSpacing() {
    *defaultSpacing_ = TPrzedPo{};
    return *defaultSpacing_;
}

int TCustomWypSlowa::IndexOf(const TCustomWypSlowo* word) const {
    if (word == nullptr) return -1;
    // The place the word holds is checked before it is trusted; a place
    // that a change of the list made stale numbers the whole list again,
    // once per change, where a walk for every question would make the
    // passes over a long sentence quadratic.
    const auto placed = [&] {
        const int k = word->listIndex_;
        return k >= 0 && k < Count() && words_[static_cast<std::size_t>(k)].get() == word;
    };
    if (placed()) return word->listIndex_;
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i]->listIndex_ = static_cast<int>(i);
    return placed() ? word->listIndex_ : -1;
}

int TCustomWypSlowa::indexOfForeignGroup(const TCustomWypGrupa* group) const {
    for (int i = 0; i < GroupCount(); ++i) {
        if (groupAt(static_cast<std::size_t>(i)) == group) return i;
    }
    return -1;
}

bool TCustomWypSlowa::holdsOwnGroup(const TCustomWypGrupa* group) const {
    const int k = group->listIndex_;
    if (k >= 0) {
        return static_cast<std::size_t>(k) < groupsBefore_.size() &&
               groupsBefore_[static_cast<std::size_t>(k)].get() == group;
    }
    if (k == kOutsideList) return true;
    const std::size_t r = slotAfterGap(k);
    return r < groupsAfter_.size() && groupsAfter_[r].get() == group;
}

void TCustomWypSlowa::moveGroupGap(std::size_t i) {
    const std::size_t before = groupsBefore_.size();
    if (before > i) {
        groupsAfter_.reserve(groupsAfter_.size() + (before - i));
        for (std::size_t k = before; k-- > i;) {
            groupsBefore_[k]->listIndex_ = tagAfterGap(groupsAfter_.size());
            groupsAfter_.push_back(std::move(groupsBefore_[k]));
        }
        groupsBefore_.resize(i);
    } else if (before < i) {
        groupsBefore_.reserve(i);
        const std::size_t after = groupsAfter_.size();
        const std::size_t stay = after - (i - before);
        for (std::size_t k = after; k-- > stay;) {
            groupsAfter_[k]->listIndex_ = static_cast<int>(groupsBefore_.size());
            groupsBefore_.push_back(std::move(groupsAfter_[k]));
        }
        groupsAfter_.resize(stay);
    }
    groupsBeforeGap_ = static_cast<int>(i);
}

void TCustomWypSlowa::insertGroup(std::size_t i, std::unique_ptr<TCustomWypGrupa> group) {
    // The first group of a sentence makes room for as many as it has words,
    // which most sentences never outgrow, where growing by halves would move
    // the groups again at every doubling.
    if (groupsBefore_.capacity() == 0) groupsBefore_.reserve(words_.size());
    if (i != groupsBefore_.size()) moveGroupGap(i);
    group->listIndex_ = static_cast<int>(groupsBefore_.size());
    groupsBefore_.push_back(std::move(group));
    ++groupsBeforeGap_;
    ++groupCount_;
}

std::unique_ptr<TCustomWypGrupa> TCustomWypSlowa::takeGroup(std::size_t i) {
    if (i + 1 != groupsBefore_.size()) moveGroupGap(i + 1);
    std::unique_ptr<TCustomWypGrupa> group = std::move(groupsBefore_.back());
    groupsBefore_.pop_back();
    --groupsBeforeGap_;
    --groupCount_;
    group->listIndex_ = kOutsideList;
    return group;
}

void TCustomWypSlowa::moveWordToGroup(int index, const TCustomWypGrupa* from, TCustomWypGrupa* to) {
    TCustomWypSlowo& word = *words_[static_cast<std::size_t>(index)];
    const TCustomWypGrupa* had = word.GetGroup();
    if (had != from && had != to && had != defaultGroup_.get()) tidy_ = false;
    word.SetGroup(to);
}

TCustomWypGrupa& TCustomWypSlowa::DefaultGroup() {
    if (!defaultGroup_) {
        defaultGroup_ = NewGroup();
        defaultGroup_->Owner = this;
    }
    return *defaultGroup_;
}

TCustomWypSlowo& TCustomWypSlowa::defaultWord() {
    if (!defaultWord_) {
        defaultWord_ = NewWord();
        defaultWord_->Owner = this;
        defaultWord_->SetGroup(&DefaultGroup());
    }
    return *defaultWord_;
}

int TCustomWypSlowa::groupIndexOfWord(int index) {
    if (index < 0 || index >= Count()) return -1;
    return IndexOfGroup(words_[static_cast<std::size_t>(index)]->GetGroup());
}

// ---------------------------------------------------------------------------
// Groups

int TCustomWypSlowa::AddGroup(int word, int level) {
    if (word < 0 || word >= Count()) return -1;
    std::unique_ptr<TCustomWypGrupa> group = NewGroup();
    group->reportsKind_ = true;
    group->FirstWord = word;
    group->LastWord = word;
    group->GroupLevel = level;
    group->Owner = this;
    TCustomWypGrupa* raw = group.get();
    // The groups stand in the order of their words: the new one goes after
    // every group that starts before its word.  In a list that is not tidy
    // the order may be broken, and the place is the one a walk from the end
    // finds, as the analysers build from left to right.
    std::size_t place = 0;
    if (tidy_) {
        place = groupPlaceFor(word);
    } else {
        place = static_cast<std::size_t>(GroupCount());
        while (place > 0 && groupAt(place - 1)->FirstWord >= word) --place;
    }
    insertGroup(place, std::move(group));
    moveWordToGroup(word, defaultGroup_.get(), raw);
    checkTidy();
    return static_cast<int>(place);
}

std::size_t TCustomWypSlowa::groupPlaceFor(int word) const {
    // A pass adds its groups from left to right, each after the one added
    // before it: the place is mostly the gap itself, which the groups on
    // either side of it confirm.
    const std::size_t gap = groupsBefore_.size();
    if ((gap == 0 || groupsBefore_.back()->FirstWord < word) &&
        (groupsAfter_.empty() || groupsAfter_.back()->FirstWord >= word)) {
        return gap;
    }
    std::size_t low = 0;
    std::size_t high = static_cast<std::size_t>(GroupCount());
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (groupAt(middle)->FirstWord < word) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void TCustomWypSlowa::shiftGroups(std::size_t from, std::size_t end, int by) {
    for (std::size_t i = from; i < end; ++i) {
        TCustomWypGrupa& group = *groupAt(i);
        group.FirstWord += by;
        group.LastWord += by;
    }
}

void TCustomWypSlowa::DeleteGroup(int index) {
    if (index < 0 || index >= GroupCount()) return;
    TCustomWypGrupa* group = groupAt(static_cast<std::size_t>(index));
    for (int i = std::max(group->FirstWord, 0); i <= group->LastWord && i < Count(); ++i) {
        if (words_[static_cast<std::size_t>(i)]->GetGroup() == group) {
            words_[static_cast<std::size_t>(i)]->SetGroup(&DefaultGroup());
        }
    }
    takeGroup(static_cast<std::size_t>(index));
    checkTidy();
}

void TCustomWypSlowa::GroupChanged(TCustomWypGrupa& group) {
    if (OnGroupChanged) OnGroupChanged(*this, group.Index(), group.FirstWord);
}

void TCustomWypSlowa::settleBoundsAfterMove(int lo, int hi, TCustomWypGrupa* own) {
    // The words outside [Lo..Hi] kept their places and groups, so only the
    // groups of the words inside changed bounds, and the group the moved
    // word left.  In a tidy list every group is one run of words: a run
    // that reaches an end of the span and goes on past it keeps its bound
    // on that side.
    const TCustomWypGrupa* spare = defaultGroup_.get();
    const auto groupOf = [&](int i) { return words_[static_cast<std::size_t>(i)]->GetGroup(); };
    bool ownSeen = false;
    for (int i = lo; i <= hi;) {
        TCustomWypGrupa* group = groupOf(i);
        int j = i;
        while (j < hi && groupOf(j + 1) == group) ++j;
        if (group != spare) {
            if (i > lo || lo == 0 || groupOf(lo - 1) != group) group->FirstWord = i;
            if (j < hi || hi + 1 == Count() || groupOf(hi + 1) != group) group->LastWord = j;
            ownSeen = ownSeen || group == own;
        }
        i = j + 1;
    }
    // The group the word left, when none of its words is in the span: they
    // all stand on one side of it.
    if (own != spare && !ownSeen) {
        if (own->FirstWord < lo) {
            own->LastWord = lo - 1;
        } else {
            own->FirstWord = hi + 1;
        }
    }
}

void TCustomWypSlowa::checkTidy() const {
#ifndef NDEBUG
    // The check walks the whole list at every edit: for the lists of tests
    // and pages, not for a sentence of thousands of words.
    constexpr int kLongestChecked = 2000;
    if (!tidy_ || Count() > kLongestChecked) return;
    int grouped = 0;
    int previousLast = -1;
    for (int k = 0; k < GroupCount(); ++k) {
        const TCustomWypGrupa* group = groupAt(static_cast<std::size_t>(k));
        assert(group->Owner == this && IndexOfGroup(group) == k);
        assert(group->FirstWord > previousLast && group->FirstWord <= group->LastWord && group->LastWord < Count());
        for (int i = group->FirstWord; i <= group->LastWord; ++i) {
            assert(words_[static_cast<std::size_t>(i)]->GetGroup() == group);
        }
        grouped += group->LastWord - group->FirstWord + 1;
        previousLast = group->LastWord;
    }
    // No word outside the bounds of its group.
    for (const auto& word : words_) {
        if (word->GetGroup() != defaultGroup_.get()) --grouped;
    }
    assert(grouped == 0);
#endif
}

void TCustomWypSlowa::recomputeGroupBounds() {
    // One walk over the words: a group runs from its first word on for as
    // long as the words that follow belong to it.
    const auto groupCount = static_cast<std::size_t>(GroupCount());
    std::vector<int> first(groupCount, -1), last(groupCount, -1);
    std::vector<bool> closed(groupCount, false);
    for (int i = 0; i < Count(); ++i) {
        const int g = IndexOfGroup(words_[static_cast<std::size_t>(i)]->GetGroup());
        if (g < 0) continue;
        const auto k = static_cast<std::size_t>(g);
        if (first[k] < 0) {
            first[k] = last[k] = i;
        } else if (!closed[k] && last[k] == i - 1) {
            last[k] = i;
        } else {
            closed[k] = true;
        }
    }
    for (std::size_t k = 0; k < groupCount; ++k) {
        if (first[k] < 0) continue;
        groupAt(k)->FirstWord = first[k];
        groupAt(k)->LastWord = last[k];
    }
}

// ---------------------------------------------------------------------------
// Inserting, moving and deleting words

bool TCustomWypSlowa::InsertWord(int index, std::string_view text, bool atGroupEnd,
                                 bool atGroupStart) {
    if (index < 0 || index > Count()) return false;
    std::unique_ptr<TCustomWypSlowo> word = NewWord();
    word->Owner = this;
    word->OnChanged = OnWordChanged;
    word->StartPos = 0;
    word->EndPos = 0;
    word->SetGroup(&DefaultGroup());
    TPrzedPo& spacing = word->ownSpacing_;
    if (index > 0) {
        if (endsWithBlank(spacingAt(static_cast<std::size_t>(index - 1)).After)) {
            spacing.After = " ";
        } else {
            spacing.Before = " ";
        }
    } else {
        if (Count() > 0) passSentenceCapital(*words_[0], *word);
        spacing.After = " ";
    }

    // One group at most takes the new word: one that runs across the place,
    // or else one starting there (AtGroupStart), or else one ending just
    // before it (AtGroupEnd).
    TCustomWypGrupa* joins = nullptr;
    if (tidy_) {
        // In a tidy list the only candidates are the groups of the words on
        // either side, and the groups that shift are those from the first
        // one starting at the place on.
        TCustomWypGrupa* spare = defaultGroup_.get();
        TCustomWypGrupa* left = index > 0 ? words_[static_cast<std::size_t>(index - 1)]->GetGroup() : spare;
        TCustomWypGrupa* right = index < Count() ? words_[static_cast<std::size_t>(index)]->GetGroup() : spare;
        if (left != spare && left == right) {
            joins = left;
        } else if (atGroupStart && right != spare && right->FirstWord == index) {
            joins = right;
        } else if (atGroupEnd && left != spare && left->LastWord == index - 1) {
            joins = left;
        }
        // The group the word joins grows at its end; a group starting at
        // the place that takes it does not move.  Limitation: every later
        // group still shifts, so a word inserted costs the number of groups
        // after it.
        if (joins) ++joins->LastWord;
        const bool joinsAtStart = joins && joins->FirstWord == index;
        shiftGroups(groupPlaceFor(joinsAtStart ? index + 1 : index), static_cast<std::size_t>(GroupCount()), 1);
    } else {
        forEachGroup([&](TCustomWypGrupa& group) {
            if (group.FirstWord < index && group.LastWord >= index) joins = &group;
        });
        if (!joins && atGroupStart) {
            forEachGroup([&](TCustomWypGrupa& group) {
                if (group.FirstWord == index) joins = &group;
            });
        }
        if (!joins && atGroupEnd) {
            forEachGroup([&](TCustomWypGrupa& group) {
                if (group.LastWord == index - 1 && group.FirstWord >= 0) joins = &group;
            });
        }
        forEachGroup([&](TCustomWypGrupa& group) {
            if (&group == joins) {
                if (group.FirstWord > index) ++group.FirstWord;
                ++group.LastWord;
            } else if (group.FirstWord >= index) {
                ++group.FirstWord;
                ++group.LastWord;
            }
        });
    }
    if (joins) word->SetGroup(joins);

    TCustomWypSlowo* raw = word.get();
    words_.insert(words_.begin() + index, std::move(word));
    raw->SetSourceText(text);
    checkTidy();
    return true;
}

void TCustomWypSlowa::fixSpacingAround(int index) {
    if (index < 0 || index >= Count()) return;
    TPrzedPo& own = spacingAt(static_cast<std::size_t>(index));
    // At the edges of the list the neighbouring text is Leading or Trailing,
    // which the word must not be pushed away from.  A comma sticks to the
    // word before it, whichever word that is now.
    const auto isComma = [&](int k) { return words_[static_cast<std::size_t>(k)]->Text == ","; };
    if (index > 0 && !isComma(index) &&
        !hasBlank(spacingAt(static_cast<std::size_t>(index - 1)).After, own.Before)) {
        own.Before += ' ';
    }
    if (index + 1 < Count() && !isComma(index + 1) &&
        !hasBlank(own.After, spacingAt(static_cast<std::size_t>(index + 1)).Before)) {
        own.After.insert(0, 1, ' ');
    }
}

void TCustomWypSlowa::relocateWord(int from, int to) {
    // A rotation moves only the words between the two places.
    const auto at = [&](int i) { return words_.begin() + i; };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

void TCustomWypSlowa::MoveWord(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to > Count() || to == from || to == from + 1) return;
    const bool forward = to > from;
    TCustomWypSlowo& moved = *words_[static_cast<std::size_t>(from)];

    // The clause start stays where the clause starts.
    if (forward) {
        if (moved.HasFlag(WordFlag::ClauseStart) && from + 1 < Count()) {
            moved.ExcludeFlag(WordFlag::ClauseStart);
            words_[static_cast<std::size_t>(from + 1)]->IncludeFlag(WordFlag::ClauseStart);
        }
    } else if (words_[static_cast<std::size_t>(to)]->HasFlag(WordFlag::ClauseStart)) {
        words_[static_cast<std::size_t>(to)]->ExcludeFlag(WordFlag::ClauseStart);
        moved.IncludeFlag(WordFlag::ClauseStart);
    }

    TCustomWypGrupa* own = moved.GetGroup();
    if (IsRealGroup(own) && own->FirstWord == from && own->LastWord == from) {
        MoveGroup(from, to);
        return;
    }

    moved.SetGroup(&DefaultGroup());
    const int target = forward ? to - 1 : to;
    // What stands before the sentence stays at its front, before the word
    // that is first now; the word that leaves the front gets a blank.  So
    // does what stands after the sentence (a closing quote) at its end.
    const std::size_t last = words_.size() - 1;
    const bool frontChanges = target == 0 || from == 0;
    const bool endChanges = static_cast<std::size_t>(target) == last || static_cast<std::size_t>(from) == last;
    std::string startText;
    std::string endText;
    if (frontChanges) startText = std::exchange(spacingAt(0).Before, " ");
    if (endChanges) endText = std::exchange(spacingAt(last).After, "");
    relocateWord(from, target);
    if (frontChanges) {
        std::string& own = spacingAt(0).Before;
        own = startText + own.substr(std::min(own.find_first_not_of(' '), own.size()));
    }
    if (endChanges) {
        std::string& own = spacingAt(last).After;
        const std::size_t end = own.find_last_not_of(' ');
        own = (end == std::string::npos ? std::string() : own.substr(0, end + 1)) + endText;
    }

    if (target == 0 && Count() > 1) {
        passSentenceCapital(*words_[1], moved);
    } else if (from == 0) {
        passSentenceCapital(moved, *words_[0]);
    }

    fixSpacingAround(target);
    fixSpacingAround(from);

    if (target > 0 && target + 1 < Count()) {
        TCustomWypGrupa* before = words_[static_cast<std::size_t>(target - 1)]->GetGroup();
        TCustomWypGrupa* after = words_[static_cast<std::size_t>(target + 1)]->GetGroup();
        if (before == after && IsRealGroup(before)) {
            if (before->GroupLevel != GroupLevel::Ungrouped) {
                moved.SetGroup(before);
            } else {
                // The word now splits the group in two runs.
                tidy_ = false;
            }
        }
    }
    if (tidy_) {
        settleBoundsAfterMove(std::min(from, target), std::max(from, target), own);
    } else {
        recomputeGroupBounds();
    }
    checkTidy();
}

void TCustomWypSlowa::MoveGroup(int word, int to) {
    if (word < 0 || word >= Count() || to < 0 || to > Count() || to == word) return;
    TCustomWypGrupa* group = words_[static_cast<std::size_t>(word)]->GetGroup();
    const int oldIndex = IndexOfGroup(group);
    if (oldIndex < 0) return;
    const int first = group->FirstWord;
    const int last = group->LastWord;
    if (first < 0 || last < first || last >= Count()) return;
    // A target inside the group, or right after it, moves nothing.
    if (to >= first && to <= last + 1) return;
    const int len = last - first + 1;
    const bool right = to > last;

    if (right) {
        if (words_[static_cast<std::size_t>(first)]->HasFlag(WordFlag::ClauseStart)) {
            words_[static_cast<std::size_t>(first)]->ExcludeFlag(WordFlag::ClauseStart);
            if (last + 1 < Count()) words_[static_cast<std::size_t>(last + 1)]->IncludeFlag(WordFlag::ClauseStart);
        }
    } else if (words_[static_cast<std::size_t>(to)]->HasFlag(WordFlag::ClauseStart)) {
        words_[static_cast<std::size_t>(to)]->ExcludeFlag(WordFlag::ClauseStart);
        words_[static_cast<std::size_t>(first)]->IncludeFlag(WordFlag::ClauseStart);
    }

    // The texts at the edges of the list stay at the edges.
    std::string savedBefore, savedAfter;
    const bool edgeStart = first == 0 || to == 0;
    const bool edgeEnd = last == Count() - 1 || to == Count();
    if (edgeStart) {
        savedBefore = std::exchange(spacingAt(0).Before, " ");
    }
    if (edgeEnd) {
        savedAfter = std::exchange(spacingAt(words_.size() - 1).After, " ");
    }

    if (to == 0 && first != 0) {
        passSentenceCapital(*words_[0], *words_[static_cast<std::size_t>(first)]);
    } else if (first == 0 && last + 1 < Count()) {
        passSentenceCapital(*words_[0], *words_[static_cast<std::size_t>(last + 1)]);
    }

    // The group's place among the groups once it stands before To, and the
    // groups whose words shift to make room.
    int newIndex = 0;
    if (tidy_) {
        // Only the group of the word before To can run across To.
        if (to > 0 && to < Count()) {
            TCustomWypGrupa* across = words_[static_cast<std::size_t>(to - 1)]->GetGroup();
            if (across != group && IsRealGroup(across) && across->LastWord >= to) across->SetLastWord(to - 1);
        }
        const auto startBeforeTo = groupPlaceFor(to);
        newIndex = static_cast<int>(startBeforeTo) - (right ? 1 : 0);
        if (right) {
            shiftGroups(static_cast<std::size_t>(oldIndex) + 1, startBeforeTo, -len);
        } else {
            shiftGroups(startBeforeTo, static_cast<std::size_t>(oldIndex), len);
        }
    } else {
        forEachGroup([&](TCustomWypGrupa& other) {
            if (&other != group && other.FirstWord < to && other.LastWord >= to) other.SetLastWord(to - 1);
        });
        for (int i = 0; i < GroupCount(); ++i) {
            const TCustomWypGrupa* other = groupAt(static_cast<std::size_t>(i));
            if (other == group) continue;
            if (other->FirstWord < to) newIndex = (i < oldIndex ? i : i - 1) + 1;
        }
        forEachGroup([&](TCustomWypGrupa& other) {
            if (&other == group) return;
            if (right && other.FirstWord > first && other.FirstWord < to) {
                other.FirstWord -= len;
                other.LastWord -= len;
            } else if (!right && other.FirstWord >= to && other.FirstWord < first) {
                other.FirstWord += len;
                other.LastWord += len;
            }
        });
    }

    // The block of words, with their spacing in them, changes places with
    // the words between it and To.
    const auto wordAt = [&](int i) { return words_.begin() + i; };
    if (right) {
        std::rotate(wordAt(first), wordAt(last + 1), wordAt(to));
    } else {
        std::rotate(wordAt(to), wordAt(first), wordAt(last + 1));
    }
    const int at = right ? to - len : to;
    group->FirstWord = at;
    group->LastWord = at + len - 1;

    // The word now at an edge may bring text of its own there (markup,
    // marks): it stays, inside the edge text.  Blanks give way.
    if (edgeStart) {
        std::string& own = spacingAt(0).Before;
        own = isBlankOnly(own) ? savedBefore : savedBefore + own;
    }
    if (edgeEnd) {
        std::string& own = spacingAt(words_.size() - 1).After;
        own = isBlankOnly(own) ? savedAfter : own + savedAfter;
    }
    // The junctions at the block's new place and at the gap it left.
    const auto collapseAt = [&](int left) {
        if (left >= 0 && left + 1 < Count()) {
            collapseDoubleBlank(spacingAt(static_cast<std::size_t>(left)), spacingAt(static_cast<std::size_t>(left + 1)));
        }
    };
    collapseAt(at - 1);
    collapseAt(at + len - 1);
    collapseAt(right ? first - 1 : last);

    std::unique_ptr<TCustomWypGrupa> owned = takeGroup(static_cast<std::size_t>(oldIndex));
    insertGroup(static_cast<std::size_t>(std::min<int>(newIndex, GroupCount())), std::move(owned));
    checkTidy();
}

bool TCustomWypSlowa::DeleteWord(int index) {
    if (index < 0 || index >= Count()) return false;
    TCustomWypSlowo* word = words_[static_cast<std::size_t>(index)].get();

    if (tidy_) {
        // The groups after the word shift back; the word's own group loses
        // it, and goes when it was its only word.  Limitation: every later
        // group still shifts, so a word deleted costs the number of groups
        // after it.
        shiftGroups(groupPlaceFor(index + 1), static_cast<std::size_t>(GroupCount()), -1);
        TCustomWypGrupa* own = word->GetGroup();
        if (own != defaultGroup_.get()) {
            if (own->FirstWord == index && own->LastWord == index) {
                takeGroup(static_cast<std::size_t>(IndexOfGroup(own)));
            } else {
                --own->LastWord;
            }
        }
    } else {
        for (int g = GroupCount() - 1; g >= 0; --g) {
            TCustomWypGrupa& group = *groupAt(static_cast<std::size_t>(g));
            if (group.FirstWord == index && group.LastWord == index) {
                takeGroup(static_cast<std::size_t>(g));
            } else if (group.FirstWord > index) {
                --group.FirstWord;
                --group.LastWord;
            } else if (group.LastWord >= index) {
                --group.LastWord;
            }
        }
    }

    TPrzedPo& spacing = spacingAt(static_cast<std::size_t>(index));
    if (!dropTrailingBlank(spacing.Before)) dropLeadingBlank(spacing.After);
    const std::string joined = spacing.Before + spacing.After;
    if (index + 1 < Count()) {
        spacingAt(static_cast<std::size_t>(index + 1)).Before.insert(0, joined);
        if (word->CapitalFlag) words_[static_cast<std::size_t>(index + 1)]->CapitalFlag = true;
    } else if (index > 0) {
        spacingAt(static_cast<std::size_t>(index - 1)).After += joined;
    } else {
        Leading += joined;
    }
    words_.erase(words_.begin() + index);
    checkTidy();
    return true;
}

// ---------------------------------------------------------------------------
// Capitals and commas

void TCustomWypSlowa::MoveCapitalToFirstWord() {
    if (Count() == 0 || !words_[0]->CapitalFlag) return;
    for (const auto& word : words_) {
        if (word->IsOutput || !word->AddedBefore.empty()) {
            word->CapitalFlag = true;
            return;
        }
    }
}

void TCustomWypSlowa::FixCommaSpacing() {
    const int count = Count();
    // Whether a word before the current one writes anything: the first word
    // that does takes the sentence's start, without a blank before it.
    bool written = false;
    for (int i = 0; i < count; ++i) {
        TCustomWypSlowo& word = *words_[static_cast<std::size_t>(i)];
        TPrzedPo& own = spacingAt(static_cast<std::size_t>(i));
        TPrzedPo* previous = i > 0 ? &spacingAt(static_cast<std::size_t>(i - 1)) : nullptr;
        TPrzedPo* next = i + 1 < count ? &spacingAt(static_cast<std::size_t>(i + 1)) : nullptr;
        // A blank before the word (or after the previous one) goes.
        auto dropBlankBefore = [&] {
            if (dropTrailingBlank(own.Before)) return true;
            return own.Before.empty() && previous && dropTrailingBlank(previous->After);
        };

        // A comma that the analysis puts before the word sticks to the word
        // before it.
        if (StartsWith(word.AddedBefore, ",")) dropBlankBefore();

        if (word.IsOutput || isCommaOrDash(word)) {
            written = true;
            if (word.Text == "," && !word.IsOutput && previous && previous->After.empty() &&
                own.Before.empty() && own.After.empty() && (!next || next->Before.empty())) {
                own.After = " ";
            }
            // A comma added before the word stays glued to the word before.
            if (SourceLang == kPolishLangIndex && previous && word.IsOutput && !isCommaOrDash(word) &&
                !StartsWith(word.AddedBefore, ",")) {
                const TCustomWypSlowo& before = *words_[static_cast<std::size_t>(i - 1)];
                if (before.IsOutput && before.Text != "-" && previous->After.empty() && own.Before.empty()) {
                    previous->After = " ";
                }
            }
            continue;
        }
        // A silent word leaves no gap of its own; after silent words that
        // open the sentence, the next word opens it.
        const bool opensSentence = !written;
        written = written || !word.AddedBefore.empty();
        if (word.AddedBefore.empty() && dropBlankBefore() && !opensSentence) continue;
        const bool nextHasOutput = i + 1 >= count || words_[static_cast<std::size_t>(i + 1)]->IsOutput;
        if (nextHasOutput || (opensSentence && word.AddedBefore.empty()) || endsWithBlank(word.AddedBefore)) {
            if (!own.After.empty()) {
                dropLeadingBlank(own.After);
            } else if (next) {
                dropLeadingBlank(next->Before);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Token analysis without recursion

bool TCustomWypSlowa::MustDeferAnalysis(const TCustomWypSlowo& word) const {
    return analysisDepth_ > 0 && word.analysing_ == 0;
}

void TCustomWypSlowa::DeferAnalysis(TCustomWypSlowo& word) {
    if (word.awaitingAnalysis_) return;
    word.awaitingAnalysis_ = true;
    deferred_.push_back(&word);
}

void TCustomWypSlowa::RunTokenAnalysis(const std::function<void()>& body) {
    ++analysisDepth_;
    try {
        body();
        if (analysisDepth_ == 1) {
            while (nextDeferred_ < deferred_.size()) {
                TCustomWypSlowo* word = deferred_[nextDeferred_++];
                if (!word) continue;
                word->awaitingAnalysis_ = false;
                ++word->analysing_;
                try {
                    word->AnalyseToken();
                } catch (...) {
                    --word->analysing_;
                    throw;
                }
                --word->analysing_;
            }
            deferred_.clear();
            nextDeferred_ = 0;
            applyHyphenMarks();
            applyEndMarks();
        }
    } catch (...) {
        if (--analysisDepth_ == 0) {
            for (std::size_t i = nextDeferred_; i < deferred_.size(); ++i) {
                if (deferred_[i]) deferred_[i]->awaitingAnalysis_ = false;
            }
            deferred_.clear();
            nextDeferred_ = 0;
            hyphenMarks_.clear();
            endMarks_.clear();
        }
        throw;
    }
    --analysisDepth_;
}

void TCustomWypSlowa::forgetDeferred(TCustomWypSlowo* word) {
    if (word->awaitingAnalysis_) {
        for (std::size_t i = nextDeferred_; i < deferred_.size(); ++i) {
            if (deferred_[i] == word) deferred_[i] = nullptr;
        }
        word->awaitingAnalysis_ = false;
    }
    for (auto& marked : hyphenMarks_) {
        if (marked == word) marked = nullptr;
    }
    for (EndMark& mark : endMarks_) {
        if (mark.First == word) mark.First = nullptr;
    }
}

void TCustomWypSlowa::MarkHyphenParts(TCustomWypSlowo& first) {
    hyphenMarks_.push_back(&first);
    if (analysisDepth_ == 0) applyHyphenMarks();
}

void TCustomWypSlowa::MarkToEndAfterAnalysis(TCustomWypSlowo& first, int flag) {
    endMarks_.push_back({&first, flag});
    if (analysisDepth_ == 0) applyEndMarks();
}

void TCustomWypSlowa::applyEndMarks() {
    if (endMarks_.empty()) return;
    // One pass finds every marked word, however many marks there are.
    std::unordered_map<const TCustomWypSlowo*, int> indexOf;
    for (const EndMark& mark : endMarks_) {
        if (mark.First) indexOf.emplace(mark.First, -1);
    }
    for (int i = 0; i < Count(); ++i) {
        auto it = indexOf.find(words_[static_cast<std::size_t>(i)].get());
        if (it != indexOf.end()) it->second = i;
    }
    // From each flag's earliest marked word on, the flag is everywhere.
    std::unordered_map<int, int> firstOfFlag;
    for (const EndMark& mark : endMarks_) {
        const int index = mark.First ? indexOf[mark.First] : -1;
        if (index < 0) continue;
        auto [it, added] = firstOfFlag.emplace(mark.Flag, index);
        if (!added) it->second = std::min(it->second, index);
    }
    endMarks_.clear();
    for (const auto& [flag, first] : firstOfFlag) {
        for (int i = first; i < Count(); ++i) words_[static_cast<std::size_t>(i)]->IncludeFlag(flag);
    }
}

void TCustomWypSlowa::applyHyphenMarks() {
    if (hyphenMarks_.empty()) return;
    std::unordered_map<const TCustomWypSlowo*, int> indexOf;
    for (const TCustomWypSlowo* marked : hyphenMarks_) {
        if (marked) indexOf.emplace(marked, -1);
    }
    for (int i = 0; i < Count(); ++i) {
        auto it = indexOf.find(words_[static_cast<std::size_t>(i)].get());
        if (it != indexOf.end()) it->second = i;
    }
    // Run nested, each split would mark its own part and every word after
    // it, the outer split last: so every word from the first marked one on
    // is a part, the last word of the list is the last part, and a first
    // part is one that no earlier-marked split starts before.
    int firstPart = INT_MAX;
    std::vector<int> heads;
    for (const TCustomWypSlowo* marked : hyphenMarks_) {
        const int index = marked ? indexOf[marked] : -1;
        if (index < 0) continue;
        if (index <= firstPart) heads.push_back(index);
        firstPart = std::min(firstPart, index);
    }
    hyphenMarks_.clear();
    if (firstPart == INT_MAX) return;
    for (int i = firstPart; i < Count(); ++i) {
        TCustomWypSlowo& word = *words_[static_cast<std::size_t>(i)];
        word.ExcludeFlag(WordFlag::CompoundFirst);
        word.ExcludeFlag(WordFlag::CompoundLast);
        word.IncludeFlag(WordFlag::CompoundPart);
    }
    for (int head : heads) words_[static_cast<std::size_t>(head)]->IncludeFlag(WordFlag::CompoundFirst);
    words_.back()->IncludeFlag(WordFlag::CompoundLast);
}
