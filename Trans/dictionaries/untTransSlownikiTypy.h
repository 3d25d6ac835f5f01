#pragma once

// The base of every dictionary: a sorted list of stored (scrambled) lines,
// searched by halving on the key of each line, and the search record that
// carries a search's options in and its results out.
//
// A dictionary object owns no lines: the loader binds a line list to it, and
// two objects may be bound to one list (one per thread), each with its own
// cursor.  The object's lock is held only while one line is taken from the
// list and unscrambled; everything else about an object belongs to the one
// thread that uses it.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "untCharSets.h"
#include "untCollation.h"
#include "untGramatyka.h"
#include "untKeyedAnswers.h"
#include "untKod.h"
#include "untStaleApp.h"

// The stored lines of one dictionary file, each still scrambled, sorted by
// the dictionary's collation on their keys.
using TLineList = std::vector<std::string>;

// What a dictionary object holds (its Kind).
enum DictionaryKind : std::uint8_t {
    dkMain = 0,
    dkFormReferences = 1,
    dkUser = 2,
    dkPriority = 3,
    dkCategories = 5,
    dkCollocations = 6,
    dkSentences = 7,
    dkPlainLists = 8,  // do-not-translate, data and qualifier lists
};

// Splits a search key into the word and a tail that the search keeps apart.
inline constexpr char kSearchTailMark = static_cast<char>(0xF7);
// The flags word every dictionary comparison carries beside the relaxations.
inline constexpr std::uint16_t kBaseCompareFlags = 0x0100;

// One search: options in, results out.  Filled by InitFindOptions(Ex).
struct TZnajdzOpcje {
    // In: the key, possibly followed by kSearchTailMark and a tail.  Out: the
    // key of the matching line as stored (also after an equal line that
    // failed the variant test).
    std::string Key;
    // Out on a hit: the search key from its first kSearchTailMark on, the
    // mark included; '' when it has none.
    std::string Tail;
    // Out: the row of the first matching line, or where the search stopped.
    int Index = 0;
    bool SentenceStart = false;
    // In: a capitalised word may match a lower-case entry.  Out: the hit
    // needed that and the word does not begin a sentence.
    bool CapitalisedWord = false;
    // In: a word in capitals may match an entry in any case.  Out: the hit
    // needed that.
    bool AllCapsWord = false;
    // Bits 0-3: relaxations of the comparison in the relaxed passes; the
    // higher bits belong to the word-form reference searches.
    std::uint16_t Flags = 0;
    bool UseVariants = false;
    bool UseCaseVariants = false;
    // Out: which simulated-entry table matched (bit 0 suffix, bit 2 prefix).
    std::uint8_t MatchInfo = 0;
    std::string VariantText;
    std::string GivenKey;
    int ForcedCase = -1;     // -1 none
    int MeaningGender = -1;  // -1 none
    int ForcedDegree = 0;    // 0 none
    WordFlags ExtraFlags;
    std::string NotesA;  // CR LF separated
    std::string NotesB;  // CR LF separated
};

// Sets the given fields and clears every result field; Index is left alone.
void InitFindOptionsEx(std::string_view Key, bool SentenceStart, bool CapitalisedWord,
                       bool AllCapsWord, std::uint16_t Flags, bool UseVariants,
                       bool UseCaseVariants, TZnajdzOpcje& Opts);
// InitFindOptionsEx with the other switches off and no flags.
void InitFindOptions(std::string_view Key, bool SentenceStart, TZnajdzOpcje& Opts);

class TTransSlownik;
class TPhraseIndex;
class TPhraseStartMemo;

// The scrambler's decode and encode with the product's AppId and the
// dictionary's ScrambleKind.  Before the scrambler exists, Text := Line.
void UnscrambleLine(std::string_view Line, const TTransSlownik& Dictionary, std::string& Text);
void ScrambleLine(std::string_view Line, const TTransSlownik& Dictionary, std::string& Text);

// The trimmed text before the first Sep.  Without a Sep: Mode 0 the whole
// line, Mode 1 the text before the first blank (the whole line when there is
// none or it stands first), any other Mode ''.  Then DeleteSet's bytes are
// deleted (trimmed again), and BracketSet's spans removed with double blanks
// collapsed (trimmed again), each when its set is not empty.
void KeyBeforeSeparator(std::string_view Line, char Sep, int Mode, const CharSet& DeleteSet,
                        const CharSet& BracketSet, std::string& Key);
