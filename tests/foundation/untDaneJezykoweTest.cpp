/*
 * Checks the language tables against literals written out here, cell by cell or by sample. The
 * noun case sets are first sampled, then each entry between Low and High goes through isCaseSet,
 * so entries outside the sample still have to be well formed. The index tests fix the other half
 * of the contract: a subscript beyond a table yields empty text.
 */
#include "untDaneJezykowe.h"

#include <gtest/gtest.h>

#include <string>

#include "untEngineText.h"

namespace {

// Every byte of a case set is a case code, each at most once.
bool isCaseSet(std::string_view s) {
    // An empty set passes and order is not looked at: "1A" and "A1" are both accepted, while "11"
    // fails on its second 1 and "8" on its range.
    std::string seen;
    for (char ch : s) {
        const bool code = (ch >= '1' && ch <= '7') || (ch >= 'A' && ch <= 'F');
        if (!code || seen.find(ch) != std::string::npos) return false;
        seen += ch;
    }
    return true;
}

}  // namespace

TEST(NounCategoryCaseSets, SampledCategories) {
    struct Row {
        int category;
        std::string_view cases;
    };
    const Row rows[] = {
        {1, "1"},      {7, "7"},          {8, "A"},   {9, ""},   {11, "D"},     {13, ""},
        {14, "1234567"}, {16, "1234567ABCDEF"}, {20, "17"}, {21, "17A"}, {27, "2367B"},
        {34, "367"},   {41, "BD"},        {48, "67A"}, {55, "B"}, {62, "24A"},   {63, ""},
        {64, "5C"},    {65, ""},          {67, ""},   {68, "5B"}, {71, "ABCDEF"}, {73, "356"},
        {74, ""},      {75, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.category);
        EXPECT_EQ(NounCategoryCaseSets[row.category], row.cases);
    }
}

TEST(NounCategoryCaseSets, EveryEntryIsACaseSet) {
    for (int c = NounCategoryCaseSets.Low; c <= NounCategoryCaseSets.High; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(isCaseSet(NounCategoryCaseSets[c]));
    }
    for (int c = VerbalNounCaseSets.Low; c <= VerbalNounCaseSets.High; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(isCaseSet(VerbalNounCaseSets[c]));
    }
}

// Empty is also a valid entry inside a table: category 75 and index 76 both give "", so a caller
// cannot tell a category without cases from an index out of range.
TEST(LanguageTables, IndexOutsideTableGivesEmpty) {
    EXPECT_EQ(NounCategoryCaseSets[0], "");
    EXPECT_EQ(NounCategoryCaseSets[76], "");
    EXPECT_EQ(NounCategoryCaseSets[-1000], "");
    EXPECT_EQ(VerbalNounCaseSets[180], "");
    EXPECT_EQ(VerbalNounCaseSets[190], "");
    EXPECT_EQ(ConditionalEndings[0], "");
    EXPECT_EQ(ConditionalEndings[7], "");
    EXPECT_EQ(SpanishPronounTable[0][1], "");
    EXPECT_EQ(SpanishPronounTable[12][1], "");
    EXPECT_EQ(SpanishPronounTable[1][0], "");
    EXPECT_EQ(SpanishPronounTable[1][5], "");
}

TEST(VerbalNounCaseSets, EveryCategory) {
    const std::string_view expected[] = {"147", "2AD", "36", "5", "B", "C", "E", "F", ""};
    // Categories start at 181, so 181 reads expected[0], "147", and 189 reads expected[8], the
    // empty set.
    for (int c = 181; c <= 189; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(VerbalNounCaseSets[c], expected[c - 181]);
    }
}

TEST(ConditionalEndings, ByPerson) {
    const std::string_view expected[] = {"bym"_e, "byś"_e, "by"_e, "byśmy"_e, "byście"_e, "by"_e};
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(ConditionalEndings[p], expected[p - 1]);
    }
}

TEST(SpanishPronounTable, EveryCell) {
    const std::string_view expected[11][4] = {
        {"yo"_e, "me"_e, "me"_e, "mí"_e},
        {"tú"_e, "te"_e, "te"_e, "ti"_e},
        {"él"_e, "le"_e, "lo"_e, "él"_e},
        {"ella"_e, "le"_e, "la"_e, "ella"_e},
        {"nosotros"_e, "nos"_e, "nos"_e, "nosotros"_e},
        {"nosotras"_e, "nos"_e, "nos"_e, "nosotras"_e},
        {"vosotros"_e, "os"_e, "os"_e, "vosotros"_e},
        {"vosotras"_e, "os"_e, "os"_e, "vosotras"_e},
        {"ellos"_e, "les"_e, "les"_e, "ellos"_e},
        {"ellas"_e, "les"_e, "las"_e, "ellas"_e},
        {"sí"_e, "se"_e, "se"_e, "sí"_e},
    };
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(SpanishPronounTable[r][c], expected[r - 1][c - 1]);
        }
    // The accented forms are engine bytes, not UTF-8.
    EXPECT_EQ(SpanishPronounTable[3][1], std::string("\xE9l"));
}
