#include "untPhraseIndex.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untKod.h"
#include "untStaleApp.h"

// Why the index never rules out a row that a search would find.
//
// CompareWords answers 0 in these ways only: the two words are equal; they
// are equal once the Spanish digraphs are joined and, with flag 8, Á É Í Ñ
// Ó Ú Ü made plain; A lowered equals B lowered (flag 2); or the collating
// scan passes every letter of both words without a difference that a
// tie-break would report.  In that scan two letters match when their
// capitals are equal, in Spanish also once the accent is taken off, and the
// bytes the collation skips (and a leading hyphen) take no part.
//
// The fold keeps of a word only what all of these read alike.  It drops the
// skipped bytes and every hyphen, and puts each letter as its capital
// without its accent, a coarser class than any of the steps above makes.  A
// Spanish digraph is one letter once joined (the byte of Ć or Ł, however
// the word wrote it) and two letters where the comparison leaves them
// apart ("cH", "c.h"); the fold writes it as the two plain letters either
// way, so a word folds alike whichever the comparison did.  So a search key
// finds a row only when the two fold alike.
//
// The fold goes byte by byte, so the fold of a beginning is the beginning
// of the fold.  The longer keys a phrase search goes on with all begin with
// its first key, so the fold of every row any of them can find begins with
// the fold of the first key.  When that holds a blank (a letter of both
// alphabets) so does the fold of each such row, which therefore stands in
// the index; when no key of the index begins with it, no search finds a row.

