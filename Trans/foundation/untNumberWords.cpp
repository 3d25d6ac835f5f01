/*
 * Turns Polish and Spanish number words, and figures written in digits, into values, and cardinal
 * words into ordinal ones. The lookups run over two constant tables, which NumberWords and
 * NumeralWords also give out whole. ParseNumber strips separators and signs, then picks the digit
 * route or the word route by the first character left. The word route and OrdinalWordValue share
 * one word splitter but treat unknown words differently: the first skips them, the second gives
 * up. Both report failure as -1, which no accepted input can produce.
 */
#include "untNumberWords.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "untCharSets.h"
#include "untEngineText.h"

namespace {

// Matched against LangCode in both tables; this one also picks the separators in ParseNumber. With
// a code other than these two no word is found, though digits still parse.
constexpr std::uint8_t kPolishCode = 4;
constexpr std::uint8_t kSpanishCode = 6;

// Only the forms listed are words of the table: no plurals ("tysiące",
// "millones"), and of the Spanish compounds 21..29 only three.  "nuevecientos"
// is spelled as the dictionaries spell it.
constexpr TLiczbaWartosc kNumberWords[] = {
    {kPolishCode, "zero", 0},
    {kPolishCode, "jeden", 1},
    {kPolishCode, "dwa", 2},
    {kPolishCode, "trzy", 3},
    {kPolishCode, "cztery", 4},
    {kPolishCode, "pięć"_e, 5},
    {kPolishCode, "sześć"_e, 6},
    {kPolishCode, "siedem", 7},
    {kPolishCode, "osiem", 8},
    {kPolishCode, "dziewięć"_e, 9},
    {kPolishCode, "dziesięć"_e, 10},
    {kPolishCode, "jedenaście"_e, 11},
    {kPolishCode, "dwanaście"_e, 12},
    {kPolishCode, "trzynaście"_e, 13},
    {kPolishCode, "czternaście"_e, 14},
    {kPolishCode, "piętnaście"_e, 15},
    {kPolishCode, "szesnaście"_e, 16},
    {kPolishCode, "siedemnaście"_e, 17},
    {kPolishCode, "osiemnaście"_e, 18},
    {kPolishCode, "dziewiętnaście"_e, 19},
    {kPolishCode, "dwadzieścia"_e, 20},
    {kPolishCode, "trzydzieści"_e, 30},
    {kPolishCode, "czterdzieści"_e, 40},
    {kPolishCode, "pięćdziesiąt"_e, 50},
    {kPolishCode, "sześćdziesiąt"_e, 60},
    {kPolishCode, "siedemdziesiąt"_e, 70},
    {kPolishCode, "osiemdziesiąt"_e, 80},
    {kPolishCode, "dziewięćdziesiąt"_e, 90},
    {kPolishCode, "sto", 100},
    {kPolishCode, "dwieście"_e, 200},
    {kPolishCode, "trzysta", 300},
    {kPolishCode, "czterysta", 400},
    {kPolishCode, "pięćset"_e, 500},
    {kPolishCode, "sześćset"_e, 600},
    {kPolishCode, "siedemset", 700},
    {kPolishCode, "osiemset", 800},
    {kPolishCode, "dziewięćset"_e, 900},
    {kPolishCode, "tysiąc"_e, 1000},
    {kPolishCode, "milion", 1000000},
    {kPolishCode, "miliard", 1000000000},
    {kPolishCode, "bilion", 1000000000000},
    {kSpanishCode, "cero", 0},
    {kSpanishCode, "uno", 1},
    {kSpanishCode, "una", 1},
    {kSpanishCode, "dos", 2},
    {kSpanishCode, "tres", 3},
    {kSpanishCode, "cuatro", 4},
    {kSpanishCode, "cinco", 5},
    {kSpanishCode, "seis", 6},
    {kSpanishCode, "siete", 7},
    {kSpanishCode, "ocho", 8},
    {kSpanishCode, "nueve", 9},
    {kSpanishCode, "diez", 10},
    {kSpanishCode, "once", 11},
    {kSpanishCode, "doce", 12},
    {kSpanishCode, "trece", 13},
    {kSpanishCode, "catorce", 14},
    {kSpanishCode, "quince", 15},
    {kSpanishCode, "dieciséis"_e, 16},
    {kSpanishCode, "diecisiete", 17},
    {kSpanishCode, "dieciocho", 18},
    {kSpanishCode, "diecinueve", 19},
    {kSpanishCode, "veinte", 20},
    {kSpanishCode, "veintiuno", 21},
    {kSpanishCode, "veintidós"_e, 22},
    {kSpanishCode, "veintinueve", 29},
    {kSpanishCode, "treinta", 30},
    {kSpanishCode, "cuarenta", 40},
    {kSpanishCode, "cincuenta", 50},
    {kSpanishCode, "sesenta", 60},
    {kSpanishCode, "setenta", 70},
    {kSpanishCode, "ochenta", 80},
    {kSpanishCode, "noventa", 90},
    {kSpanishCode, "ciento", 100},
    {kSpanishCode, "cien", 100},
    {kSpanishCode, "doscientos", 200},
    {kSpanishCode, "trescientos", 300},
    {kSpanishCode, "cuatrocientos", 400},
    {kSpanishCode, "quinientos", 500},
    {kSpanishCode, "seiscientos", 600},
    {kSpanishCode, "setecientos", 700},
    {kSpanishCode, "ochocientos", 800},
    {kSpanishCode, "nuevecientos", 900},
    {kSpanishCode, "mil", 1000},
    {kSpanishCode, "millón"_e, 1000000},
};
// Polish rows plus Spanish rows. A row lost or doubled by accident stops the build, so change the
// matching term together with the table.
static_assert(std::size(kNumberWords) == 41 + 44);

// "nueve" has two ordinals; the first row is the one given for it.
constexpr TLiczebnikTekst kNumeralWords[] = {
    {kPolishCode, "zero", "zerowy", 0},
    {kPolishCode, "jeden", "pierwszy", 1},
    {kPolishCode, "dwa", "drugi", 2},
    {kPolishCode, "trzy", "trzeci", 3},
    {kPolishCode, "cztery", "czwarty", 4},
    {kPolishCode, "pięć"_e, "piąty"_e, 5},
    {kPolishCode, "sześć"_e, "szósty"_e, 6},
    {kPolishCode, "siedem", "siódmy"_e, 7},
    {kPolishCode, "osiem", "ósmy"_e, 8},
    {kPolishCode, "dziewięć"_e, "dziewiąty"_e, 9},
    {kPolishCode, "dziesięć"_e, "dziesiąty"_e, 10},
    {kPolishCode, "jedenaście"_e, "jedenasty", 11},
    {kPolishCode, "dwanaście"_e, "dwunasty", 12},
    {kPolishCode, "trzynaście"_e, "trzynasty", 13},
    {kPolishCode, "czternaście"_e, "czternasty", 14},
    {kPolishCode, "piętnaście"_e, "piętnasty"_e, 15},
    {kPolishCode, "szesnaście"_e, "szesnasty", 16},
    {kPolishCode, "siedemnaście"_e, "siedemnasty", 17},
    {kPolishCode, "osiemnaście"_e, "osiemnasty", 18},
    {kPolishCode, "dziewiętnaście"_e, "dziewiętnasty"_e, 19},
    {kPolishCode, "dwadzieścia"_e, "dwudziesty", 20},
    {kPolishCode, "trzydzieści"_e, "trzydziesty", 30},
    {kPolishCode, "czterdzieści"_e, "czterdziesty", 40},
    {kPolishCode, "pięćdziesiąt"_e, "pięćdziesiąty"_e, 50},
    {kPolishCode, "sześćdziesiąt"_e, "sześćdziesiąty"_e, 60},
    {kPolishCode, "siedemdziesiąt"_e, "siedemdziesiąty"_e, 70},
    {kPolishCode, "osiemdziesiąt"_e, "osiemdziesiąty"_e, 80},
    {kPolishCode, "dziewięćdziesiąt"_e, "dziewięćdziesiąty"_e, 90},
    {kPolishCode, "sto", "setny", 100},
    {kPolishCode, "dwieście"_e, "dwusetny", 200},
    {kPolishCode, "trzysta", "trzysetny", 300},
    {kPolishCode, "czterysta", "czterysetny", 400},
    {kPolishCode, "pięćset"_e, "pięćsetny"_e, 500},
    {kPolishCode, "sześćset"_e, "sześćsetny"_e, 600},
    {kPolishCode, "siedemset", "siedemsetny", 700},
    {kPolishCode, "osiemset", "osiemsetny", 800},
    {kPolishCode, "dziewięćset"_e, "dziewięćsetny"_e, 900},
    {kPolishCode, "tysiąc"_e, "tysięczny"_e, 1000},
    {kPolishCode, "milion", "milionowy", 1000000},
    {kPolishCode, "miliard", "miliardowy", 1000000000},
    {kPolishCode, "bilion", "bilionowy", 1000000000000},
    {kSpanishCode, "uno", "primero", 1},
    {kSpanishCode, "una", "primero", 1},
    {kSpanishCode, "dos", "segundo", 2},
    {kSpanishCode, "tres", "tercero", 3},
    {kSpanishCode, "cuatro", "cuarto", 4},
    {kSpanishCode, "cinco", "quinto", 5},
    {kSpanishCode, "seis", "sexto", 6},
    {kSpanishCode, "siete", "séptimo"_e, 7},
    {kSpanishCode, "ocho", "octavo", 8},
    {kSpanishCode, "nueve", "noveno", 9},
    {kSpanishCode, "nueve", "nono", 9},
    {kSpanishCode, "diez", "décimo"_e, 10},
    {kSpanishCode, "once", "undécimo"_e, 11},
    {kSpanishCode, "doce", "duodécimo"_e, 12},
    {kSpanishCode, "trece", "decimotercio", 13},
    {kSpanishCode, "catorce", "decimocuarto", 14},
    {kSpanishCode, "quince", "decimoquinto", 15},
    {kSpanishCode, "dieciséis"_e, "decimosexto", 16},
    {kSpanishCode, "diecisiete", "decimoséptimo"_e, 17},
    {kSpanishCode, "dieciocho", "decimooctavo", 18},
    {kSpanishCode, "diecinueve", "decimonono", 19},
    {kSpanishCode, "veinte", "vigésimo"_e, 20},
    {kSpanishCode, "treinta", "trigésimo"_e, 30},
    {kSpanishCode, "cuarenta", "cuadragésimo"_e, 40},
    {kSpanishCode, "cincuenta", "quincuagésimo"_e, 50},
    {kSpanishCode, "sesenta", "sexagésimo"_e, 60},
    {kSpanishCode, "setenta", "septuagésimo"_e, 70},
    {kSpanishCode, "ochenta", "octogésimo"_e, 80},
    {kSpanishCode, "noventa", "nonagésimo"_e, 90},
    {kSpanishCode, "ciento", "centésimo"_e, 100},
    {kSpanishCode, "cien", "centésimo"_e, 100},
    {kSpanishCode, "mil", "milésimo"_e, 1000},
};
// Spanish has no rows here for zero, 21, 22, 29, 200 to 900 or a million, so OrdinalOfCardinal
// returns "cero" or "doscientos" unchanged.
static_assert(std::size(kNumeralWords) == 41 + 32);

// A word of this value or more multiplies what was counted before it
// ("dos mil"); smaller ones add ("ciento veinte").
constexpr std::int64_t kMultiplierFrom = 1000;

// Control characters such as tab and newline count as blanks too. Without the cast, bytes above
// 127 would be negative where char is signed, and accented letters would split words.
bool isBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Calls onWord for every blank-separated word; stops early when it returns
// false.
template <typename OnWord>
void forEachWord(std::string_view text, OnWord onWord) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        // After trailing blanks end equals i, so onWord is never given an empty word. The word is
        // a view into text and lives no longer than it does.
        if (end > i && !onWord(text.substr(i, end - i))) return;
        i = end;
    }
}

