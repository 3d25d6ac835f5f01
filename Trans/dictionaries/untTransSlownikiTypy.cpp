/*
 * Looks words up in a list of scrambled lines that is sorted by key, and answers with a row
 * number. Find first asks a memory of earlier answers; on a miss, search halves the list under the
 * base comparison, then retries neighbouring rows under looser ones. FindNearest adds a forward
 * walk for an entry that begins with the key. Row keys are cut lazily into keyIndex_, whose stamp
 * and Epoch tell when the kept keys, orders and answers no longer hold. Cursor, comparedKey_,
 * rowOrders_ and the lent buffers belong to the object, so even a search writes to the dictionary.
 */
#include "untTransSlownikiTypy.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>

#include "untCollation.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

// The low four bits of Flags, which relaxationBit reads one by one as bits 0 to 3. Higher bits
// switch on no relaxation here, but Find still puts all sixteen into the key of its remembered
// answers.
constexpr std::uint16_t kRelaxationBits = 0x000F;

const CharSet& trimmedBytes() {
    static const CharSet set = [] {
        CharSet s;
        for (int b = 0; b <= 0x20; ++b) s.set(static_cast<std::size_t>(b));
        return s;
    }();
    return set;
}

std::string trimmed(std::string_view s) { return TrimSet(s, trimmedBytes()); }
std::string trimmedRight(std::string_view s) { return TrimRightSet(s, trimmedBytes()); }

bool relaxationBit(const TZnajdzOpcje& opts, int bit) { return (opts.Flags >> bit) & 1; }

// The search key without the tail that kSearchTailMark opens.
void splitTail(std::string_view key, std::string& word, std::string& tail) {
    // The mark stays at the head of the tail, so word and tail joined give the key back. Without a
    // mark the tail is empty and the whole key is searched.
    const std::size_t mark = key.find(kSearchTailMark);
    if (mark == std::string_view::npos) {
        word.assign(key);
        tail.clear();
    } else {
        word.assign(key.substr(0, mark));
        tail.assign(key.substr(mark));
    }
}

// The key without the leading and trailing bytes that take no part in the
// collation of the language (punctuation, quotes), judged on their capital
// form as the collation itself judges them.
std::string_view trimToAlphabet(std::string_view key, std::uint8_t langCode) {
    // A language code past the end of the table gives an empty alphabet. No byte is then a letter,
    // both loops below run to the end and the result is empty.
    const std::string_view letters =
        langCode < CollationLetters.size() ? CollationLetters[langCode] : std::string_view();
    auto inAlphabet = [&](char ch) {
        return letters.find(UpCaseCharCP1250(ch)) != std::string_view::npos;
    };
    std::size_t first = 0, last = key.size();
    while (first < last && !inAlphabet(key[first])) ++first;
    while (last > first && !inAlphabet(key[last - 1])) --last;
    return key.substr(first, last - first);
}

// The hash of a remembered answer's key: the key asked, then the options
// that decide the answer beside the lines, read as one text without
// joining them.  Eight bytes at a time: most keys are a word or two.
std::uint64_t mixedWord(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 29);
}

// Loads of a fixed size, so that reading the last bytes calls nothing.
template <std::size_t N>
std::uint64_t loadedBytes(const char* bytes) {
    std::uint64_t word = 0;
    // Copying through memcpy puts no demand on the alignment of the text. With N below 8 the bytes
    // not copied stay zero, so the same few bytes give the same word wherever they stand.
    std::memcpy(&word, bytes, N);
    return word;
}

std::uint64_t hashedBytes(std::uint64_t hash, std::string_view text) {
    const char* bytes = text.data();
    std::size_t left = text.size();
    for (; left >= 8; bytes += 8, left -= 8) hash = mixedWord(hash, loadedBytes<8>(bytes));
    if (left == 0) return hash;
    std::uint64_t word = 0;
    int shift = 0;
    // The last one to seven bytes are packed into one word from pieces of four, two and one. Seven
    // bytes left, for example, fill bits 0 to 31, then 32 to 47, then 48 to 55, and no byte past
    // the end of the text is read.
    if (left & 4) {
        word = loadedBytes<4>(bytes);
        bytes += 4;
        shift = 32;
    }
    if (left & 2) {
        word |= loadedBytes<2>(bytes) << shift;
        bytes += 2;
        shift += 16;
    }
    if (left & 1) word |= loadedBytes<1>(bytes) << shift;
    return mixedWord(hash, word);
}

template <std::size_t N>
std::size_t askedHash(std::string_view key, const char (&options)[N]) {
    // Two loads cover at most 16 option bytes. Find passes 6 and takes the single load;
    // FindPrefixEntry passes 9 and takes one load of eight and one of one. The key's length seeds
    // the hash, so keys that differ just in trailing zero bytes start from different values.
    static_assert(N <= 16);
    std::uint64_t hash = hashedBytes(key.size() * 0xC2B2AE3D27D4EB4FULL, key);
    if constexpr (N > 8) {
        hash = mixedWord(hash, loadedBytes<8>(options));
        hash = mixedWord(hash, loadedBytes<N - 8>(options + 8));
    } else {
        hash = mixedWord(hash, loadedBytes<N>(options));
    }
    hash ^= hash >> 32;
    hash *= 0xFF51AFD7ED558CCDULL;
    return static_cast<std::size_t>(hash ^ (hash >> 31));
}

}  // namespace

// Moves both generations, because the key index is stamped with the key generation while other
// caches follow the line generation. ForgetDictionaryLines alone leaves the key generation as it
// was. The counters are shared by all dictionaries, so the call affects more than one list.
void ForgetDictionaryKeys() {
    DictionaryKeyGeneration.fetch_add(1, std::memory_order_relaxed);
    ForgetDictionaryLines();
}

namespace {
std::atomic<std::uint64_t> lineGeneration{1};
}  // namespace

std::uint64_t DictionaryLinesGeneration() { return lineGeneration.load(std::memory_order_relaxed); }