namespace {

// What one byte folds to: up to two letters.  Four bytes a row, so that a
// row is found by a shift and its two letters are copied as one.
struct alignas(4) ByteFold {
    std::array<char, 2> text{};
    std::uint8_t length = 0;
};
using FoldTable = std::array<ByteFold, 256>;

FoldTable makeFoldTable(LangCode code) {
    FoldTable table{};
    const std::string_view letters = CollationLetters[code];
    const char joinedCh = "Ć"_e[0], joinedLl = "Ł"_e[0];
    for (int b = 0; b < 256; ++b) {
        ByteFold& fold = table[static_cast<std::size_t>(b)];
        const char capital = UpCaseCharCP1250(static_cast<char>(b));
        if (letters.find(capital) == std::string_view::npos || capital == '-') continue;
        if (capital == joinedCh) {
            fold = {{'C', 'H'}, 2};
        } else if (capital == joinedLl) {
            fold = {{'L', 'L'}, 2};
        } else {
            const std::string plain =
                FoldAccents(std::string_view(&capital, 1), kSpanishLangIndex, false);
            fold = {{UpCaseCharCP1250(plain[0]), 0}, 1};
        }
    }
    return table;
}

// A word's hash takes each folded byte B on as Hash * kWordHashFactor + B + 1,
// so that the bytes a byte folds to are taken on at once: Hash * Times +
// Plus.  A byte that folds to nothing leaves the hash as it is.
constexpr std::uint64_t kWordHashFactor = 0x9E3779B97F4A7C15ULL;
struct HashStep {
    std::uint64_t times = 1;
    std::uint64_t plus = 0;
};
using HashSteps = std::array<HashStep, 256>;

std::uint64_t hashFolded(std::uint64_t hash, char folded) {
    return hash * kWordHashFactor + ByteIndex(folded) + 1;
}

HashSteps makeHashSteps(const FoldTable& folds) {
    HashSteps steps{};
    for (std::size_t b = 0; b < steps.size(); ++b) {
        HashStep& step = steps[b];
        // The step is what hashing the folded bytes does to 0 and to 1.
        std::uint64_t from0 = 0, from1 = 1;
        for (std::uint8_t i = 0; i < folds[b].length; ++i) {
            from0 = hashFolded(from0, folds[b].text[i]);
            from1 = hashFolded(from1, folds[b].text[i]);
        }
        step.times = from1 - from0;
        step.plus = from0;
    }
    return steps;
}

// Both tables made at once, so that a fold asks one guard.
struct FoldTables {
    FoldTable polish = makeFoldTable(kLangCodePolish);
    FoldTable spanish = makeFoldTable(kLangCodeSpanish);
    HashSteps polishSteps = makeHashSteps(polish);
    HashSteps spanishSteps = makeHashSteps(spanish);
};

const FoldTables& foldTables() {
    static const FoldTables tables;
    return tables;
}

const FoldTable& foldTable(LangCode code) {
    const FoldTables& tables = foldTables();
    return code == kLangCodeSpanish ? tables.spanish : tables.polish;
}

const HashSteps& hashSteps(LangCode code) {
    const FoldTables& tables = foldTables();
    return code == kLangCodeSpanish ? tables.spanishSteps : tables.polishSteps;
}

// Count() == 0, read in place: it is asked at every phrase.
bool holdsNoLines(const TTransSlownik& dictionary) {
    return !dictionary.Lines || dictionary.Lines->empty();
}

bool hasOwnCollation(LangCode code) {
    return code == kLangCodePolish || code == kLangCodeSpanish;
}

// Reading the keys for the index sweeps every line's head once, about one
// to two hundred instructions a line, and cuts the keys of the few lines
// whose heads hold a blank; a search the index spares costs some thousands.
// A dictionary is read only once it has been asked a share of its line
// count in searches, about where reading it starts to pay: a short text
// never pays much more for the index than its own searches cost, and a long
// one soon asks the index alone.  A main dictionary's phrase searches are
// nearly all spared and pay for its reading within a few hundred; far fewer
// of the word-form references' are, and the list is several times longer.
std::size_t linesPerSearch(const TTransSlownik& dictionary) {
    return dictionary.Kind == dkFormReferences ? 24 : 256;
}

// The first two bytes of a folded text as one number, a missing second
// byte as byte 0: texts in byte order have their pairs in that order.
constexpr std::size_t kPairs = 256 * 256;
std::size_t pairOf(std::string_view folded) {
    return ByteIndex(folded[0]) * 256 + (folded.size() > 1 ? ByteIndex(folded[1]) : 0);
}

// Lines whose heads are swept under one taking of the lock: few enough that
// a search on another thread waits little for it.
constexpr std::size_t kSweptLines = 4096;

// A list this short has every key read into its index, so that a search of
// a single word is judged too (WordMayBeHeld): such a list (the priority
// and the user dictionary) is searched for nearly every word of a text and
// finds almost none, and all its keys cost less to read than a few of the
// searches they spare.
constexpr std::size_t kWholeIndexLines = 1024;

// Adds the first word of every key that holds a blank to FirstWords.
void markFirstWords(TPhraseIndex& index) {
    for (std::size_t i = 0; i < index.Begin.size(); ++i) {
        const std::string_view key = index.Key(i);
        const std::size_t blank = key.find(' ');
        if (blank == std::string_view::npos) continue;
        if (index.FirstWords.Empty()) index.FirstWords.Reset(index.Begin.size());
        // The keys are folded already.
        std::uint64_t hash = kFoldedWordSeed;
        for (const char ch : key.substr(0, blank)) hash = hashFolded(hash, ch);
        index.FirstWords.Add(hash);
    }
}

// currentIndex once the kept index is not the current one: it counts the
// question, and reads the keys once they are worth reading.
const TPhraseIndex* readIndex(TTransSlownik& dictionary) {
    std::shared_ptr<TPhraseIndex>& kept = dictionary.PhraseIndex;
    if (!kept) kept = std::make_shared<TPhraseIndex>();
    TPhraseIndex& index = *kept;
    // The lines changed: the new ones are worth reading as the old were.
    if (index.Built) index = TPhraseIndex();
    const auto count = static_cast<std::size_t>(dictionary.Count());
    if (++index.Asked * linesPerSearch(dictionary) < count) return nullptr;

    index.Stamp = dictionary.PhraseIndexStamp();
    index.Code = dictionary.CollationCode;
    const LangCode code = index.Code;
    // A key is cut from its line's head, which only loses bytes on the way,
    // so a head without a blank gives a key without one.  The heads are
    // swept under the lock a block of lines at a time, each only asked
    // whether it holds a blank; the few that do are cut into keys after.
    const bool whole = count <= kWholeIndexLines;
    std::vector<int> rows;
    for (std::size_t row = 0; whole && row < count; ++row) rows.push_back(static_cast<int>(row));
    for (std::size_t from = 0; !whole && from < count; from += kSweptLines) {
        std::lock_guard<std::mutex> guard(dictionary.Lock);
        const TLineList* lines = dictionary.Lines;
        const std::size_t to = std::min({count, from + kSweptLines, lines ? lines->size() : 0});
        if (Scrambler) {
            Scrambler->RowsWhoseHeadHolds(*lines, from, to, AppId, dictionary.ScrambleKind,
                                          dictionary.Separator, ' ', rows);
            continue;
        }
        // Without the scrambler a line is read as it stands.
        for (std::size_t row = from; row < to; ++row)
            if ((*lines)[row].find(' ') != std::string::npos) rows.push_back(static_cast<int>(row));
    }
    std::string key;
    std::string text;
    std::vector<std::uint32_t> begin, length;
    for (const int row : rows) {
        dictionary.GetKey(row, key);
        // Only the byte of the blank folds to a blank.
        if (!whole && key.find(' ') == std::string::npos) continue;
        const std::size_t from = text.size();
        AppendFoldedPhraseKey(key, code, text);
        // A key of skipped bytes alone folds to nothing, and the index keeps
        // no such key: WordMayBeHeld rules out no word that folds so.
        if (text.size() == from) continue;
        // The places are 32-bit.  An index without the keys past them could
        // rule out a phrase it holds, so there is none; it is tried again
        // only after as many searches again, which pay for the reading.
        if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
            index.Asked = 0;
            return nullptr;
        }
        begin.push_back(static_cast<std::uint32_t>(from));
        length.push_back(static_cast<std::uint32_t>(text.size() - from));
    }
    const auto keyAt = [&](std::uint32_t i) {
        return std::string_view(text).substr(begin[i], length[i]);
    };
    // The keys are ordered by their first eight bytes as numbers, and only
    // those alike in them as texts: the same byte order.
    std::vector<std::uint64_t> prefix(begin.size());
    for (std::uint32_t i = 0; i < prefix.size(); ++i) prefix[i] = PhrasePrefix(keyAt(i));
    std::vector<std::uint32_t> order(begin.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return prefix[a] != prefix[b] ? prefix[a] < prefix[b] : keyAt(a) < keyAt(b);
    });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::uint32_t a, std::uint32_t b) { return keyAt(a) == keyAt(b); }),
                order.end());
    index.Begin.reserve(order.size());
    index.Length.reserve(order.size());
    for (const std::uint32_t i : order) {
        index.Begin.push_back(static_cast<std::uint32_t>(index.Text.size()));
        index.Length.push_back(length[i]);
        index.Text.append(keyAt(i));
    }
    // No key is empty: an empty fold is never kept.
    const auto keys = static_cast<std::uint32_t>(index.Begin.size());
    // Each pair takes the first of its own keys (the keys are in order, so
    // the last one written from the end), and a pair without keys the first
    // key of the pairs after it.
    index.First.assign(kPairs + 1, keys);
    for (std::uint32_t k = keys; k-- > 0;) index.First[pairOf(index.Key(k))] = k;
    for (std::size_t pair = kPairs; pair-- > 0;)
        index.First[pair] = std::min(index.First[pair], index.First[pair + 1]);
    index.Prefix.reserve(keys);
    for (const std::uint32_t i : order) index.Prefix.push_back(prefix[i]);
    markFirstWords(index);
    index.Whole = whole;
    index.Built = true;
    return &index;
}

