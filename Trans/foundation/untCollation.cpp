#include "untCollation.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untStaleApp.h"

namespace {

// In the Spanish row the bytes of Ć and Ł stand for the digraphs CH and LL
// (the replacement below turns the digraphs into them) and Ñ is the letter
// itself.
constexpr std::string_view kPolishAlphabet = "0123456789 -AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ"_e;
constexpr std::string_view kSpanishAlphabet = "0123456789 -ABCĆDEFGHIJKLŁMNÑOPQRSTUVWXYZ"_e;
constexpr std::string_view kSpanishLetters =
    "0123456789 -ABCĆDEFGHIJKLŁMNÑOPQRSTUVWXYZÀÁÂÄÇÈÉÊËÌÎÍÏÓÔÖÚÛÙÜ"_e;

// Accented capitals and the plain capital each one collates as; the
// position of a byte in kAccentFrom (from 1) is its accent index, which
// breaks ties between two accents.  0xA5 (Ą in the Central European
// reading) folds to A as well.
constexpr std::string_view kAccentFrom = "ÀÁÂÄĄÇÈÉÊËÌÎÍÏÒÓÔÖÕÙÚÛÜ"_e;
constexpr std::string_view kAccentTo = "AAAAACEEEEIIIIOOOOOUUUU";
static_assert(kAccentFrom.size() == kAccentTo.size());

// The letters that flag 8 makes plain before the comparison starts, so
// that accents and Ñ stop counting.
constexpr std::string_view kPreFoldFrom = "ÁÉÍÑÓÚÜ"_e;
constexpr std::string_view kPreFoldTo = "AEINOUU";
static_assert(kPreFoldFrom.size() == kPreFoldTo.size());

// Everything the scan needs about one byte under one collation, looked up
// once per byte instead of searching the table strings.
struct ByteClass {
    std::uint8_t upper = 0;
    bool letter = false;         // its capital takes part in the comparison
    std::uint8_t rank = 0;       // position of its capital in the alphabet
    std::uint8_t foldTo = 0;     // plain capital of an accented capital
    std::uint8_t foldIndex = 0;  // accent index, 0 = not accented
};

struct Collation {
    std::array<ByteClass, 256> bytes{};
    std::array<std::uint8_t, 256> rankOfCapital{};  // by the capital itself
    // What a byte decides as the first and as the second byte of a prepared
    // word: its capital's rank after accent folding, plus one; 0 for a byte
    // the scan skips there (a leading hyphen, anything but a letter).
    std::array<std::uint8_t, 256> leadAt0{};
    std::array<std::uint8_t, 256> leadAt1{};
};

// A letter's rank plus one fits the 6 bits a leading signature gives it.
static_assert(kPolishAlphabet.size() < 64 && kSpanishAlphabet.size() < 64);

Collation makeCollation(std::string_view alphabet, std::string_view letters, bool spanish) {
    Collation c;
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        c.rankOfCapital[ByteIndex(alphabet[i])] = static_cast<std::uint8_t>(i);
    for (int b = 0; b < 256; ++b) {
        ByteClass& k = c.bytes[static_cast<std::size_t>(b)];
        const char up = UpCaseCharCP1250(static_cast<char>(b));
        k.upper = static_cast<std::uint8_t>(up);
        k.letter = letters.find(up) != std::string_view::npos;
        k.rank = c.rankOfCapital[ByteIndex(up)];
        if (!spanish) continue;
        const std::size_t h = kAccentFrom.find(up);
        if (h == std::string_view::npos) continue;
        k.foldTo = static_cast<std::uint8_t>(kAccentTo[h]);
        k.foldIndex = static_cast<std::uint8_t>(h + 1);
    }
    for (int b = 0; b < 256; ++b) {
        const ByteClass& k = c.bytes[static_cast<std::size_t>(b)];
        if (!k.letter) continue;
        const char folded = static_cast<char>(k.foldIndex != 0 ? k.foldTo : k.upper);
        // Only letters of the alphabet have ranks of their own.
        if (alphabet.find(folded) == std::string_view::npos) continue;
        const auto lead = static_cast<std::uint8_t>(c.rankOfCapital[ByteIndex(folded)] + 1);
        c.leadAt1[static_cast<std::size_t>(b)] = lead;
        if (b != '-') c.leadAt0[static_cast<std::size_t>(b)] = lead;
    }
    return c;
}

const Collation& polishCollation() {
    static const Collation c = makeCollation(kPolishAlphabet, kPolishAlphabet, false);
    return c;
}

const Collation& spanishCollation() {
    static const Collation c = makeCollation(kSpanishAlphabet, kSpanishLetters, true);
    return c;
}

// Replaces every Pair by With in place, left to right.  With is never a
// byte of a pair, so one pass leaves no occurrence behind.
void replacePair(std::string& s, std::string_view pair, char with) {
    std::size_t at = s.find(pair);
    if (at == std::string::npos) return;
    std::size_t out = at;
    for (std::size_t in = at; in < s.size();) {
        if (in + 1 < s.size() && s[in] == pair[0] && s[in + 1] == pair[1]) {
            s[out++] = with;
            in += 2;
        } else {
            s[out++] = s[in++];
        }
    }
    s.resize(out);
}

// CH and LL become the single letters after C and L, their case kept; the
// mixed forms cH and lL stay two letters.  The order matters: "Lll" is L
// followed by the digraph ll, not Ll followed by l.
bool hasSpanishDigraph(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const char x = s[i], y = s[i + 1];
        if (((x == 'c' || x == 'C') && (y == 'h' || y == 'H')) ||
            ((x == 'l' || x == 'L') && (y == 'l' || y == 'L')))
            return true;
    }
    return false;
}

