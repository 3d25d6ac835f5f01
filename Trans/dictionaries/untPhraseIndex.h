#pragma once

// A quick answer before a phrase search: whether a dictionary holds any
// key that the search could find at all.  The splitter asks for a phrase at
// every token, and nearly every pair of words begins no stored key; each
// such question used to cost a full halving with the collating comparison.
//
// The index holds, sorted, the folded form of every key whose folded form
// holds a blank; a short dictionary's index holds every key's, so that a
// search of one word is judged as well.  The fold is coarse enough that two
// keys CompareWords calls equal, under any of its relaxations, always fold
// alike (see FoldedPhraseKey); so a phrase whose folded form begins no
// folded key of the index cannot be found, nor can any longer phrase that
// begins with it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "untCollation.h"
#include "untTransSlownikiTypy.h"

// Key folded for the collation Code: bytes the collation skips and hyphens
// dropped, every other byte upper-cased with its accent removed (Ñ as N),
// and the letters CH and LL, however written, as the two plain letters.
// Under any other code the key stays as it is.
std::string FoldedPhraseKey(std::string_view Key, LangCode Code);
// FoldedPhraseKey of Key appended to Folded.  The fold goes byte by byte, so
// a key that grows is folded by appending the fold of what it grew by.
void AppendFoldedPhraseKey(std::string_view Key, LangCode Code, std::string& Folded);
// FoldedPhraseKey of Key written to To, which has room for twice its bytes;
// the number of bytes written.
std::size_t FoldPhraseKeyInto(std::string_view Key, LangCode Code, char* To);

// False only when no search of Dictionary for Key (FindNearest) or for a
// longer key that begins with Key (FindPrefixEntry) can answer true: Key
// holds a blank that the collation reads, and its folded form begins the
// folded form of no key of Dictionary.  The dictionary's keys are read
// for it once it has been asked enough searches to pay for that, and read
// again once its lines changed; until then the answer is true.
bool PhraseMayBeHeld(TTransSlownik& Dictionary, std::string_view Key);

// False only when no exact search of Dictionary for Key (Find) can answer
// true: the dictionary is short enough that its index holds every key (see
// TPhraseIndex::Whole), and Key before its tail folds to none of them.  It
// asks the index as PhraseMayBeHeld does; until the index is read, and for
// a longer dictionary, the answer is true.
bool WordMayBeHeld(TTransSlownik& Dictionary, std::string_view Key);

// PhraseMayBeHeld in two steps, for a caller that asks the index before it
// has written the key out.  The index that judges the keys of Dictionary,
// asked as PhraseMayBeHeld asks it: nullptr while none can, and then every
// key may be held.  Otherwise PhraseMayBeHeld(Dictionary, Key) is
// PhraseIndexMayHold(Index, Key): Key's text before its tail holds no
// blank, or folded under the index's Code it begins a key of the index
// (Reach), which it does not when a beginning of it begins none.
const TPhraseIndex* PhraseJudgingIndex(TTransSlownik& Dictionary);
bool PhraseIndexMayHold(const TPhraseIndex& Index, std::string_view Key);

// The hash of the fold of Key under Code, taken on from Hash, the hash of
// what went before it: a text folded a piece at a time hashes as it would
// whole.  TPhraseIndex::MayBeginWithWord reads it.
constexpr std::uint64_t kFoldedWordSeed = 14695981039346656037ULL;
std::uint64_t FoldedWordHash(std::string_view Key, LangCode Code,
                             std::uint64_t Hash = kFoldedWordSeed);

// A word asked of several dictionaries whether a phrase may begin with it
// (PhraseMayBeginWith), with its FoldedWordHash taken once for the code it
// is asked under: the splitter asks each of its dictionaries about the same
// word, and they share one collation.
class TFirstWord {
public:
    explicit TFirstWord(std::string_view Text)
        : text_(Text), tail_(Text.find(kSearchTailMark) != std::string_view::npos) {}
    std::string_view Text() const { return text_; }
    // Whether the text holds a tail mark.
    bool HasTail() const { return tail_; }
    // FoldedWordHash(Text(), Code), hashed again only under another code.
    std::uint64_t Hash(LangCode Code) {
        if (!hashed_ || Code != code_) {
            hash_ = FoldedWordHash(text_, Code);
            code_ = Code;
            hashed_ = true;
        }
        return hash_;
    }

private:
    std::string_view text_;
    bool tail_;
    LangCode code_ = kLangCodeBytes;
    bool hashed_ = false;
    std::uint64_t hash_ = 0;
};

// A phrase search that grows its key: phrase I (from 0) begins with phrase
// I - 1.
class TGrowingPhrase {
public:
    virtual ~TGrowingPhrase() = default;
    // Phrase I, or nullopt past the longest.  The text given stays valid
    // while the longer phrases are asked for.  It asks no phrase index
    // itself: the walk that calls it folds into a buffer of its thread.
    virtual std::optional<std::string_view> Phrase(std::size_t I) = 0;
    // FoldedPhraseKey of phrase I under Code, or nullopt past the longest
    // phrase, for a phrase that keeps its folds: one asked of several
    // dictionaries folds each phrase once.  Without them (nullopt for every
    // I) the walk folds the phrases itself.
    virtual std::optional<std::string_view> Folded(std::size_t /*I*/, LangCode /*Code*/) {
        return std::nullopt;
    }
    // The text of every phrase before its first blank, for a phrase that
    // keeps it with its hash; nullptr when it does not.
    virtual TFirstWord* FirstWord() { return nullptr; }
};

