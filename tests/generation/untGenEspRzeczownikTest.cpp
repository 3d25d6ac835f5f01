/*
 * Checks Spanish noun plurals, from regular endings to listed exceptions, and how the grammar code
 * steers them. The first tests go through GenerateSpanishForm, which picks a builder by the code.
 * Others call GetSpanishNounForm or BuildSpanishNounForms directly, where the code reaches the
 * noun builder without that choice and the table's gender, rows and variants can be inspected. A
 * nonzero result from the builder means no table, and the getter then answers with the lemma.
 */
#include "untGenEspRzeczownik.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "untGenEspTestSupport.h"
#include "untGenTlumaczEs.h"
#include "untUtils.h"

namespace {

// The gender argument stays 1 even for feminine nouns: "casa" with code "2" still gives "casas",
// so a noun's gender comes from its code.
std::string noun(std::string_view lemma, std::string_view code, int number) {
    return GenerateSpanishForm(lemma, code, 1, number, 1, 3, 1, 1, 1, false, false, 0);
}

struct NounCase {
    std::string_view lemma, code, singular, plural;
};

void expectAll(std::initializer_list<NounCase> rows) {
    for (const NounCase& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + std::string(row.code));
        EXPECT_EQ(Readable(noun(row.lemma, row.code, 1)), Readable(row.singular));
        EXPECT_EQ(Readable(noun(row.lemma, row.code, 2)), Readable(row.plural));
    }
}

}  // namespace

TEST(SpanishNoun, PluralByTheEnding) {
    // A final accented vowel does not decide alone: "rubí" takes -es, while "café" and "sofá" take
    // -s.
    expectAll({
        {"casa", "2", "casa", "casas"},
        {"libro", "1", "libro", "libros"},
        {"café"_e, "1", "café"_e, "cafés"_e},
        {"rubí"_e, "1", "rubí"_e, "rubíes"_e},
        {"sofá"_e, "1", "sofá"_e, "sofás"_e},
        {"mamá"_e, "2", "mamá"_e, "mamás"_e},
        {"luz", "2", "luz", "luces"},
        {"reloj", "1", "reloj", "relojes"},
        {"papel", "1", "papel", "papeles"},
        {"árbol"_e, "1", "árbol"_e, "árboles"_e},
    });
}

TEST(SpanishNoun, StressKeepsItsPlaceWhenASyllableIsAdded) {
    // Adding -es can require an accent ("joven", "jóvenes") or make one needless ("camión",
    // "camiones"). In "régimen" and "carácter" the stress itself moves one syllable on, so these
    // two cannot come from keeping the stressed vowel.
    expectAll({
        {"joven", "3", "joven", "jóvenes"_e},
        {"examen", "1", "examen", "exámenes"_e},
        {"camión"_e, "1", "camión"_e, "camiones"},
        {"alemán"_e, "1", "alemán"_e, "alemanes"},
        {"inglés"_e, "1", "inglés"_e, "ingleses"},
        {"autobús"_e, "1", "autobús"_e, "autobuses"},
        {"régimen"_e, "1", "régimen"_e, "regímenes"_e},
        {"carácter"_e, "1", "carácter"_e, "caracteres"},
    });
}

TEST(SpanishNoun, WordsEndingInSKeepTheirFormUnlessOneSyllable) {
    // "guardapiés" ends like "inglés", which takes -es, so the ending alone cannot decide it. The
    // capital in "Dios" must not hide it from the one-syllable case.
    expectAll({
        {"lunes", "1", "lunes", "lunes"},
        {"crisis", "2", "crisis", "crisis"},
        {"mes", "1", "mes", "meses"},
        {"dios", "1", "dios", "dioses"},
        {"Dios", "1", "Dios", "Dioses"},
        {"guardapiés"_e, "1", "guardapiés"_e, "guardapiés"_e},
    });
}

TEST(SpanishNoun, ListedExceptions) {
    // Each plural here departs from the ending rules: "maravedí" takes -s where "rubí" takes -es,
    // and "val" gives "valles" where "papel" simply adds -es.
    expectAll({
        {"club", "1", "club", "clubs"},
        {"déficit"_e, "1", "déficit"_e, "déficits"_e},
        {"álbum"_e, "1", "álbum"_e, "álbumes"_e},
        {"lord", "1", "lord", "lores"},
        {"val", "1", "val", "valles"},
        {"maravedí"_e, "1", "maravedí"_e, "maravedís"_e},
        {"fénix"_e, "1", "fénix"_e, "fénices"_e},
        {"cualquiera", "3", "cualquiera", "cualesquiera"},
    });
}

TEST(SpanishNoun, CodeCarriesInvariableAndPluralOnlyNouns) {
    // The place of the zero matters: after the gender digit it makes the noun invariable, in front
    // it marks a lemma that is already plural. "1880" loses "88" and is read as "10", hence the
    // unchanged "tórax".
    expectAll({
        // "10", "20" and the like: the plural is the singular.
        {"tórax"_e, "10", "tórax"_e, "tórax"_e},
        {"tórax"_e, "1", "tórax"_e, "tóraces"_e},
        {"análisis"_e, "200", "análisis"_e, "análisis"_e},
        // Given in the plural: there is no singular, so the lemma stands.
        {"gafas", "02", "gafas", "gafas"},
        {"víveres"_e, "01", "víveres"_e, "víveres"_e},
        {"víveres"_e, "0", "víveres"_e, "víveres"_e},
        // The pair "88" says nothing about inflection.
        {"libro", "188", "libro", "libros"},
        {"tórax"_e, "1880", "tórax"_e, "tórax"_e},
    });
}

