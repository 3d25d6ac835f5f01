/*
 * Checks how Spanish adjectives and determiners agree in gender and number. Most tests send a
 * lemma and its grammar code through GenerateSpanishForm, by way of one helper that fixes the
 * other arguments, and compare four forms per row. The last tests call the table builder, the form
 * getter and the accent helper directly, to see their return codes and intermediate results. Where
 * text may hold accents, both sides go through Readable, so a mismatch prints as UTF-8.
 */
#include "untGenEspPrzymOkr.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "untGenEspTestSupport.h"
#include "untGenTlumaczEs.h"
#include "untUtils.h"

namespace {

// Takes number before gender, the reverse of GenerateSpanishForm. Both are plain ints, so the
// compiler would not notice a swap.
std::string adjective(std::string_view lemma, std::string_view code, int number, int gender) {
    return GenerateSpanishForm(lemma, code, gender, number, 1, 3, 1, 1, 1, false, false, 0);
}

// The four forms: masculine singular and plural, feminine singular and plural.
struct AdjectiveCase {
    std::string_view lemma, code, mSingular, mPlural, fSingular, fPlural;
};

// EXPECT rather than ASSERT lets the remaining forms and rows run after a mismatch; the trace
// tells which row failed.
void expectAll(std::initializer_list<AdjectiveCase> rows) {
    for (const AdjectiveCase& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + std::string(row.code));
        EXPECT_EQ(Readable(adjective(row.lemma, row.code, 1, 1)), Readable(row.mSingular));
        EXPECT_EQ(Readable(adjective(row.lemma, row.code, 2, 1)), Readable(row.mPlural));
        EXPECT_EQ(Readable(adjective(row.lemma, row.code, 1, 2)), Readable(row.fSingular));
        EXPECT_EQ(Readable(adjective(row.lemma, row.code, 2, 2)), Readable(row.fPlural));
    }
}

}  // namespace

TEST(SpanishAdjective, GenderAndNumber) {
    // Spelling follows the added ending: "andaluz" turns z into c before -es but keeps it before
    // -a, "inglés" drops its accent once a syllable is added, and "joven" gains one.
    expectAll({
        {"rojo", "7", "rojo", "rojos", "roja", "rojas"},
        {"español"_e, "7", "español"_e, "españoles"_e, "española"_e, "españolas"_e},
        {"andaluz", "7", "andaluz", "andaluces", "andaluza", "andaluzas"},
        {"inglés"_e, "7", "inglés"_e, "ingleses", "inglesa", "inglesas"},
        {"alemán"_e, "7", "alemán"_e, "alemanes", "alemana", "alemanas"},
        {"trabajador", "7", "trabajador", "trabajadores", "trabajadora", "trabajadoras"},
        {"grande", "7", "grande", "grandes", "grande", "grandes"},
        {"feliz", "7", "feliz", "felices", "feliz", "felices"},
        {"azul", "7", "azul", "azules", "azul", "azules"},
        {"joven", "7", "joven", "jóvenes"_e, "joven", "jóvenes"_e},
        {"común"_e, "7", "común"_e, "comunes", "común"_e, "comunes"},
        {"marroquí"_e, "7", "marroquí"_e, "marroquíes"_e, "marroquí"_e, "marroquíes"_e},
    });
}

TEST(SpanishAdjective, ComparativesAndListedWordsKeepTheirFeminine) {
    // The ending does not settle the feminine: "mayor" stays as it is where "trabajador" adds -a,
    // and "cortés" stays where "inglés" gives "inglesa".
    expectAll({
        {"mayor", "7", "mayor", "mayores", "mayor", "mayores"},
        {"mejor", "7", "mejor", "mejores", "mejor", "mejores"},
        {"cortés"_e, "7", "cortés"_e, "corteses", "cortés"_e, "corteses"},
        {"motor", "7", "motor", "motores", "motora", "motoras"},
    });
}

TEST(SpanishAdjective, Determiners) {
    // These plurals do not follow from adding -s to the masculine: "este" gives "estos", "aquel"
    // doubles its l, and "cualquiera" changes inside the word.
    expectAll({
        {"este", "96", "este", "estos", "esta", "estas"},
        {"ese", "96", "ese", "esos", "esa", "esas"},
        {"aquel", "96", "aquel", "aquellos", "aquella", "aquellas"},
        {"aquél"_e, "96", "aquél"_e, "aquéllos"_e, "aquélla"_e, "aquéllas"_e},
        {"algún"_e, "96", "algún"_e, "algunos", "alguna", "algunas"},
        {"ningún"_e, "96", "ningún"_e, "ningunos", "ninguna", "ningunas"},
        {"cualquiera", "96", "cualquiera", "cualesquiera", "cualquiera", "cualesquiera"},
    });
}

TEST(SpanishAdjective, CodeSeventyEightIsInvariable) {
    expectAll({
        {"rosa", "78", "rosa", "rosa", "rosa", "rosa"},
        // "788" is read as "7".
        {"rojo", "788", "rojo", "rojos", "roja", "rojas"},
        {"rojo", "7 ", "rojo", "rojos", "roja", "rojas"},
    });
}

TEST(SpanishAdjective, HeadwordIsSplitAndLosesItsNumber) {
    // Only the last word inflects, and the digit is gone even from the masculine singular, which
    // otherwise equals the lemma.
    expectAll({
        {"muy bueno", "7", "muy bueno", "muy buenos", "muy buena", "muy buenas"},
        {"bueno3", "7", "bueno", "buenos", "buena", "buenas"},
    });
}

TEST(SpanishAdjective, OnlyTwoMeansPluralOrFeminine) {
    for (int value : {0, 1, 3, 4, 255, -1}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(adjective("rojo", "7", value, 1), "rojo");
        EXPECT_EQ(adjective("rojo", "7", 1, value), "rojo");
    }
}

TEST(SpanishAdjective, WhatCannotBeBuiltComesBackAsTheLemma) {
    struct Row {
        std::string_view lemma, code;
    };
    // "88" fails like the empty code: without that pair nothing is left.
    const Row rows[] = {{"rojo", ""}, {"rojo", "1"}, {"rojo", "5"}, {"", "7"}, {" ", "7"}, {"rojo", "88"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + std::string(row.code));
        SpanishAdjectiveTable table;
        EXPECT_NE(BuildSpanishAdjectiveForms(row.lemma, row.code, table), 0);
        // Feminine plural is asked for because a built "rojo" would give "rojas", so getting the
        // lemma back proves the fallback.
        EXPECT_EQ(GetSpanishAdjectiveForm(row.lemma, row.code, 2, 2), row.lemma);
    }
}

TEST(SpanishAdjective, AccentShiftNeedsTwoUnaccentedVowels) {
    struct Row {
        std::string_view word, expected;
    };
    // The results are stems still waiting for -es: "jóven" becomes "jóvenes". "gris" has a single
    // vowel and "inglés" already carries an accent, so both come back unchanged.
    const Row rows[] = {
        {"joven", "jóven"_e}, {"examen", "exámen"_e}, {"gris", "gris"},  {"inglés"_e, "inglés"_e},
        {"n", "n"},           {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.word));
        EXPECT_EQ(Readable(ShiftAccentForPlural(row.word)), Readable(row.expected));
    }
}
