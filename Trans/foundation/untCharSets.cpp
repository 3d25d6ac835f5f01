/*
 * Computes the byte-indexed tables behind the letter tests, case mapping and accent folding, and
 * the string functions that work through them. The case and fold tables are built at compile time
 * and need no set-up. The letter sets, CharClasses and the two bounds stay empty or zero until
 * InitCharSets fills them, so a test such as IsLetterChar answers false before that call. CaseKind
 * finds a capitalisation pattern by applying each mapping and comparing the result with the input,
 * and ApplyCaseKind puts such a pattern on another string.
 */
#include "untCharSets.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

CharSet Letters;
CharSet UpperLetters;
CharSet LowerLetters;
CharSet Vowels;
CharSet Consonants;
std::array<std::uint8_t, 256> CharClasses{};
double Int64HighAsDouble = 0;
double Int64LowAsDouble = 0;

namespace {

// The nine 1250 case pairs that do not sit 0x20 apart.
struct CasePair {
    std::uint8_t lower;
    std::uint8_t upper;
};
constexpr std::array<CasePair, 9> kExplicitPairs = {{
    {0x9A, 0x8A},  // š Š
    {0x9C, 0x8C},  // ś Ś
    {0x9D, 0x8D},  // ť Ť
    {0x9E, 0x8E},  // ž Ž
    {0x9F, 0x8F},  // ź Ź
    {0xB3, 0xA3},  // ł Ł
    {0xB9, 0xA5},  // ą Ą
    {0xBA, 0xAA},  // ş Ş
    {0xBF, 0xAF},  // ż Ż
}};

// One full byte-to-byte map for each direction; a byte without a partner maps to itself.
struct CaseTables {
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
};

// Starts from the identity and overwrites only bytes that have a partner, writing both directions
// at once so that the two tables stay inverse for each pair: 0xE6 gives upper[0xE6] = 0xC6 and
// lower[0xC6] = 0xE6.
constexpr CaseTables makeCaseTables() {
    CaseTables t;
    for (int b = 0; b < 256; ++b) {
        t.upper[b] = static_cast<std::uint8_t>(b);
        t.lower[b] = static_cast<std::uint8_t>(b);
    }
    for (int b = 'a'; b <= 'z'; ++b) {
        t.upper[b] = static_cast<std::uint8_t>(b - 0x20);
        t.lower[b - 0x20] = static_cast<std::uint8_t>(b);
    }
    // 0xF7 (division sign) and 0xFF have no partner; 0xDF (ß) neither.
    for (int b = 0xE0; b <= 0xFE; ++b) {
        // The skip also leaves 0xD7 mapped to itself, since its lower form would be written from
        // here.
        if (b == 0xF7) continue;
        t.upper[b] = static_cast<std::uint8_t>(b - 0x20);
        t.lower[b - 0x20] = static_cast<std::uint8_t>(b);
    }
    for (const auto& p : kExplicitPairs) {
        t.upper[p.lower] = p.upper;
        t.lower[p.upper] = p.lower;
    }
    return t;
}

constexpr CaseTables kCase = makeCaseTables();

constexpr std::array<std::uint8_t, 16> kExtraLetters = {0x8A, 0x8C, 0x8E, 0x8F, 0x9A, 0x9C,
                                                        0x9E, 0x9F, 0xA3, 0xA5, 0xAA, 0xAF,
                                                        0xB3, 0xB9, 0xBA, 0xBF};

void addRange(CharSet& set, int from, int to) {
    for (int b = from; b <= to; ++b) set.set(static_cast<std::size_t>(b));
}

// Accent folding: one row per byte range, replaced by the letters of Plain
// in order (a one-letter Plain covers the whole range).
struct FoldRow {
    std::uint8_t from;
    std::uint8_t to;
    const char* plain;
    int langs;  // bit 1: Polish, bit 2: Spanish
};
constexpr int kBoth = 3, kPolishOnly = 1, kSpanishOnly = 2;
constexpr std::array<FoldRow, 22> kFoldRows = {{
    {0xA5, 0xA5, "A", kBoth},         {0xC0, 0xC2, "A", kBoth},
    {0xC4, 0xC4, "A", kBoth},         {0xB9, 0xB9, "a", kBoth},
    {0xE0, 0xE2, "a", kBoth},         {0xE4, 0xE4, "a", kBoth},
    {0xC6, 0xC7, "C", kBoth},         {0xE6, 0xE7, "c", kBoth},
    {0xC8, 0xCB, "E", kBoth},         {0xE8, 0xEB, "e", kBoth},
    {0xCC, 0xCF, "I", kBoth},         {0xEC, 0xEF, "i", kBoth},
    {0xD2, 0xD6, "O", kBoth},         {0xF2, 0xF6, "o", kBoth},
    {0xD9, 0xDC, "U", kBoth},         {0xF9, 0xFC, "u", kBoth},
    {0x8C, 0x8C, "S", kPolishOnly},   {0xA3, 0xA3, "L", kPolishOnly},
    {0x9C, 0x9C, "s", kPolishOnly},   {0xB3, 0xB3, "l", kPolishOnly},
    {0xD1, 0xD1, "N", kSpanishOnly},  {0xF1, 0xF1, "n", kSpanishOnly},
}};

using FoldTable = std::array<char, 256>;

constexpr FoldTable makeFoldTable(int langBit) {
    FoldTable t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<char>(b);
    for (const auto& row : kFoldRows) {
        // A row for both languages goes into every table, even the common one built with bit 0;
        // other rows need their own bit. So 0xF1 becomes 'n' in the Spanish table only and 0xB3
        // becomes 'l' in the Polish one only.
        if ((row.langs & kBoth) != kBoth && (row.langs & langBit) == 0) continue;
        // Only the first letter of the row is read, so 0xC8 to 0xCB all become 'E'.
        for (int b = row.from; b <= row.to; ++b) t[b] = row.plain[0];
    }
    return t;
}

constexpr FoldTable kPolishFold = makeFoldTable(kPolishOnly);
constexpr FoldTable kSpanishFold = makeFoldTable(kSpanishOnly);
constexpr FoldTable kCommonFold = makeFoldTable(0);

// These are the language numbers callers pass, not the bits used in kFoldRows.
constexpr std::uint8_t kLangPolish = 0;
constexpr std::uint8_t kLangSpanish = 5;

bool isSeparator(char ch) { return ch == ' ' || ch == '-'; }

}  // namespace

