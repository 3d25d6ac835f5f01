/*
 * Implements the readings of a word and its candidate target texts. Readings point at parsed
 * dictionary entries that several of them can share, and a change goes through Edit or CopyFrom,
 * which first gives the reading an entry of its own. Assign does the field-by-field copying of a
 * reading, and both CopyOf and Reset are built on it. The index and label queries scan the
 * readings in list order, so the earliest match wins whatever its weight; only the category sets
 * are sorted by weight.
 */
#include "untTransZnaczenie.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"
#include "untWordLists.h"

namespace {

// Grammar codes of a noun reading that Polish keeps apart by category but
// whose label gives another class: the look-up answers "41" for them.
constexpr int kPolishNounCategoryFirst = 181;
constexpr int kPolishNounCategoryLast = 188;

// Classes that no sub-record label stands for.
bool IsClassWithoutLabel(int wordClass) { return wordClass >= 13 && wordClass <= 15; }

// Whether any sub-record of the entry satisfies Test.
template <class Test>
bool AnySubRecord(const TTransSlownikSlowo& entry, Test test) {
    const TTransSlownikPodrekordy& records = entry.SubRecords;
    // Stops at the first match, which GetGrammarCodeOfClass relies on to keep the label of the
    // earliest fitting sub-record.
    for (int i = 0; i < records.Count(); ++i) {
        if (test(*records.GetItem(i))) return true;
    }
    return false;
}

// The entry of every new reading until it is given one: shared, and so
// never changed in place.
const std::shared_ptr<TTransSlownikSlowo>& blankEntry() {
    // The static pointer itself counts as a holder, so a reading on the blank entry sees a use
    // count of at least 2. Shared() is then true and the first Edit makes a copy instead of
    // writing into the blank.
    static const std::shared_ptr<TTransSlownikSlowo> blank = std::make_shared<TTransSlownikSlowo>(dkMain);
    return blank;
}

}  // namespace

TByteSet CategoryRanges(std::initializer_list<std::pair<int, int>> ranges) {
    TByteSet s;
    for (const auto& [first, last] : ranges) {
        // Both ends are clamped before set() is reached, which would throw past 255: {250, 300}
        // gives 250..255 and {-5, 3} gives 0..3. A range whose first exceeds its last adds
        // nothing.
        for (int c = first < 0 ? 0 : first; c <= last && c < 256; ++c) s.set(static_cast<std::size_t>(c));
    }
    return s;
}

// ---------------------------------------------------------------------------
// TReadingEntry

TReadingEntry::TReadingEntry() : entry_(blankEntry()) {}

TTransSlownikSlowo& TReadingEntry::Edit() {
    // CopyFrom finds the entry shared too and takes its allocating branch, so entry_ points at a
    // new object before the reference is returned.
    if (Shared()) CopyFrom(*entry_);
    return *entry_;
}

void TReadingEntry::CopyFrom(const TTransSlownikSlowo& entry, std::size_t subRecordLimit) {
    // The second test covers a reading trimmed from its own entry: the copy is built aside, so the
    // source is not overwritten while it is being read.
    if (Shared() || &entry == entry_.get()) {
        // Written over whole: nothing of the held entry is copied first.
        auto own = std::make_shared<TTransSlownikSlowo>(entry_->Kind);
        own->Assign(entry, subRecordLimit);
        // Replaced only after Assign has finished, because the source may be the very object that
        // entry_ holds until now.
        entry_ = std::move(own);
    } else {
        entry_->Assign(entry, subRecordLimit);
    }
}

void TReadingEntry::RemoveHiddenMeanings() {
    if (entry_->HasHiddenMeanings()) Edit().RemoveHiddenMeanings();
}

void TReadingEntry::DeleteSubRecords(const std::vector<int>& rows) {
    // Tested before Edit, which would otherwise split off a copy of a shared entry for no change.
    if (rows.empty()) return;
    TTransSlownikPodrekordy& records = Edit().SubRecords;
    // Falling order keeps the remaining rows valid: deleting 5 and then 2 hits the rows meant,
    // while after deleting 2 first the old row 5 would stand at 4.
    for (const int r : rows) records.Delete(r);
}

// ---------------------------------------------------------------------------
// TZnaczenie

bool TZnaczenie::IsFromUserDictionary() const { return DictionaryKind == dkUser; }
// A weight of exactly 50, the default, is neither preferred nor dispreferred.
bool TZnaczenie::IsPreferred() const { return Weight > 50; }
bool TZnaczenie::IsDispreferred() const { return Weight < 50; }