// The text after the first Sep (its following blanks skipped when asked).
// Without a Sep: Mode 1 the text after the first blank ('' when none), any
// other Mode ''.
void KeyAfterSeparator(std::string_view Line, char Sep, int Mode, std::string& Value,
                       bool SkipBlanks);

// Tells every dictionary object that the content of some line list, or
// the way keys are cut from lines, may have changed, so that keys read
// before are read again.  Whoever rewrites, refills or reconfigures lists
// calls it (the loader, the line rewriters, the dictionary builder).
void ForgetDictionaryKeys();
// The count ForgetDictionaryKeys raises: a key index built under another
// value is read again.  Every search reads it, in place.
inline std::atomic<std::uint64_t> DictionaryKeyGeneration{1};
// Raised by ForgetDictionaryKeys and by every rewrite of a line's value:
// what was read from lines under another count is read again.
std::uint64_t DictionaryLinesGeneration();
// Tells every dictionary object that the value of some line may have
// changed (its key did not).
void ForgetDictionaryLines();

class TTransSlownik {
public:
    // A char the dictionary does not use is given as byte 0.  The languages
    // are placeholders until the loader sets the direction's.
    TTransSlownik(std::uint8_t Kind, int ScrambleKind, std::uint8_t SourceLanguage,
                  std::uint8_t TargetLanguage, char Separator, char LabelMark,
                  char ItemSeparator, char PhraseMark, char GovernmentMark,
                  std::string_view MarkerText, const CharSet& TailMarks,
                  const CharSet& BracketMarks, const CharSet& ExtraBrackets,
                  const CharSet& ContextBrackets, const CharSet& SkippedBrackets);
    virtual ~TTransSlownik();

    TTransSlownik(const TTransSlownik&) = delete;
    TTransSlownik& operator=(const TTransSlownik&) = delete;

    // The number of lines; 0 while no list is bound.
    int Count() const;

    // The key of line Index; '' when Index lies outside 0..Count-1.  The base
    // cuts it with ExtractKey.
    virtual void GetKey(int Index, std::string& Key);

    // Line Index unscrambled, taken under the lock; '' outside 0..Count-1.
    std::string ReadLine(int Index) const;
    // Line Index unscrambled up to and including its first separator (the
    // whole line without one), into Text: all that a key is cut from.
    // '' outside 0..Count-1.
    void ReadLineHead(int Index, std::string& Text) const;

    // The trimmed text before the first separator ('' without one), cut at
    // the first tail or bracket mark when there are any.
    void ExtractKey(std::string_view Line, std::string& Key) const;
    // The text after the first separator (the whole line without one).
    void ExtractValue(std::string_view Line, std::string& Value) const;

    void SetSourceLanguage(std::uint8_t Lang);
    void SetTargetLanguage(std::uint8_t Lang);

    // Exact search of a single word with no relaxations; Index := the row.
    bool FindWord(std::string_view Key, int& Index);
    // The exact search: halving, then, once one row is left, relaxed passes
    // on that row and its neighbours.  An empty dictionary or key: false,
    // Index 0.
    bool Find(TZnajdzOpcje& Opts);
    // The final test of a hit: the stored key is the searched key, or one of
    // its case variants that the options allow (for a Spanish source, with
    // relaxation flags, also after accent folding).
    bool MatchesVariant(std::string_view Key, std::string_view EntryKey, const TZnajdzOpcje& Opts,
                        int Pass) const;
    // Find, then on a miss a prefix walk from one row back.  Index := -1 for
    // an empty dictionary; the result stays that of Find.
    bool FindNearest(TZnajdzOpcje& Opts, int& Index);
    // From Index, the first line whose key is not below Opts.Key: true when
    // its key equals it; Index stays on a line whose key begins with it;
    // otherwise Index := -1.
    bool FindPrefixEntry(TZnajdzOpcje& Opts, int& Index);

    // Puts the object's own empty alternative list in place of the bound list
    // (true), or the bound list back (false).
    void UseAlternativeList(bool Use);

