/*
 * Checks how Polish and Spanish number text turns into values and back into words. The cases are
 * tables of rows: a loop names the row with SCOPED_TRACE, calls the function and compares, so a
 * failure shows which input broke. Text marked _e is converted to the engine's single-byte letters
 * before the call, since the word tables hold such bytes. One test walks the word tables
 * themselves and feeds their words back through ParseNumber, which ties tables and parser
 * together.
 */
#include "untNumberWords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "untUtils.h"

namespace {
constexpr std::uint8_t kPolish = 4, kSpanish = 6;
}  // namespace

// Each language drops one separator and reads the other as the decimal point, so "2,5" is 2.5 in
// Polish but 25 in Spanish. Minus and percent signs are dropped too: "-3" gives 3 and "2-3" gives
// 23. That leaves -1 free to mean "no number", also for empty text, an inner blank or an overflow
// such as "1e999".
TEST(ParseNumber, ReadsDigitsWithTheLanguagesSeparators) {
    struct Row {
        std::string_view text;
        std::uint8_t lang;
        double value;
    } rows[] = {
        {"1.234,5", kPolish, 1234.5},  {"2,5", kSpanish, 25},     {"2.5", kSpanish, 2.5},
        {"1,234.5", kSpanish, 1234.5}, {"2,5", kPolish, 2.5},      {"-3", kSpanish, 3},
        {"15%", kSpanish, 15},         {"2-3", kPolish, 23},       {"  42  ", kSpanish, 42},
        {"1e3", kSpanish, 1000},       {"1,5E2", kPolish, 150},    {"0", kPolish, 0},
        {"", kSpanish, -1},            {"   ", kPolish, -1},      {"%-", kSpanish, -1},
        {"12abc", kSpanish, -1},       {"1 000", kSpanish, -1},   {"1.2.3", kSpanish, -1},
        {"0x10", kSpanish, -1},        {"1e999", kSpanish, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " lang " + std::to_string(row.lang));
        EXPECT_DOUBLE_EQ(ParseNumber(row.text, row.lang), row.value);
    }
}

// A scale word multiplies what stands before it and later words add: "dos mil quinientos" is 2 *
// 1000 + 500 = 2500. Unknown words after a known one do not spoil the result ("tres gatos" is 3),
// but text without a known word gives -1. Matching is by exact form and case, so "dwa miliony"
// stays 2.
TEST(ParseNumber, ReadsNumberWords) {
    struct Row {
        std::string_view text;
        std::uint8_t lang;
        double value;
    } rows[] = {
        {"dos mil", kSpanish, 2000},
        {"veinte tres", kSpanish, 23},
        {"tres gatos", kSpanish, 3},
        {"cero dos", kSpanish, 2},
        {"cero", kSpanish, 0},
        {"mil", kSpanish, 1000},
        {"ciento veinte", kSpanish, 120},
        {"doscientos mil", kSpanish, 200000},
        {"nuevecientos", kSpanish, 900},
        {"novecientos", kSpanish, -1},
        {"millón"_e, kSpanish, 1000000},
        {"dwadzieścia pięć"_e, kPolish, 25},
        {"dwadzieścia pięć"_e, kSpanish, -1},
        {"tysiące"_e, kPolish, -1},
        {"Dos", kSpanish, -1},
        {"gatos perros", kSpanish, -1},
        {"bilion"_e, kPolish, 1e12},
        // Regression: every value of 100 and more used to multiply, which
        // made these 1000000, 400000 and 100000.
        {"dos mil quinientos", kSpanish, 2500},
        {"dos mil doscientos", kSpanish, 2200},
        {"mil cien", kSpanish, 1100},
        {"tysiąc dziewięćset osiemdziesiąt cztery"_e, kPolish, 1984},
        {"dwa miliony", kPolish, 2},
        {"trzy miliard pięćset tysiąc"_e, kPolish, 3000500000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " lang " + std::to_string(row.lang));
        EXPECT_DOUBLE_EQ(ParseNumber(row.text, row.lang), row.value);
    }
}