void InitCharSets(std::uint8_t /*lang*/) {
    // 2^63 - 1 is not representable; as a double it rounds to 2^63.  That is
    // why TruncatesToInt64 treats the upper bound as exclusive.
    Int64HighAsDouble = static_cast<double>(static_cast<long double>(9223372036854775807.0L));
    Int64LowAsDouble = -9223372036854775808.0;

    // A rebuild finds the sets filled already, and addRange can only add bytes, so each set is
    // cleared first.
    Letters.reset();
    addRange(Letters, 'A', 'Z');
    addRange(Letters, 'a', 'z');
    for (auto b : kExtraLetters) Letters.set(b);
    // The gaps between these ranges keep out 0xD7 and 0xF7, the multiplication and division signs.
    addRange(Letters, 0xC0, 0xD6);
    addRange(Letters, 0xD8, 0xF6);
    addRange(Letters, 0xF8, 0xFF);

    Vowels.reset();
    for (char c : std::string_view("AEIOUYaeiouy")) Vowels.set(ByteIndex(c));
    for (int b : {0xA5, 0xB9, 0xC0, 0xC1, 0xC2, 0xC4, 0xD2, 0xD3, 0xD4, 0xD6, 0xE0, 0xE1, 0xE2,
                  0xE4, 0xF2, 0xF3, 0xF4, 0xF6})
        Vowels.set(static_cast<std::size_t>(b));
    addRange(Vowels, 0xC8, 0xCF);
    addRange(Vowels, 0xD9, 0xDD);
    addRange(Vowels, 0xE8, 0xEF);
    addRange(Vowels, 0xF9, 0xFD);

    // Each vowel above is also in Letters, so vowels and consonants split the letters with no
    // overlap and no rest.
    Consonants = Letters & ~Vowels;

    // A letter is upper case exactly when no letter lower-cases to it.
    CharSet lowerImages;
    // 'A' and 'a' both mark 'a', which leaves 'A' unmarked and so upper case. A letter without a
    // partner, such as 0xDF, marks itself and counts as lower case.
    for (int b = 0; b < 256; ++b)
        if (Letters[static_cast<std::size_t>(b)]) lowerImages.set(kCase.lower[b]);
    UpperLetters = Letters & ~lowerImages;
    LowerLetters = Letters & ~UpperLetters;

    const std::pair<const CharSet*, CharClassBit> classes[] = {{&Letters, kLetterClass},
                                                                {&UpperLetters, kUpperClass},
                                                                {&LowerLetters, kLowerClass},
                                                                {&Vowels, kVowelClass},
                                                                {&Consonants, kConsonantClass}};
    // For example 'A' gets 1 + 2 + 8 = 11 and 'b' gets 1 + 4 + 16 = 21. The table is a copy of the
    // sets: changing a set later does not reach InCharClass.
    for (std::size_t b = 0; b < CharClasses.size(); ++b) {
        std::uint8_t bits = 0;
        for (const auto& [set, bit] : classes)
            if (set->test(b)) bits |= bit;
        CharClasses[b] = bits;
    }
}

