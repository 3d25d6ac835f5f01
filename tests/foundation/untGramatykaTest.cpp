/*
 * Pins the results of the grammar helpers row by row: per-gender case sets, numeric category
 * codes, textual grammar codes, printed names and the Polish and Spanish word rules. The
 * table-driven tests put each row in a SCOPED_TRACE, so a failing EXPECT names its row and the
 * loop still goes on. The helpers share their numbers, so one change can show up in several tests:
 * a code text has a word class, and that class has a category. Polish is language 0 and Spanish 5,
 * also where the calls pass plain numbers.
 */
#include "untGramatyka.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "untEngineText.h"

namespace {

// Fills the genders one at a time, so the argument position is the gender number, 0 to 4. The
// strings are passed on as they stand, and some tests hand in unsorted ones such as "DB".
TRodzajCasus casesOf(std::string_view g0, std::string_view g1, std::string_view g2,
                     std::string_view g3, std::string_view g4) {
    TRodzajCasus rc;
    rc.SetCases(0, g0);
    rc.SetCases(1, g1);
    rc.SetCases(2, g2);
    rc.SetCases(3, g3);
    rc.SetCases(4, g4);
    return rc;
}

// Ends each gender with a bar so that empty genders keep their place: A in gender 1 alone reads
// "|A||||". The Gender::All union would lose which gender a case came from.
std::string allFive(const TRodzajCasus& rc) {
    std::string s;
    for (int g = 0; g < 5; ++g) s += rc.GetCases(g) + "|";
    return s;
}

constexpr std::uint8_t kPl = 0;
constexpr std::uint8_t kEs = 5;

}  // namespace

// ---------------------------------------------------------------------------
// Case sets

