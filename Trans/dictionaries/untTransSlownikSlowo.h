#pragma once

// One entry of a main-format dictionary (the main, user and priority
// dictionaries) parsed into records: the entry, its sub-records (one per
// part-of-speech label), their meanings (target words with grammar codes,
// bracketed context, subject fields and government items) and the entry's
// phrases.  The look-up and the alternatives menu read these records and
// never the raw line.
//
// A line, after unscrambling, looks like
//
//   headword_label meaning, meaning; meaning #label meaning ×phrase_label text
//
// The parser takes its separator, marker chars and char sets from the
// dictionary object it is given, so one parser serves every main-format
// dictionary of both directions.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untCharSets.h"
#include "untGramatyka.h"

class TTransSlownik;

// The items of the entry lists freed on this thread, kept whole, strings
// and word lists with their storage, for the next copy that needs an item.
// Entries are copied and freed by the hundred with each sentence (a
// reading that changes an entry it shares copies it, a look-up copies the
// dictionary's), and an item assigned over spares the copy most of its
// allocations.  A class takes part by
// declaring `static constexpr std::size_t kSpareItems = N`, the number a
// thread keeps at most, so memory kept stays bounded however long the text.
// Its Assign must overwrite everything a copy carries.
template <class T>
class TSpareItems {
public:
    static constexpr bool kEnabled = requires { T::kSpareItems; };

    // A kept item (holding what it last held) or a new one.
    static std::unique_ptr<T> Take() {
        if constexpr (kEnabled) {
            if (kept_ != nullptr && !kept_->empty()) {
                std::unique_ptr<T> item = std::move(kept_->back());
                kept_->pop_back();
                return item;
            }
        }
        return std::make_unique<T>();
    }
    // Keeps Item, or frees it when the thread keeps enough.
    static void Give(std::unique_ptr<T> item) {
        if constexpr (kEnabled) {
            if (!item) return;
            std::vector<std::unique_ptr<T>>* kept = kept_ != nullptr ? kept_ : store();
            if (kept != nullptr && kept->size() < T::kSpareItems) kept->push_back(std::move(item));
        }
    }
    // The items this thread keeps.
    static std::size_t KeptCount() {
        if constexpr (kEnabled) return kept_ != nullptr ? kept_->size() : 0;
        return 0;
    }

private:
    struct Kept {
        std::vector<std::unique_ptr<T>> items;
        ~Kept() {
            // An item freed from here on (by the items below, or by a static
            // destroyed later) is freed at once.
            gone_ = true;
            kept_ = nullptr;
            items.clear();
        }
    };
    // The thread's store, made on the first item given; nullptr once the
    // thread's objects are being destroyed.
    static std::vector<std::unique_ptr<T>>* store() {
        if (gone_) return nullptr;
        thread_local Kept kept;
        if (kept.items.capacity() == 0) kept.items.reserve(T::kSpareItems);
        kept_ = &kept.items;
        return kept_;
    }
    // Both trivially destructible: every copy reads them, and a thread-local
    // object with a destructor costs a call on each access, to make sure it
    // was constructed.  Kept itself is reached only through store().
    static inline thread_local bool gone_ = false;
    static inline thread_local std::vector<std::unique_ptr<T>>* kept_ = nullptr;
};

// The owning lists below share this shape: GetItem(i) remembers item i as
// the list's current item; Delete(i) is a no-op out of range.  What GetItem
// gives out of range differs per list and is said there.
template <class T>
class TTransOwningList {
public:
    TTransOwningList() = default;
    TTransOwningList(const TTransOwningList&) = delete;
    TTransOwningList& operator=(const TTransOwningList&) = delete;
    ~TTransOwningList() {
        if constexpr (TSpareItems<T>::kEnabled) {
            for (auto& item : items_) TSpareItems<T>::Give(std::move(item));
        }
    }