void TZnaczenie::Assign(const TZnaczenie& other, std::size_t subRecordLimit) {
    if (&other == this) return;
    // With 3 sub-records, a limit of 3 or more shares the entry and a limit of 2 makes a trimmed
    // copy. An entry without sub-records is shared even at limit 0.
    if (subRecordLimit >= static_cast<std::size_t>(other.Entry->SubRecords.Count())) {
        Entry.Share(other.Entry);
    } else {
        Entry.CopyFrom(*other.Entry, subRecordLimit);
    }
    // A field added to the class must be added to this list as well. Otherwise a reused reading
    // from CopyOf keeps the value of its former life, and Reset leaves the field as it was.
    DictionaryKind = other.DictionaryKind;
    EntryIndex = other.EntryIndex;
    Weight = other.Weight;
    AssignText(Headword, other.Headword);
    Category = other.Category;
    WordClass = other.WordClass;
    AnalysisMark = other.AnalysisMark;
    AssignText(AnalysisText, other.AnalysisText);
    Gender = other.Gender;
    AnalysisValue = other.AnalysisValue;
    AssignText(Cases, other.Cases);
    AssignText(SecondCases, other.SecondCases);
    Number = other.Number;
    AnalysisValue2 = other.AnalysisValue2;
    Person = other.Person;
    FormCode = other.FormCode;
    VerbValue = other.VerbValue;
    VerbValue2 = other.VerbValue2;
    GenderSet = other.GenderSet;
    FeatureSet = other.FeatureSet;
    FeatureSet2 = other.FeatureSet2;
    Sense = other.Sense;
    Sense2 = other.Sense2;
    Flags = other.Flags;
    VerbFlags = other.VerbFlags;
    GenderCases.Assign(other.GenderCases);
}

std::unique_ptr<TZnaczenie> TZnaczenie::CopyOf(const TZnaczenie& other) {
    // Assign overwrites every field of a kept reading.
    std::unique_ptr<TZnaczenie> copy = TSpareItems<TZnaczenie>::Take();
    copy->Assign(other);
    return copy;
}

void TZnaczenie::Reset() {
    // The defaults live in the member initialisers only.
    static const TZnaczenie pristine;
    // This also shares the entry of pristine, so the reading goes back to the common blank entry
    // and lets go of the one it held.
    Assign(pristine);
}

// ---------------------------------------------------------------------------
// TZnaczenia

CaseSet TZnaczenia::JoinNotes() const {
    CaseSet all;
    for (const auto& item : items_) all = MergeChars(all, item->Cases, true);
    return all;
}

TByteSet TZnaczenia::CollectTags() const {
    TByteSet tags;
    for (const auto& item : items_) {
        // The range test keeps set() from throwing. Person starts at 0, so a reading that was
        // never given one contributes the value 0.
        if (item->Person >= 0 && item->Person <= 255) tags.set(static_cast<std::size_t>(item->Person));
        tags |= item->GenderSet;
    }
    return tags;
}

// With categories 5, 7 and 9 at weights 60, 50 and 30, preferredFirst gives {5}, ranked gives {5,
// 7} and neither gives {5, 7, 9}. When both flags are set, preferredFirst decides.
TByteSet TZnaczenia::CollectCategorySets(bool ranked, bool preferredFirst) const {
    TByteSet preferred, neutral, dispreferred, rejected;
    for (const auto& item : items_) {
        if (item->IsFromUserDictionary()) continue;
        // Leaves out readings still at the default category -1, which as a bit number would make
        // set() throw.
        if (item->Category < 0 || item->Category > 255) continue;
        const auto bit = static_cast<std::size_t>(item->Category);
        if (item->Weight >= 51) {
            preferred.set(bit);
        } else if (item->Weight == 50) {
            neutral.set(bit);
        } else if (item->Weight >= 1) {
            dispreferred.set(bit);
        } else {
            rejected.set(bit);
        }
    }
    if (preferredFirst) {
        for (const TByteSet* set : {&preferred, &neutral, &dispreferred}) {
            if (set->any()) return *set;
        }
        // Empty too when no reading counted, for example when all came from the user dictionary.
        return rejected;
    }
    if (ranked) {
        if ((preferred | neutral).any()) return preferred | neutral;
        if (dispreferred.any()) return dispreferred;
        return rejected;
    }
    return preferred | neutral | dispreferred | rejected;
}

std::string TZnaczenia::FindGrammarCodeOfClass(int wordClass) const {
    if (IsClassWithoutLabel(wordClass)) return {};
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<std::size_t>(i)]->IsFromUserDictionary()) continue;
        std::string code = GetGrammarCodeOfClass(i, wordClass);
        if (!code.empty()) return code;
    }
    return {};
}

std::string TZnaczenia::GetGrammarCodeOfClass(int row, int wordClass) const {
    if (IsClassWithoutLabel(wordClass) || row < 0 || row >= Count()) return {};
    const TZnaczenie& meaning = *items_[static_cast<std::size_t>(row)];
    // Decided before the labels are looked at, so such a reading answers "41" even if its entry
    // has no sub-records.
    if (wordClass == WordClass::Noun && SourceLang == kPolishLangIndex &&
        meaning.Category >= kPolishNounCategoryFirst && meaning.Category <= kPolishNounCategoryLast) {
        return "41";
    }
    std::string label;
    // A label without a class of its own never counts as a noun here.
    AnySubRecord(*meaning.Entry, [&](const TTransSlownikPodrekord& record) {
        if (WordClassOfGrammarString(record.Label, SourceLang, true) != wordClass) return false;
        label = record.Label;
        return true;
    });
    // Still empty when no sub-record fitted, which FindGrammarCodeOfClass takes as a sign to try
    // the next reading.
    return label;
}