// Compares with its own constant, so the answer does not depend on InitCharSets having run.
bool TruncatesToInt64(double value) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    return std::isfinite(value) && value >= -kTwoTo63 && value < kTwoTo63;
}

// Constant initialisation makes both tables ready before any constructor of a global object runs.
constinit const std::array<std::uint8_t, 256> UpperCaseTableCP1250 = kCase.upper;
constinit const std::array<std::uint8_t, 256> LowerCaseTableCP1250 = kCase.lower;

std::string UpperCaseCP1250(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = UpCaseCharCP1250(c);
    return r;
}

std::string LowerCaseCP1250(std::string_view s) {
    std::string r(s);
    // Eight plain ASCII bytes at a time: of them only A..Z change, each by
    // 0x20.  A byte from 0x80 up sends its eight through the table.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x80 * kOnes;
    char* const p = r.data();
    std::size_t i = 0;
    for (; i + 8 <= r.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p + i, sizeof chunk);
        // The sums below need every byte under 0x80: 0xC1 + 0x3F would already carry into its
        // neighbour.
        if ((chunk & kHighBits) != 0) {
            for (std::size_t j = i; j < i + 8; ++j) p[j] = LoCaseCharCP1250(p[j]);
            continue;
        }
        // Below 0x80 the sums carry into no other byte: the high bit tells
        // "at least A" and "past Z".
        const std::uint64_t atLeastA = chunk + (0x80 - 'A') * kOnes;
        // 'Q' is 0x51: adding 0x3F gives 0x90, high bit set, and adding 0x25 gives 0x76, high bit
        // clear, so it counts as a capital. 'a' is 0x61 and sets the high bit in both sums, so it
        // is left alone.
        const std::uint64_t pastZ = chunk + (0x80 - 'Z' - 1) * kOnes;
        // Shifting the 0x80 mark right by two gives 0x20. OR is enough to add it, as that bit is
        // clear in A..Z.
        chunk |= (atLeastA & ~pastZ & kHighBits) >> 2;
        std::memcpy(p + i, &chunk, sizeof chunk);
    }
    for (; i < r.size(); ++i) p[i] = LoCaseCharCP1250(p[i]);
    return r;
}

std::string LowerFirst(std::string_view s) {
    std::string r(s);
    if (!r.empty()) r[0] = LoCaseCharCP1250(r[0]);
    return r;
}

// The second byte decides about the rest: if it is already in lower form, the rest stays as
// written even with lowerRest. "iPHONE" becomes "Iphone", but "mcDonald" becomes "McDonald".
std::string Capitalize(std::string_view s, bool lowerRest) {
    if (s.size() < 2) return UpperCaseCP1250(s);
    std::string r(1, UpCaseCharCP1250(s[0]));
    const bool secondIsLowerForm = LoCaseCharCP1250(s[1]) == s[1];
    if (!secondIsLowerForm && lowerRest)
        r += LowerCaseCP1250(s.substr(1));
    else
        r += s.substr(1);
    return r;
}

