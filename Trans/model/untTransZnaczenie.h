#pragma once

// What a word of an utterance knows about its readings and its renderings:
// one TZnaczenie per dictionary hit (each with its own copy of the parsed
// entry), one TTlumaczenie per target text the word may become, and the
// owning lists of both with the selection queries the analysers ask.
//
// Out-of-range reads of the lists give the list's default object, so a rule
// can probe a neighbour without a range test.  That default is reset before
// it is handed out: a rule that writes through an out-of-range read changes
// nothing a later read sees.

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untGramatyka.h"
#include "untTransSlownikSlowo.h"

// A set of byte values (categories, persons, genders): bit N for value N.
using TByteSet = std::bitset<256>;

// Whether Value is a member of a byte set; values outside 0..255 never are.
inline bool InByteSet(int value, const TByteSet& set) {
    return value >= 0 && value < 256 && set[static_cast<std::size_t>(value)];
}

// The values of the given ranges (first, last), both ends included; values
// outside 0..255 are left out.
TByteSet CategoryRanges(std::initializer_list<std::pair<int, int>> ranges);

// An owning list whose out-of-range reads give its own default item, reset
// (T::Reset) before each such read.  Add makes the new item current.
template <class T>
class TDefaultedList : public TTransOwningList<T> {
public:
    TDefaultedList() = default;

    // Item Index, which becomes current; the reset default out of range
    // (which does not become current).
    T& GetItem(int index) {
        if (T* item = this->itemOrNull(index)) return *item;
        // Made on the first out-of-range read: most lists never see one, and
        // every word owns two lists.
        if (!default_) {
            default_ = std::make_unique<T>();
        } else {
            default_->Reset();
        }
        return *default_;
    }
    // The item returned or added last; nullptr when none (or deleted).
    T* Current() const { return this->current_; }
    // Appends a new item; returns its index.
    int Add() { return Add(std::make_unique<T>()); }
    // Appends Item, which becomes current; returns its index.
    int Add(std::unique_ptr<T> item) {
        const int index = this->append(std::move(item));
        this->current_ = this->items_.back().get();
        return index;
    }
    // False for an index out of range.
    bool Delete(int index) {
        if (index < 0 || index >= this->Count()) return false;
        TTransOwningList<T>::Delete(index);
        return true;
    }
    // From must be an item and To lie in 0..Count and differ from From; the
    // item lands at To, or at To - 1 when To lies after From.
    bool Move(int from, int to) {
        auto& items = this->items_;
        const int count = this->Count();
        if (from < 0 || from >= count || to < 0 || to > count || to == from) return false;
        std::unique_ptr<T> item = std::move(items[static_cast<std::size_t>(from)]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + (to > from ? to - 1 : to), std::move(item));
        return true;
    }

private:
    std::unique_ptr<T> default_;
};

// ---------------------------------------------------------------------------
// Meanings

// The parsed entry of a reading.  A copy of a reading shares the entry of
// the reading it was copied from (the look-up memory hands the same
// readings to every occurrence of a word, and an entry is the bulk of a
// reading) until one of them changes it: Edit first gives the reading an
// entry of its own.  Readers see the entry as const, so nothing changes a
// shared entry in place.
class TReadingEntry {
public:
    // An empty main-dictionary entry.
    TReadingEntry();

    const TTransSlownikSlowo& operator*() const { return *entry_; }
    const TTransSlownikSlowo* operator->() const { return entry_.get(); }
    // The entry to change: the reading's own, copied first while shared.
    // What was read through the shared entry before (pointers to its
    // sub-records or translations) still reads the entry as it was.
    TTransSlownikSlowo& Edit();
    // Shares Other's entry.
    void Share(const TReadingEntry& other) { entry_ = other.entry_; }
    // Makes the entry a copy of Entry with only its first SubRecordLimit
    // sub-records, written over the reading's own entry when it has one.
    void CopyFrom(const TTransSlownikSlowo& entry,
                  std::size_t subRecordLimit = std::numeric_limits<std::size_t>::max());
    // The entry's own edits, made only where they change something, so
    // that a shared entry that loses nothing stays shared: the hidden
    // meanings, and the sub-records Rows (in falling order).
    void RemoveHiddenMeanings();
    void DeleteSubRecords(const std::vector<int>& rows);
    // Whether another reading holds the same entry.
    bool Shared() const { return entry_.use_count() > 1; }

private:
    std::shared_ptr<TTransSlownikSlowo> entry_;
};

