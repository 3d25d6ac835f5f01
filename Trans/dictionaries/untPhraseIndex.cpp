#include "untPhraseIndex.h"

#include <algorithm>
#include <array>
#include <memory>

#include "untCharSets.h"
#include "untEngineText.h"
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

// What one byte folds to: up to two letters.
struct ByteFold {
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

const FoldTable& foldTable(LangCode code) {
    static const FoldTable polish = makeFoldTable(kLangCodePolish);
    static const FoldTable spanish = makeFoldTable(kLangCodeSpanish);
    return code == kLangCodeSpanish ? spanish : polish;
}

bool hasOwnCollation(LangCode code) {
    return code == kLangCodePolish || code == kLangCodeSpanish;
}

// Reading the keys for the index unscrambles every line once, about one to
// three thousand instructions a line; a search the index spares costs some
// twenty to thirty-five thousand in the word-form references (many lines,
// searched at every token) and three to eight thousand in a main
// dictionary.  A dictionary is read only once it has been asked a share of
// its line count in searches, about where reading it starts to pay: a short
// text never pays much more for the index than its own searches cost, and a
// long one soon asks the index alone.
std::size_t linesPerSearch(const TTransSlownik& dictionary) {
    return dictionary.Kind == dkFormReferences ? 16 : 2;
}

// The index of Dictionary as its lines stand now; nullptr while it is not
// worth reading yet.
const TPhraseIndex* currentIndex(TTransSlownik& dictionary) {
    std::shared_ptr<TPhraseIndex>& kept = dictionary.PhraseIndex;
    if (!kept) kept = std::make_shared<TPhraseIndex>();
    TPhraseIndex& index = *kept;
    if (index.Built) {
        if (index.Stamp == dictionary.PhraseIndexStamp() && index.Code == dictionary.CollationCode)
            return &index;
        // The lines changed: the new ones are worth reading as the old were.
        index = TPhraseIndex();
    }
    const auto count = static_cast<std::size_t>(dictionary.Count());
    if (++index.Asked * linesPerSearch(dictionary) < count) return nullptr;

    index.Stamp = dictionary.PhraseIndexStamp();
    index.Code = dictionary.CollationCode;
    const LangCode code = index.Code;
    std::string key;
    for (std::size_t row = 0; row < count; ++row) {
        dictionary.GetKey(static_cast<int>(row), key);
        // Only the byte of the blank folds to a blank.
        if (key.find(' ') == std::string::npos) continue;
        index.Keys.push_back(FoldedPhraseKey(key, code));
    }
    std::sort(index.Keys.begin(), index.Keys.end());
    index.Keys.erase(std::unique(index.Keys.begin(), index.Keys.end()), index.Keys.end());
    index.Keys.shrink_to_fit();
    index.Built = true;
    return &index;
}

}  // namespace

std::string FoldedPhraseKey(std::string_view Key, LangCode Code) {
    if (!hasOwnCollation(Code)) return std::string(Key);
    const FoldTable& table = foldTable(Code);
    std::string folded(Key.size() * 2, '\0');
    std::size_t length = 0;
    for (const char ch : Key) {
        const ByteFold& fold = table[ByteIndex(ch)];
        folded[length] = fold.text[0];
        folded[length + 1] = fold.text[1];
        length += fold.length;
    }
    folded.resize(length);
    return folded;
}

bool PhraseMayBeHeld(TTransSlownik& Dictionary, std::string_view Key) {
    const LangCode code = Dictionary.CollationCode;
    if (!hasOwnCollation(code) || !Dictionary.PhraseIndexUsable() || Dictionary.Count() == 0)
        return true;
    // The exact search compares only the key before its tail.
    Key = Key.substr(0, Key.find(kSearchTailMark));
    // Without a blank the key may be a whole single-word entry, which the
    // index does not hold.  Only the byte of the blank folds to a blank.
    if (Key.find(' ') == std::string_view::npos) return true;
    const TPhraseIndex* index = currentIndex(Dictionary);
    if (!index) return true;
    const std::string folded = FoldedPhraseKey(Key, code);
    const std::vector<std::string>& keys = index->Keys;
    const auto at = std::lower_bound(keys.begin(), keys.end(), folded);
    return at != keys.end() && at->starts_with(folded);
}