int TZnaczenia::IndexOfGrammarCode(std::string_view code) const {
    // Word lists hold their items in angle brackets, so the code 41 is searched for as "<41>".
    std::string list = "<";
    list.append(code);
    list += '>';
    return IndexOfGrammarCodeIn(list);
}

int TZnaczenia::IndexOfGrammarCodeIn(std::string_view list) const {
    if (list.empty()) return -1;
    for (int i = 0; i < Count(); ++i) {
        if (AnySubRecord(*items_[static_cast<std::size_t>(i)]->Entry,
                         [&](const TTransSlownikPodrekord& r) { return IsInWordList(r.Label, list); })) {
            return i;
        }
    }
    return -1;
}

int TZnaczenia::IndexOfHeadwordIn(std::string_view text) const {
    if (text.empty()) return -1;
    for (int i = 0; i < Count(); ++i) {
        // Compares the headword of the parsed entry, not the reading's own Headword field.
        const std::string& headword = items_[static_cast<std::size_t>(i)]->Entry->Headword;
        if (!headword.empty() && IsInWordList(headword, text)) return i;
    }
    return -1;
}

int TZnaczenia::IndexOfSubrecordTagIn(std::string_view list) const {
    if (list.empty()) return -1;
    for (int i = 0; i < Count(); ++i) {
        if (AnySubRecord(*items_[static_cast<std::size_t>(i)]->Entry, [&](const TTransSlownikPodrekord& r) {
                return IsInWordList(r.Qualifier, list);
            })) {
            return i;
        }
    }
    return -1;
}

int TZnaczenia::IndexOfFlaggedSubrecord() const {
    for (int i = 0; i < Count(); ++i) {
        if (AnySubRecord(*items_[static_cast<std::size_t>(i)]->Entry,
                         [](const TTransSlownikPodrekord& r) { return r.Marked; })) {
            return i;
        }
    }
    return -1;
}

int TZnaczenia::IndexOfCategoryIn(const TByteSet& set) const {
    for (int i = 0; i < Count(); ++i) {
        // A reading with category -1 cannot match, since InByteSet refuses values outside 0..255.
        if (InByteSet(items_[static_cast<std::size_t>(i)]->Category, set)) return i;
    }
    return -1;
}

bool TZnaczenia::HasCategoryIn(const TByteSet& set) const { return IndexOfCategoryIn(set) >= 0; }

void TZnaczenia::KeepCategories(const TByteSet& set) {
    // Runs from the end so that a deletion moves only rows already checked: removing row 2 of 4
    // shifts row 3, which has been visited. Readings without a category go as well, and an empty
    // set empties the list.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!InByteSet(items_[static_cast<std::size_t>(i)]->Category, set)) Delete(i);
    }
}

void TZnaczenia::SetWeights(int weight, int exceptIndex) {
    for (int i = 0; i < Count(); ++i) {
        // An exceptIndex that is no row, such as -1, spares nothing and every reading gets the
        // weight.
        if (i != exceptIndex) items_[static_cast<std::size_t>(i)]->Weight = weight;
    }
}

// ---------------------------------------------------------------------------
// TTlumaczenie

const std::string& TGenerationTexts::operator[](std::size_t i) const {
    // Static because the result is returned by reference and must outlive the call.
    static const std::string kNone;
    return texts_ && i < kCount ? (*texts_)[i] : kNone;
}

std::string& TGenerationTexts::Edit(std::size_t i) {
    if (!texts_) texts_ = std::make_unique<std::array<std::string, kCount>>();
    // Unlike the reading operator, at() throws for an index of 6 or more.
    return texts_->at(i);
}

bool TGenerationTexts::Empty() const {
    // No array and an array of six empty strings count alike, since Clear leaves the second state
    // behind.
    if (!texts_) return true;
    for (const std::string& text : *texts_)
        if (!text.empty()) return false;
    return true;
}

void TGenerationTexts::Clear() {
    // Empties the strings but keeps the array, so the next generation of the same candidate can
    // write without allocating again.
    if (texts_)
        for (std::string& text : *texts_) text.clear();
}

void TTlumaczenie::ClearGenerationTexts() {
    PrefixWord.clear();
    GenerationTexts.Clear();
}

// Assigning a new candidate also frees the array of texts, which ClearGenerationTexts would keep.
// TDefaultedList calls this before it hands out its default item again.
void TTlumaczenie::Reset() { *this = TTlumaczenie(); }