// One reading of a word: the dictionary hit and the features of the reading.
class TZnaczenie {
public:
    TZnaczenie() = default;
    TZnaczenie(const TZnaczenie&) = delete;
    TZnaczenie& operator=(const TZnaczenie&) = delete;
    // The readings a list frees are kept for the copies made next (see
    // CopyOf).
    static constexpr std::size_t kSpareItems = 1024;

    // The parsed entry of the hit.
    TReadingEntry Entry;
    // DictionaryKind of the hit: 0 main, 2 user, 3 priority; 8 before any hit.
    std::uint8_t DictionaryKind = 8;
    int EntryIndex = -1;
    // Preference 0..100: above 50 preferred, below 50 dispreferred.
    int Weight = 50;
    std::string Headword;
    int Category = -1;
    int WordClass = WordClass::None;
    std::uint8_t AnalysisMark = 0;
    std::string AnalysisText;
    int Gender = -1;  // 255: any
    int AnalysisValue = -1;
    CaseSet Cases;
    std::string SecondCases;
    int Number = -1;
    int AnalysisValue2 = -1;
    int Person = 0;
    int FormCode = 0;
    int VerbValue = 0;
    int VerbValue2 = 0;
    TByteSet GenderSet;
    TByteSet FeatureSet;
    TByteSet FeatureSet2;
    // Sub-records of the entry chosen for the translation; -1 none.
    int Sense = -1;
    int Sense2 = -1;
    WordFlags Flags;
    WordFlags VerbFlags;
    TRodzajCasus GenderCases;

    bool IsFromUserDictionary() const;
    bool IsPreferred() const;
    bool IsDispreferred() const;

    // Copies every field.  The copy shares Other's entry, unless
    // SubRecordLimit keeps fewer sub-records than it has: then the copy's
    // entry is its own, with only the first SubRecordLimit of them.
    void Assign(const TZnaczenie& other,
                std::size_t subRecordLimit = std::numeric_limits<std::size_t>::max());
    // A new reading holding a copy of Other: a reading a list freed, when
    // the thread keeps one, assigned over.
    static std::unique_ptr<TZnaczenie> CopyOf(const TZnaczenie& other);
    // Back to the state of a new meaning.
    void Reset();
};

// The meanings of one word.
class TZnaczenia : public TDefaultedList<TZnaczenie> {
public:
    // The CaseSet of all readings: the sorted union of every meaning's Cases.
    CaseSet JoinNotes() const;
    // Every meaning's Person (when 0..255) and its GenderSet.
    TByteSet CollectTags() const;
    // The categories of the meanings not from the user dictionary, taken by
    // weight class (preferred above 50, neutral 50, dispreferred 1..49,
    // rejected 0 and below).  PreferredFirst: the first non-empty class in
    // that order.  Else Ranked: preferred and neutral together, or else the
    // dispreferred, or else the rejected.  Else all of them.
    TByteSet CollectCategorySets(bool ranked, bool preferredFirst) const;
    // Over the meanings not from the user dictionary, the first non-empty
    // GetGrammarCodeOfClass; empty for classes 13, 14 and 15.
    std::string FindGrammarCodeOfClass(int wordClass) const;
    // The label of meaning Row's first sub-record of that class; "41" for a
    // Polish-source noun reading of category 181..188; empty for classes
    // 13..15 and an invalid row.
    std::string GetGrammarCodeOfClass(int row, int wordClass) const;
    // The first meaning with a sub-record labelled Code; -1 none.
    int IndexOfGrammarCode(std::string_view code) const;
    // The first meaning with a sub-record whose label is in the word list;
    // -1 when none or the list is empty.
    int IndexOfGrammarCodeIn(std::string_view list) const;
    // The first meaning whose entry headword is in the word list Text; -1
    // when none or Text is empty.
    int IndexOfHeadwordIn(std::string_view text) const;
    // The first meaning with a sub-record whose qualifier is in the word
    // list; -1 none.
    int IndexOfSubrecordTagIn(std::string_view list) const;
    // The first meaning with a marked sub-record; -1 none.
    int IndexOfFlaggedSubrecord() const;
    // The first meaning whose category is in the set; -1 none.
    int IndexOfCategoryIn(const TByteSet& set) const;
    bool HasCategoryIn(const TByteSet& set) const;
    // Deletes every meaning whose category is not in the set.
    void KeepCategories(const TByteSet& set);
    // Every meaning but ExceptIndex gets the weight.
    void SetWeights(int weight, int exceptIndex);
};