void replaceSpanishDigraphs(std::string& s) {
    // Most words hold no digraph: one look at the pairs instead of six
    // searches.
    if (!hasSpanishDigraph(s)) return;
    const char smallCh = "ć"_e[0], capitalCh = "Ć"_e[0];
    const char smallLl = "ł"_e[0], capitalLl = "Ł"_e[0];
    replacePair(s, "ch", smallCh);
    replacePair(s, "Ch", capitalCh);
    replacePair(s, "CH", capitalCh);
    replacePair(s, "ll", smallLl);
    replacePair(s, "Ll", capitalLl);
    replacePair(s, "LL", capitalLl);
}

void preFoldSpanish(std::string& s) {
    // What each byte becomes, worked out once.
    static const std::array<char, 256> folded = [] {
        std::array<char, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            const std::size_t k = kPreFoldFrom.find(UpCaseCharCP1250(ch));
            table[static_cast<std::size_t>(b)] =
                k == std::string_view::npos ? ch
                : UpCaseCharCP1250(ch) == ch ? kPreFoldTo[k]
                                             : LoCaseCharCP1250(kPreFoldTo[k]);
        }
        return table;
    }();
    for (char& ch : s) ch = folded[ByteIndex(ch)];
}

// Every byte of S lowered, in place.
void lowerInPlace(std::string& s) {
    for (char& ch : s) ch = LoCaseCharCP1250(ch);
}

int byteOrder(std::string_view a, std::string_view b) {
    // std::string_view compares through char_traits<char>, which orders
    // bytes as unsigned char.
    return a < b ? -1 : 1;
}