// The match is exact, so "Mil" or "dieciseis" without its accent is not found. An optional is
// needed because 0 is a real value, that of "zero" and "cero".
std::optional<std::int64_t> numberWordValue(std::string_view word, std::uint8_t langCode) {
    for (const TLiczbaWartosc& row : kNumberWords)
        if (row.LangCode == langCode && row.Word == word) return row.Value;
    return std::nullopt;
}

// Takes its own copy of the text because the separator is replaced in place.
double parseDigits(std::string text, char decimalSeparator) {
    // std::from_chars reads '.' whatever the locale, so the language's
    // separator is turned into it.
    std::replace(text.begin(), text.end(), decimalSeparator, '.');
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12 km" stops after 12 and gives -1, as does "1.2.3", which
    // stops at the second point. A value out of range for double fails the same way.
    if (error != std::errc() || stop != end) return -1;
    return value;
}

// Adds small words into group and moves group into total at each multiplier. "dos mil ciento
// veinte" runs: group 2, total 2000, group 100, then 120, result 2120.
double parseWords(std::string_view text, std::uint8_t langCode) {
    bool known = false;
    double total = 0;
    double group = 0;  // counted since the last multiplier
    forEachWord(text, [&](std::string_view word) {
        const auto value = numberWordValue(word, langCode);
        // Unknown words are passed over, so the "y" in "treinta y uno" does no harm and the result
        // is 31.
        if (!value) return true;
        // Tells a text worth 0, such as "cero", from one without a single known word, since both
        // leave the sums at 0.
        known = true;
        if (*value >= kMultiplierFrom) {
            // A multiplier with nothing counted before it stands for one of itself: "mil" alone is
            // 1000.
            total += (group > 0 ? group : 1) * static_cast<double>(*value);
            group = 0;
        } else {
            group += static_cast<double>(*value);
        }
        return true;
    });
    return known ? total + group : -1;
}

}  // namespace