// The kept index of Dictionary when it was read from its lines as they
// stand now; nullptr otherwise.
const TPhraseIndex* keptIndex(const TTransSlownik& dictionary) {
    const TPhraseIndex* index = dictionary.PhraseIndex.get();
    if (index && index->Built && index->Code == dictionary.CollationCode &&
        index->Stamp == dictionary.PhraseIndexStamp())
        return index;
    return nullptr;
}

// The index of Dictionary as its lines stand now; nullptr while it is not
// worth reading yet.  Every phrase asks it, so the kept index is checked
// here and everything else left to readIndex.
const TPhraseIndex* currentIndex(TTransSlownik& dictionary) {
    if (const TPhraseIndex* index = keptIndex(dictionary)) return index;
    return readIndex(dictionary);
}

// Whether an index can judge the searches of Dictionary for keys with a
// blank: the collation is one the fold follows, the keys depend on the
// lines alone, and there are lines.
bool indexCanJudge(const TTransSlownik& dictionary) {
    return hasOwnCollation(dictionary.CollationCode) && dictionary.PhraseIndexUsable() &&
           !holdsNoLines(dictionary);
}

// The index that judges the searches of Dictionary for keys with a blank;
// nullptr when none can (indexCanJudge), or the index is not read yet.
const TPhraseIndex* judgingIndex(TTransSlownik& dictionary) {
    return indexCanJudge(dictionary) ? currentIndex(dictionary) : nullptr;
}