int collate(std::string_view d, std::string_view e, const Collation& c, bool spanish) {
    const std::size_t nd = d.size(), ne = e.size();
    std::size_t j = 0, i = 0;
    std::size_t skipD = 0, skipE = 0, firstSkipD = 0, firstSkipE = 0;
    std::size_t foldPosD = 0, foldPosE = 0;
    int foldIdxD = 0, foldIdxE = 0;
    bool capD = false, smallD = false;

    // A leading hyphen is skipped ("-ción" collates as "ción").
    auto skipped = [&](std::string_view s, std::size_t at) {
        return !c.bytes[ByteIndex(s[at])].letter || (at == 0 && s[0] == '-');
    };
    // The position of the first skipped byte is recorded wherever it is
    // found, also past the end of the shorter word: otherwise "ab." and
    // "ab," would each sort after the other.
    auto skip = [](std::size_t& at, std::size_t& count, std::size_t& first) {
        if (first == 0) first = at + 1;
        ++count;
        ++at;
    };

    // An accented capital counts as its plain capital (the scan never comes
    // back to a letter it has passed); the first one of a word records its
    // accent index and its place counted in letters, not bytes, so that a
    // skipped byte in front of it cannot reorder two words that a third one
    // lies between.
    auto foldAccent = [&](std::size_t at, std::size_t skippedBefore, const ByteClass* k,
                          std::size_t& foldPos, int& foldIdx) {
        if (k->foldIndex == 0) return k;
        if (foldPos == 0) {
            foldPos = at - skippedBefore + 1;
            foldIdx = k->foldIndex;
        }
        return &c.bytes[k->foldTo];
    };

    while (j < nd && i < ne) {
        if (skipped(d, j)) {
            skip(j, skipD, firstSkipD);
            continue;
        }
        if (skipped(e, i)) {
            skip(i, skipE, firstSkipE);
            continue;
        }
        const ByteClass* kd = &c.bytes[ByteIndex(d[j])];
        const ByteClass* ke = &c.bytes[ByteIndex(e[i])];
        if (d[j] != e[i]) {
            // The case mark is taken at the first letter whose case differs,
            // also when the two letters carry different accents: were those
            // letters passed over, "a-A" < "à-A" < "Ä-A" < "A-a" < "a-A".
            const bool capitalD = kd->upper == ByteIndex(d[j]);
            const bool capitalE = ke->upper == ByteIndex(e[i]);
            if (kd->upper != ke->upper && spanish) {
                kd = foldAccent(j, skipD, kd, foldPosD, foldIdxD);
                ke = foldAccent(i, skipE, ke, foldPosE, foldIdxE);
            }
            if (kd->upper != ke->upper) return kd->rank < ke->rank ? -1 : 1;
            if (!capD && !smallD && capitalD != capitalE) (capitalD ? capD : smallD) = true;
        }
        ++j;
        ++i;
    }

    // The bytes up to the next letter after the end of the shorter word count
    // as skipped; so do all of them when no letter follows.
    while (j < nd && skipped(d, j)) skip(j, skipD, firstSkipD);
    while (i < ne && skipped(e, i)) skip(i, skipE, firstSkipE);
    const std::size_t lettersD = nd - skipD, lettersE = ne - skipE;
    if (lettersD != lettersE) return lettersD < lettersE ? -1 : 1;

    // The tie-breaks are part of the file format: the form with the capital
    // first, the unaccented form first, the form whose first accent comes
    // later first, the smaller accent index first, the form whose first
    // skipped byte comes later (or never) first, the shorter form first.
    if (capD) return -1;
    if (smallD) return 1;
    if (foldPosD == 0 && foldPosE > 0) return -1;
    if (foldPosE == 0 && foldPosD > 0) return 1;
    if (foldPosD < foldPosE) return 1;
    if (foldPosD > foldPosE) return -1;
    if (foldPosD > 0 && foldIdxD != foldIdxE) return foldIdxD < foldIdxE ? -1 : 1;
    if (firstSkipD > 0 && (firstSkipE == 0 || firstSkipD < firstSkipE)) return 1;
    if (firstSkipE > 0 && (firstSkipD == 0 || firstSkipE < firstSkipD)) return -1;
    if (nd != ne) return nd > ne ? 1 : -1;
    if (firstSkipD > 0)
        return static_cast<int>(ByteIndex(d[firstSkipD - 1])) -
               static_cast<int>(ByteIndex(e[firstSkipE - 1]));
    return -1;
}