// The tables have static storage, so the spans stay valid for the whole run.
std::span<const TLiczbaWartosc> NumberWords() { return kNumberWords; }
std::span<const TLiczebnikTekst> NumeralWords() { return kNumeralWords; }

// Returns the value, or -1 when there is none. Minus and percent signs are dropped, so "-5" gives
// 5 and "20%" gives 20, not 0.2.
double ParseNumber(std::string_view text, std::uint8_t langCode) {
    // For Polish "1.234,5" loses its point and becomes 1234.5; for other codes "1,234.5" gives the
    // same value.
    const char decimalSeparator = langCode == kPolishCode ? ',' : '.';
    const char thousandsSeparator = langCode == kPolishCode ? '.' : ',';
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char ch : text)
        if (ch != thousandsSeparator && ch != '%' && ch != '-') cleaned += ch;
    // Trimming comes after the removal because a dropped sign can leave blanks at the edge, as in
    // "20 %".
    const std::string_view trimmed = trimBlanks(cleaned);
    // Also guards front() below, which needs at least one character; a lone "%" ends here.
    if (trimmed.empty()) return -1;
    if (IsDigitChar(trimmed.front())) return parseDigits(std::string(trimmed), decimalSeparator);
    return parseWords(trimmed, langCode);
}

// Adds up the ordinals: "dwudziesty pierwszy" is 20 + 1 = 21. Text without words gives 0, as
// nothing in it was refused.
std::int64_t OrdinalWordValue(std::string_view text, std::uint8_t langCode) {
    std::int64_t sum = 0;
    bool allOrdinals = true;
    forEachWord(text, [&](std::string_view word) {
        // Rows sharing an ordinal also share its value, as with "primero" for "uno" and "una", so
        // taking the first match is enough.
        const auto row = std::find_if(
            std::begin(kNumeralWords), std::end(kNumeralWords),
            [&](const TLiczebnikTekst& r) { return r.LangCode == langCode && r.Ordinal == word; });
        if (row == std::end(kNumeralWords)) {
            // One unknown word spoils the whole text, so the walk stops and the partial sum is
            // discarded.
            allOrdinals = false;
            return false;
        }
        sum += row->Value;
        return true;
    });
    return allOrdinals ? sum : -1;
}