// Lowers the whole string first only when the second byte is not in lower form, so "NEW-YORK"
// becomes "New-York" with lowerFirst, while "new YORK" becomes "New YORK".
std::string TitleCase(std::string_view s, bool lowerFirst) {
    std::string r;
    if (s.size() > 1 && LoCaseCharCP1250(s[1]) == s[1])
        r = s;
    else
        r = lowerFirst ? LowerCaseCP1250(s) : std::string(s);
    std::size_t i = 0;
    // Each pass starts on the first byte of a word, or on a leading separator, which the mapping
    // leaves as it is, and moves at least one byte on.
    while (i < r.size()) {
        r[i] = UpCaseCharCP1250(r[i]);
        while (i < r.size() && !isSeparator(r[i])) ++i;
        while (i < r.size() && isSeparator(r[i])) ++i;
    }
    return r;
}

// The first match wins, so the order matters: an empty string or one of digits equals its lower
// form and gives 2. A single capital gives 1, not 0, so that its pattern put on a longer word
// makes "Dom" and not "DOM".
std::uint8_t CaseKind(std::string_view s) {
    if (LowerCaseCP1250(s) == s) return 2;
    if (UpperCaseCP1250(s) == s) return s.size() == 1 ? 1 : 0;
    if (Capitalize(s, true) == s) return 1;
    if (TitleCase(s, true) == s) return 3;
    return 4;
}

// Kinds 2 and 4 return the text as it is; 2 does not lower it.
std::string ApplyCaseKind(std::string_view s, std::uint8_t kind) {
    switch (kind) {
        case 0: return UpperCaseCP1250(s);
        case 1: return Capitalize(s, true);
        case 3: return TitleCase(s, true);
        default: return std::string(s);
    }
}

std::uint8_t CaseKindOfFlags(bool capital, bool allCaps, bool title) {
    if (allCaps) return 0;
    if (title) return 3;
    if (capital) return 1;
    return 2;
}

bool CaseKindIn(std::string_view s, std::initializer_list<std::uint8_t> kinds) {
    const std::uint8_t k = CaseKind(s);
    for (auto x : kinds)
        if (x == k) return true;
    return false;
}

// A single capital has kind 1, so "A" and "b" give "Ab", while "AB" and "cd" give "ABCD".
std::string ConcatKeepCaps(std::string_view a, std::string_view b) {
    std::string r(a);
    r += CaseKind(a) == 0 ? UpperCaseCP1250(b) : std::string(b);
    return r;
}

std::string FoldAccents(std::string_view s, std::uint8_t lang, bool /*flag*/) {
    const FoldTable& t =
        lang == kLangPolish ? kPolishFold : lang == kLangSpanish ? kSpanishFold : kCommonFold;
    std::string r(s);
    // Only bytes from 0x80 up fold: eight plain ASCII bytes at a time are
    // passed over as they are.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    char* const p = r.data();
    std::size_t i = 0;
    for (; i + 8 <= r.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p + i, sizeof chunk);
        // Skipping is right because the lowest byte in kFoldRows is 0x8C, so ASCII maps to itself
        // in each table.
        if ((chunk & kHighBits) == 0) continue;
        for (std::size_t j = i; j < i + 8; ++j) p[j] = t[ByteIndex(p[j])];
    }
    for (; i < r.size(); ++i) p[i] = t[ByteIndex(p[i])];
    return r;
}

// Handles lower-case plain vowels only; capitals, 'y' and bytes already accented come back
// unchanged.
char AccentVowel(char ch) {
    switch (ch) {
        case 'a': return static_cast<char>(0xE1);
        case 'e': return static_cast<char>(0xE9);
        case 'i': return static_cast<char>(0xED);
        case 'o': return static_cast<char>(0xF3);
        case 'u': return static_cast<char>(0xFA);
        default: return ch;
    }
}