// Collate, reading the common start of the two words once: past it, a
// word that has ended sorts first (the rest of the longer word either holds
// a letter, or only skipped bytes that the tie-breaks put after it), and
// two letters of different capitals that stay different after accent
// folding decide at once, as the scan would decide on reaching them.
// D and E differ.
int collateDiffering(std::string_view d, std::string_view e, const Collation& c, bool spanish) {
    const std::size_t n = std::min(d.size(), e.size());
    std::size_t p = 0;
    while (p < n && d[p] == e[p]) ++p;
    if (p == n) return d.size() < e.size() ? -1 : 1;
    const char x = d[p], y = e[p];
    if (p != 0 || (x != '-' && y != '-')) {
        const ByteClass* kx = &c.bytes[ByteIndex(x)];
        const ByteClass* ky = &c.bytes[ByteIndex(y)];
        if (kx->letter && ky->letter && kx->upper != ky->upper) {
            if (spanish) {
                if (kx->foldIndex != 0) kx = &c.bytes[kx->foldTo];
                if (ky->foldIndex != 0) ky = &c.bytes[ky->foldTo];
            }
            if (kx->upper != ky->upper) return kx->rank < ky->rank ? -1 : 1;
        }
    }
    return collate(d, e, c, spanish);
}

// Whether D, already lowered, equals E lowered.
bool equalsLowered(std::string_view d, std::string_view e) {
    if (d.size() != e.size()) return false;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (d[i] != LoCaseCharCP1250(e[i])) return false;
    return true;
}

// What CompareWords does once both words are prepared and their folded
// forms found to differ: PreparedB is B with its Spanish digraphs replaced
// and, under flag 8, its accents folded; FinalA is A so prepared, then
// lowered as flags 1 and 2 ask.
int comparePrepared(std::string_view finalA, std::string_view preparedB, bool spanish,
                    std::uint16_t flags) {
    if ((flags & kCompareIgnoreCaseOfA) && equalsLowered(finalA, preparedB)) return 0;
    if (finalA == preparedB) return 0;
    return collateDiffering(finalA, preparedB, spanish ? spanishCollation() : polishCollation(),
                            spanish);
}

// The order of two words that a search mostly compares, read off the first
// byte where they differ without copying them: both bytes are plain letters
// of different capitals, no digraph and no accent folding can touch them,
// and the flags change neither word.  Then the full comparison would pass
// over the equal start alike in both and stop at these letters.  0 when
// the full comparison must decide.
int quickOrder(std::string_view a, std::string_view b, bool spanish, std::uint16_t flags) {
    if ((flags & (kCompareLowerFirstOfA | kCompareIgnoreCaseOfA | kCompareFoldSpanish)) != 0)
        return 0;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return 0;
    const char x = a[i], y = b[i];
    if (i == 0 && (x == '-' || y == '-')) return 0;
    if (spanish) {
        auto digraphLetter = [](char ch) {
            return ch == 'c' || ch == 'C' || ch == 'l' || ch == 'L' || ch == 'h' || ch == 'H';
        };
        if (digraphLetter(x) || digraphLetter(y) || (i > 0 && digraphLetter(a[i - 1]))) return 0;
    }
    const Collation& c = spanish ? spanishCollation() : polishCollation();
    const ByteClass& kx = c.bytes[ByteIndex(x)];
    const ByteClass& ky = c.bytes[ByteIndex(y)];
    if (!kx.letter || !ky.letter || kx.foldIndex != 0 || ky.foldIndex != 0 || kx.upper == ky.upper)
        return 0;
    return kx.rank < ky.rank ? -1 : 1;
}

}  // namespace

const std::array<std::string_view, kLangCodeCount> SortAlphabets = {
    "", "", "", "", kPolishAlphabet, "", kSpanishAlphabet, "", "", "", ""};
const std::array<std::string_view, kLangCodeCount> CollationLetters = {
    "", "", "", "", kPolishAlphabet, "", kSpanishLetters, "", "", "", ""};