    int Count() const { return static_cast<int>(items_.size()); }
    void Delete(int i) {
        if (i < 0 || i >= Count()) return;
        if (current_ == items_[static_cast<std::size_t>(i)].get()) current_ = nullptr;
        std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(i)]);
        items_.erase(items_.begin() + i);
        TSpareItems<T>::Give(std::move(item));
    }
    void Clear() {
        current_ = nullptr;
        if constexpr (TSpareItems<T>::kEnabled) {
            for (auto& item : items_) TSpareItems<T>::Give(std::move(item));
        }
        items_.clear();
    }

protected:
    // Item i, or nullptr out of range; remembers a found item as current.
    T* itemOrNull(int i) {
        if (i < 0 || i >= Count()) return nullptr;
        current_ = items_[static_cast<std::size_t>(i)].get();
        return current_;
    }
    // Item i, or the current item (nullptr before the first) out of range.
    T* itemOrCurrent(int i) {
        if (i < 0 || i >= Count()) return current_;
        current_ = items_[static_cast<std::size_t>(i)].get();
        return current_;
    }
    // The same for a reader: nothing is remembered, so a list that several
    // readings share reads alike for each of them.
    const T* itemOrNull(int i) const {
        return i < 0 || i >= Count() ? nullptr : items_[static_cast<std::size_t>(i)].get();
    }
    const T* itemOrCurrent(int i) const {
        return i < 0 || i >= Count() ? current_ : items_[static_cast<std::size_t>(i)].get();
    }
    int append(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    // Makes the list deep copies (T::Assign) of Other's first Limit items,
    // with no current item.  The items already there are assigned over
    // rather than made anew, and so are the thread's spare items: an entry
    // copied out again and again keeps its storage.
    void assignCopies(const TTransOwningList& other,
                      std::size_t limit = std::numeric_limits<std::size_t>::max()) {
        if (&other == this) return;
        current_ = nullptr;
        // Most government and phrase lists are empty on both sides.
        if (other.items_.empty() && items_.empty()) return;
        const std::size_t count = std::min(other.items_.size(), limit);
        if (items_.size() > count) {
            if constexpr (TSpareItems<T>::kEnabled) {
                for (std::size_t i = count; i < items_.size(); ++i) TSpareItems<T>::Give(std::move(items_[i]));
            }
            items_.resize(count);
        }
        if (items_.capacity() < count) items_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (i == items_.size()) items_.push_back(TSpareItems<T>::Take());
            items_[i]->Assign(*other.items_[i]);
        }
    }

    std::vector<std::unique_ptr<T>> items_;
    T* current_ = nullptr;
};

// One government item of a meaning: which preposition and case the source
// word takes and what they become in the target language ("$de2:od2").
class TTransSlownikRekcja {
public:
    std::string SourcePreposition;
    std::string TargetPreposition;
    std::string SourceCase;
    std::string TargetCase;

    // The target case as a number; -1 when it is not a number or does not
    // fit an int.
    int GetCode() const;
    void Parse(std::string_view text, const TTransSlownik& dictionary);
    void Assign(const TTransSlownikRekcja& other);
};

// Out of range GetItem gives the current item (nullptr before the first).
class TTransSlownikRekcje : public TTransOwningList<TTransSlownikRekcja> {
public:
    TTransSlownikRekcja* GetItem(int i) { return itemOrCurrent(i); }
    const TTransSlownikRekcja* GetItem(int i) const { return itemOrCurrent(i); }
    // Appends one government item parsed from Text; returns its index.
    int Parse(std::string_view text, const TTransSlownik& dictionary);
    void Assign(const TTransSlownikRekcje& other) { assignCopies(other); }
};

// One phrase of an entry: the phrase itself, its label and its translation.
class TTransSlownikZwrot {
public:
    std::string Phrase;
    std::string Label;
    std::string Text;

    void Assign(const TTransSlownikZwrot& other);
};

// Out of range GetItem gives the current item (nullptr before the first).
class TTransSlownikZwroty : public TTransOwningList<TTransSlownikZwrot> {
public:
    TTransSlownikZwrot* GetItem(int i) { return itemOrCurrent(i); }
    const TTransSlownikZwrot* GetItem(int i) const { return itemOrCurrent(i); }
    // Appends one phrase parsed from PhraseText (which may begin with the
    // phrase mark); returns its index.
    int Parse(std::string_view phraseText, const TTransSlownik& dictionary);
    void Assign(const TTransSlownikZwroty& other) { assignCopies(other); }
};

