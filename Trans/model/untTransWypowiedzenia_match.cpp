// Stored sentences and dictionary phrases at the splitter's position.
//
// Both searches grow a key from the start of the text and keep the longest
// key the dictionary holds exactly.  The key grows only while some stored
// key still begins with it (the prefix walk of the sorted dictionaries), so
// a text is never read past the longest entry that could match.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untPhraseIndex.h"
#include "untStaleApp.h"
#include "untTransSlownikGlowny.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikiInne.h"
#include "untTransWypowiedzenia.h"
#include "untUstawienia.h"
#include "untWordLists.h"

namespace {

// Phrases the dictionaries hold that must not be joined: as one token they
// would hide the words the analysis rules look for.
constexpr std::string_view kPolishStopPhrases =
    "<nie ma><z siłą><z tego><w tym><co do tego><do tego><na tym><od tego><po tym><przez to>"
    "<przy tym><w to><w tym><z sobą><z tego><z tym><mieć za><może być><z czym><o czym>"
    "<na czym><pod czym><w czym><do czego><to jest><z domu><w pięć>"_e;
constexpr std::string_view kSpanishStopPhrases =
    "<el que><la que><el cual><la cual><el mismo><la misma><estar por><tener que>";

// Questions that are one phrase only when they are the whole sentence.
constexpr std::string_view kPolishQuestionPhrases = "<kto to><co to><kto tam>";

// Spanish phrases that differ from common phrases only by an accent
// ("que sí" beside "que si"); these match only with their accents.
constexpr std::string_view kAccentedSpanishPhrases =
    "<decir sí><en cuanto a mí><pero sí><probablemente sí><pues qué><pues sí><que sí>"
    "<seguramente sí><sin mí><por lo que sé>"_e;

// Blanks, quotes and opening brackets a stored sentence may start with.
constexpr std::string_view kSentenceOpeners = " \"'(<[{";

// One character that extends a phrase key by itself.
constexpr std::string_view kPhraseJoiners = "'-./_";

constexpr std::uint16_t kAccentRelaxations = 0x3;

bool isIn(char ch, std::string_view chars) { return chars.find(ch) != std::string_view::npos; }

// The end of the first phrase key: over the first blank, the non-letters
// after it and the next run of letters and digits, so that it always holds
// two words; nullopt when the text has no second word.
std::optional<std::size_t> firstKeyEnd(std::string_view text) {
    std::size_t i = text.find(' ');
    if (i == std::string_view::npos) return std::nullopt;
    while (i < text.size() && !IsLetterOrDigit(text[i])) ++i;
    if (i == text.size()) return std::nullopt;
    while (i < text.size() && IsLetterOrDigit(text[i])) ++i;
    return i;
}

// The end of the next longer key: one joining character, or up to the end
// of the next run of letters and digits; nullopt when the text ends.
std::optional<std::size_t> nextKeyEnd(std::string_view text, std::size_t end) {
    if (end >= text.size()) return std::nullopt;
    if (isIn(text[end], kPhraseJoiners)) return end + 1;
    std::size_t i = end;
    while (i < text.size() && !IsLetterOrDigit(text[i])) ++i;
    if (i == text.size()) return std::nullopt;
    while (i < text.size() && IsLetterOrDigit(text[i])) ++i;
    return i;
}

// The key as stored is read back from its row only for the hit that wins:
// nearly every text has none, and a hit lost to a longer one needs none.
struct PhraseHit {
    std::size_t length = 0;  // 0: none
    TTransSlownik* dictionary = nullptr;
    int row = -1;
    std::size_t step = 0;  // its place among the phrase keys
};

bool holdsExactly(TTransSlownik* dictionary, std::string_view text) {
    int row = 0;
    return dictionary && dictionary->FindWord(text, row);
}

}  // namespace