TEST(AddPluralCaseCodes, AppendsMissingPluralTwins) {
    struct Row {
        std::string_view codes, expected;
    };
    // Digits 1 to 6 ask for A to F, and 7 asks for A again. In "62" the twin of 2 is appended
    // first, giving B before F, though 6 leads the input. Characters that are no case code, as in
    // "xyz", pass through untouched.
    const Row rows[] = {
        {"17", "17A"},  // A once, although both 1 and 7 ask for it
        {"4", "4D"},
        {"A", "A"},
        {"", ""},
        {"7", "7A"},
        {"71", "71A"},
        {"D4", "D4"},   // already present: nothing appended, order kept
        {"62", "62BF"}, // appended in case order, not sorted
        {"1234567", "1234567ABCDEF"},
        {"xyz", "xyz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codes);
        EXPECT_EQ(AddPluralCaseCodes(row.codes), row.expected);
    }
}

TEST(TRodzajCasus, StartsEmpty) {
    const TRodzajCasus rc;
    EXPECT_EQ(allFive(rc), "|||||");
    EXPECT_EQ(rc.GetCases(Gender::All), "");
    EXPECT_EQ(rc.FirstGenderWithCase(kAllCases), -1);
}

TEST(TRodzajCasus, GetCasesOfAllIsSortedUnion) {
    const TRodzajCasus rc = casesOf("14", "2", "", "1", "7");
    EXPECT_EQ(rc.GetCases(Gender::All), "1247");
    EXPECT_EQ(rc.GetCases(0), "14");
    EXPECT_EQ(rc.GetCases(4), "7");
    // An index must not be narrowed to a byte before it is checked: 256 would turn into gender 0
    // and give "14", and -1 would turn into 255, the value that stands for all genders.
    for (int bad : {5, 6, -1, 254, 256, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(rc.GetCases(bad), "");
    }
    EXPECT_EQ(casesOf("AD", "14", "B", "7", "1").GetCases(Gender::All), "147ABD");
}

TEST(TRodzajCasus, SetCasesOneOrAllGenders) {
    TRodzajCasus rc;
    rc.SetCases(Gender::All, "AD");
    EXPECT_EQ(allFive(rc), "AD|AD|AD|AD|AD|");
    rc.SetCases(Gender::Feminine, "2");
    EXPECT_EQ(allFive(rc), "AD|AD|AD|2|AD|");
    for (int bad : {5, -1, 254, 300}) rc.SetCases(bad, "7");
    EXPECT_EQ(allFive(rc), "AD|AD|AD|2|AD|");
}

// Several genders get the same cases in one call. A 255 among the values means all five, whatever
// stands beside it, and numbers that are neither a gender nor 255 are skipped, so {5, 6, 254, -1,
// 999} writes nothing.
TEST(TRodzajCasus, SetCasesForGenders) {
    struct Row {
        const char* name;
        std::initializer_list<int> genders;
        std::string_view expected;
    };
    const Row rows[] = {
        {"zero and two", {0, 2}, "A||A|||"},
        {"all", {255}, "A|A|A|A|A|"},
        {"all beside one", {3, 255}, "A|A|A|A|A|"},
        {"values outside the genders", {5, 6, 254, -1, 999}, "|||||"},
        {"none", {}, "|||||"},
        {"one, four", {1, 4}, "|A|||A|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRodzajCasus rc;
        rc.SetCasesForGenders(row.genders, "A");
        EXPECT_EQ(allFive(rc), row.expected);
    }
    GenderValueSet set;
    set.set(0).set(3);
    TRodzajCasus rc;
    rc.SetCasesForGenders(set, "BCF");
    EXPECT_EQ(allFive(rc), "BCF|||BCF||");
}

TEST(TRodzajCasus, MergeFromUnitesPerGender) {
    TRodzajCasus rc = casesOf("14", "", "A", "7", "");
    const TRodzajCasus other = casesOf("2", "B", "A", "", "");
    CaseSet all = "stale";
    // Each gender takes the sorted union of both sides, 14 with 2 becoming 124. The second
    // argument is overwritten, not appended to, with the union over the merged genders: 124, B, A
    // and 7 give 1247AB.
    rc.MergeFrom(other, all);
    EXPECT_EQ(allFive(rc), "124|B|A|7||");
    EXPECT_EQ(all, "1247AB");
    EXPECT_EQ(allFive(other), "2|B|A|||");

    TRodzajCasus empty;
    empty.MergeFrom(TRodzajCasus(), all);
    EXPECT_EQ(all, "");

    // Merging a set with itself changes nothing.
    TRodzajCasus self = casesOf("36", "", "", "", "E");
    self.MergeFrom(self, all);
    EXPECT_EQ(allFive(self), "36||||E|");
    EXPECT_EQ(all, "36E");
}

// A case counts only when both sides hold it in the same gender. In the third row gender 0 shares
// 4 and 7, gender 1 shares 1 and gender 3 shares B and D, which sorts to 147BD; the 1 in gender 4
// has no partner.
TEST(TRodzajCasus, CommonCasesIsAgreementPerGender) {
    struct Row {
        const char* name;
        TRodzajCasus a, b;
        std::string_view expected;
    };
    const Row rows[] = {
        {"only gender 0 shares", casesOf("1", "", "", "", ""), casesOf("14", "1", "", "", ""), "1"},
        {"same case in other genders does not agree", casesOf("1", "", "", "", ""),
         casesOf("", "1", "1", "1", "1"), ""},
        {"union over genders, sorted", casesOf("47", "1", "", "DB", ""),
         casesOf("74", "12", "", "ABD", "1"), "147BD"},
        {"nothing in common", casesOf("123", "", "", "", ""), casesOf("456", "", "", "", ""), ""},
        {"both empty", TRodzajCasus(), TRodzajCasus(), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CaseSet res = "stale";
        row.a.CommonCases(row.b, res);
        EXPECT_EQ(res, row.expected);
        row.b.CommonCases(row.a, res);
        EXPECT_EQ(res, row.expected);
    }
}

// Finds the lowest gender whose set holds at least one of the wanted codes: "15" matches gender 4
// through its 5 alone. With no codes wanted nothing can match, even when all genders hold a case.
TEST(TRodzajCasus, FirstGenderWithCase) {
    EXPECT_EQ(casesOf("", "", "", "ABD", "").FirstGenderWithCase("D"), 3);
    EXPECT_EQ(casesOf("", "", "", "AB", "").FirstGenderWithCase("D"), -1);
    EXPECT_EQ(casesOf("", "D", "", "ABD", "").FirstGenderWithCase("D"), 1);
    EXPECT_EQ(casesOf("", "", "", "", "5").FirstGenderWithCase("15"), 4);
    EXPECT_EQ(casesOf("1", "1", "1", "1", "1").FirstGenderWithCase(""), -1);
}

TEST(TRodzajCasus, AssignCopiesAllFive) {
    TRodzajCasus target = casesOf("1", "2", "3", "4", "5");
    target.Assign(casesOf("A", "", "C", "", "E"));
    EXPECT_EQ(allFive(target), "A||C||E|");
}

TEST(TRodzajCasus, RewritingOneGenderLeavesTheOthersAsTheyStand) {
    // The five strings share one text: a gender's string grown, shrunk or
    // emptied, at either end or between others, moves nothing of the rest.
    struct Row {
        const char* name;
        int gender;
        const char* cases;
        const char* expected;
    };
    const Row rows[] = {
        {"the middle grown", 2, "1234567ABC", "12|345|1234567ABC|6|7AB|"},
        {"the middle emptied", 1, "", "12|||6|7AB|"},
        {"the first emptied", 0, "", "|345||6|7AB|"},
        {"the last grown", 4, "7ABCDEF", "12|345||6|7ABCDEF|"},
        {"the last emptied", 4, "", "12|345||6||"},
        {"an empty one filled", 2, "D", "12|345|D|6|7AB|"},
        {"all of them", Gender::All, "4", "4|4|4|4|4|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRodzajCasus rc = casesOf("12", "345", "", "6", "7AB");
        rc.SetCases(row.gender, row.cases);
        EXPECT_EQ(allFive(rc), row.expected);
        // Changing the copy must not reach back into rc, which would happen if the two shared
        // their text.
        TRodzajCasus copy;
        copy.Assign(rc);
        copy.SetCases(0, "E");
        EXPECT_EQ(allFive(rc), row.expected) << "a copy stands on its own";
    }
    TRodzajCasus rc = casesOf("1", "", "A", "", "");
    CaseSet all;
    rc.MergeFrom(rc, all);
    EXPECT_EQ(allFive(rc), "1||A|||");
    EXPECT_EQ(all, "1A");
}

// ---------------------------------------------------------------------------
// Category codes

TEST(WordClassOfCode, PolishRanges) {
    struct Row {
        int category, wordClass;
    };
    // Rows sit on both sides of the borders: 64 gives class 0 and 65 gives 9, 99 gives 2 and 100
    // gives 1. Numbers outside the known ranges, negatives included, fall back to 0, so a 0 does
    // not prove that a category is known.
    const Row rows[] = {
        {0, 0},   {1, 0},    {64, 0},   {65, 9},   {67, 9},   {68, 0},   {77, 0},
        {78, 2},  {99, 2},   {100, 1},  {199, 1},  {200, 0},  {209, 0},  {210, 4},
        {211, 5}, {212, 6},  {213, 10}, {214, 7},  {215, 9},  {216, 4},  {217, 0},
        {218, 3}, {219, 12}, {220, 0},  {250, 12}, {251, 0},  {-5, 0},   {100000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.category);
        EXPECT_EQ(WordClassOfCode(row.category, kPl), row.wordClass);
    }
}

// The same number can have another class than in Polish: 199 is 0 here and 1 there, 216 is 8
// against 4, and 250 is 3 against 12. A category can therefore be read only together with its
// language.
TEST(WordClassOfCode, SpanishRanges) {
    struct Row {
        int category, wordClass;
    };
    const Row rows[] = {
        {30, 0},  {31, 8},   {49, 8},   {50, 2},   {79, 2},   {80, 1},   {198, 1},
        {199, 0}, {200, 0},  {201, 4},  {210, 4},  {211, 5},  {212, 6},  {213, 10},
        {214, 7}, {215, 9},  {216, 8},  {217, 0},  {220, 0},  {221, 5},  {250, 3},
        {251, 21}, {252, 0}, {1, 0},    {-1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.category);
        EXPECT_EQ(WordClassOfCode(row.category, kEs), row.wordClass);
    }
}

// Where WordClassOfCode picks one class, this gives a mask of the classes a code may be read as.
// Bit n stands for class n, so nounLike is 1 + 16 + 256 = 273. Narrow exceptions are sampled too:
// Polish 71 has bit 0 alone, and Spanish 50 and 70 lack the bit 8 that 51 and 69 have.
TEST(FeatureBitsOfCode, SharedReadingsAndSingleClasses) {
    const WordClassSet nounLike = WordClassBit(0) | WordClassBit(4) | WordClassBit(8);
    const WordClassSet adjLike =
        WordClassBit(2) | WordClassBit(4) | WordClassBit(8) | WordClassBit(9);
    struct Row {
        int category;
        std::uint8_t lang;
        WordClassSet bits;
    };
    const Row rows[] = {
        {1, kPl, nounLike},   {64, kPl, nounLike},  {65, kPl, WordClassBit(9)},
        {68, kPl, nounLike},  {70, kPl, nounLike},  {71, kPl, WordClassBit(0)},
        {0, kPl, WordClassBit(0)}, {78, kPl, adjLike}, {99, kPl, adjLike},
        {100, kPl, WordClassBit(1)}, {250, kPl, WordClassBit(12)},
        {50, kEs, WordClassBit(2)}, {51, kEs, WordClassBit(2) | WordClassBit(8)},
        {69, kEs, WordClassBit(2) | WordClassBit(8)}, {70, kEs, WordClassBit(2)},
        {1, kEs, WordClassBit(0)}, {251, kEs, WordClassBit(21)},
    };
    for (const Row& row : rows) {
        // The language is a std::uint8_t, which a stream would print as a character; the int cast
        // makes it a readable number.
        SCOPED_TRACE(testing::Message() << row.category << " lang " << int(row.lang));
        EXPECT_EQ(FeatureBitsOfCode(row.category, row.lang), row.bits);
    }
}

// Class 31 takes the top bit of the 32-bit mask. Shifting a 32-bit value by 32 or by -1 is
// undefined in C++, so such numbers have to be answered with 0 without shifting.
TEST(WordClassBit, OutsideTheMaskGivesNoBit) {
    EXPECT_EQ(WordClassBit(0), 1u);
    EXPECT_EQ(WordClassBit(31), 0x80000000u);
    EXPECT_EQ(WordClassBit(32), 0u);
    EXPECT_EQ(WordClassBit(-1), 0u);
}

TEST(CodeOfWordClass, DefaultCodes) {
    struct Row {
        int wordClass, polish, spanish;
    };
    // This is not a strict inverse of WordClassOfCode: Polish class 8 gives 81, which reads back
    // as class 2, while Spanish 8 gives 31 and reads back as 8. For 0x81 the low seven bits leave
    // class 1, hence 100 or 80.
    const Row rows[] = {
        {0, 1, 1},       {1, 100, 80},    {2, 81, 51},     {3, 218, 250},  {4, 210, 210},
        {5, 211, 211},   {6, 212, 212},   {7, 214, 214},   {8, 81, 31},    {9, 65, 215},
        {10, 213, 213},  {12, 250, 255},
        {0x81, 100, 80},  // the high bit is ignored
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wordClass);
        for (bool flag : {false, true}) {
            EXPECT_EQ(CodeOfWordClass(row.wordClass, kPl, flag), row.polish);
            EXPECT_EQ(CodeOfWordClass(row.wordClass, kEs, flag), row.spanish);
        }
    }
    // Only for classes without a code does the flag matter. With it the answer is 0; without it
    // the answer depends on the language, 255 for Polish and 1 for Spanish.
    for (int other : {11, 13, 21, 127, -1}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(CodeOfWordClass(other, kPl, true), 0);
        EXPECT_EQ(CodeOfWordClass(other, kEs, true), 0);
        EXPECT_EQ(CodeOfWordClass(other, kPl, false), 255);
        EXPECT_EQ(CodeOfWordClass(other, kEs, false), 1);
    }
}

// ---------------------------------------------------------------------------
// Grammar-code texts

TEST(WordClassOfGrammarString, PolishCodes) {
    struct Row {
        std::string_view code;
        int withNoneDefault;  // NoneDefault set; without it the default is 0
    };
    // A matching first digit is not enough: 7, 777 and 799 give class 2, but 72 and 7777 give
    // none, and 70 is class 3. One or two '%' may stand before certain codes; a third makes "%%%5"
    // unknown.
    const Row rows[] = {
        {"", 13},
        {"5", 1},     {"59", 1},   {"6", 1},    {"!", 1},    {"$1", 1},   {"*", 1},
        {"/", 1},     {"@", 1},    {"C", 1},    {"R", 1},    {"T", 1},    {"h", 1},
        {"i", 1},     {"r", 1},    {"t", 1},    {"x", 1},    {"y", 1},
        {"‰"_e, 1},   {"ř"_e, 1},
        {"0", 0},     {"316", 0},  {"4", 0},    {"<", 0},    {">x", 0},
        {"7", 2},     {"777", 2},  {"78", 2},   {"79", 2},   {"799", 2},
        {"72", 13},   {"7777", 13},
        {"70", 3},    {"8", 3},    {"80", 13},
        {"9", 5},     {"90", 4},   {"91", 5},   {"92", 6},   {"93", 10},  {"94", 7},
        {"95", 9},    {"96", 8},   {"97", 12},  {"99", 12},  {"98", 13},  {"900", 13},
        {"%5", 1},    {"%%5", 1},  {"%*x", 1},  {"%ř"_e, 1}, {"%R", 1},   {"%%@", 1},
        {"%0", 0},    {"%%4", 0},  {"%7", 2},   {"%%7", 2},  {"%78", 2},
        // A '%' code decides alone: what follows an unknown one is not read.
        {"%", 13},    {"%%", 13},  {"%9", 13},  {"%%%5", 13}, {"%8", 13}, {"%x", 13},
        {"A", 13},    {"-", 13},   {" 5", 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_EQ(WordClassOfGrammarString(row.code, kPl, true), row.withNoneDefault);
        // 13 stands for no class, so one column serves both calls: without NoneDefault each 13
        // becomes 0 and the rest stay as they are. An unknown code then looks just like class 0.
        const int withoutDefault = row.withNoneDefault == 13 ? 0 : row.withNoneDefault;
        EXPECT_EQ(WordClassOfGrammarString(row.code, kPl, false), withoutDefault);
    }
}

TEST(WordClassOfGrammarString, SpanishCodes) {
    struct Row {
        std::string_view code;
        int withNoneDefault;
    };
    // A longer code can overrule the shorter one it begins with: 949 gives 21 although 94 gives 7,
    // and 970 gives 4 although 97 alone gives none. Marks are skipped before the noun code in
    // "%<>2", but "<4" is unknown while "%%5" is still class 1.
    const Row rows[] = {
        {"", 13},     {"0", 0},     {"1", 0},    {"3", 0},    {"%<>2", 0},  {"<01", 0},
        {"4", 1},     {"6", 1},     {"%%5", 1},  {"<4", 13},  {"7", 2},     {"%7", 2},
        {"78", 2},    {"9", 3},     {"90", 4},   {"91", 5},   {"910", 5},   {"92", 6},
        {"93", 10},   {"94", 7},    {"949", 21}, {"95", 9},   {"96", 8},    {"961", 8},
        {"970", 4},   {"97", 13},   {"8", 13},   {"%90", 13}, {"%", 13},    {"x", 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_EQ(WordClassOfGrammarString(row.code, kEs, true), row.withNoneDefault);
        const int withoutDefault = row.withNoneDefault == 13 ? 0 : row.withNoneDefault;
        EXPECT_EQ(WordClassOfGrammarString(row.code, kEs, false), withoutDefault);
    }
}

TEST(GrammarCodeOfString, CategoryOfCodeText) {
    struct Row {
        std::string_view code;
        std::uint8_t lang;
        bool flag;
        int category;
    };
    // Outside the nouns the text leads to its class and that class's default code: Polish 5 is
    // class 1 and so 100, and 96 is class 8 and so 81. Polish nouns give 16, while Spanish ones
    // depend on the digits, 1 giving 1, 01 giving 3 and 02 giving 7. Unknown text gives 1, or 0
    // with the flag set, even in Polish, where CodeOfWordClass answers 255 without the flag.
    const Row rows[] = {
        {"3", kPl, false, 16},   {"0", kPl, false, 16},   {"%%<4", kPl, false, 16},
        {"5", kPl, false, 100},  {"7", kPl, false, 81},   {"96", kPl, false, 81},
        {"70", kPl, false, 218}, {"95", kPl, false, 65},  {"97", kPl, false, 250},
        {"", kPl, false, 1},     {"", kPl, true, 0},      {"72", kPl, false, 1},
        {"72", kPl, true, 0},
        {"1", kEs, false, 1},    {"123", kEs, false, 1},  {"01", kEs, false, 3},
        {"2", kEs, false, 5},    {"02", kEs, false, 7},   {"3", kEs, false, 11},
        {"0", kEs, false, 13},   {"03", kEs, false, 13},  {"78", kEs, false, 62},
        {"%<2", kEs, false, 5},  {"04", kEs, false, 1},   {"4", kEs, false, 80},
        {"7", kEs, false, 51},   {"949", kEs, false, 1},  {"949", kEs, true, 0},
        {"9", kEs, false, 250},  {"", kEs, false, 1},     {"", kEs, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.code << "\" lang " << int(row.lang)
                                        << " flag " << row.flag);
        EXPECT_EQ(GrammarCodeOfString(row.code, row.lang, row.flag), row.category);
    }
}

// Answers 255 when no gender can be read. A leading star is dropped only on request and only once:
// "*488" gives 6 with stripStar and 255 without, and "**1" stays unreadable even with it.
TEST(ParseGrammarField, GenderOfNounCode) {
    struct Row {
        std::string_view code;
        std::uint8_t lang;
        bool stripStar;
        int gender;
    };
    // Later digits can overturn the first one: Polish 31 gives 3 yet 316 gives 0, and 46 gives 4
    // where 48 gives 5 and 488 gives 6. In Spanish 01 reads like 1 and 02 like 2, but 03 gives 0,
    // as a lone 0 does.
    const Row rows[] = {
        {"", kPl, false, 255},     {"*", kPl, true, 255},     {"%<>", kPl, false, 255},
        {"0", kPl, false, 0},      {"1", kPl, false, 1},      {"2x", kPl, false, 2},
        {"31", kPl, false, 3},     {"4", kPl, false, 4},      {"5", kPl, false, 255},
        {"316", kPl, false, 0},    {"3161", kPl, false, 0},   {"347", kPl, false, 0},
        {"441", kPl, false, 0},    {"348", kPl, false, 3},    {"442", kPl, false, 4},
        {"488", kPl, false, 6},    {"4881", kPl, false, 6},   {"47", kPl, false, 5},
        {"48", kPl, false, 5},     {"489", kPl, false, 5},    {"46", kPl, false, 4},
        {"*488", kPl, true, 6},    {"*488", kPl, false, 255}, {"**1", kPl, true, 255},
        {"*%<1", kPl, true, 1},    {"%%3", kPl, false, 3},
        {"", kEs, false, 255},     {"12", kEs, false, 3},     {"123", kEs, false, 3},
        {"3", kEs, false, 3},      {"1", kEs, false, 1},      {"13", kEs, false, 1},
        {"01", kEs, false, 1},     {"2", kEs, false, 2},      {"F", kEs, false, 2},
        {"02", kEs, false, 2},     {"31", kEs, false, 3},     {"0", kEs, false, 0},
        {"03", kEs, false, 0},     {"4", kEs, false, 255},    {"*1", kEs, true, 1},
        {"<2", kEs, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.code << "\" lang " << int(row.lang)
                                        << " strip " << row.stripStar);
        EXPECT_EQ(ParseGrammarField(row.code, row.lang, row.stripStar), row.gender);
    }
}

TEST(ParseGrammarFieldEx, GenderAndNumber) {
    struct Row {
        std::string_view code;
        std::uint8_t lang;
        bool stripStar;
        int number, gender;
    };
    // The Polish results 5 and 6 of ParseGrammarField are split into number 2 and a plain gender:
    // 47 goes from 5 to (2, 1) and 488 from 6 to (2, 0). In Spanish a first character 0 sets
    // number 2. A mark ahead of it hides that, so "%01" gives gender 1 but number 0, whereas a
    // stripped star does not get in the way.
    const Row rows[] = {
        {"*488", kPl, true, 2, 0},  {"488", kPl, false, 2, 0},  {"47", kPl, false, 2, 1},
        {"48", kPl, false, 2, 1},   {"1", kPl, false, 0, 1},    {"", kPl, false, 0, 255},
        {"316", kPl, false, 0, 0},  {"*47", kPl, false, 0, 255},
        {"01", kEs, false, 2, 1},   {"02", kEs, false, 2, 2},   {"0", kEs, false, 2, 0},
        {"*01", kEs, true, 2, 1},   {"1", kEs, false, 0, 1},    {"%01", kEs, false, 0, 1},
        {"", kEs, false, 0, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.code << "\" lang " << int(row.lang));
        // No row expects -7, so a path that leaves either output unwritten is caught, for the
        // empty code too.
        int number = -7, gender = -7;
        ParseGrammarFieldEx(row.code, row.lang, row.stripStar, number, gender);
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(gender, row.gender);
    }
}

// ---------------------------------------------------------------------------
// Names and tags

TEST(WordClassName, NamesByLanguage) {
    // Only the low seven bits pick the name, so 0x81 reads as class 1. Class 11 has a name in
    // Polish but none in Spanish, and a class without a name gives an empty string, not a
    // placeholder.
    EXPECT_EQ(WordClassName(0, kPl), "Rzeczownik");
    EXPECT_EQ(WordClassName(3, kPl), std::string("Przysłówek"_e));
    EXPECT_EQ(WordClassName(8, kPl), std::string("Określnik"_e));
    EXPECT_EQ(WordClassName(11, kPl), "Przydawka");
    EXPECT_EQ(WordClassName(0x81, kPl), "Czasownik");
    EXPECT_EQ(WordClassName(5, kEs), std::string("preposición"_e));
    EXPECT_EQ(WordClassName(8, kEs), "adjetivo");
    EXPECT_EQ(WordClassName(10, kEs), std::string("partícula"_e));
    EXPECT_EQ(WordClassName(11, kEs), "");
    for (int none : {12, 13, 21, 127, -1}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(WordClassName(none, kPl), "");
        EXPECT_EQ(WordClassName(none, kEs), "");
    }
}

TEST(LanguageName, PolishSpanishOrHidden) {
    EXPECT_EQ(LanguageName(0, false), "polski");
    EXPECT_EQ(LanguageName(5, false), std::string("hiszpański"_e));
    EXPECT_EQ(LanguageName(0, true), "");
    EXPECT_EQ(LanguageName(5, true), "");
    EXPECT_EQ(LanguageName(3, false), "");
}

TEST(PhraseRoleTag, NamesByCode) {
    struct Row {
        int role;
        std::string_view tag;
    };
    // The high bit is dropped first: 0x81 is 129 and leaves 1, hence PR, and 0x93 is 147 and
    // leaves 19, which has no tag. A tag brings its own trailing blank, and a code without a tag
    // brings not even that.
    const Row rows[] = {
        {0, "(BRAK) "}, {1, "(PR) "},  {6, "(S) "},    {7, "(SDz) "}, {11, "(D) "},
        {18, "(AD) "},  {19, ""},      {20, "(G) "},   {24, "(W) "},  {37, "(VB) "},
        {40, "(I) "},   {47, "(CDD) "}, {48, ""},      {127, ""},     {0x81, "(PR) "},
        {0x80, "(BRAK) "}, {0x93, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        EXPECT_EQ(PhraseRoleTag(row.role), row.tag);
    }
}

// The named role constants and the listing tags spell the same names.
TEST(PhraseRoleTag, EveryRoleConstantPrintsItsName) {
    struct Row {
        int role;
        std::string_view name;
    };
    const Row rows[] = {
        {PhraseRole::BRAK, "BRAK"}, {PhraseRole::PR, "PR"}, {PhraseRole::ZL, "ZL"},
        {PhraseRole::X, "X"}, {PhraseRole::P, "P"}, {PhraseRole::PD, "PD"},
        {PhraseRole::S, "S"}, {PhraseRole::SDz, "SDz"}, {PhraseRole::SE, "SE"},
        {PhraseRole::SC, "SC"}, {PhraseRole::SP, "SP"}, {PhraseRole::D, "D"},
        {PhraseRole::DD, "DD"}, {PhraseRole::DE, "DE"}, {PhraseRole::CD, "CD"},
        {PhraseRole::SD, "SD"}, {PhraseRole::C, "C"}, {PhraseRole::A, "A"},
        {PhraseRole::AD, "AD"}, {PhraseRole::G, "G"}, {PhraseRole::GD, "GD"},
        {PhraseRole::M, "M"}, {PhraseRole::GC, "GC"}, {PhraseRole::W, "W"},
        {PhraseRole::WC, "WC"}, {PhraseRole::WD, "WD"}, {PhraseRole::E, "E"},
        {PhraseRole::Y, "Y"}, {PhraseRole::O, "O"}, {PhraseRole::OD, "OD"},
        {PhraseRole::SU, "SU"}, {PhraseRole::SVB, "SVB"}, {PhraseRole::DVB, "DVB"},
        {PhraseRole::SDU, "SDU"}, {PhraseRole::SH, "SH"}, {PhraseRole::SG, "SG"},
        {PhraseRole::VB, "VB"}, {PhraseRole::DU, "DU"}, {PhraseRole::DN, "DN"},
        {PhraseRole::I, "I"}, {PhraseRole::GI, "GI"}, {PhraseRole::AI, "AI"},
        {PhraseRole::AGI, "AGI"}, {PhraseRole::ID, "ID"}, {PhraseRole::V, "V"},
        {PhraseRole::CCD, "CCD"}, {PhraseRole::CDD, "CDD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(PhraseRoleTag(row.role), "(" + std::string(row.name) + ") ");
    }
}

// Every role code has its row, so that a listing or a trace can name any
// group kind it meets.
TEST(VocabularyRegistry, EveryRoleCodeHasARow) {
    // The loop catches a role numbered below Count that has no row. The last check catches a row
    // numbered Count itself, as when a role is added and Count is not raised.
    for (int role = 0; role < PhraseRole::Count; ++role) {
        SCOPED_TRACE(role);
        EXPECT_NE(FindVocabularyEntry(kPhraseRoleRegistry, role), nullptr);
    }
    EXPECT_EQ(FindVocabularyEntry(kPhraseRoleRegistry, PhraseRole::Count), nullptr);
}

// A flag's meaning is what a reader of a rule looks up: one line, never empty.
TEST(VocabularyRegistry, EveryFlagHasItsMeaningInOneLine) {
    // The row is taken by reference because the last check compares addresses: the lookup has to
    // return this very row, not an equal one. Of two rows sharing a number, at least one would
    // fail there.
    for (const TVocabularyEntry& row : kWordFlagRegistry) {
        SCOPED_TRACE(std::string(row.Name));
        EXPECT_FALSE(row.Meaning.empty());
        EXPECT_EQ(row.Meaning.find('\n'), std::string_view::npos);
        EXPECT_EQ(FindVocabularyEntry(kWordFlagRegistry, row.Number), &row);
    }
}

TEST(VocabularyRegistry, UniquenessCheckCatchesASharedNumber) {
    // Each bad table has a single fault. The entries of the first differ in name, which shows that
    // numbers alone are compared. 208 is refused and 207 accepted, so valid flags run from 0 to
    // 207 and WordFlag::Count is one past the last.
    static constexpr TVocabularyEntry shared[] = {{21, "LICZ", "a number"}, {21, "Number", "a number"}};
    static constexpr TVocabularyEntry outside[] = {{208, "Past", "beyond the set"}};
    static constexpr TVocabularyEntry negative[] = {{-1, "None", "no flag"}};
    static constexpr TVocabularyEntry sound[] = {{0, "A", "a"}, {207, "B", "b"}};
    EXPECT_FALSE(HasUniqueNumbers(shared, WordFlag::Count));
    EXPECT_FALSE(HasUniqueNumbers(outside, WordFlag::Count));
    EXPECT_FALSE(HasUniqueNumbers(negative, WordFlag::Count));
    EXPECT_TRUE(HasUniqueNumbers(sound, WordFlag::Count));
}

// Each named flag alone prints its own name.
TEST(FeatureFlagsText, EveryFlagConstantPrintsItsName) {
    struct Row {
        int flag;
        std::string_view name;
    };
    const Row rows[] = {
        {WordFlag::DOK, "DOK"}, {WordFlag::LICZ, "LICZ"}, {WordFlag::DATA, "DATA"},
        {WordFlag::HAV, "HAV"}, {WordFlag::PERF, "PERF"}, {WordFlag::CONT, "CONT"},
        {WordFlag::ZW, "ZW"}, {WordFlag::T, "T"}, {WordFlag::I, "I"}, {WordFlag::N, "N"},
        {WordFlag::R, "R"}, {WordFlag::Sa, "Sa"}, {WordFlag::P, "P"}, {WordFlag::SaP, "SaP"},
        {WordFlag::PP, "PP"}, {WordFlag::Z, "Z"}, {WordFlag::O, "O"}, {WordFlag::LG, "LG"},
        {WordFlag::LM, "LM"}, {WordFlag::LY, "LY"}, {WordFlag::SUBJ, "SUBJ"},
        {WordFlag::PRZECZ, "PRZECZ"}, {WordFlag::NIE, "NIE"}, {WordFlag::ORZ, "ORZ"},
        {WordFlag::HAB, "HAB"}, {WordFlag::SEI, "SEI"}, {WordFlag::WER, "WER"},
        {WordFlag::BZU, "BZU"}, {WordFlag::NS1, "NS1"}, {WordFlag::NS2, "NS2"},
        {WordFlag::PERFOPER, "PERFOPER"}, {WordFlag::PERFCZAS, "PERFCZAS"},
        {WordFlag::PERFMODAL, "PERFMODAL"}, {WordFlag::PRZYSL, "PRZYSL"},
        {WordFlag::SUB, "SUB"}, {WordFlag::SUB2, "SUB2"}, {WordFlag::TYT, "TYT"},
        {WordFlag::IMIE, "IMIE"}, {WordFlag::NAZW, "NAZW"},
        {WordFlag::Listed115, "115"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        WordFlags flags;
        flags.set(static_cast<std::size_t>(row.flag));
        EXPECT_EQ(FeatureFlagsText(flags, 0, 0), row.name);
    }
}

// The two tag families number their kinds separately: 2 is @S in one and #V in the other, and 3
// exists only as @D.
TEST(AtTagAndHashTag, Kinds) {
    EXPECT_EQ(AtTag(1), "@A");
    EXPECT_EQ(AtTag(2), "@S");
    EXPECT_EQ(AtTag(3), "@D");
    EXPECT_EQ(AtTag(0), "");
    EXPECT_EQ(AtTag(4), "");
    EXPECT_EQ(HashTag(1), "#A");
    EXPECT_EQ(HashTag(2), "#V");
    EXPECT_EQ(HashTag(3), "");
    EXPECT_EQ(HashTag(-1), "");
}

TEST(FeatureFlagsText, GroupsAndOrder) {
    struct Row {
        const char* name;
        std::initializer_list<int> flags;
        int atKind, hashKind;
        std::string_view text;
    };
    // The output order belongs to the function, not to the flag numbers: ZW, flag 41, is printed
    // ahead of PERF, flag 29. Aspect letters join without blanks, so 43 and 44 give TI, and words
    // are parted by one blank. Tags lead, the at-tag before the hash-tag, and no blank is left at
    // the end.
    const Row rows[] = {
        {"aspect letters join, then a blank", {43, 44, 64}, 0, 0, "TI NIE"},
        {"nothing", {}, 0, 0, ""},
        {"unnamed flags print nothing", {0, 1, 42, 207}, 0, 0, ""},
        {"tags first", {29}, 1, 2, "@A #V PERF"},
        {"tags alone", {}, 3, 1, "@D #A"},
        {"unknown tag kind still leaves one blank", {64}, 7, 0, "NIE"},
        {"first group in its own order", {19, 28, 29, 30, 41, 57}, 0, 0,
         "ZW PERF CONT HAV DOK SUBJ"},
        {"letters after words", {46, 45, 41}, 0, 0, "ZW NR"},
        {"second group in its own order", {165, 166, 169, 64, 112, 110, 101, 102, 21, 47, 50, 48},
         0, 0, "Sa SaP P LICZ NS2 NS1 PRZYSL 115 NIE IMIE NAZW TYT"},
        {"both groups", {44, 24, 166}, 2, 0, "@S I DATA IMIE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WordFlags flags;
        for (int f : row.flags) flags.set(static_cast<std::size_t>(f));
        EXPECT_EQ(FeatureFlagsText(flags, row.atKind, row.hashKind), row.text);
    }
}

// ---------------------------------------------------------------------------
// Cross-language routines

TEST(SpanishVerbClass, ClassesOfInfinitives) {
    struct Row {
        std::string_view verb;
        int irregular, stemChange;
    };
    // The two outputs are independent: tener has an irregular class, 101, and a stem change, 3,
    // while contar has only the second and poner only the first. Verbs are matched whole and in
    // lower case, so "cont", "contar2" and "Contar" give 0 and 0, which rules out a search for a
    // fragment.
    const Row rows[] = {
        {"contar", 0, 1},    {"volver", 0, 1},   {"soñar"_e, 0, 1},  {"apostar", 0, 12},
        {"encocar", 0, 12},  {"dormir", 0, 2},   {"morir", 0, 2},    {"pensar", 0, 3},
        {"tener", 101, 3},   {"venir", 101, 3},  {"atentar", 0, 3},  {"sentir", 0, 4},
        {"pedir", 0, 5},     {"decir", 102, 5},  {"bendecir", 102, 5}, {"adquirir", 0, 6},
        {"jugar", 0, 7},     {"oler", 0, 7},     {"hacer", 103, 0},  {"satisfacer", 103, 0},
        {"poner", 104, 0},   {"oponer", 104, 0}, {"traer", 105, 0},  {"ver", 106, 0},
        {"prever", 106, 0},  {"hablar", 0, 0},   {"Contar", 0, 0},   {"", 0, 0},
        {"cont", 0, 0},      {"contar2", 0, 0},  {"<contar>", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.verb));
        // Started at -1 so that an unknown verb has to write both zeros itself.
        int irregular = -1, stemChange = -1;
        SpanishVerbClass(row.verb, irregular, stemChange);
        EXPECT_EQ(irregular, row.irregular);
        EXPECT_EQ(stemChange, row.stemChange);
    }
}

TEST(StartsWithStressedA, Nouns) {
    struct Row {
        std::string_view noun;
        bool stressed;
    };
    // A leading h is silent and skipped, so hacha counts like agua, but "h" alone has no vowel
    // left. The first vowel must carry the stress: hábito shows it in writing, while adiós and
    // América carry their accent further on and fail. Capitals, plain or accented, make no
    // difference.
    const Row rows[] = {
        {"agua", true},       {"Agua", true},      {"AGUA", true},      {"águila"_e, true},
        {"Águila"_e, true},   {"hacha", true},     {"hambre", true},    {"aula", true},
        {"arma", true},       {"ha", true},        {"a", true},         {"hábito"_e, true},
        {"alumno", false},    {"adiós"_e, false},  {"amiga", false},    {"acción"_e, false},
        {"casa", false},      {"", false},         {"h", false},        {"ancla", true},
        {"alma", true},       {"abeja", false},    {"América"_e, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.noun));
        EXPECT_EQ(StartsWithStressedA(row.noun), row.stressed);
    }
}

// Three things have to meet: the article is exactly la, the language is 5 and the noun starts with
// a stressed a. So la agua becomes el agua, while una and las stay as they are.
TEST(SpanishArticleFix, LaBecomesElOnlyInSpanish) {
    EXPECT_EQ(SpanishArticleFix("la", "agua", 5), "el");
    EXPECT_EQ(SpanishArticleFix("la", "agua", 0), "la");
    EXPECT_EQ(SpanishArticleFix("la", "casa", 5), "la");
    EXPECT_EQ(SpanishArticleFix("una", "agua", 5), "una");
    EXPECT_EQ(SpanishArticleFix("las", "aguas", 5), "las");
    EXPECT_EQ(SpanishArticleFix("", "agua", 5), "");
}

TEST(MapCaseCode, PolishToSpanish) {
    struct Row {
        int code, spanish;
    };
    // Some two-digit codes follow their first digit, 21 like 1 and 61 like 6, but 53 gives 30
    // where 52, 54 and 55 give 10. The rows run with both flag values, since the flag matters only
    // for 2 and 22, checked below.
    const Row rows[] = {
        {1, 1},   {21, 1},  {3, 4},   {23, 4},  {4, 5},   {24, 5},  {5, 10},  {52, 10},
        {54, 10}, {55, 10}, {53, 30}, {6, 25},  {61, 25}, {7, 28},  {8, 26},  {9, 30},
        {62, 30}, {-4, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(MapCaseCode(0, 5, row.code, 0, false), row.spanish);
        EXPECT_EQ(MapCaseCode(0, 5, row.code, 0, true), row.spanish);
    }
    EXPECT_EQ(MapCaseCode(0, 5, 2, 0, true), 3);
    EXPECT_EQ(MapCaseCode(0, 5, 2, 0, false), 2);
    EXPECT_EQ(MapCaseCode(0, 5, 22, 0, true), 3);
    EXPECT_EQ(MapCaseCode(0, 5, 22, 0, false), 2);
    // A code that is not above 0 takes the fallback.
    EXPECT_EQ(MapCaseCode(0, 5, 0, 4, false), 5);
    EXPECT_EQ(MapCaseCode(0, 5, -1, 7, false), 28);
    // With nothing in the fallback either, the code stays 0 and ends in 30.
    EXPECT_EQ(MapCaseCode(0, 5, 0, 0, false), 30);
}

TEST(MapCaseCode, SpanishToPolish) {
    struct Row {
        int code, polish;
    };
    // Codes fall together, so a round trip can lose detail: Polish 2 goes out as 2 or 3 and both
    // return as 2, but Polish 61 goes out as 25 and returns as 6. Codes 20, 30, 31 and 33 all end
    // in 27.
    const Row rows[] = {
        {1, 1},   {6, 1},   {2, 2},   {3, 2},   {11, 2},  {12, 2},  {13, 2},  {23, 2},
        {24, 2},  {4, 3},   {14, 3},  {21, 3},  {22, 3},  {5, 4},   {7, 4},   {8, 4},
        {9, 4},   {15, 4},  {19, 4},  {10, 5},  {25, 6},  {26, 8},  {27, 7},  {28, 7},
        {29, 7},  {32, 61}, {20, 27}, {30, 27}, {31, 27}, {33, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(MapCaseCode(5, 0, row.code, 0, false), row.polish);
        EXPECT_EQ(MapCaseCode(5, 0, row.code, 0, true), row.polish);
    }
    EXPECT_EQ(MapCaseCode(5, 0, 0, 11, false), 2);
}

// For these pairs the code comes back as it is, though a 0 is still replaced by the fallback, here
// 12. The flag that turns Polish 2 into 3 has no effect when the source language is 3.
TEST(MapCaseCode, OtherPairsKeepTheCode) {
    EXPECT_EQ(MapCaseCode(0, 0, 7, 0, false), 7);
    EXPECT_EQ(MapCaseCode(5, 5, 0, 12, false), 12);
    EXPECT_EQ(MapCaseCode(3, 5, 2, 0, true), 2);
}

TEST(MapCaseCode2, GenderCodes) {
    struct Row {
        std::uint8_t from, to;
        int gender, mapped;
    };
    // The result is -1 when there is no mapping, which covers equal languages and the 255 that
    // ParseGrammarField returns for no gender. Polish 3 gives Spanish 2 and Spanish 2 gives 3
    // back, but the other Polish genders, 5 and 6 included, all fold into 1.
    const Row rows[] = {
        {0, 5, 0, 1},  {0, 5, 1, 1},  {0, 5, 2, 1},  {0, 5, 3, 2},   {0, 5, 4, 1},
        {0, 5, 5, 1},  {0, 5, 6, 1},  {0, 5, 7, -1}, {0, 5, 255, -1}, {0, 5, -1, -1},
        {5, 0, 0, 1},  {5, 0, 1, 1},  {5, 0, 2, 3},  {5, 0, 3, -1},  {5, 0, -1, -1},
        {0, 0, 1, -1}, {5, 5, 1, -1}, {3, 0, 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << int(row.from) << "->" << int(row.to) << " " << row.gender);
        EXPECT_EQ(MapCaseCode2(row.from, row.to, row.gender), row.mapped);
    }
}

TEST(PolishNumberClass, ValuesAndWords) {
    struct Row {
        std::string_view word;
        double value;
        int cls;
    };
    // With no word the value decides. Endings 2 to 4 give class 0 except 12 to 14, so 22 is 0 and
    // 112 is 1, while 1012 moves on to 2. Fractions give 3 and negative whole numbers 0. A known
    // word beats the value: kilka is 1 even with 22. "Kilka" with a capital is not known, so its
    // value 0 counts.
    const Row rows[] = {
        {"", 1, 0},        {"", 3, 0},        {"", 4, 0},        {"", 5, 1},
        {"", 11, 1},       {"", 12, 1},       {"", 14, 1},       {"", 22, 0},
        {"", 25, 1},       {"", 112, 1},      {"", 122, 0},      {"", 1000, 2},
        {"", 1002, 0},     {"", 1012, 2},     {"", 2.5, 3},      {"", 0, 0},
        {"", -2, 0},       {"", -7, 0},       {"", 0.5, 3},      {"", -0.5, 3},
        {"kilka", 0, 1},   {"kilka", 22, 1},  {"parę"_e, 2.5, 1}, {"bardzo dużo"_e, 0, 1},
        {"większość"_e, 3, 2}, {"pewna liczba", 0, 2}, {"Kilka", 0, 0},
        // Beyond the 64-bit range the value counts as whole, remainders 0.
        {"", 1e19, 2},     {"", 9223372036854775808.0, 2}, {"", -1e19, 0},
        {"", 1e300, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.word << "\" " << row.value);
        EXPECT_EQ(PolishNumberClass(row.word, row.value), row.cls);
    }
}

// Converting an infinity or a NaN to an integer is undefined in C++, so these have to be sorted
// out beforehand. The infinities follow the huge finite values of their sign, 2 and 0. NaN is
// neither above nor below any number and still has to end in 0.
TEST(PolishNumberClass, NonFiniteValuesHaveADefinedClass) {
    EXPECT_EQ(PolishNumberClass("", std::numeric_limits<double>::infinity()), 2);
    EXPECT_EQ(PolishNumberClass("", -std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(PolishNumberClass("", std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(LatinAmericanSpanish, Rewrites) {
    struct Row {
        std::string_view word, previous, source;
        int variant;
        std::string_view expected;
    };
    // Rewriting needs variant 1 and a fitting source word. With wasz, vuestro becomes suyo after
    // el and su otherwise; the previous word is compared with its case, so El counts as otherwise.
    // vosotros changes for wy but not for ty, and mejicano changes for meksykański or an empty
    // source but not for wy.
    const Row rows[] = {
        {"vuestro", "el", "wasz", 1, "suyo"},
        {"vuestro", "el", "wasz", 0, "vuestro"},
        {"vuestro", "", "wasz", 1, "su"},
        {"vuestro", "El", "wasz", 1, "su"},
        {"vosotros", "", "wy", 1, "ustedes"},
        {"el vuestro", "", "wasz", 1, "el suyo"},
        {"os", "", "wy", 1, "les"},
        {"vosotros", "", "ty", 1, "vosotros"},
        {"mejicano", "", "wy", 1, "mejicano"},
        {"mejicano", "", "meksykański"_e, 1, "mexicano"},
        {"mejicanas", "", "", 1, "mexicanas"},
        {"mejicanos", "", "", 1, "mexicanos"},
        {"mejicana", "", "", 1, "mexicana"},
        {"mejicana", "", "", 2, "mejicana"},
        {"Mejicano", "", "", 1, "Mejicano"},
        {"mejican", "", "", 1, "mejican"},
        {"", "", "", 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.word << " / " << row.source << " / " << row.variant);
        EXPECT_EQ(LatinAmericanSpanish(row.word, row.previous, row.source, row.variant),
                  row.expected);
    }
}

TEST(AccentInterrogative, Words) {
    struct Row {
        std::string_view word, expected;
    };
    // Only whole lower-case words from a short list gain an accent. Como, the plural cuales and
    // que come back unchanged, so an unchanged result does not mean that the word cannot ask a
    // question.
    const Row rows[] = {
        {"como", "cómo"_e},   {"cuanto", "cuánto"_e}, {"cuando", "cuándo"_e},
        {"cual", "cuál"_e},   {"quien", "quién"_e},   {"Como", "Como"},
        {"cuales", "cuales"}, {"que", "que"},         {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.word));
        EXPECT_EQ(AccentInterrogative(row.word), row.expected);
    }
}

TEST(PolishPrepositionNeedsE, VowelForms) {
    struct Row {
        std::string_view preposition, next;
        bool needsE;
    };
    // w needs the e before a w or f followed by another consonant, so Fryzji qualifies and fabryce
    // does not. For z, sz counts as one sound: szkoła has k after it and qualifies, szafy has a
    // vowel and does not. Before mnie and mną more prepositions join in, though not na, and case
    // is ignored there. A capital W or Z fails the cluster rule.
    const Row rows[] = {
        {"w", "Wrocław"_e, true},  {"w", "wtorek", true},   {"w", "worek", false},
        {"w", "Fryzji", true},     {"w", "fabryce", false}, {"w", "domu", false},
        {"w", "w", false},         {"w", "wąwozie"_e, false}, {"w", "", false},
        {"z", "szkoła"_e, true},   {"z", "stół"_e, true},   {"z", "źródło"_e, true},
        {"z", "sobą"_e, false},    {"z", "domem", false},   {"z", "szafy", false},
        {"z", "Zbyszkiem", true},  {"z", "żoną"_e, false},  {"z", "ślimakiem"_e, true},
        {"z", "s", false},         {"z", "sz", false},      {"z", "", false},
        {"bez", "mnie", true},     {"bez", "Mnie", true},   {"Przez", "mną"_e, true},
        {"pod", "MNĄ"_e, true},    {"z", "mną"_e, true},    {"na", "mnie", false},
        {"od", "mamy", false},     {"W", "wtorek", false},  {"Z", "szkoła"_e, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.preposition << " " << row.next);
        EXPECT_EQ(PolishPrepositionNeedsE(row.preposition, row.next), row.needsE);
    }
}

TEST(AssignText, CopiesOverTextsOfEveryLength) {
    // A text copied over a longer or equally long one is written in place:
    // the target must end up exactly the source, with nothing of its own
    // left behind the source's end, whichever is stored out of line.
    const std::string longText = "a text long enough to be stored on its own";
    // The two long texts differ by one character, so copying longText over longText + "!" has to
    // lose the mark. Each text is copied over each, itself included, which makes 49 pairs.
    const std::vector<std::string> texts = {"", "a", "45", "*zz", std::string("÷1"_e), longText, longText + "!"};
    for (const std::string& before : texts) {
        for (const std::string& from : texts) {
            SCOPED_TRACE("'" + from + "' over '" + before + "'");
            std::string to = before;
            AssignText(to, from);
            EXPECT_EQ(to, from);
            EXPECT_EQ(to.c_str()[to.size()], '\0');
        }
    }
    // Source and target are the same string here; clearing the target first would destroy the text
    // still to be copied.
    std::string self = longText;
    AssignText(self, self);
    EXPECT_EQ(self, longText);
}