// The index that judges a search of Dictionary for Key (the text the exact
// search compares, before any tail); nullptr also when Key has no blank (it
// may be a whole single-word entry, which the index does not hold).
const TPhraseIndex* judgingIndex(TTransSlownik& dictionary, std::string_view key) {
    // Only the byte of the blank folds to a blank.
    if (key.find(' ') == std::string_view::npos) return nullptr;
    return judgingIndex(dictionary);
}

// The fold of the phrase asked, kept per thread so that a question
// allocates nothing once it has grown.
std::string& foldBuffer() {
    thread_local std::string folded;
    folded.clear();
    return folded;
}

}  // namespace

namespace {

// The fold of Key by Table written to To, which has room for twice its
// bytes; the number of bytes written.
std::size_t foldInto(const FoldTable& table, std::string_view key, char* to) {
    std::size_t length = 0;
    for (const char ch : key) {
        const ByteFold& fold = table[ByteIndex(ch)];
        // Both letters go in; the length says how many count.
        std::memcpy(to + length, fold.text.data(), fold.text.size());
        length += fold.length;
    }
    return length;
}

}  // namespace

std::size_t FoldPhraseKeyInto(std::string_view Key, LangCode Code, char* To) {
    if (!hasOwnCollation(Code)) {
        std::copy(Key.begin(), Key.end(), To);
        return Key.size();
    }
    return foldInto(foldTable(Code), Key, To);
}

void AppendFoldedPhraseKey(std::string_view Key, LangCode Code, std::string& Folded) {
    if (!hasOwnCollation(Code)) {
        Folded.append(Key);
        return;
    }
    const FoldTable& table = foldTable(Code);
    // A block is folded on the stack and appended once: growing the string
    // by the most the key can fold to and cutting it back would write each
    // byte twice.
    constexpr std::size_t kBlock = 128;
    std::array<char, 2 * kBlock> block;
    while (!Key.empty()) {
        const std::size_t n = std::min(Key.size(), kBlock);
        Folded.append(block.data(), foldInto(table, Key.substr(0, n), block.data()));
        Key.remove_prefix(n);
    }
}

std::string FoldedPhraseKey(std::string_view Key, LangCode Code) {
    std::string folded;
    AppendFoldedPhraseKey(Key, Code, folded);
    return folded;
}

std::uint64_t FoldedWordHash(std::string_view Key, LangCode Code, std::uint64_t Hash) {
    if (!hasOwnCollation(Code)) {
        for (const char ch : Key) Hash = hashFolded(Hash, ch);
        return Hash;
    }
    const HashSteps& steps = hashSteps(Code);
    for (const char ch : Key) {
        const HashStep& step = steps[ByteIndex(ch)];
        Hash = Hash * step.times + step.plus;
    }
    return Hash;
}

std::uint64_t PhrasePrefix(std::string_view Text) {
    std::uint64_t prefix = 0;
    const std::size_t n = std::min<std::size_t>(Text.size(), 8);
    for (std::size_t i = 0; i < n; ++i) prefix |= std::uint64_t{ByteIndex(Text[i])} << (56 - 8 * i);
    return prefix;
}

TPhraseIndex::TReach TPhraseIndex::Reach(std::string_view Folded) const {
    std::size_t lo = 0, end = Begin.size();
    if (!Folded.empty() && !First.empty()) {
        // A text of one byte is begun by the keys of every pair it starts.
        const std::size_t pair = pairOf(Folded);
        lo = First[pair];
        end = First[Folded.size() > 1 ? pair + 1 : pair + 256];
    }
    // The first key not below Folded: a key whose number is below the
    // text's is below it, and one whose number is above is above it.
    const std::uint64_t prefix = PhrasePrefix(Folded);
    std::size_t hi = end;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::uint64_t at = Prefix[mid];
        if (at < prefix || (at == prefix && Key(mid) < Folded))
            lo = mid + 1;
        else
            hi = mid;
    }
    TReach reach;
    if (lo == end) return reach;
    const std::string_view key = Key(lo);
    reach.Begun = key.starts_with(Folded);
    reach.Whole = reach.Begun && key.size() == Folded.size();
    return reach;
}

namespace {

// Whether Index may hold Head, the text before a key's tail, which holds a
// blank.
bool mayHold(const TPhraseIndex& index, std::string_view head) {
    // No key of an index without any begins with it: nothing to fold.
    if (index.Begin.empty()) return false;
    std::string& folded = foldBuffer();
    AppendFoldedPhraseKey(head, index.Code, folded);
    return index.Reach(folded).Begun;
}

}  // namespace

const TPhraseIndex* PhraseJudgingIndex(TTransSlownik& Dictionary) { return judgingIndex(Dictionary); }