void TWypowiedzenia::PreparePhraseSearch(std::string_view key, bool capitalFlag,
                                         TZnajdzOpcje& opts) const {
    InitWordSearchOptions(key, capitalFlag, opts);
    if (SourceLanguage != kSpanishLangIndex) return;
    // Folded once: a list at one place is read once.
    static const std::string kFoldedAccentedPhrases =
        FoldAccents(kAccentedSpanishPhrases, kSpanishLangIndex);
    const std::string folded = FoldAccents(LowerCaseCP1250(key), SourceLanguage);
    if (IsInWordList(folded, kFoldedAccentedPhrases)) {
        opts.Flags = static_cast<std::uint16_t>(opts.Flags & ~kAccentRelaxations);
    }
}

bool TWypowiedzenia::VerifyPhraseHit(std::string_view phrase, const TZnajdzOpcje& opts,
                                     const TTransSlownik& dictionary) const {
    const std::string& found = opts.Key;
    if (!dictionary.MatchesVariant(phrase, found, opts, 1)) return false;
    return found == phrase ||
           (found != Capitalize(phrase, false) && found != TitleCase(phrase, false));
}

namespace {

// The phrase keys from the start of a text, longer and longer, each
// normalised and given its search options once for all the dictionaries
// searched with it.  Every key begins with the one before, so the keys
// stand in one buffer as long as the text, normalised as far as the longest
// key asked for; nothing here allocates until a key is searched.
class PhraseKeys final : public TGrowingPhrase {
public:
    // FirstWord: the text before the text's first blank.
    PhraseKeys(const TWypowiedzenia& list, std::string_view text, std::size_t firstEnd,
               bool capitalFlag, TFirstWord& firstWord)
        : list_(list), text_(text.substr(0, kCapacity)), firstEnd_(firstEnd),
          capitalFlag_(capitalFlag), firstWord_(firstWord) {}

    // Key I (0: the one that ends at the first end), as NormalisePhrase
    // gives it; nullopt past the text.
    std::optional<std::string_view> Phrase(std::size_t i) override {
        while (count_ <= i) {
            const std::optional<std::size_t> end =
                count_ == 0 ? std::optional<std::size_t>(firstEnd_)
                            : nextKeyEnd(text_, ends_[count_ - 1]);
            if (!end || *end > text_.size()) return std::nullopt;
            // A blank after a blank is dropped, as NormalisePhrase drops it.
            // The places are kept in locals: a byte written to the buffer
            // could otherwise be one of them.
            std::size_t read = read_, written = written_;
            for (; read < *end; ++read) {
                if (text_[read] == ' ' && read > 0 && text_[read - 1] == ' ') continue;
                normalised_[written++] = text_[read];
            }
            read_ = read;
            written_ = written;
            ends_[count_] = static_cast<std::uint16_t>(*end);
            lengths_[count_] = static_cast<std::uint16_t>(written_);
            ++count_;
        }
        return std::string_view(normalised_.data(), lengths_[i]);
    }

    // The fold of key I, kept for every dictionary that judges it under
    // Code: the keys grow from one another, so each folds what it adds.
    std::optional<std::string_view> Folded(std::size_t i, LangCode code) override {
        if (code != foldCode_) {
            foldCode_ = code;
            folds_ = 0;
        }
        while (folds_ <= i) {
            if (!Phrase(folds_)) return std::nullopt;
            const std::size_t from = folds_ == 0 ? 0 : lengths_[folds_ - 1];
            const std::size_t at = folds_ == 0 ? 0 : foldEnds_[folds_ - 1];
            const std::size_t n = FoldPhraseKeyInto(
                std::string_view(normalised_.data() + from, lengths_[folds_] - from), code,
                folded_.data() + at);
            foldEnds_[folds_++] = static_cast<std::uint16_t>(at + n);
        }
        return std::string_view(folded_.data(), foldEnds_[i]);
    }

    // Every key holds the text's first blank and normalises nothing before
    // it.
    TFirstWord* FirstWord() override { return &firstWord_; }

    // Where key I, which Phrase has given, ends in the text.
    std::size_t end(std::size_t i) const { return ends_[i]; }

    // The options a search for key I, which Phrase has given, starts from.
    const TZnajdzOpcje& options(std::size_t i) {
        if (options_.size() <= i) options_.resize(i + 1);
        std::optional<TZnajdzOpcje>& options = options_[i];
        if (!options) {
            options.emplace();
            list_.PreparePhraseSearch(std::string_view(normalised_.data(), lengths_[i]),
                                      capitalFlag_, *options);
        }
        return *options;
    }

private:
    static constexpr std::size_t kCapacity = TWypowiedzenia::kMaxPhraseLength;
    static_assert(2 * kCapacity <= std::numeric_limits<std::uint16_t>::max());