TEST(SpanishNoun, PairEightyEightIsRemovedAnywhereInTheCode) {
    // The front door chooses the builder by the code as it comes ("881" is
    // no noun code there); the builder then reads it without "88".
    EXPECT_EQ(GetSpanishNounForm("libro", "881", 2), "libros");
    // Removing the pair joins the digits around it: "1881" becomes "11", which still gives the
    // plural of "1".
    EXPECT_EQ(GetSpanishNounForm("libro", "1881", 2), "libros");
    EXPECT_EQ(GetSpanishNounForm("mesa", "288", 2), "mesas");
}

TEST(SpanishNoun, HeadwordIsTrimmedSplitAndLosesItsNumber) {
    // The blanks around "casa" are gone from the singular too, so a built form is not simply the
    // lemma handed back.
    expectAll({
        {"banco2", "1", "banco", "bancos"},
        {" casa  ", "2", "casa", "casas"},
        {"guardia civil", "1", "guardia civil", "guardia civiles"},
    });
}

TEST(SpanishNoun, NumberOtherThanTwoIsSingular) {
    for (int number : {0, 1, 3, -1, 255}) {
        EXPECT_EQ(noun("libro", "1", number), "libro") << number;
    }
}

TEST(SpanishNoun, TableRowFollowsTheGenderOfTheCode) {
    struct Row {
        std::string_view code;
        int gender;
        int pluralRow;
    };
    // More than one gender digit, as in "12" or "31", gives gender 3, and so does "0", which names
    // none. "mesa" with code "1" comes out masculine, so its ending has no say.
    const Row rows[] = {
        {"1", 1, SpanishNounRow::mplur},   {"10", 1, SpanishNounRow::mplur},
        {"01", 1, SpanishNounRow::mplur},  {"2", 2, SpanishNounRow::fplur},
        {"200", 2, SpanishNounRow::fplur}, {"02", 2, SpanishNounRow::fplur},
        {"3", 3, SpanishNounRow::mfplur},  {"12", 3, SpanishNounRow::mfplur},
        {"123", 3, SpanishNounRow::mfplur}, {"0", 3, SpanishNounRow::mfplur},
        {"31", 3, SpanishNounRow::mfplur},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code));
        SpanishNounTable table;
        // ASSERT stops the test here, since the table says nothing useful after a failed build.
        ASSERT_EQ(BuildSpanishNounForms("mesa", row.code, table), 0);
        EXPECT_EQ(table.gender, row.gender);
        EXPECT_FALSE(table.forms[row.pluralRow][0].empty());
        // A noun given in the plural has no singular of its own.
        EXPECT_EQ(table.forms[row.pluralRow - 1][0].empty(), row.code[0] == '0');
    }
}

TEST(SpanishNoun, AlternativePluralsAreKeptAsVariants) {
    SpanishNounTable table;
    ASSERT_EQ(BuildSpanishNounForms("maravedí"_e, "1", table), 0);
    // Column 0 holds the preferred plural, the one the earlier exception test gets for "maravedí";
    // later columns hold the alternatives.
    EXPECT_EQ(Readable(table.forms[SpanishNounRow::mplur][0]), Readable("maravedís"_e));
    EXPECT_EQ(Readable(table.forms[SpanishNounRow::mplur][1]), Readable("maravedíes"_e));
    EXPECT_EQ(Readable(table.forms[SpanishNounRow::mplur][2]), "maravedises");
    // The same table is reused on purpose: "maravedí" filled column 2 and "déficit" has just two
    // plurals, so the empty column below shows that a build clears old variants.
    ASSERT_EQ(BuildSpanishNounForms("déficit"_e, "1", table), 0);
    EXPECT_EQ(Readable(table.forms[SpanishNounRow::mplur][1]), Readable("déficit"_e));
    EXPECT_EQ(table.forms[SpanishNounRow::mplur][2], "");
}

TEST(SpanishNoun, WhatCannotBeBuiltComesBackAsTheLemma) {
    struct Row {
        std::string_view lemma, code;
    };
    const Row rows[] = {{"casa", ""}, {"casa", "  "}, {"casa", "7"}, {"casa", "4"},
                        {"", "1"},    {"  ", "2"},    {"casa", "88"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Readable(row.lemma) + " *" + std::string(row.code));
        SpanishNounTable table;
        EXPECT_NE(BuildSpanishNounForms(row.lemma, row.code, table), 0);
        // The lemma comes back exactly as passed, blanks included: "  " is not trimmed here,
        // unlike a lemma that could be built.
        EXPECT_EQ(GetSpanishNounForm(row.lemma, row.code, 2), row.lemma);
    }
}