int CompareWords(std::string_view a, std::string_view b, LangCode langCode, std::uint16_t flags) {
    if (a == b) return 0;
    if (a.empty()) return 1;
    if (b.empty()) return -1;
    const bool spanish = langCode == kLangCodeSpanish;
    if (!spanish && langCode != kLangCodePolish) return byteOrder(a, b);
    if (const int order = quickOrder(a, b, spanish, flags); order != 0) return order;

    // Each word is copied only when a step changes it.
    struct Word {
        std::string_view view;
        std::string copy;
        // The word's own copy, to change; view follows it through changed().
        std::string& change() {
            if (view.data() != copy.data()) copy.assign(view);
            return copy;
        }
        void changed() { view = copy; }
    };
    Word wd{a, {}}, we{b, {}};
    if (spanish) {
        if (hasSpanishDigraph(wd.view)) {
            replaceSpanishDigraphs(wd.change());
            wd.changed();
        }
        if (hasSpanishDigraph(we.view)) {
            replaceSpanishDigraphs(we.change());
            we.changed();
        }
        if (flags & kCompareFoldSpanish) {
            preFoldSpanish(wd.change());
            wd.changed();
            preFoldSpanish(we.change());
            we.changed();
            if (wd.view == we.view) return 0;
        }
    }
    if (flags & kCompareIgnoreCaseOfA) {
        lowerInPlace(wd.change());
        wd.changed();
    } else if ((flags & kCompareLowerFirstOfA) && !wd.view.empty()) {
        const char first = LoCaseCharCP1250(wd.view[0]);
        wd.change()[0] = first;
        wd.changed();
    }
    return comparePrepared(wd.view, we.view, spanish, flags);
}

void PrepareComparedRow(std::string_view Word, LangCode langCode, std::uint16_t flags,
                        std::string& Prepared) {
    Prepared.assign(Word);
    if (langCode != kLangCodeSpanish) return;
    replaceSpanishDigraphs(Prepared);
    if (flags & kCompareFoldSpanish) preFoldSpanish(Prepared);
}

bool PrepareComparedKey(std::string_view Word, LangCode langCode, std::uint16_t flags,
                        TComparedKey& Key) {
    // The passes of one search prepare one word under several flags; the
    // folded form changes only with the code and flag 8, the final form
    // only with those and flags 1 and 2.
    const bool sameWord = Key.Raw == Word && Key.Code == langCode;
    const std::uint16_t changed = Key.Flags ^ flags;
    const bool foldedStands = sameWord && (changed & kCompareFoldSpanish) == 0;
    Key.Flags = flags;
    // Flag 1 is ignored beside flag 2, and lowers nothing in a word whose
    // first letter is small already: the relaxed passes of a search mostly
    // ask for it on such words.  What stands leaves ComparedFlags as it is.
    if (foldedStands && (changed & kCompareIgnoreCaseOfA) == 0 &&
        ((changed & kCompareLowerFirstOfA) == 0 || (flags & kCompareIgnoreCaseOfA) != 0 ||
         Key.Folded.empty() || LoCaseCharCP1250(Key.Folded[0]) == Key.Folded[0]))
        return true;
    Key.Code = langCode;
    if (!foldedStands) {
        if (!sameWord) ++Key.Words;
        Key.Raw.assign(Word);
        PrepareComparedRow(Word, langCode, flags, Key.Folded);
    }
    Key.ComparedFlags = ComparedFlagsUnder(Key, flags);
    Key.Final = Key.Folded;
    if (langCode != kLangCodeSpanish && langCode != kLangCodePolish) return false;
    if (flags & kCompareIgnoreCaseOfA)
        lowerInPlace(Key.Final);
    else if (Key.ComparedFlags & kCompareLowerFirstOfA)
        Key.Final[0] = LoCaseCharCP1250(Key.Final[0]);
    return false;
}

int CompareWordsPrepared(const TComparedKey& a, std::string_view b, std::string_view preparedB) {
    if (a.Raw == b) return 0;
    if (a.Raw.empty()) return 1;
    if (b.empty()) return -1;
    const bool spanish = a.Code == kLangCodeSpanish;
    if (!spanish && a.Code != kLangCodePolish) return byteOrder(a.Raw, b);
    // The quick look CompareWords takes first is not needed: on prepared
    // words the collation's own first step decides every pair it decides.
    if (spanish && (a.Flags & kCompareFoldSpanish) && a.Folded == preparedB) return 0;
    return comparePrepared(a.Final, preparedB, spanish, a.Flags);
}