    const TWypowiedzenia& list_;
    std::string_view text_;
    std::size_t firstEnd_;
    bool capitalFlag_;
    TFirstWord& firstWord_;
    // The text before read_, normalised into the first written_ bytes.
    std::array<char, kCapacity> normalised_;
    std::size_t read_ = 0;
    std::size_t written_ = 0;
    // Each key ends further on, so there are at most as many as bytes.
    std::size_t count_ = 0;
    std::array<std::uint16_t, kCapacity> ends_;
    std::array<std::uint16_t, kCapacity> lengths_;
    // The folds of the first folds_ keys under foldCode_: key I's is the
    // first foldEnds_[I] bytes.  A byte folds to at most two.
    LangCode foldCode_ = kLangCodeBytes;
    std::size_t folds_ = 0;
    std::array<char, 2 * kCapacity> folded_;
    std::array<std::uint16_t, kCapacity> foldEnds_;
    std::vector<std::optional<TZnajdzOpcje>> options_;
};

// The longest key of Dictionary that VerifyPhraseHit accepts, growing from
// phrase key First.
PhraseHit longestPhrase(const TWypowiedzenia& list, TTransSlownik& dictionary, PhraseKeys& keys,
                        std::size_t first) {
    PhraseHit hit;
    // The search keys are the phrases as they stand.  Nearly every text
    // begins no phrase the dictionary holds, and the index tells so without
    // a search.
    if (!PhraseMayBeFound(dictionary, keys, first)) return hit;
    int row = -1;
    for (std::size_t i = first;; ++i) {
        const std::optional<std::string_view> phrase = keys.Phrase(i);
        if (!phrase) break;
        TZnajdzOpcje opts = keys.options(i);
        const bool exact = i == first ? dictionary.FindNearest(opts, row)
                                      : dictionary.FindPrefixEntry(opts, row);
        if (row < 0) break;
        if (exact) {
            dictionary.GetKey(row, opts.Key);
            if (list.VerifyPhraseHit(*phrase, opts, dictionary)) hit = {keys.end(i), &dictionary, row, i};
        }
    }
    return hit;
}

// An entry that the analysis cannot use as one token: a verb phrase (its
// parts are conjugated), an entry marked as excluded, or one without any
// reading.
bool unusableEntry(TTransSlownikSlowo& entry, bool testExclusion, std::uint8_t lang) {
    if (entry.SubRecords.Count() == 0) return true;
    if (testExclusion && entry.Restricted) return true;
    for (int i = 0; i < entry.SubRecords.Count(); ++i) {
        const TTransSlownikPodrekord* sub = entry.SubRecords.GetItem(i);
        if (sub && WordClassOfGrammarString(sub->Label, lang, true) == WordClass::Verb) return true;
    }
    return false;
}

// The row of Key in Dictionary, searched with plain options; -1 none.
int plainRow(TTransSlownikGlowny* dictionary, std::string_view key) {
    if (!dictionary) return -1;
    TZnajdzOpcje opts;
    InitFindOptions(key, false, opts);
    return dictionary->Find(opts) ? opts.Index : -1;
}

}  // namespace