// ---------------------------------------------------------------------------
// Translation candidates

// The six texts a generation of a candidate may leave after its prefix
// word.  Hardly any candidate is given one, and every word has candidates:
// a candidate without them holds a null pointer, not six strings.
class TGenerationTexts {
public:
    static constexpr std::size_t kCount = 6;
    TGenerationTexts() = default;
    TGenerationTexts(TGenerationTexts&&) = default;
    TGenerationTexts& operator=(TGenerationTexts&&) = default;

    // Text I; empty when none was written.
    const std::string& operator[](std::size_t i) const;
    // Text I to write, the six made on the first call.
    std::string& Edit(std::size_t i);
    // Whether every text is empty.
    bool Empty() const;
    void Clear();

private:
    std::unique_ptr<std::array<std::string, kCount>> texts_;
};

// One target text a word may be rendered as.
class TTlumaczenie {
public:
    TTlumaczenie() = default;
    TTlumaczenie(TTlumaczenie&&) = default;
    TTlumaczenie& operator=(TTlumaczenie&&) = default;

    // The target words, each "word *code" (or the bare word).
    std::vector<std::string> Parts;
    std::uint8_t AnalysisMark = 0;
    std::uint8_t AnalysisMark2 = 0;
    // The context parts (prefixes and suffixes) of the dictionary meaning.
    std::string ContextText;
    // The perfective-variant mark of the dictionary meaning it came from.
    int AspectMark = 0;
    // Output unchanged instead of generated parts.
    std::string FixedText;
    // The word's meaning it came from.
    int MeaningIndex = 0;
    // PrefixWord and the six texts after it are filled by each generation of
    // the candidate and passed on to the word when it is the chosen one.
    // PrefixWord: a word put before the output (a preposition or article,
    // adapted to the word that follows it).
    std::string PrefixWord;
    TGenerationTexts GenerationTexts;
    // The output step takes the word's AltFormCode and AltPerson.
    std::uint8_t UseAltFeatures = 0;
    // Copied to the word's CandidateFlag when the candidate is chosen.
    std::uint8_t Flag = 0;

    // Empties PrefixWord and the six texts, as every generation starts.
    void ClearGenerationTexts();
    void Reset();
};

// The candidates of one word.
class TTlumaczenia : public TDefaultedList<TTlumaczenie> {};

// ---------------------------------------------------------------------------
// Sentence records

// A record the word list can hold beside its words.
class TZdanie {
public:
    virtual ~TZdanie() = default;
};

// An owning list of sentence records with a cached current item.  Nothing
// in the engine adds to it; the word list only clears it.
class TZdania : public TTransOwningList<TZdanie> {
public:
    // Item Index, which becomes current; nullptr out of range.
    TZdanie* GetItem(int index) { return itemOrNull(index); }
    TZdanie* Current() const { return current_; }
};