// Two prepared words whose first letters differ once folded are ordered by
// them, as the scan stops there; with equal first letters, in whatever case
// or accent, the next letters decide the same way, as long as both words
// go on with letters.  A word that ends there, while the other goes on with
// a letter, has fewer letters and sorts first.
namespace {
constexpr int kLeadingBits = 6;
constexpr std::uint32_t kLeadingMask = (1u << kLeadingBits) - 1;
constexpr std::uint32_t kLeadingEnds = 1u << (kLeadingLetters * kLeadingBits);
static_assert(kLeadingLetters * kLeadingBits < 32);

int leadingShift(std::size_t position) {
    return (kLeadingLetters - 1 - static_cast<int>(position)) * kLeadingBits;
}

const Collation* letterCollation(LangCode langCode) {
    if (langCode == kLangCodeSpanish) return &spanishCollation();
    if (langCode == kLangCodePolish) return &polishCollation();
    return nullptr;
}

std::uint8_t leadAt(const Collation& c, std::string_view s, std::size_t at) {
    return (at == 0 ? c.leadAt0 : c.leadAt1)[ByteIndex(s[at])];
}
}  // namespace

int LetterOrder(std::string_view finalA, std::string_view preparedB, LangCode langCode) {
    const Collation* c = letterCollation(langCode);
    if (!c || finalA.empty() || preparedB.empty()) return 0;
    const std::size_t n = std::min(finalA.size(), preparedB.size());
    const std::uint8_t a0 = c->leadAt0[ByteIndex(finalA[0])];
    const std::uint8_t b0 = c->leadAt0[ByteIndex(preparedB[0])];
    if (a0 == 0 || b0 == 0) return 0;
    if (a0 != b0) return a0 < b0 ? -1 : 1;
    // Most words compared share a long start: an equal byte is looked up once.
    for (std::size_t i = 1; i < n; ++i) {
        const char x = finalA[i], y = preparedB[i];
        const std::uint8_t a = c->leadAt1[ByteIndex(x)];
        if (a == 0) return 0;
        if (x == y) continue;
        const std::uint8_t b = c->leadAt1[ByteIndex(y)];
        if (b == 0) return 0;
        if (a != b) return a < b ? -1 : 1;
    }
    if (finalA.size() < preparedB.size()) return leadAt(*c, preparedB, n) != 0 ? -1 : 0;
    if (preparedB.size() < finalA.size()) return leadAt(*c, finalA, n) != 0 ? 1 : 0;
    return 0;
}

std::uint32_t LeadingSignature(std::string_view finalA, LangCode langCode) {
    const Collation* c = letterCollation(langCode);
    if (!c) return 0;
    std::uint32_t signature = 0;
    std::size_t i = 0;
    for (; i < finalA.size() && i < kLeadingLetters; ++i) {
        const std::uint8_t lead = leadAt(*c, finalA, i);
        if (lead == 0) break;
        signature |= std::uint32_t{lead} << leadingShift(i);
    }
    if (signature != 0 && i == finalA.size()) signature |= kLeadingEnds;
    return signature;
}

std::uint32_t ShorterLeadingSignature(std::uint32_t signature) {
    if (signature & kLeadingEnds) return signature & ~kLeadingEnds;
    for (std::size_t i = kLeadingLetters - 1; i > 0; --i)
        if (((signature >> leadingShift(i)) & kLeadingMask) != 0)
            return signature & ~(kLeadingMask << leadingShift(i));
    return 0;
}

int LeadingOrder(std::uint32_t signature, std::string_view preparedB, LangCode langCode) {
    const Collation* collation = letterCollation(langCode);
    if (!collation) return 0;
    const Collation& c = *collation;
    std::size_t i = 0;
    for (; i < kLeadingLetters; ++i) {
        const unsigned lead = (signature >> leadingShift(i)) & kLeadingMask;
        if (lead == 0) break;
        if (i >= preparedB.size()) return 0;
        const std::uint8_t leadB = leadAt(c, preparedB, i);
        if (leadB == 0) return 0;
        if (leadB != lead) return lead < leadB ? -1 : 1;
    }
    // The key ends after its letters, and B goes on with one.
    if ((signature & kLeadingEnds) && i < preparedB.size() && leadAt(c, preparedB, i) != 0)
        return -1;
    return 0;
}

int CompareWordsLang(std::string_view a, std::string_view b, std::uint8_t lang,
                     std::uint16_t flags) {
    if (lang > 7) return 0;
    return CompareWords(a, b, LangCodeOfLang(lang), flags);
}
