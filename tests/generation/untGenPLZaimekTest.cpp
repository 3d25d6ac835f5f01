#include "untGenPLZaimek.h"

#include <gtest/gtest.h>

#include <string>

#include "untEngineText.h"

namespace {

struct PronounCase {
    const char* name;
    std::string_view lemma;
    int caseNo;
    bool afterPreposition;
    std::string_view expected;
};

const PronounCase kPronounCases[] = {
    {"on-gen", "on"_e, 2, false, "go"_e},
    {"on-gen-prep", "on"_e, 2, true, "niego"_e},
    {"on-nom-prep", "on"_e, 1, true, "on"_e},
    {"ona-acc", "ona"_e, 4, false, "ją"_e},
    {"ona-acc-prep", "ona"_e, 4, true, "nią"_e},
    {"ono-acc-prep", "ono"_e, 4, true, "nie"_e},
    {"oni-dat", "oni"_e, 3, false, "im"_e},
    {"one-ins-prep", "one"_e, 5, true, "nimi"_e},
    {"ja-dat", "ja"_e, 3, false, "mi"_e},
    {"ja-dat-prep", "ja"_e, 3, true, "mnie"_e},
    // The short dative "ci" is the second form, which is never returned;
    // without a form after a preposition the plain one stands.
    {"ty-dat", "ty"_e, 3, false, "tobie"_e},
    {"ty-dat-prep", "ty"_e, 3, true, "tobie"_e},
    {"ty-ins", "ty"_e, 5, false, "tobą"_e},
    {"wy-loc", "wy"_e, 6, false, "was"_e},
    {"sie-acc", "się"_e, 4, false, "się"_e},
    {"sie-acc-prep", "się"_e, 4, true, "siebie"_e},
    {"sie-nom", "się"_e, 1, false, ""_e},
    {"kto-gen", "kto"_e, 2, false, "kogo"_e},
    {"co-acc", "co"_e, 4, false, "co"_e},
    {"nikt-ins", "nikt"_e, 5, false, "nikim"_e},
    {"nic-gen-prep", "nic"_e, 2, true, "niczego"_e},
    {"wszystko-dat", "wszystko"_e, 3, false, "wszystkiemu"_e},
    {"to-loc", "to"_e, 6, false, "tym"_e},
    // "któż" and "cóż" are words of the table, not "kto" and "co" with -ż.
    {"ktoz-gen", "któż"_e, 2, false, "kogóż"_e},
    {"coz-ins", "cóż"_e, 5, false, "czymże"_e},
    {"ktos-gen", "ktoś"_e, 2, false, "kogoś"_e},
    {"ktos-dat", "ktoś"_e, 3, false, "komuś"_e},
    {"cos-ins", "coś"_e, 5, false, "czymś"_e},
    {"ktokolwiek-gen", "ktokolwiek"_e, 2, false, "kogokolwiek"_e},
    {"cokolwiek-dat", "cokolwiek"_e, 3, false, "czemukolwiek"_e},
    // -ż after a vowel, -że after a consonant.
    {"toz-gen", "toż"_e, 2, false, "tegoż"_e},
    {"toz-ins", "toż"_e, 5, false, "tymże"_e},
    {"toze-gen", "toże"_e, 2, false, "tegoż"_e},
    {"toze-ins", "toże"_e, 5, false, "tymże"_e},
    // The particle never reaches the form after a preposition.
    {"onze-gen-prep", "onże"_e, 2, true, "niego"_e},
    {"onze-gen", "onże"_e, 2, false, "goż"_e},
    {"ktos-upper-particle", "ktoŚ"_e, 2, false, "kogoŚ"_e},
    // Vocatives: empty for the personal pronouns, the nominative for the
    // others.
    {"ja-voc", "ja"_e, 7, false, ""_e},
    {"on-voc-prep", "on"_e, 7, true, ""_e},
    {"kto-voc", "kto"_e, 7, false, "kto"_e},
    {"ktos-voc", "ktoś"_e, 7, false, "ktoś"_e},
    // Cases outside 1..7 read the nominative.
    {"case-zero", "on"_e, 0, false, "on"_e},
    {"case-eight", "kto"_e, 8, false, "kto"_e},
    {"case-negative", "ja"_e, -1, false, "ja"_e},
    // Trimmed before the tables are consulted.
    {"trimmed", "  on\t"_e, 3, false, "mu"_e},
    // A word outside the tables has only its nominative.
    {"unknown-nom", "ów"_e, 1, false, "ów"_e},
    {"unknown-gen", "ów"_e, 2, false, ""_e},
    {"unknown-with-particle", "jakiś"_e, 1, false, "jakiś"_e},
    {"case-sensitive-tables", "On"_e, 2, false, ""_e},
    {"empty", ""_e, 1, false, ""_e},
};

}  // namespace

TEST(GetPronounForm, FormsByCaseAndPreposition) {
    for (const auto& row : kPronounCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetPronounForm(row.lemma, "90", row.caseNo, row.afterPreposition), row.expected);
    }
}

TEST(GeneratePronounForms, SecondFormsTakeTheParticleButNeverAreReturned) {
    GeneratePronounForms("onże"_e, "90");
    EXPECT_EQ(PronounForms[1][PlainPronoun], "goż"_e);
    EXPECT_EQ(PronounForms[1][SecondPronoun], "jegoż"_e);
    EXPECT_EQ(PronounForms[1][AfterPrepositionPronoun], "niego"_e);
    EXPECT_EQ(PronounForms[4][SecondPronoun], "");
}

TEST(GeneratePronounForms, EveryCallStartsFromEmptyForms) {
    GeneratePronounForms("ja"_e, "90");
    ASSERT_EQ(PronounForms[3][SecondPronoun], "mię"_e);
    GeneratePronounForms("xyz", "90");
    for (std::size_t c = 0; c < PronounForms.size(); ++c)
        for (std::size_t slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(slot));
            EXPECT_EQ(PronounForms[c][slot], c == 0 && slot == 0 ? "xyz" : "");
        }
}