// Needs no language code, as no cardinal is spelled alike in both halves of the table. The whole
// text must be one listed cardinal; anything else comes back unchanged.
std::string OrdinalOfCardinal(std::string_view word) {
    for (const TLiczebnikTekst& row : kNumeralWords)
        if (row.Cardinal == word) return std::string(row.Ordinal);
    return std::string(word);
}

// Accepts a bare hour of one or two characters, or a form such as "7:30" or "12.30"; other
// lengths, the empty text included, are refused.
bool IsTimeOfDay(std::string_view s) {
    if (s.size() == 1 || s.size() == 2) {
        int hour = -1;
        std::string_view digits = s;
        // std::from_chars does not accept a leading plus. A lone "+" leaves nothing to parse and
        // is refused through the error code.
        if (digits.front() == '+') digits.remove_prefix(1);
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), end, hour);
        // In "7h" the parse succeeds with 7 and stops early, so the hour has to be reset to fail
        // the range check.
        if (error != std::errc() || stop != end) hour = -1;
        return hour >= 0 && hour <= 24;
    }
    if (s.size() == 4 || s.size() == 5) {
        // Counting from the end finds the mark in both lengths: index 1 in "7:30", index 2 in
        // "12.30".
        const char mark = s[s.size() - 3];
        return mark == '.' || mark == ':';
    }
    return false;
}