// False only when no search of Dictionary that a phrase search makes from
// phrase First of Phrases on (FindNearest for phrase First, FindPrefixEntry
// for each longer one) can answer true.  A search answers true only for a
// key that folds exactly as the phrase searched, so it rules out more than
// PhraseMayBeHeld does for phrase First: the longer phrases are followed
// through the index while some folded key begins with theirs, and until one
// of them is a folded key whole nothing can be found.  It asks as one
// PhraseMayBeHeld for phrase First does, and without the index's keys
// answers true.
bool PhraseMayBeFound(TTransSlownik& Dictionary, TGrowingPhrase& Phrases, std::size_t First);

// False only when PhraseMayBeFound is false for every phrase that holds a
// blank and whose text before it is Word, asked of Dictionary as its lines
// stand now: it holds no lines, or its index, read already for these lines,
// holds no key whose first word folds as Word does.  It neither reads the
// index nor counts as a search toward reading it: until a phrase search has
// read the index, the answer is true.  A phrase search asks it first, so
// that a word no key begins with costs no phrase.
bool PhraseMayBeginWith(TTransSlownik& Dictionary, TFirstWord& Word);
bool PhraseMayBeginWith(TTransSlownik& Dictionary, std::string_view Word);

// False only when no search of the dictionary that Index judges, for a
// phrase whose FoldedPhraseKey under Index's Code is Folded or for a longer
// phrase that begins with it, can answer true: Folded holds a blank and
// begins no key of Index.  A phrase search that grows its phrase asks it
// before each longer search (FindPrefixEntry, which compares the phrase
// whole), and stops once the answer is false.
bool FoldedPhraseMayGoOn(const TPhraseIndex& Index, std::string_view Folded);

// The first eight bytes of Text as one number, the first the highest and
// missing ones as byte 0: a text before another in byte order has no
// greater number.
std::uint64_t PhrasePrefix(std::string_view Text);

// A set of word hashes (FoldedWordHash), one bit each at some thirty-two
// places a word and at least 4,096, so that a word not added seldom shares
// a place with one: a hash not held was never added, one held may have
// been.  Holds nothing before Reset.
class TWordHashBits {
public:
    // Empties the set and makes room for about Words words.
    void Reset(std::size_t Words) {
        std::size_t places = 4096;
        shift_ = 64 - 12;
        while (places < 32 * Words) {
            places *= 2;
            --shift_;
        }
        bits_.assign(places / 64, 0);
    }
    void Add(std::uint64_t Hash) {
        const std::uint64_t bit = place(Hash);
        bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    bool MayHold(std::uint64_t Hash) const {
        if (bits_.empty()) return false;
        const std::uint64_t bit = place(Hash);
        return (bits_[bit >> 6] >> (bit & 63) & 1) != 0;
    }
    bool Empty() const { return bits_.empty(); }

private:
    // The high bits of the hash spread over every bit of it: a word's last
    // bytes move only the low bits of FoldedWordHash.
    std::uint64_t place(std::uint64_t Hash) const {
        return (Hash * 0xD6E8FEB86659FD93ULL) >> shift_;
    }
    std::vector<std::uint64_t> bits_;
    unsigned shift_ = 64;
};

class TPhraseIndex {
public:
    // What the index holds of a folded phrase: whether some folded key
    // begins with it, and whether one is it whole.
    struct TReach {
        bool Begun = false;
        bool Whole = false;
    };
    TReach Reach(std::string_view Folded) const;
    // Whether some folded key may begin with a word whose fold hashes to
    // Hash (FoldedWordHash) and the blank after it: a word without a blank
    // and a blank begin a key only where the key's own first blank stands,
    // so the index keeps the hashes of the keys' first words.  False is
    // Reach(the word's fold and a blank) not Begun; a word that shares a
    // place with a first word answers true.
    bool MayBeginWithWord(std::uint64_t Hash) const { return FirstWords.MayHold(Hash); }
    // The same for the word itself, folded under the index's Code; an
    // index without first words answers before the word is hashed.
    bool MayBeginWith(std::string_view Word) const {
        return !FirstWords.Empty() && MayBeginWithWord(FoldedWordHash(Word, Code));
    }
    bool MayBeginWith(TFirstWord& Word) const {
        return !FirstWords.Empty() && MayBeginWithWord(Word.Hash(Code));
    }

    TTransSlownik::TPhraseIndexStamp Stamp;
    LangCode Code = kLangCodeBytes;
    // Searches asked before the keys were read; Stamp and Code are those
    // the keys were read under once Built.
    std::size_t Asked = 0;
    bool Built = false;
    // Whether every key of the dictionary stands in the index, not only
    // those holding a blank: a short dictionary's keys are all read, which
    // changes no answer about a phrase with a blank.
    bool Whole = false;
    // Folded keys holding a blank (every folded key but an empty one, when
    // Whole), each once: key I stands in Text from Begin[I] for Length[I]
    // bytes, in byte order of the keys, so that a question compares views
    // and allocates nothing.
    std::string Text;
    std::vector<std::uint32_t> Begin;
    std::vector<std::uint32_t> Length;
    // The keys that begin with bytes B and C (a key of one byte B as if C
    // were byte 0) are keys First[B * 256 + C] to First[B * 256 + C + 1] - 1,
    // so that a question halves only over those: 65,537 places once Built.
    std::vector<std::uint32_t> First;
    // The first eight bytes of key I as one number, the first the highest
    // and missing ones as byte 0 (PhrasePrefix): keys in byte order have
    // theirs in that order, so the halving compares numbers, and only keys
    // whose eight bytes are a text's own are compared as texts.
    std::vector<std::uint64_t> Prefix;
    // The hashes of the keys' first words (the folded text before their
    // first blank).  Empty when no key holds a blank.
    TWordHashBits FirstWords;

    std::string_view Key(std::size_t I) const { return std::string_view(Text).substr(Begin[I], Length[I]); }
};