void ForgetDictionaryLines() { lineGeneration.fetch_add(1, std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// Search options

void InitFindOptionsEx(std::string_view Key, bool SentenceStart, bool CapitalisedWord,
                       bool AllCapsWord, std::uint16_t Flags, bool UseVariants,
                       bool UseCaseVariants, TZnajdzOpcje& Opts) {
    // Key may view Opts.Key: assigning copes with that, and reuses the
    // buffer of the options that most callers fill again and again.
    Opts.Key.assign(Key.data(), Key.size());
    Opts.SentenceStart = SentenceStart;
    Opts.CapitalisedWord = CapitalisedWord;
    Opts.AllCapsWord = AllCapsWord;
    Opts.Flags = Flags;
    Opts.UseVariants = UseVariants;
    Opts.UseCaseVariants = UseCaseVariants;
    // These are cleared after Key has been copied, so Key may also view one of them. Index is not
    // touched here: Find sets it to 0 before anything else.
    Opts.Tail.clear();
    Opts.VariantText.clear();
    Opts.GivenKey.clear();
    Opts.NotesA.clear();
    Opts.NotesB.clear();
    Opts.MatchInfo = 0;
    Opts.ForcedCase = -1;
    Opts.MeaningGender = -1;
    Opts.ForcedDegree = 0;
    Opts.ExtraFlags.reset();
}

void InitFindOptions(std::string_view Key, bool SentenceStart, TZnajdzOpcje& Opts) {
    InitFindOptionsEx(Key, SentenceStart, false, false, 0, false, false, Opts);
}

// ---------------------------------------------------------------------------
// Scrambling of one line

void UnscrambleLine(std::string_view Line, const TTransSlownik& Dictionary, std::string& Text) {
    // Without a Scrambler the stored line is taken as plain text. ScrambleLine makes the same
    // choice and uses the same AppId and ScrambleKind, so a line has to be written and read in the
    // same state.
    if (!Scrambler) {
        Text.assign(Line);
        return;
    }
    Scrambler->Decode(Line, AppId, Text, Dictionary.ScrambleKind);
}

void ScrambleLine(std::string_view Line, const TTransSlownik& Dictionary, std::string& Text) {
    if (!Scrambler) {
        Text.assign(Line);
        return;
    }
    Scrambler->Encode(Line, AppId, Text, Dictionary.ScrambleKind);
}

// ---------------------------------------------------------------------------
// Keys of a line

void KeyBeforeSeparator(std::string_view Line, char Sep, int Mode, const CharSet& DeleteSet,
                        const CharSet& BracketSet, std::string& Key) {
    // The key is built apart and moved into Key last, so Line may view Key. Without a separator,
    // mode 0 takes the whole line and mode 1 the text before the first blank: "dom x" gives "dom".
    // A blank at the very start would cut nothing off, so " dom x" gives "dom x". Any other mode
    // leaves the key empty.
    std::string key;
    const std::size_t sep = Line.find(Sep);
    if (sep != std::string_view::npos) {
        key = trimmed(Line.substr(0, sep));
    } else if (Mode == 0) {
        key = trimmed(Line);
    } else if (Mode == 1) {
        const std::size_t blank = Line.find(' ');
        key = trimmed(blank == std::string_view::npos || blank == 0 ? Line
                                                                     : Line.substr(0, blank));
    }
    // Deleting characters can bare blanks at either end, hence the second trim. A bracketed piece
    // taken from between two words leaves two blanks side by side, which are then folded into one.
    if (DeleteSet.any()) key = trimmed(RemoveCharsInSet(key, DeleteSet));
    if (BracketSet.any()) {
        RemoveBracketed(key, BracketSet);
        key = trimmed(ReplaceAll(key, "  ", " "));
    }
    Key = std::move(key);
}

// The value is not trimmed at its end. SkipBlanks drops spaces after the separator and has no
// effect on the mode 1 fallback, which takes what follows the first blank: "dom x" gives "x".
void KeyAfterSeparator(std::string_view Line, char Sep, int Mode, std::string& Value,
                       bool SkipBlanks) {
    const std::size_t sep = Line.find(Sep);
    if (sep != std::string_view::npos) {
        std::size_t from = sep + 1;
        if (SkipBlanks)
            while (from < Line.size() && Line[from] == ' ') ++from;
        Value.assign(Line.substr(from));
    } else if (Mode == 1) {
        const std::size_t blank = Line.find(' ');
        if (blank == std::string_view::npos)
            Value.clear();
        else
            Value.assign(Line.substr(blank + 1));
    } else {
        Value.clear();
    }
}

// ---------------------------------------------------------------------------
// TTransSlownik

TTransSlownik::TTransSlownik(std::uint8_t Kind, int ScrambleKind, std::uint8_t SourceLanguage,
                             std::uint8_t TargetLanguage, char Separator, char LabelMark,
                             char ItemSeparator, char PhraseMark, char GovernmentMark,
                             std::string_view MarkerText, const CharSet& TailMarks,
                             const CharSet& BracketMarks, const CharSet& ExtraBrackets,
                             const CharSet& ContextBrackets, const CharSet& SkippedBrackets)
    : Kind(Kind),
      SourceLanguage(SourceLanguage),
      TargetLanguage(TargetLanguage),
      SourceLangCode(LangCodeOfLang(SourceLanguage)),
      TargetLangCode(LangCodeOfLang(TargetLanguage)),
      CollationCode(SourceLangCode),
      ScrambleKind(ScrambleKind),
      Separator(Separator),
      LabelMark(LabelMark),
      ItemSeparator(ItemSeparator),
      PhraseMark(PhraseMark),
      GovernmentMark(GovernmentMark),
      MarkerText(MarkerText),
      TailMarks(TailMarks),
      BracketMarks(BracketMarks),
      ExtraBrackets(ExtraBrackets),
      ContextBrackets(ContextBrackets),
      SkippedBrackets(SkippedBrackets) {}

TTransSlownik::~TTransSlownik() { UseAlternativeList(false); }

// Rows are numbered by int, so a longer list is cut off at INT_MAX. A dictionary with no list
// counts as empty, and the range checks elsewhere rely on this to keep from following a null
// Lines.
int TTransSlownik::Count() const {
    if (!Lines) return 0;
    return Lines->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                             : static_cast<int>(Lines->size());
}

std::string TTransSlownik::ReadLine(int Index) const {
    std::string text;
    if (Index < 0 || Index >= Count()) return text;
    std::lock_guard<std::mutex> guard(Lock);
    UnscrambleLine((*Lines)[static_cast<std::size_t>(Index)], *this, text);
    return text;
}

// Decodes no further than the key needs, which keeps a search from decoding whole lines. The text
// is good for cutting a key and not for reading a value; without a Scrambler it is the entire
// line, so the caller must still cut it at the separator.
void TTransSlownik::ReadLineHead(int Index, std::string& Text) const {
    if (Index < 0 || Index >= Count()) {
        Text.clear();
        return;
    }
    std::lock_guard<std::mutex> guard(Lock);
    const std::string& line = (*Lines)[static_cast<std::size_t>(Index)];
    if (!Scrambler) {
        Text.assign(line);
        return;
    }
    Scrambler->DecodeUntil(line, AppId, Text, ScrambleKind, Separator);
}

void TTransSlownik::GetKey(int Index, std::string& Key) {
    if (Index < 0 || Index >= Count()) {
        Key.clear();
        return;
    }
    ReadLineHead(Index, keyLine_);
    ExtractKey(keyLine_, Key);
}

// A line without a separator has no key, whereas ExtractValue takes such a line as all value. The
// first byte from either mark set ends the key: with '(' among the marks, "dom (x" before the
// separator gives "dom". A mark at the very start gives an empty key.
void TTransSlownik::ExtractKey(std::string_view Line, std::string& Key) const {
    const std::size_t sep = Line.find(Separator);
    if (sep == std::string_view::npos) {
        Key.clear();
        return;
    }
    std::string key = trimmed(Line.substr(0, sep));
    const CharSet cutMarks = TailMarks | BracketMarks;
    if (cutMarks.any()) {
        for (std::size_t i = 0; i < key.size(); ++i)
            if (cutMarks[ByteIndex(key[i])]) {
                key = trimmedRight(std::string_view(key).substr(0, i));
                break;
            }
    }
    Key = std::move(key);
}

void TTransSlownik::ExtractValue(std::string_view Line, std::string& Value) const {
    const std::size_t sep = Line.find(Separator);
    Value.assign(sep == std::string_view::npos ? Line : Line.substr(sep + 1));
}

// The sort order follows the source language, so CollationCode must change with it. Answers
// remembered under the earlier language are not mistaken for new ones, since the memories carry
// the collation and language codes in their keys. The list itself is not sorted again.
void TTransSlownik::SetSourceLanguage(std::uint8_t Lang) {
    SourceLanguage = Lang;
    SourceLangCode = LangCodeOfLang(Lang);
    CollationCode = SourceLangCode;
}

void TTransSlownik::SetTargetLanguage(std::uint8_t Lang) {
    TargetLanguage = Lang;
    TargetLangCode = LangCodeOfLang(Lang);
}

// Epoch grows on every call, whatever the outcome, so that halve does not reuse a result from
// before. With an unchanged stamp the cut keys stay, and Valid just follows KeysReadAsKept: a
// dictionary can suspend its index for one search and take it up again without reading its lines
// anew. With a changed stamp everything is dropped, and rows are cut again as they are asked for.
void TTransSlownik::refreshKeyIndexSlow() {
    TKeyIndex& index = keyIndex_;
    ++index.Epoch;
    const TLinesStamp stamp = LinesStamp(DictionaryKeyGeneration.load(std::memory_order_relaxed));
    if (index.Built && index.Stamp == stamp) {
        index.Valid = KeysReadAsKept();
        // The keys stand; their prepared forms follow the collation.
        if (index.FormsCode != CollationCode) {
            index.FormsCode = CollationCode;
            index.Forms.clear();
            // Marking both places kUncut is enough to forget the old forms. FormLength may keep
            // its old numbers, because it is read just for a row whose place is neither kUncut nor
            // kAsKey.
            index.PlainBegin.assign(index.PlainBegin.size(), kUncut);
            index.FoldedBegin.assign(index.FoldedBegin.size(), kUncut);
            index.Leading.clear();
            index.LeadingCount = 0;
        }
        return;
    }
    index.Built = false;
    index.Valid = false;
    index.Text.clear();
    index.Text.shrink_to_fit();
    index.Begin.clear();
    index.Length.clear();
    index.Forms.clear();
    index.Forms.shrink_to_fit();
    index.PlainBegin.clear();
    index.FoldedBegin.clear();
    index.FormLength.clear();
    index.Leading.clear();
    index.Leading.shrink_to_fit();
    index.LeadingCount = 0;
    // Remembered answers name rows of the old list, so they go with it. The branch above leaves
    // them alone: a change of collation is already part of their keys.
    findMemo_.Clear();
    prefixMemo_.Clear();
    if (!KeysReadAsKept() || stamp.LineCount == 0) return;
    // Only the places are laid out here. KeyOf fills a row on its first use, so a search pays for
    // the rows it meets and not for the whole list.
    index.Begin.assign(stamp.LineCount, kUncut);
    index.Length.assign(stamp.LineCount, 0);
    index.FormsCode = CollationCode;
    index.Stamp = stamp;
    index.Built = true;
    index.Valid = true;
}

// The result views either Scratch or the shared text of the index. A later call that cuts another
// row may grow that text and move it, so a view must not be held across further calls. Keys are
// appended in the order they are asked: if row 7 with "dom" comes first and row 2 with "las" next,
// they begin at 0 and 3.
std::string_view TTransSlownik::KeyOf(int Row, std::string& Scratch) {
    TKeyIndex& index = keyIndex_;
    if (!index.Valid || Row < 0 || static_cast<std::size_t>(Row) >= index.Begin.size()) {
        GetKey(Row, Scratch);
        return Scratch;
    }
    const auto row = static_cast<std::size_t>(Row);
    if (index.Begin[row] == kUncut) {
        GetKey(Row, Scratch);
        // Keys are a small part of their lines; a list whose keys would not
        // fit 32-bit places is read line by line from here on.
        if (index.Text.size() + Scratch.size() >= kUncut) return Scratch;
        index.Begin[row] = static_cast<std::uint32_t>(index.Text.size());
        index.Length[row] = static_cast<std::uint32_t>(Scratch.size());
        index.Text += Scratch;
    }
    return std::string_view(index.Text).substr(index.Begin[row], index.Length[row]);
}

// The result may view Key, Scratch or the kept forms, so all three must outlive it. A row has
// separate places for its plain and its folded form but a single FormLength, so the code counts on
// both forms being equally long.
std::string_view TTransSlownik::PreparedKeyOf(int Row, std::string_view Key, std::uint16_t Flags,
                                             std::string& Scratch) {
    // Only the Spanish collation prepares a word into another form.
    if (CollationCode != kLangCodeSpanish) return Key;
    TKeyIndex& index = keyIndex_;
    const auto row = static_cast<std::size_t>(Row);
    const bool fold = (Flags & kCompareFoldSpanish) != 0;
    // Most probes meet a row whose form is kept: the vectors of forms are
    // filled only while the index is valid and prepared under this code.
    if (index.Valid && row < index.PlainBegin.size() && index.FormsCode == CollationCode) {
        const std::uint32_t kept = fold ? index.FoldedBegin[row] : index.PlainBegin[row];
        if (kept == kAsKey) return Key;
        if (kept != kUncut)
            return std::string_view(index.Forms).substr(kept, index.FormLength[row]);
    }
    if (!index.Valid || index.FormsCode != CollationCode || Row < 0 || row >= index.Begin.size() ||
        index.Begin[row] == kUncut) {
        PrepareComparedRow(Key, CollationCode, Flags, Scratch);
        return Scratch;
    }
    if (index.PlainBegin.empty()) {
        index.PlainBegin.assign(index.Begin.size(), kUncut);
        index.FoldedBegin.assign(index.Begin.size(), kUncut);
        index.FormLength.assign(index.Begin.size(), 0);
    }
    std::uint32_t& begin = fold ? index.FoldedBegin[row] : index.PlainBegin[row];
    if (begin == kUncut) {
        PrepareComparedRow(Key, CollationCode, Flags, Scratch);
        // A form equal to its key is recorded by the mark alone, with no second copy. Real places
        // must stay below kAsKey, or a place would be read as that mark; past that limit the form
        // is made anew in Scratch each time.
        if (Scratch == Key) {
            begin = kAsKey;
        } else {
            if (index.Forms.size() + Scratch.size() >= kAsKey) return Scratch;
            begin = static_cast<std::uint32_t>(index.Forms.size());
            index.FormLength[row] = static_cast<std::uint32_t>(Scratch.size());
            index.Forms += Scratch;
        }
    }
    if (begin == kAsKey) return Key;
    return std::string_view(index.Forms).substr(begin, index.FormLength[row]);
}

// The sign tells where the key stands: below 0 before the row, above 0 after it. RowKey is set on
// every path and may view Scratch or the index, so it is good until the next row is cut.
int TTransSlownik::CompareWithRow(const TComparedKey& Key, int Row, std::string_view& RowKey,
                                  std::string& Scratch) {
    // Most probes meet a row whose key, and for Spanish its prepared form,
    // are kept: read them straight from the index.
    const TKeyIndex& index = keyIndex_;
    const auto row = static_cast<std::size_t>(Row);
    if (index.Valid && row < index.Begin.size() && index.Begin[row] != kUncut) {
        RowKey = std::string_view(index.Text.data() + index.Begin[row], index.Length[row]);
        if (CollationCode != kLangCodeSpanish) return CompareWordsPrepared(Key, RowKey, RowKey);
        if (row < index.PlainBegin.size() && index.FormsCode == CollationCode) {
            const std::uint32_t kept = (Key.Flags & kCompareFoldSpanish) != 0
                                           ? index.FoldedBegin[row]
                                           : index.PlainBegin[row];
            if (kept == kAsKey) return CompareWordsPrepared(Key, RowKey, RowKey);
            if (kept != kUncut)
                return CompareWordsPrepared(
                    Key, RowKey, std::string_view(index.Forms.data() + kept, index.FormLength[row]));
        }
    }
    // The slow way also fills the index for the next probe. RowKey survives the call to
    // PreparedKeyOf because that one adds to the forms and not to the text of the keys.
    RowKey = KeyOf(Row, Scratch);
    if (CollationCode != kLangCodeSpanish) return CompareWordsPrepared(Key, RowKey, RowKey);
    std::string formScratch;
    return CompareWordsPrepared(Key, RowKey, PreparedKeyOf(Row, RowKey, Key.Flags, formScratch));
}

// Here 0 means undecided, not equal: the row may not be cut yet, or its form not prepared. The
// method cuts nothing itself, so a caller that gets 0 has to make the full comparison.
int TTransSlownik::LetterOrderWithRow(const TComparedKey& Key, int Row) const {
    const TKeyIndex& index = keyIndex_;
    const auto row = static_cast<std::size_t>(Row);
    if (!index.Valid || row >= index.Begin.size() || index.Begin[row] == kUncut) return 0;
    std::string_view form(index.Text.data() + index.Begin[row], index.Length[row]);
    if (CollationCode == kLangCodeSpanish) {
        if (row >= index.PlainBegin.size() || index.FormsCode != CollationCode) return 0;
        const std::uint32_t kept = (Key.Flags & kCompareFoldSpanish) != 0
                                       ? index.FoldedBegin[row]
                                       : index.PlainBegin[row];
        if (kept == kUncut) return 0;
        if (kept != kAsKey) form = std::string_view(index.Forms.data() + kept, index.FormLength[row]);
    }
    return LetterOrder(Key.Final, form, CollationCode);
}

int TTransSlownik::OrderWithRow(const TComparedKey& Key, int Row, std::string_view& RowKey,
                                std::string& Scratch) {
    // When the letters decide, RowKey is left as it was. A result of 0 comes from CompareWithRow
    // alone, so RowKey is set whenever the row is reported equal.
    if (const int order = LetterOrderWithRow(Key, Row); order != 0) return order;
    return CompareWithRow(Key, Row, RowKey, Scratch);
}

// Searches with no case or accent relaxation. On a miss Index is still set, to the row where the
// search stopped, or to 0 for an empty key or list.
bool TTransSlownik::FindWord(std::string_view Key, int& Index) {
    TZnajdzOpcje opts;
    InitFindOptionsEx(Key, false, false, false, 0, false, false, opts);
    const bool found = Find(opts);
    Index = opts.Index;
    return found;
}

bool TTransSlownik::Find(TZnajdzOpcje& Opts) {
    Opts.Index = 0;
    if (Count() == 0 || Opts.Key.empty()) return false;
    RefreshKeyIndex();
    if (!keyIndex_.Valid) return search(Opts);

    // Everything the search reads beside the lines goes into the memory's
    // key, after the asked key.  Most searches are answered from the
    // memory, and the two parts are read as they stand, never joined.
    const char options[] = {
        '\0',
        static_cast<char>((Opts.SentenceStart ? 1 : 0) | (Opts.CapitalisedWord ? 2 : 0) |
                          (Opts.AllCapsWord ? 4 : 0)),
        static_cast<char>(Opts.Flags & 0xFF),
        static_cast<char>(Opts.Flags >> 8),
        static_cast<char>(CollationCode),
        static_cast<char>(SourceLanguage),
    };
    // The leading zero byte sets the options apart from the key before them. The second byte packs
    // the case questions: a word in capitals at a sentence start gives 1 + 4 = 5. Anything new
    // that search comes to read from Opts must be added here, or two different questions would
    // share one answer.
    const std::string_view optionText(options, sizeof options);
    const std::size_t hash = askedHash(Opts.Key, options);
    // A remembered answer has to leave the same traces as a real search: Cursor, the rewritten
    // key, the case flags and, on success, the tail. Key and tail are kept as one text, which
    // KeyLength divides: with a key of 3 bytes and a tail of 4, the first 3 of the 7 bytes are the
    // key.
    if (const auto* kept = findMemo_.FindParts(Opts.Key, optionText, hash)) {
        const TFindAnswer& answer = kept->Value;
        const std::string_view texts = findMemo_.TextOf(*kept);
        Opts.Index = answer.Index;
        Cursor = answer.Cursor;
        Opts.Key.assign(texts.substr(0, answer.KeyLength));
        if (answer.Found) Opts.Tail.assign(texts.substr(answer.KeyLength));
        Opts.CapitalisedWord = answer.CapitalisedWord;
        Opts.AllCapsWord = answer.AllCapsWord;
        return answer.Found;
    }
    // The search changes the key: the asked key is kept in a buffer the
    // object lends while the search runs and gets back after, which saves
    // an allocation per miss.
    std::string asked;
    asked.swap(memoKey_);
    asked.assign(Opts.Key);
    const bool found = search(Opts);
    TFindAnswer answer;
    answer.KeyLength = static_cast<std::uint32_t>(Opts.Key.size());
    answer.Found = found;
    answer.Index = Opts.Index;
    answer.Cursor = Cursor;
    answer.CapitalisedWord = Opts.CapitalisedWord;
    answer.AllCapsWord = Opts.AllCapsWord;
    findMemo_.AddParts(asked, optionText, hash, answer, Opts.Key,
                       found ? std::string_view(Opts.Tail) : "");
    memoKey_.swap(asked);
    return found;
}

// Works in three steps: halving under the base comparison, relaxed passes around the row where
// that stopped, and a last check of the bytes by MatchesVariant. The tail is split off first,
// takes no part in comparing, and is handed back only on success.
bool TTransSlownik::search(TZnajdzOpcje& Opts) {
    const int count = Count();
    std::string searchKey, tail;
    splitTail(Opts.Key, searchKey, tail);

    std::string scratch;
    std::string_view rowKey;
    TComparedKey& key = comparedKey_;
    PrepareComparedKey(searchKey, CollationCode, kBaseCompareFlags, key);
    int c = halve(key, rowKey, scratch);
    if (c == 0) {
        Opts.Key = rowKey;
    } else {
        // One row is left: try the case and accent relaxations on it and
        // its neighbours before giving up.  The rows compared under each way
        // the key compares, and their order, are kept: a relaxed pass whose
        // flags compare as an earlier pass's (a key whose first letter is
        // small already, lowered first; a relaxation that changes nothing in
        // the collation) reads them from there.
        const int stop = Cursor;
        TRowOrders* orders = &rowOrders_[key.ComparedFlags];
        // Any of the three case options opens the first-letter pass, but only AllCapsWord opens
        // the all-capitals pass. With none of them set and no relaxation bits, no pass runs and
        // the halving's miss stands.
        const bool anyCase = Opts.AllCapsWord || Opts.CapitalisedWord || Opts.SentenceStart;
        const bool relaxations = (Opts.Flags & kRelaxationBits) != 0;
        // A pass reads nothing but the row it starts on and the orders under
        // its ComparedFlags: one that compares as an earlier pass did, from
        // the row that one started on, ends as it ended (on a row past which
        // the key was not found, or the search would have ended there).  The
        // second stage's passes mostly do, where its relaxations change
        // nothing in the collation.
        struct TPassRun {
            std::uint16_t Compared;
            int Start, End, Order;
        };
        constexpr int kPasses = 5;  // two in the first stage, three in the second
        TPassRun runs[kPasses];
        int runCount = 0;
        // Stage 1 relaxes case alone, stage 2 adds the asked relaxations, so the closest reading
        // wins. A word in capitals with relaxations runs passes 2 and 3, then 1, 2 and 3. Pass 1
        // is left out of stage 1 because it would repeat the halving's own comparison.
        for (int stage = 1; stage <= 2 && c != 0; ++stage) {
            if (stage == 2 && !relaxations) break;
            for (int pass = 1; pass <= 3 && c != 0; ++pass) {
                if (pass == 1 && stage != 2) continue;
                if (pass == 2 && !anyCase) continue;
                if (pass == 3 && !Opts.AllCapsWord) continue;
                const bool s2 = stage == 2;
                const std::uint16_t relax = PackCompareFlags(
                    pass == 2, pass == 3, s2 && relaxationBit(Opts, 0),
                    s2 && relaxationBit(Opts, 1), s2 && relaxationBit(Opts, 2),
                    s2 && relaxationBit(Opts, 3));
                const auto flags = static_cast<std::uint16_t>(kBaseCompareFlags | relax);
                // The first stage's passes compare each in a way of its own.
                if (s2) {
                    const std::uint16_t compared = ComparedFlagsUnder(key, flags);
                    const TPassRun* run =
                        std::find_if(runs, runs + runCount, [&](const TPassRun& r) {
                            return r.Compared == compared && r.Start == Cursor;
                        });
                    if (run != runs + runCount) {
                        Cursor = run->End;
                        c = run->Order;
                        continue;
                    }
                }
                // Cursor is not set back between passes: each begins where the one before ended.
                // The start is noted because it decides, together with the compared flags, how the
                // pass ends.
                const int start = Cursor;
                if (!PrepareComparedKey(searchKey, CollationCode, flags, key))
                    orders = &rowOrders_[key.ComparedFlags];
                auto order = [&](int row) {
                    // A kept order leaves rowKey untouched. This is why the key of a matching row
                    // is read through KeyOf below and not from rowKey.
                    if (const int* kept = orders->Find(row)) return *kept;
                    const int d = OrderWithRow(key, row, rowKey, scratch);
                    orders->Add(row, d);
                    return d;
                };
                if (Cursor >= 0 && Cursor < count) c = order(Cursor);
                // The walks take the neighbour's comparison as their own
                // on every step, and move only onto a neighbour that is
                // not past the key.
                while (Cursor > 0 && c < 0) {
                    const int d = order(Cursor - 1);
                    c = d;
                    if (d <= 0) --Cursor;
                }
                // If the first walk found the key between two rows, c is now the left neighbour's
                // positive order while Cursor stayed on the right one. Say Cursor is 5 and row 4
                // lies before the key: c turns positive, this walk looks at row 6, and if that
                // lies past the key, c turns negative and Cursor is still 5. Both walks therefore
                // end.
                while (Cursor + 1 < count && c > 0) {
                    const int d = order(Cursor + 1);
                    c = d;
                    if (d >= 0) ++Cursor;
                }
                if (c == 0) {
                    Opts.Key = KeyOf(Cursor, scratch);
                    // The flags now tell which reading matched, and MatchesVariant judges by them.
                    // A capital at a sentence start is put down to its position, so
                    // CapitalisedWord is cleared there and SentenceStart allows the small first
                    // letter instead.
                    Opts.CapitalisedWord = pass == 2 && !Opts.SentenceStart;
                    Opts.AllCapsWord = pass == 3;
                } else if (runCount < kPasses) {
                    runs[runCount++] = {key.ComparedFlags, start, Cursor, c};
                }
            }
        }
        // The passes may have wandered off, so a miss is reported at the row where the halving
        // stopped. FindNearest begins its walk from that row. The key and the case flags are still
        // as the caller gave them.
        if (c != 0) {
            Cursor = stop;
            Opts.Index = Cursor;
            return false;
        }
    }

    // The comparison can call keys equal whose bytes differ, so the actual spelling decides last.
    // If it does not fit, the result is false although Opts.Key already holds the row's key and
    // Index points at that row.
    const bool found = MatchesVariant(searchKey, Opts.Key, Opts, 1);
    if (found) Opts.Tail = tail;
    Opts.Index = Cursor;
    return found;
}

// Answers 0 with the first equal row in Cursor, or else the order of the key against the row where
// the range closed. With five rows and a key between rows 1 and 2, the probes are 2 (before), 1
// (after) and 2 again, so Cursor ends on 2 with a negative order. A question with the same words
// in the same Epoch is answered from the last run.
int TTransSlownik::halve(const TComparedKey& Key, std::string_view& RowKey, std::string& Scratch) {
    THalving& last = lastHalving_;
    const TKeyIndex& index = keyIndex_;
    if (index.Valid && last.Valid && last.Epoch == index.Epoch && last.Words == Key.Words) {
        Cursor = last.Cursor;
        if (last.Order == 0) RowKey = KeyOf(Cursor, Scratch);
        return last.Order;
    }
    // The kept orders belong to the previous key. They are left in place when the last run is
    // reused above, because they then still fit the words being compared.
    for (TRowOrders& kept : rowOrders_) kept.Count = 0;
    int lo = 0, hi = Count() - 1;
    skipLeadingProbes(Key, lo, hi);
    TRowOrders& orders = rowOrders_[Key.ComparedFlags];
    int c = 1;
    for (;;) {
        // Rounding down keeps the probe below hi while the range holds more than one row, so lo =
        // Cursor + 1 cannot pass hi. It can also land on the same row twice: with lo 4 and hi 5, a
        // key before row 4 makes hi 4 and the next probe is 4 again, whose order is the one added
        // last.
        Cursor = lo + (hi - lo) / 2;
        // A range narrowed onto the row just compared compares it again.
        if (orders.Count > 0 && orders.Rows[orders.Count - 1] == Cursor)
            c = orders.Orders[orders.Count - 1];
        else
            c = OrderWithRow(Key, Cursor, RowKey, Scratch);
        if (c == 0) {
            // Equal keys lie together; the search answers the first of them.
            while (Cursor > 0 && OrderWithRow(Key, Cursor - 1, RowKey, Scratch) == 0) --Cursor;
            break;
        }
        orders.Add(Cursor, c);
        if (lo == hi) break;
        if (c < 0)
            hi = Cursor;
        else
            lo = Cursor + 1;
    }
    // Without a valid index nothing would show that the rows have changed, so such a run is not
    // offered for reuse.
    last.Valid = index.Valid;
    last.Epoch = index.Epoch;
    last.Words = Key.Words;
    last.Cursor = Cursor;
    last.Order = c;
    // The comparisons after the equal row's may have moved the keys.
    if (c == 0) RowKey = KeyOf(Cursor, Scratch);
    return c;
}

// Moves Lo and Hi to where halving would stand after the probes that the key's first letters
// settle. Lo and Hi must span the whole list on entry, since the kept ranges are worked out from
// the first row to the last. A signature of 0 decides nothing and leaves them alone.
void TTransSlownik::skipLeadingProbes(const TComparedKey& Key, int& Lo, int& Hi) {
    const TKeyIndex& index = keyIndex_;
    if (!index.Valid || index.FormsCode != CollationCode || Lo >= Hi) return;
    const std::uint32_t signature = LeadingSignature(Key.Final, CollationCode);
    if (signature == 0) return;
    const TRowRange range = leadingRange(signature);
    Lo = static_cast<int>(range.Lo);
    Hi = static_cast<int>(range.Hi);
}

namespace {
// The mask works as a remainder because table sizes are powers of two: they start at 256 and
// double.
std::size_t leadingSlot(std::uint32_t signature, std::size_t mask) {
    return static_cast<std::size_t>((signature * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}
}  // namespace

// Looks the signature up in an open table where a Signature of 0 marks a free slot. On a miss it
// starts from the range of the shorter signature, worked out by the same method, and narrows that;
// the recursion ends when no shorter one is left.
TTransSlownik::TRowRange TTransSlownik::leadingRange(std::uint32_t Signature) {
    TKeyIndex& index = keyIndex_;
    if (!index.Leading.empty()) {
        const std::size_t mask = index.Leading.size() - 1;
        for (std::size_t i = leadingSlot(Signature, mask);; i = (i + 1) & mask) {
            const TKeyIndex::TLeadingRange& slot = index.Leading[i];
            if (slot.Signature == Signature) return slot.Range;
            if (slot.Signature == 0) break;
        }
    }
    // Where the shorter signature stands, the halving has made every probe
    // that both decide alike; from there on the longer one may decide more.
    const std::uint32_t shorter = ShorterLeadingSignature(Signature);
    TRowRange range{0, static_cast<std::uint32_t>(Count() - 1)};
    if (shorter != 0) range = leadingRange(shorter);
    int lo = static_cast<int>(range.Lo), hi = static_cast<int>(range.Hi);
    std::string scratch, formScratch;
    while (lo < hi) {
        // The midpoint must be taken as in halve, so that the result is a range halve itself would
        // reach. With 100 rows, a signature before row 49 and after row 24 but undecided at row 37
        // gives 25 to 49, which saves halve two probes.
        const int mid = lo + (hi - lo) / 2;
        const std::string_view rowKey = KeyOf(mid, scratch);
        const int order = LeadingOrder(
            Signature, PreparedKeyOf(mid, rowKey, kBaseCompareFlags, formScratch), CollationCode);
        if (order == 0) break;
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    range = {static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi)};

    // At most half the slots are filled, so the probing loops meet a free slot and end. A table of
    // 256 takes 128 ranges; the next one doubles it. At kLeadingSlots the table is emptied instead
    // of grown, which costs only working the ranges out again.
    if (2 * (index.LeadingCount + 1) > index.Leading.size()) {
        if (index.Leading.size() >= kLeadingSlots) {
            std::fill(index.Leading.begin(), index.Leading.end(), TKeyIndex::TLeadingRange{});
            index.LeadingCount = 0;
        } else {
            std::vector<TKeyIndex::TLeadingRange> old(std::max<std::size_t>(256, 2 * index.Leading.size()));
            old.swap(index.Leading);
            const std::size_t mask = index.Leading.size() - 1;
            for (const TKeyIndex::TLeadingRange& kept : old) {
                if (kept.Signature == 0) continue;
                std::size_t i = leadingSlot(kept.Signature, mask);
                while (index.Leading[i].Signature != 0) i = (i + 1) & mask;
                index.Leading[i] = kept;
            }
        }
    }
    // The mask is taken afresh because the table may have grown just above or within the recursive
    // call, and a slot found earlier would then be the wrong one.
    const std::size_t mask = index.Leading.size() - 1;
    std::size_t i = leadingSlot(Signature, mask);
    while (index.Leading[i].Signature != 0) i = (i + 1) & mask;
    index.Leading[i] = {Signature, range};
    ++index.LeadingCount;
    return range;
}

// Compares bytes, not collation, and changes only the case forms that Opts allows. EntryKey is
// never altered in the first pass, so an entry written with a capital does not match a key asked
// in small letters.
bool TTransSlownik::MatchesVariant(std::string_view Key, std::string_view EntryKey,
                                   const TZnajdzOpcje& Opts, int Pass) const {
    if (Key == EntryKey) return true;
    if ((Opts.SentenceStart || Opts.CapitalisedWord) && LowerFirst(Key) == EntryKey) return true;
    if (Opts.AllCapsWord &&
        (LowerCaseCP1250(Key) == EntryKey || Capitalize(Key, true) == EntryKey ||
         TitleCase(Key, true) == EntryKey))
        return true;
    // Spanish words are often typed without their accents; with the
    // relaxations asked for, the unaccented forms may match.
    if (Pass == 1 && SourceLanguage == kSpanishLangIndex && (Opts.Flags & kRelaxationBits) != 0) {
        // Both sides are folded, so the accents may be missing from either. The comparison is
        // repeated only if folding changed something, and Pass 2 bars another folding, which ends
        // the recursion.
        const std::string key = FoldAccents(Key, SourceLanguage, false);
        const std::string entryKey = FoldAccents(EntryKey, SourceLanguage, false);
        if (key != Key || entryKey != EntryKey) return MatchesVariant(key, entryKey, Opts, 2);
    }
    return false;
}

// The result tells only whether Find succeeded. After a miss, Index is the row the prefix walk
// settled on, or -1 when none fits, so callers must read it even when the answer is false.
bool TTransSlownik::FindNearest(TZnajdzOpcje& Opts, int& Index) {
    Index = -1;
    if (Count() == 0) return false;
    const bool found = Find(Opts);
    Index = Opts.Index;
    if (!found) {
        // FindPrefixEntry walks forward only. Stepping back one row gives its looser comparison a
        // chance at the row just before the place where the search stopped.
        if (Index > 0) --Index;
        FindPrefixEntry(Opts, Index);
    }
    return found;
}

bool TTransSlownik::FindPrefixEntry(TZnajdzOpcje& Opts, int& Index) {
    // Unlike search, which loosens step by step, the walk compares once with all the allowed
    // relaxations together.
    const std::uint16_t relax = PackCompareFlags(
        Opts.CapitalisedWord || Opts.SentenceStart, Opts.AllCapsWord, relaxationBit(Opts, 0),
        relaxationBit(Opts, 1), relaxationBit(Opts, 2), relaxationBit(Opts, 3));
    const auto flags = static_cast<std::uint16_t>(kBaseCompareFlags | relax);
    const int count = Count();
    if (Index < 0 || Index >= count) {
        Index = -1;
        return false;
    }
    RefreshKeyIndex();
    if (!keyIndex_.Valid) return prefixWalk(Opts, flags, Index);

    // Everything the walk reads beside the lines goes into the memory's
    // key, after the asked key.
    const auto from = static_cast<std::uint32_t>(Index);
    // The starting row is part of the question, since the same key asked from another row may end
    // elsewhere. It is stored lowest byte first: row 300 gives 44, 1, 0, 0.
    const char options[] = {
        '\0',
        static_cast<char>(flags & 0xFF),
        static_cast<char>(flags >> 8),
        static_cast<char>(from & 0xFF),
        static_cast<char>((from >> 8) & 0xFF),
        static_cast<char>((from >> 16) & 0xFF),
        static_cast<char>(from >> 24),
        static_cast<char>(CollationCode),
        static_cast<char>(SourceLangCode),
    };
    const std::string_view optionText(options, sizeof options);
    const std::size_t hash = askedHash(Opts.Key, options);
    if (const auto* kept = prefixMemo_.FindParts(Opts.Key, optionText, hash)) {
        Index = kept->Value.Index;
        return kept->Value.Found;
    }
    // The key is kept as it was asked, whatever the walk may ask meanwhile.
    std::string asked;
    asked.swap(memoKey_);
    asked.assign(Opts.Key);
    TPrefixAnswer answer;
    answer.Found = prefixWalk(Opts, flags, Index);
    answer.Index = Index;
    prefixMemo_.AddParts(asked, optionText, hash, answer);
    memoKey_.swap(asked);
    return answer.Found;
}

// Leaves three outcomes: true with an equal row, false with a row that merely begins with the key,
// and false with -1. The walk passes rows that sort before the key and stops at the first that
// does not; running off the end gives -1.
bool TTransSlownik::prefixWalk(const TZnajdzOpcje& Opts, std::uint16_t flags, int& Index) {
    const int count = Count();
    std::string scratch;
    std::string_view rowKey;
    TComparedKey& prepared = comparedKey_;
    PrepareComparedKey(Opts.Key, CollationCode, flags, prepared);
    int d = CompareWithRow(prepared, Index, rowKey, scratch);
    while (d > 0) {
        if (++Index >= count) break;
        d = CompareWithRow(prepared, Index, rowKey, scratch);
    }
    if (Index >= count) {
        Index = -1;
        return false;
    }
    if (d == 0) return true;

    // The line sorts after the key: it still counts when it begins with it
    // (a longer entry the caller may reach by adding words).
    // The key is prepared already; only the start of the row is.
    const std::string& key = Opts.Key;
    // Cutting the row to the key's length turns the prefix question into a plain comparison. For
    // "dom" and the row "domek" the start is "dom", which compares equal, so Index stays on that
    // row although the answer is false. The kept form of a row covers the whole key, so for
    // Spanish this start is prepared on its own.
    const std::string_view start = rowKey.substr(0, key.size());
    std::string_view preparedStart = start;
    if (CollationCode == kLangCodeSpanish) {
        PrepareComparedRow(start, CollationCode, flags, rowForm_);
        preparedStart = rowForm_;
    }
    if (CompareWordsPrepared(prepared, start, preparedStart) == 0) return false;
    // Or when it begins with the key stripped of punctuation around it.
    const std::string_view core = trimToAlphabet(key, SourceLangCode);
    // If nothing was stripped, the comparison would be the one that has just failed. Otherwise
    // "(dom)" can still reach "domek", as its core "dom" equals the first three letters of the
    // row.
    if (core == key) {
        Index = -1;
        return false;
    }
    if (CompareWords(core, rowKey.substr(0, core.size()), CollationCode, flags) != 0)
        Index = -1;
    return false;
}

// Repeated calls are harmless: a second switch to the alternative list does not save again, which
// would overwrite the saved list with the alternative one. Switching back without a saved list
// sets Lines to null if it stood on the alternative list, and otherwise leaves it alone. CachedRow
// is reset because a row number means another line in another list.
void TTransSlownik::UseAlternativeList(bool Use) {
    CachedRow = -1;
    UsingAlternative = Use;
    if (Use) {
        if (Lines != &AlternativeLines) {
            SavedLines = Lines;
            Lines = &AlternativeLines;
        }
    } else if (SavedLines) {
        Lines = SavedLines;
        SavedLines = nullptr;
    } else if (Lines == &AlternativeLines) {
        Lines = nullptr;
    }
}

// Lends the dictionary another list for the lifetime of this object. Neither list is copied or
// owned, so both lists and the dictionary must outlive it, and nested loans must end in reverse
// order. The keys are forgotten because rows now stand for other lines; as the generation is
// shared, other dictionaries will cut their keys again too.
TBorrowedLines::TBorrowedLines(TTransSlownik& Dictionary, TLineList& Lines)
    : dictionary_(Dictionary), own_(Dictionary.Lines) {
    dictionary_.Lines = &Lines;
    dictionary_.CachedRow = -1;
    ForgetDictionaryKeys();
}

// The keys cut from the borrowed lines must go as well, or the dictionary's own rows would be
// searched under them.
TBorrowedLines::~TBorrowedLines() {
    dictionary_.Lines = own_;
    dictionary_.CachedRow = -1;
    ForgetDictionaryKeys();
}