    // Fields in the order the dictionaries are described in.
    TLineList* Lines = nullptr;  // not owned; nullptr until bound
    int Cursor = 0;              // row of the last comparison
    int CachedRow = -1;          // row of the parsed entry a subclass holds
    std::uint8_t Kind;           // DictionaryKind
    std::uint8_t SourceLanguage;
    std::uint8_t TargetLanguage;
    std::uint8_t SourceLangCode;
    std::uint8_t TargetLangCode;
    std::uint8_t CollationCode;  // handed to CompareWords; 0 = byte order
    int ScrambleKind;
    char Separator;
    char LabelMark;
    char ItemSeparator;
    char PhraseMark;
    char GovernmentMark;
    std::string MarkerText;
    CharSet TailMarks;
    CharSet BracketMarks;
    CharSet ExtraBrackets;
    CharSet ContextBrackets;
    CharSet SkippedBrackets;
    CharSet ExpansionStripChars;
    TLineList* SavedLines = nullptr;  // not owned
    TLineList AlternativeLines;
    bool UsingAlternative = false;
    // Held while one line is taken and unscrambled, and by whoever rewrites
    // a line in place.
    mutable std::mutex Lock;

protected:
    // The line head a GetKey cuts its key from, kept so that cutting a key
    // allocates nothing once the buffer has grown.
    std::string keyLine_;

    // What a value read from the bound lines was read under: the lines (the
    // list, where it holds them, how many), the count that a rewrite of
    // lines raises, and what else a line is decoded and cut by.  A value
    // kept is read again once the stamp differs.
    struct TLinesStamp {
        const TLineList* Lines = nullptr;
        const std::string* FirstLine = nullptr;
        std::size_t LineCount = 0;
        std::uint64_t Generation = 0;
        int Mode = -1;
        int AppId = -1;
        const void* Scrambler = nullptr;
        int ScrambleKind = 0;
        char Separator = 0;
        bool operator==(const TLinesStamp&) const = default;
    };
    // The stamp of the lines as they stand, under Generation.
    TLinesStamp LinesStamp(std::uint64_t Generation) const;

    // CompareWords of the prepared key with the key of line Row, under the
    // key's own flags; RowKey := that key, which may stand in Scratch.
    int CompareWithRow(const TComparedKey& Key, int Row, std::string_view& RowKey,
                       std::string& Scratch);

    // LetterOrder of the prepared key with the kept prepared form of line
    // Row under the key's flags: 0 when the letters leave the order open or
    // the form is not kept.
    int LetterOrderWithRow(const TComparedKey& Key, int Row) const;
    // The sign of CompareWithRow where LetterOrderWithRow decides it, the
    // comparison itself otherwise (RowKey is set only then, Scratch as
    // CompareWithRow sets it).
    int OrderWithRow(const TComparedKey& Key, int Row, std::string_view& RowKey,
                     std::string& Scratch);

    // Whether the key of a line depends on nothing but the line and the
    // object's settings, so that the searches may cut every key once and
    // keep it.  A subclass whose keys change with a search's own options
    // answers false.
    virtual bool KeysDependOnLinesOnly() const { return true; }
    // Whether the keys cut now are those the key index keeps: where keys
    // depend on the lines only, always.  A subclass whose keys follow a
    // setting of its own answers for the setting as it stands; while it
    // answers false the index stands aside, kept for when it answers true
    // again.
    virtual bool KeysReadAsKept() const { return KeysDependOnLinesOnly(); }

private:
    // The key of line Row as GetKey cuts it: from the key index when the
    // keys may be kept, otherwise cut into Scratch.
    std::string_view KeyOf(int Row, std::string& Scratch);
    // Key (the key of line Row) as CompareWordsPrepared reads it under Flags:
    // kept beside the key index once prepared, otherwise prepared into
    // Scratch.
    std::string_view PreparedKeyOf(int Row, std::string_view Key, std::uint16_t Flags,
                                   std::string& Scratch);
    // Starts the key index afresh when it does not hold the keys of the
    // bound lines as they stand.  Every search checks this first, so the
    // check of a standing index is read in place and the rest runs out of
    // line.
    void RefreshKeyIndex();
    void refreshKeyIndexSlow();
    // Find's search itself, without the memory of earlier answers.
    bool search(TZnajdzOpcje& Opts);
    // The search's halving for Key, prepared under kBaseCompareFlags:
    // Cursor := the first row whose key equals it (answer 0; RowKey := that
    // row's key, which may stand in Scratch), or the row the range closed
    // on (answer the order of the key against that row).  The rows compared
    // and their orders stand in rowOrders_ after it.
    int halve(const TComparedKey& Key, std::string_view& RowKey, std::string& Scratch);
    // Moves the halving's range Lo..Hi (the whole list) past every probe
    // that the first letters of Key decide (LeadingOrder), as the halving
    // itself would move it, so that no row's key is compared for them.  Key
    // is prepared under kBaseCompareFlags.
    void skipLeadingProbes(const TComparedKey& Key, int& Lo, int& Hi);
    struct TRowRange {
        std::uint32_t Lo, Hi;
    };
    // Where the halving over the whole list, under kBaseCompareFlags, stands
    // once the letters of Signature stop deciding: kept in the key index,
    // worked out on from where the signature one letter shorter stands.
    TRowRange leadingRange(std::uint32_t Signature);