class TTransSlownikZnaczenia;

// The subject fields of a meaning, one bit per code 0..255.
using SubjectFieldSet = std::bitset<256>;

// One meaning: one or more word groups (prefix, word, code, extra, suffix),
// kept in five parallel lists whose index i is word group i.
class TTransSlownikZnaczenie {
public:
    static constexpr std::size_t kSpareItems = 4096;
    // The list that holds the meaning; a tag variant is appended to it.
    TTransSlownikZnaczenia* Owner = nullptr;
    std::vector<std::string> Words;
    // Grammar code of each word with its leading '*'; '' when none.
    std::vector<std::string> Codes;
    // Bracketed context before and after each word, braces turned into
    // parentheses.
    std::vector<std::string> Prefixes;
    std::vector<std::string> Suffixes;
    std::vector<std::string> Extras;
    TTransSlownikRekcje Government;
    // {0} when the meaning gives no subject field.
    SubjectFieldSet Fields;
    bool Plus = false;
    // Set by the word look-up on meanings it adds to an entry itself.
    bool Added = false;
    bool HiddenVariant = false;
    bool ShownVariant = false;
    bool Hidden = false;

    // Appends an empty word group to the five lists; returns its index.
    int AddWordSlot();
    // '' (or nothing) out of range.
    std::string GetWord(int i) const;
    std::string GetCode(int i) const;
    void SetCode(int i, std::string_view code);
    // Word, blank, code, trimmed.
    std::string GetWordWithCode(int i) const;
    // All words joined by single blanks, trimmed.
    std::string GetText() const;
    // Prefix, word and suffix of every group; duplicates are found with it,
    // so grammar codes take no part.
    std::string GetFullText() const;
    // Prefix and suffix of every group.
    std::string GetContextText() const;
    int WordCount() const { return static_cast<int>(Words.size()); }

    void Clear();
    // Deep copy; Owner is left as it is (the list that holds this one).
    void Assign(const TTransSlownikZnaczenie& other);
    void Parse(std::string_view text, bool hiddenVariant, bool shownVariant,
               const TTransSlownik& dictionary);
};

// Out of range GetItem gives nullptr.
class TTransSlownikZnaczenia : public TTransOwningList<TTransSlownikZnaczenie> {
public:
    TTransSlownikZnaczenie* GetItem(int i) { return itemOrNull(i); }
    const TTransSlownikZnaczenie* GetItem(int i) const { return itemOrNull(i); }
    // Appends a meaning and parses it when Text is not empty; returns its
    // index (a tag variant made while parsing lands after it).
    int AddParsed(std::string_view text, bool hiddenVariant, bool shownVariant,
                  const TTransSlownik& dictionary);
    // Appends a deep copy of Meaning; returns its index.
    int AddCopy(const TTransSlownikZnaczenie& meaning);
    // Moves meaning From to position To (To may equal Count): it lands at
    // To, less one when To lies after From.  False when either index is out
    // of range or they are equal.
    bool Move(int from, int to);
    void Assign(const TTransSlownikZnaczenia& other);
};

// One sub-record: the meanings that share one part-of-speech label.
class TTransSlownikPodrekord {
public:
    static constexpr std::size_t kSpareItems = 1024;
    // The part-of-speech label, a numeric word-class label such as "45".
    std::string Label;
    // Byte 0xF7 and the group number (see NumberSubRecords).
    std::string GroupTag;
    // Polish source: the starred qualifier that stood where a label would.
    std::string Qualifier;
    // Polish source: the label holds byte 0xF8.
    bool Marked = false;
    TTransSlownikZnaczenia Meanings;

    void Assign(const TTransSlownikPodrekord& other);
    void Parse(std::string_view piece, std::string_view inheritedLabel,
               const TTransSlownik& dictionary);
};