// Stricter than ParseNumber: one unknown word makes the whole text -1, as in "dwudziesty kot".
// Blank text is an empty sum and gives 0, where ParseNumber gives -1.
TEST(OrdinalWordValue, SumsOrdinalWordsOfTheLanguage) {
    struct Row {
        std::string_view text;
        std::uint8_t lang;
        std::int64_t value;
    } rows[] = {
        {"piąty"_e, kPolish, 5},
        {"dwudziesty pierwszy", kPolish, 21},
        {"pięć"_e, kPolish, -1},
        {"dwudziesty kot", kPolish, -1},
        {"primero", kPolish, -1},
        {"vigésimo primero"_e, kSpanish, 21},
        {"nono", kSpanish, 9},
        {"", kPolish, 0},
        {"  ", kSpanish, 0},
        {"bilionowy", kPolish, 1000000000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        EXPECT_EQ(OrdinalWordValue(row.text, row.lang), row.value);
    }
}

// No language is passed, so the word alone picks the row. A word without a row, such as "cero" or
// the capitalised "Trzy", comes back unchanged.
TEST(OrdinalOfCardinal, TakesTheFirstRowOfEitherLanguage) {
    struct Row {
        std::string_view word;
        std::string_view ordinal;
    } rows[] = {
        {"trzy", "trzeci"},      {"nueve", "noveno"}, {"Trzy", "Trzy"},
        {"una", "primero"},      {"sto", "setny"},    {"cero", "cero"},
        {"tysiąc"_e, "tysięczny"_e}, {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.word));
        EXPECT_EQ(OrdinalOfCardinal(row.word), row.ordinal);
    }
}

TEST(NumberWords, TablesHoldEachWordOncePerLanguage) {
    // A repeated word would never be reached (the first row decides), so a
    // repeat is a transcription slip.  The two ordinals of "nueve" are the
    // one intended repeat of a cardinal.
    std::set<std::pair<int, std::string_view>> seen;
    for (const auto& row : NumberWords()) {
        SCOPED_TRACE(std::string(row.Word));
        EXPECT_TRUE(row.LangCode == kPolish || row.LangCode == kSpanish);
        EXPECT_TRUE(seen.insert({row.LangCode, row.Word}).second);
        // Engine bytes: a UTF-8 slip shows as a byte that is no letter.
        for (char ch : row.Word) EXPECT_TRUE(IsLetterChar(ch)) << static_cast<int>(ch);
        // A scale word standing alone must count once, so "mil" parses as 1000 and not as 0 *
        // 1000.
        EXPECT_EQ(ParseNumber(row.Word, row.LangCode), static_cast<double>(row.Value));
    }
    std::set<std::pair<int, std::string_view>> ordinals;
    for (const auto& row : NumeralWords()) {
        SCOPED_TRACE(std::string(row.Ordinal));
        // The insert runs first, so even the two ordinals allowed to repeat are recorded in the
        // set.
        EXPECT_TRUE(ordinals.insert({row.LangCode, row.Ordinal}).second || row.Ordinal == "primero" ||
                    row.Ordinal == "centésimo"_e);
        for (char ch : row.Ordinal) EXPECT_TRUE(IsLetterChar(ch)) << static_cast<int>(ch);
        // Every cardinal of the ordinal table is a number word of the same
        // value.
        EXPECT_EQ(ParseNumber(row.Cardinal, row.LangCode), static_cast<double>(row.Value));
    }
}

// A bare number passes as an hour up to 24, so "25" and "715" fail. With minutes the separator is
// a colon or a point; a comma is refused.
TEST(IsTimeOfDay, AcceptsHoursAndClockTimes) {
    struct Row {
        std::string_view text;
        bool time;
    } rows[] = {
        {"24", true},   {"0", true},      {"7", true},      {"25", false},   {"715", false},
        {"7:15", true}, {"12:45", true},  {"9.30", true},   {"12,45", false}, {"", false},
        {"ab", false},  {"-1", false},    {"x:yz", true},   {"123456", false}, {"+5", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        EXPECT_EQ(IsTimeOfDay(row.text), row.time);
    }
}