    // What a search answered, by its key and options: text repeats its
    // words, and a search over the same lines answers the same.  Kept
    // while the key index stands, and at most kFindMemoSize answers; the
    // texts kept with an answer are the key found, then the tail.
    struct TFindAnswer {
        std::uint32_t KeyLength = 0;
        int Index = 0;
        int Cursor = 0;
        bool Found = false;
        bool CapitalisedWord = false;
        bool AllCapsWord = false;
    };
    // What a prefix walk answered, by its key, options and starting row;
    // kept as the search's answers are.
    struct TPrefixAnswer {
        bool Found = false;
        int Index = -1;
    };
    // The walk itself, without the memory of earlier answers.
    bool prefixWalk(const TZnajdzOpcje& Opts, std::uint16_t Flags, int& Index);

    // The key a search or a prefix walk compares, and a row's start
    // prepared, kept so that preparing them allocates nothing once the
    // buffers have grown.
    TComparedKey comparedKey_;
    std::string rowForm_;
    // The rows one search has compared, and their order, under one way the
    // key compares (its ComparedFlags): a row met again under flags that
    // compare alike answers as before.  At most kRows rows are kept; a
    // search meets a few dozen at most.
    struct TRowOrders {
        static constexpr int kRows = 64;
        int Rows[kRows];
        int Orders[kRows];
        int Count = 0;
        const int* Find(int Row) const {
            for (int i = 0; i < Count; ++i)
                if (Rows[i] == Row) return &Orders[i];
            return nullptr;
        }
        void Add(int Row, int Order) {
            if (Count == kRows) return;
            Rows[Count] = Row;
            Orders[Count] = Order;
            ++Count;
        }
    };
    // One list for each value of ComparedFlags (bits 1, 2 and 8, flag 1
    // never beside flag 2), by that value: a later relaxed pass may compare
    // as an earlier one did, its relaxations changing nothing in the
    // comparison.
    TRowOrders rowOrders_[(kCompareIgnoreCaseOfA | kCompareFoldSpanish) + 1];
    // What the last halving answered: a word is often searched twice in a
    // row under other options (plain, then with the case and accent
    // relaxations), and its halving and the orders of its rows do not change
    // with them.  It holds while comparedKey_ holds the word it halved for
    // (its Words count stands), the key index stands as it stood (Epoch),
    // and the keys were read from the index.
    struct THalving {
        bool Valid = false;
        std::uint64_t Epoch = 0;
        std::uint64_t Words = 0;
        int Cursor = 0;
        int Order = 0;
    };
    THalving lastHalving_;

    // A text of some hundred thousand words asks a dictionary about as many
    // distinct keys; a memory that started afresh every 16k answers searched
    // one key in seven again.  At most some megabytes a dictionary object.
    static constexpr std::size_t kFindMemoSize = 1 << 16;
    TKeyedAnswers<TFindAnswer> findMemo_{kFindMemoSize, std::numeric_limits<std::uint32_t>::max()};
    std::string memoKey_;  // lent to a search for the key it was asked
    TKeyedAnswers<TPrefixAnswer> prefixMemo_{kFindMemoSize,
                                             std::numeric_limits<std::uint32_t>::max()};