// Out of range GetItem gives nullptr.
class TTransSlownikPodrekordy : public TTransOwningList<TTransSlownikPodrekord> {
public:
    TTransSlownikPodrekord* GetItem(int i) { return itemOrNull(i); }
    const TTransSlownikPodrekord* GetItem(int i) const { return itemOrNull(i); }
    // Appends a sub-record, parsed when Piece or InheritedLabel is not
    // empty; returns its index.
    int AddParsed(std::string_view piece, std::string_view inheritedLabel,
                  const TTransSlownik& dictionary);
    // A copy of Other's first Limit sub-records.
    void Assign(const TTransSlownikPodrekordy& other,
                std::size_t limit = std::numeric_limits<std::size_t>::max());
};

// One parsed entry.
class TTransSlownikSlowo {
public:
    // A main-dictionary entry.
    TTransSlownikSlowo();
    explicit TTransSlownikSlowo(std::uint8_t kind);

    std::string Headword;
    // Row of the line it was parsed from; -1 when it came from no row.
    int Row = -1;
    // Cut from the headword only by dictionaries with bracket or tail marks,
    // which this system has none of; they stay empty.
    std::string BracketPart;
    // Polish source: the inner texts of the "{...}" spans of the value.
    std::string Comment;
    std::string TailText;
    // The word after the dictionary's marker text in the value.
    std::string MarkerWord;
    TTransSlownikPodrekordy SubRecords;
    // Filled only when the parse is asked for phrases.
    TTransSlownikZwroty Phrases;
    // Entry features for the word look-up; the parser leaves them empty.
    WordFlags NameFlags;
    // Polish source: the value held the mark "(¤)".
    bool Restricted = false;
    // DictionaryKind, given at creation and kept by Clear and Assign.
    std::uint8_t Kind;

    // Empties the entry; Row and Kind stay.
    void Clear();
    // A copy of Other with only its first SubRecordLimit sub-records.
    void Assign(const TTransSlownikSlowo& other,
                std::size_t subRecordLimit = std::numeric_limits<std::size_t>::max());
    // Clears the entry and parses one unscrambled line.
    void Parse(std::string_view line, bool parsePhrases, const TTransSlownik& dictionary);
    void RemoveHiddenMeanings();
    // Whether RemoveHiddenMeanings would remove anything.
    bool HasHiddenMeanings() const;

    // Steps of Parse, in the order it runs them.
    void NormalizePartsOfSpeech();
    void NormalizeTags();
    void NumberSubRecords();
    // Appends copies of Source's meanings to Target's, relabels Target with
    // NewLabel when that is not empty and deletes Source.  Nothing happens
    // when an index is out of range or they are equal.
    void MergeSubRecords(int target, int source, std::string_view newLabel);
};

// A translation text reduced to its plain words: bracket spans removed (when
// asked), every token opened by a mark char ('#', ',', ';', '|', '¦', '$',
// '*', '+') dropped (KeepStars keeps a word with its '*'), double blanks
// halved once, trimmed.  The sets are those of Spanish; other codes have
// none, so their text only loses double blanks.
void CleanEntryText(std::string_view text, std::uint8_t langCode, bool removeBrackets,
                    std::string& res, bool keepStars);

// The mode's tables, indexed by AppId and Mode; empty for cells this system
// does not reach.
// Chars deleted from a headword (and a cross reference).
CharSet EntryKeyStripChars();
// Opening chars of meaning spans that are dropped.
CharSet MeaningSkipChars();
// Chars deleted from a target word.
CharSet WordStripChars();

// Scanning helpers of the main format, shared by the parser and the
// dictionary class.
namespace main_format {
CharSet charSetOf(std::string_view chars);
// Without the bytes 0x00..0x20 at either end.
std::string trimmed(std::string_view s);
// The same, as a view of S.
std::string_view trimmedView(std::string_view s);
// The first blank at or after Pos, or the end of S.
std::size_t nextBlank(std::string_view s, std::size_t pos);
bool isPolishSource(const TTransSlownik& dictionary);
bool isSpanishSource(const TTransSlownik& dictionary);
// A headword as it is looked up: the mode's key-strip chars deleted, double
// blanks collapsed, trimmed.
std::string strippedKey(std::string_view text);
}  // namespace main_format