int TWypowiedzenia::MatchMultiWordEntry(std::string_view text, bool capitalFlag, int /*mode*/) {
    const std::string_view whole = text;
    text = text.substr(0, kMaxPhraseLength);
    const TSegmentationDictionaries& d = Dictionaries;
    // Nearly every word begins no phrase of any of the dictionaries, which
    // their indexes tell from the word alone, before any key is made; and a
    // dictionary that rules it out is not searched.
    TFirstWord firstWord(text.substr(0, text.find(' ')));
    const auto mayBegin = [&firstWord](TTransSlownik* dictionary) {
        return dictionary && PhraseMayBeginWith(*dictionary, firstWord);
    };
    const bool inUser = mayBegin(d.User);
    const bool inReferences = mayBegin(d.FormReferences);
    const bool inMain = mayBegin(d.Main);
    if (!inUser && !inReferences && !inMain) return 0;
    const std::optional<std::size_t> firstEnd = firstKeyEnd(text);
    if (!firstEnd) return 0;

    PhraseKeys keys(*this, text, *firstEnd, capitalFlag, firstWord);
    PhraseHit best;
    if (inUser) best = longestPhrase(*this, *d.User, keys, 0);
    if (best.length == 0) {
        const bool polish = SourceLanguage == kPolishLangIndex;
        const std::string_view stopPhrases = polish ? kPolishStopPhrases : kSpanishStopPhrases;
        const std::string_view questions = polish ? kPolishQuestionPhrases : std::string_view();
        std::string_view sentence = whole;
        while (sentence.ends_with('?')) sentence.remove_suffix(1);
        auto refused = [&](const PhraseHit& hit) {
            const std::string phrase = NormalisePhrase(text.substr(0, hit.length));
            return IsInWordList(phrase, stopPhrases, true, false) ||
                   (IsInWordList(phrase, questions, true, false) && phrase != sentence);
        };

        PhraseHit reference;
        if (inReferences) {
            reference = longestPhrase(*this, *d.FormReferences, keys, 0);
            if (reference.length > 0) {
                // The entry of a form is the entry of its first base form.
                const std::string base = d.FormReferences->GetRecord(reference.row).Base;
                bool unusable = true;
                if (const int row = plainRow(d.Main, base); row >= 0) {
                    unusable = unusableEntry(d.Main->GetEntry(row), true, SourceLanguage);
                } else if (const int row = plainRow(d.Priority, base); row >= 0) {
                    unusable = unusableEntry(d.Priority->GetEntry(row), false, SourceLanguage);
                }
                if (unusable || refused(reference)) reference = {};
            }
        }
        PhraseHit main;
        if (inMain) {
            const std::size_t start = reference.length > 0 ? reference.step + 1 : 0;
            main = longestPhrase(*this, *d.Main, keys, start);
            if (main.length > 0 &&
                (unusableEntry(d.Main->GetEntry(main.row), true, SourceLanguage) || refused(main))) {
                main = {};
            }
        }
        best = main.length > reference.length ? main : reference;
    }
    if (best.length == 0) return 0;
    if (d.DoNotTranslate) {
        std::string key;
        best.dictionary->GetKey(best.row, key);
        if (holdsExactly(d.DoNotTranslate, key)) return 0;
    }
    return static_cast<int>(best.length);
}