bool PhraseIndexMayHold(const TPhraseIndex& Index, std::string_view Key) {
    const std::string_view head = Key.substr(0, Key.find(kSearchTailMark));
    // Only the byte of the blank folds to a blank.
    return head.find(' ') == std::string_view::npos || mayHold(Index, head);
}

bool FoldedPhraseMayGoOn(const TPhraseIndex& Index, std::string_view Folded) {
    // Only the byte of the blank folds to a blank, and the index holds every
    // key whose fold holds one.
    return Folded.find(' ') == std::string_view::npos || Index.Reach(Folded).Begun;
}

bool PhraseMayBeHeld(TTransSlownik& Dictionary, std::string_view Key) {
    // The exact search compares only the key before its tail.
    Key = Key.substr(0, Key.find(kSearchTailMark));
    const TPhraseIndex* index = judgingIndex(Dictionary, Key);
    return !index || mayHold(*index, Key);
}

bool WordMayBeHeld(TTransSlownik& Dictionary, std::string_view Key) {
    const TPhraseIndex* index = judgingIndex(Dictionary);
    if (!index || !index->Whole) return true;
    // The exact search compares only the key before its tail.
    std::string& folded = foldBuffer();
    AppendFoldedPhraseKey(Key.substr(0, Key.find(kSearchTailMark)), index->Code, folded);
    return folded.empty() || index->Reach(folded).Whole;
}

bool PhraseMayBeginWith(TTransSlownik& Dictionary, TFirstWord& Word) {
    // An empty dictionary finds none.
    if (holdsNoLines(Dictionary)) return false;
    // Past a tail mark the search compares less than the word, and such a
    // phrase is not judged.
    if (Word.HasTail() || !indexCanJudge(Dictionary)) return true;
    const TPhraseIndex* index = keptIndex(Dictionary);
    return !index || index->MayBeginWith(Word);
}

bool PhraseMayBeginWith(TTransSlownik& Dictionary, std::string_view Word) {
    TFirstWord word(Word);
    return PhraseMayBeginWith(Dictionary, word);
}

bool PhraseMayBeFound(TTransSlownik& Dictionary, TGrowingPhrase& Phrases, std::size_t First) {
    // An empty dictionary finds none, and without a phrase none is searched.
    if (holdsNoLines(Dictionary)) return false;
    std::optional<std::string_view> phrase = Phrases.Phrase(First);
    if (!phrase) return false;
    // FindNearest compares only the key before its tail.
    const std::string_view head = phrase->substr(0, phrase->find(kSearchTailMark));
    const TPhraseIndex* index = judgingIndex(Dictionary, head);
    if (!index) return true;
    const LangCode code = index->Code;
    // The longer searches compare the phrase whole, tail and all; past a
    // tail mark the first fold is not the beginning of theirs, and only the
    // first search is judged.
    const bool tail = head.size() != phrase->size();
    // Every phrase begins with the first word of Head and the blank after
    // it, and so does the fold of every key a search finds; no key of an
    // index without first words holds a blank.  A kept first word is the
    // phrase's own unless a tail mark cuts it.
    TFirstWord* firstWord = tail ? nullptr : Phrases.FirstWord();
    if (firstWord ? !index->MayBeginWith(*firstWord)
                  : !index->MayBeginWith(head.substr(0, head.find(' '))))
        return false;
    // Kept folds serve only phrases without a tail, which fold whole;
    // otherwise each phrase is folded here, by what it adds to the one
    // before when it begins with it.
    std::optional<std::string_view> kept = tail ? std::nullopt : Phrases.Folded(First, code);
    std::string& folded = foldBuffer();
    if (!kept) AppendFoldedPhraseKey(head, code, folded);
    for (std::size_t i = First + 1;; ++i) {
        const TPhraseIndex::TReach reach = index->Reach(kept ? *kept : std::string_view(folded));
        if (!reach.Begun) return false;
        if (reach.Whole || tail) return true;
        if (kept) {
            kept = Phrases.Folded(i, code);
            if (!kept) return false;
            continue;
        }
        const std::string_view previous = *phrase;
        phrase = Phrases.Phrase(i);
        if (!phrase) return false;
        if (phrase->starts_with(previous)) {
            AppendFoldedPhraseKey(phrase->substr(previous.size()), code, folded);
        } else {
            folded.clear();
            AppendFoldedPhraseKey(*phrase, code, folded);
        }
    }
}
