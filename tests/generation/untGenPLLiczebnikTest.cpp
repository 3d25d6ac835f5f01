/*
 * Checks how Polish numerals are declined by lemma, case, number and gender. A table drives
 * GetNumeralForm through cardinals, indefinite and collective numerals, ordinal compounds and a
 * fraction, and compares the string it returns. A second test looks past the return value at
 * NumeralGender and NumeralForms, the shared state that the same call leaves behind. That state
 * must therefore be read straight after the call it belongs to.
 */
#include "untGenPLLiczebnik.h"

#include <gtest/gtest.h>

#include <string>

#include "untEngineText.h"

namespace {

// One request and its answer. Cases run from 1, the nominative, to 7, the vocative; number is 1
// for singular and 2 for plural. Gender 0 is masculine personal, 3 feminine and 4 neuter, so
// "trzy" in case 1 gives "trzej" for gender 0.
struct NumeralCase {
    const char* name;
    std::string_view lemma;
    int caseNo;
    int number;
    int gender;
    std::string_view expected;
};

// Literals with Polish letters carry _e, plain ASCII ones do without. The lemma need not be the
// basic form: "kilku" asked in case 1 comes back as "kilka". An unknown gender such as 9 must fall
// back to the ordinary form "pięć", not to the personal "pięciu".
const NumeralCase kNumeralCases[] = {
    {"piec-nom", "pięć"_e, 1, 1, 1, "pięć"_e},
    {"piec-gen", "pięć"_e, 2, 1, 1, "pięciu"_e},
    {"piec-dat", "pięć"_e, 3, 1, 3, "pięciu"_e},
    {"piec-acc", "pięć"_e, 4, 1, 4, "pięć"_e},
    {"piec-ins", "pięć"_e, 5, 1, 1, "pięcioma"_e},
    {"piec-loc", "pięć"_e, 6, 1, 1, "pięciu"_e},
    // Masculine personal nouns take the oblique form also as subject.
    {"piec-personal-nom", "pięć"_e, 1, 1, 0, "pięciu"_e},
    {"piec-personal-acc", "pięć"_e, 4, 1, 0, "pięciu"_e},
    {"piec-vocative", "pięć"_e, 7, 1, 1, "pięć"_e},
    {"piec-gender-out-of-range", "pięć"_e, 1, 1, 9, "pięć"_e},
    {"siedem-gen", "siedem", 2, 1, 1, "siedmiu"},
    {"sto-ins", "sto", 5, 1, 1, "stoma"},
    {"kilka-gen", "kilka", 2, 1, 1, "kilku"},
    {"kilka-ins", "kilka", 5, 1, 1, "kilkoma"},
    {"kilku-nom", "kilku", 1, 1, 3, "kilka"},
    {"poltora", "półtora"_e, 3, 1, 1, "półtora"_e},
    {"dwadziescia-piec-nom", "dwadzieścia pięć"_e, 1, 1, 1, "dwadzieścia pięć"_e},
    {"dwadziescia-piec-gen", "dwadzieścia pięć"_e, 2, 1, 1, "dwudziestu pięciu"_e},
    {"dwadziescia-piec-ins", "dwadzieścia pięć"_e, 5, 1, 1, "dwudziestoma pięcioma"_e},
    {"trzydziesci-dwa-nom-f", "trzydzieści dwa"_e, 1, 1, 3, "trzydzieści dwie"_e},
    {"dwa-fem", "dwa", 1, 1, 3, "dwie"},
    // The everyday forms come first; "dwu" is the literary alternative.
    {"dwa-gen", "dwa", 2, 1, 1, "dwóch"_e},
    {"dwa-dat", "dwa", 3, 1, 4, "dwóm"_e},
    {"dwa-loc", "dwa", 6, 1, 2, "dwóch"_e},
    {"dwa-ins", "dwa", 5, 1, 4, "dwoma"},
    {"dwa-ins-fem", "dwa", 5, 1, 3, "dwiema"},
    // "dwaj" is masculine personal whatever gender is asked.
    {"dwaj-gen", "dwaj", 2, 1, 3, "dwóch"_e},
    {"dwaj-nom", "dwaj", 1, 1, 4, "dwaj"},
    {"oba-fem", "oba", 1, 1, 3, "obie"},
    {"oba-personal-acc", "oba", 4, 1, 0, "obu"},
    {"trzy-personal", "trzy", 1, 1, 0, "trzej"},
    {"trzy-gen", "trzy", 2, 1, 1, "trzech"},
    {"trzy-ins", "trzy", 5, 1, 3, "trzema"},
    {"cztery-dat", "cztery", 3, 1, 1, "czterem"},
    {"cztery-acc", "cztery", 4, 1, 1, "cztery"},
    {"czterej", "czterej", 4, 1, 1, "czterech"},
    {"czworo-gen", "czworo", 2, 1, 1, "czworga"},
    {"czworo-dat", "czworo", 3, 1, 1, "czworgu"},
    {"czworo-ins", "czworo", 5, 1, 1, "czworgiem"},
    // Ordinal compounds decline both words as adjectives.
    {"dwudziesty-pierwszy", "dwudziesty pierwszy", 1, 1, 0, "dwudziesty pierwszy"},
    {"dwudziesty-pierwszy-gen-f", "dwudziesty pierwszy", 2, 1, 3, "dwudziestej pierwszej"},
    {"dwudziesty-pierwszy-personal-plural", "dwudziesty pierwszy", 1, 2, 0, "dwudzieści pierwsi"_e},
    {"dwudziesty-pierwszy-plural", "dwudziesty pierwszy", 1, 2, 1, "dwudzieste pierwsze"},
    {"dwudziesty-pierwszy-plural-loc", "dwudziesty pierwszy", 6, 2, 1, "dwudziestych pierwszych"},
    {"dwudziesty-pierwszy-vocative", "dwudziesty pierwszy", 7, 1, 4, "dwudzieste pierwsze"},
    // A fraction with "jedna" is feminine whatever gender is asked.
    {"jedna-trzecia", "jedna trzecia", 1, 1, 1, "jedna trzecia"},
    {"jedna-trzecia-gen", "jedna trzecia", 2, 1, 0, "jednej trzeciej"},
    {"jedna-trzecia-ins", "jedna trzecia", 5, 1, 4, "jedną trzecią"_e},
    // A word no rule fits is returned unchanged.
    {"unknown", "xyz", 2, 1, 1, "xyz"},
    {"empty", "", 2, 1, 1, ""},
};

TEST(GetNumeralForm, DeclinesCardinalsCollectivesAndOrdinals) {
    for (const auto& row : kNumeralCases) {
        // Names the failing row, since the expectation below reports the same source line for each
        // of them.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetNumeralForm(row.lemma, "95", row.caseNo, row.number, row.gender), row.expected);
    }
}

// Only the gender being generated is filled; the alternatives sit in the
// second variant.
TEST(GetNumeralForm, FillsOnlyTheGenderAsked) {
    // The result is dropped on purpose: this call is made for the shared tables it fills.
    GetNumeralForm("dwa", "95", 2, 1, 3);
    EXPECT_EQ(NumeralGender, 3);
    // The first index is the case less one, so case 2 is read at 1; the gender is used as it
    // stands, and the last index picks the variant.
    EXPECT_EQ(NumeralForms[1][3][0], "dwóch"_e);
    EXPECT_EQ(NumeralForms[1][3][1], "dwu");
    // Gender 1 has the same genitive "dwóch" when it is asked for, so an empty cell here shows
    // that the other genders were left out.
    EXPECT_EQ(NumeralForms[1][1][0], "");
}

}  // namespace