namespace {

// The first words of the keys of a sentence dictionary, each folded as the
// phrase index folds a key (FoldedPhraseKey) and hashed to one bit
// (FoldedWordHash), read for the dictionary last asked as its lines stand (kept per thread,
// as a search needs nothing locked), and read again once their stamp differs.
//
// A search finds a stored sentence only where its key folds exactly as the
// sentence's key, and every key the sentence search asks begins with its
// first one.  So the fold of a key found begins with the fold of the first
// key and is a beginning of the fold of the text.  Its first word (the fold
// before its first blank; all of it without one) is then the text's first
// folded word, or, for a key without a blank, a beginning of that word at
// least as long as the first key's fold.  Only the blank byte folds to a
// blank, so each of these ends where a byte of the text ends.  A text none
// of whose such beginnings has its bit set begins no stored sentence.
struct TSentenceStarts {
    const TTransSlownik* Dictionary = nullptr;
    TTransSlownik::TPhraseIndexStamp Stamp;
    LangCode Code = kLangCodeBytes;
    // Texts asked about while the keys were not read yet.
    std::size_t Asked = 0;
    bool Built = false;
    // The hashes of the keys' first words.
    TWordHashBits Words;
};

// Reading the keys costs about as much a line as a search does, and spares
// three searches in four: a list is read once it has been asked about a
// share of its line count, so that a short text never pays much for it.
constexpr std::size_t kSentenceLinesPerText = 16;

void readSentenceStarts(TSentenceStarts& starts, TTransSlownikZdan& dictionary) {
    starts.Stamp = dictionary.PhraseIndexStamp();
    starts.Code = dictionary.CollationCode;
    const auto count = static_cast<std::size_t>(std::max(dictionary.Count(), 0));
    starts.Words.Reset(count);
    std::string key;
    for (std::size_t row = 0; row < count; ++row) {
        dictionary.GetKey(static_cast<int>(row), key);
        const std::string_view word = std::string_view(key).substr(0, key.find(' '));
        starts.Words.Add(FoldedWordHash(word, starts.Code));
    }
    starts.Built = true;
}

// False only when no sentence search of Dictionary from the start of Text,
// whose first key ends at KeyEnd, can find a stored sentence (see
// TSentenceStarts).  Until the keys are read the answer is true.
bool sentenceMayBegin(TTransSlownikZdan& dictionary, std::string_view text, std::size_t keyEnd) {
    const LangCode code = dictionary.CollationCode;
    // The fold follows the two collations alone; the keys are those of the
    // plain threshold only; and the first search compares its key only
    // before a tail.
    if ((code != kLangCodePolish && code != kLangCodeSpanish) || dictionary.Threshold != 100 ||
        text.substr(0, keyEnd).find(kSearchTailMark) != std::string_view::npos)
        return true;
    thread_local TSentenceStarts starts;
    if (!starts.Built || starts.Dictionary != &dictionary || starts.Code != code ||
        !(starts.Stamp == dictionary.PhraseIndexStamp())) {
        // Other lines, or another list: its keys are worth reading as the
        // old ones were.
        if (starts.Built || starts.Dictionary != &dictionary) {
            starts = TSentenceStarts();
            starts.Dictionary = &dictionary;
        }
        if (++starts.Asked * kSentenceLinesPerText < static_cast<std::size_t>(dictionary.Count()))
            return true;
        readSentenceStarts(starts, dictionary);
    }
    const std::size_t word = std::min(text.find(' '), text.size());
    const std::size_t from = std::min(keyEnd, word);
    std::uint64_t hash = FoldedWordHash(text.substr(0, from), code);
    for (std::size_t i = from;; ++i) {
        if (starts.Words.MayHold(hash)) return true;
        if (i == word) return false;
        hash = FoldedWordHash(text.substr(i, 1), code, hash);
    }
}

}  // namespace

int TWypowiedzenia::MatchSentenceDictionary(std::string_view text, std::string& translation) {
    translation.clear();
    TTransSlownikZdan* dictionary = Dictionaries.Sentences;
    if (!dictionary) return 0;
    text = text.substr(0, kMaxSentenceLength);
    // Marks alone are no sentence, and a key of them would keep beginning
    // every stored one.
    if (std::none_of(text.begin(), text.end(), [](char ch) { return IsLetterOrDigit(ch); }))
        return 0;
    std::size_t position = 0;
    while (position < text.size() && isIn(text[position], kSentenceOpeners)) ++position;

    std::size_t best = 0;
    std::string bestTranslation;
    int row = -1;
    bool first = true;
    while (position < text.size()) {
        while (position < text.size() && text[position] == ' ') ++position;
        if (position == text.size()) break;
        if (IsLetterOrDigit(text[position])) {
            while (position < text.size() && IsLetterOrDigit(text[position])) ++position;
        } else {
            ++position;
        }
        // Most texts begin no stored sentence, which their first word tells.
        if (first && !sentenceMayBegin(*dictionary, text, position)) return 0;
        TZnajdzOpcje opts;
        InitFindOptions(text.substr(0, position), false, opts);
        const bool exact =
            first ? dictionary->FindNearest(opts, row) : dictionary->FindPrefixEntry(opts, row);
        first = false;
        if (row < 0) break;
        if (exact) {
            best = position;
            const TTransSlownikZdanTlumaczenie* stored =
                dictionary->GetSentence(row).Translations.GetItem(0);
            bestTranslation = stored ? stored->PlainText : std::string();
        }
    }
    if (best == 0 || holdsExactly(Dictionaries.DoNotTranslate, text.substr(0, best))) return 0;
    translation = bestTranslation;
    return static_cast<int>(best);
}