    // The keys of the bound lines, each decoded and cut the first time a
    // search meets its line and kept: a search halves over these instead of
    // unscrambling a line at every probe, and a start-up cuts no key that
    // no search asks for.  Key i stands in Text from Begin[i] (kUncut while
    // not cut yet) for Length[i] bytes.
    //
    // Beside them, for a Spanish collation, the keys as the comparison
    // prepares them, so that a probe does not replace digraphs and fold
    // accents again: key i's form without accent folding stands in Forms
    // from PlainBegin[i], with it from FoldedBegin[i], each kUncut while not
    // prepared yet and kAsKey while it is the key itself; both forms are
    // FormLength[i] bytes long.  They were prepared under FormsCode.
    struct TKeyIndex {
        TLinesStamp Stamp;
        // Raised whenever the index is started afresh or its forms are
        // prepared again: what was worked out from the keys under another
        // value is worked out again.
        std::uint64_t Epoch = 0;
        bool Built = false;  // for the lines of Stamp
        bool Valid = false;  // built, and the keys are read as kept
        std::string Text;
        std::vector<std::uint32_t> Begin;
        std::vector<std::uint32_t> Length;
        std::uint8_t FormsCode = 0;
        std::string Forms;
        std::vector<std::uint32_t> PlainBegin;
        std::vector<std::uint32_t> FoldedBegin;
        std::vector<std::uint32_t> FormLength;
        // Where the halving over the whole list stands once the first
        // letters of a key stop deciding, by their LeadingSignature.  It
        // follows from the prepared forms alone, so it holds for lines in
        // any order.  Open addressing over at most kLeadingSlots / 2
        // signatures (Signature 0 an empty slot); a full table starts afresh.
        struct TLeadingRange {
            std::uint32_t Signature;
            TRowRange Range;
        };
        std::vector<TLeadingRange> Leading;
        std::size_t LeadingCount = 0;
    };
    static constexpr std::size_t kLeadingSlots = 1 << 15;
    static constexpr std::uint32_t kUncut = 0xFFFFFFFF;
    static constexpr std::uint32_t kAsKey = 0xFFFFFFFE;
    TKeyIndex keyIndex_;

    // The phrase index (untPhraseIndex.h): the folded keys that hold a
    // blank, kept per object as the key index is, and built again once the
    // stamp of the lines, under the count of every line rewrite, differs.
public:
    using TPhraseIndexStamp = TLinesStamp;
    TPhraseIndexStamp PhraseIndexStamp() const { return LinesStamp(DictionaryLinesGeneration()); }
    bool PhraseIndexUsable() const { return KeysDependOnLinesOnly(); }
    std::shared_ptr<TPhraseIndex> PhraseIndex;

    // What the first searches of growing phrases answered (untPhraseStart.h),
    // kept per object as the phrase index is.
    std::shared_ptr<TPhraseStartMemo> PhraseStartMemo;
};

// Every search, every kept answer and every index checks its stamp first,
// so it is read in place.
inline TTransSlownik::TLinesStamp TTransSlownik::LinesStamp(std::uint64_t Generation) const {
    const std::string* first = Lines && !Lines->empty() ? Lines->data() : nullptr;
    return {Lines, first, Lines ? Lines->size() : 0, Generation, Mode, AppId, Scrambler,
            ScrambleKind, Separator};
}

inline void TTransSlownik::RefreshKeyIndex() {
    const TKeyIndex& index = keyIndex_;
    if (index.Built && index.FormsCode == CollationCode &&
        index.Stamp == LinesStamp(DictionaryKeyGeneration.load(std::memory_order_relaxed))) {
        keyIndex_.Valid = KeysReadAsKept();
        return;
    }
    refreshKeyIndexSlow();
}

// Lines bound to a dictionary for a while (a check of a file, a build of a
// stored file): the dictionary's own list is bound again at the end, and
// the parsed entry of a borrowed row and the keys read are forgotten both
// times.
class TBorrowedLines {
public:
    TBorrowedLines(TTransSlownik& Dictionary, TLineList& Lines);
    ~TBorrowedLines();
    TBorrowedLines(const TBorrowedLines&) = delete;
    TBorrowedLines& operator=(const TBorrowedLines&) = delete;

private:
    TTransSlownik& dictionary_;
    TLineList* own_;
};
