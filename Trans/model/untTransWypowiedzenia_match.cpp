// Stored sentences and dictionary phrases at the splitter's position.
//
// Both searches grow a key from the start of the text and keep the longest
// key the dictionary holds exactly.  The key grows only while some stored
// key still begins with it (the prefix walk of the sorted dictionaries), so
// a text is never read past the longest entry that could match.

#include <algorithm>
#include <deque>
#include <optional>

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

struct PhraseHit {
    std::size_t length = 0;  // 0: none
    std::string key;         // the key as stored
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
// searched with it.
class PhraseKeys {
public:
    struct Key {
        std::size_t end = 0;
        std::string phrase;
        bool prepared = false;
        TZnajdzOpcje options;
    };

    PhraseKeys(const TWypowiedzenia& list, std::string_view text, std::size_t firstEnd,
               bool capitalFlag)
        : list_(list), text_(text), firstEnd_(firstEnd), capitalFlag_(capitalFlag) {}

    // Key I (0: the one that ends at the first end); nullptr past the text.
    Key* at(std::size_t i) {
        while (keys_.size() <= i) {
            const std::optional<std::size_t> end =
                keys_.empty() ? std::optional<std::size_t>(firstEnd_)
                              : nextKeyEnd(text_, keys_.back().end);
            if (!end) return nullptr;
            Key& key = keys_.emplace_back();
            key.end = *end;
            key.phrase = TWypowiedzenia::NormalisePhrase(text_.substr(0, *end));
        }
        return &keys_[i];
    }

    // The options a search for Key starts from.
    const TZnajdzOpcje& options(Key& key) const {
        if (!key.prepared) {
            list_.PreparePhraseSearch(key.phrase, capitalFlag_, key.options);
            key.prepared = true;
        }
        return key.options;
    }

private:
    const TWypowiedzenia& list_;
    std::string_view text_;
    std::size_t firstEnd_;
    bool capitalFlag_;
    std::deque<Key> keys_;
};

// The longest key of Dictionary that VerifyPhraseHit accepts, growing from
// phrase key First.
PhraseHit longestPhrase(const TWypowiedzenia& list, TTransSlownik& dictionary, PhraseKeys& keys,
                        std::size_t first) {
    PhraseHit hit;
    int row = -1;
    for (std::size_t i = first;; ++i) {
        PhraseKeys::Key* key = keys.at(i);
        if (!key) break;
        // Every longer key begins with the first one; the search keys are
        // the phrases as they stand.
        if (i == first && !PhraseMayBeHeld(dictionary, key->phrase)) break;
        TZnajdzOpcje opts = keys.options(*key);
        const bool exact = i == first ? dictionary.FindNearest(opts, row)
                                      : dictionary.FindPrefixEntry(opts, row);
        if (row < 0) break;
        if (exact) {
            dictionary.GetKey(row, opts.Key);
            if (list.VerifyPhraseHit(key->phrase, opts, dictionary))
                hit = {key->end, opts.Key, row, i};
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
    const std::optional<std::size_t> firstEnd = firstKeyEnd(text);
    if (!firstEnd) return 0;
    const TSegmentationDictionaries& d = Dictionaries;

    PhraseKeys keys(*this, text, *firstEnd, capitalFlag);
    PhraseHit best;
    if (d.User) best = longestPhrase(*this, *d.User, keys, 0);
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
        if (d.FormReferences) {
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
        if (d.Main) {
            const std::size_t start = reference.length > 0 ? reference.step + 1 : 0;
            main = longestPhrase(*this, *d.Main, keys, start);
            if (main.length > 0 &&
                (unusableEntry(d.Main->GetEntry(main.row), true, SourceLanguage) || refused(main))) {
                main = {};
            }
        }
        best = main.length > reference.length ? main : reference;
    }
    if (best.length == 0 || holdsExactly(d.DoNotTranslate, best.key)) return 0;
    return static_cast<int>(best.length);
}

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
