/*
 * Checks Polish adjective inflection along two paths. In the first, a TOdmianaPolskiPrzymiotnik
 * object gets a lemma, a dictionary code and the wanted features, and returns one form. In the
 * second, GenerateAdjectiveForms builds the whole paradigm and leaves it in the shared
 * AdjectiveForms array. That array holds the result of the latest call, so each test that reads it
 * calls the generator first. Literals with Polish letters carry the _e suffix, so that they
 * compare equal to the engine's own text.
 */
#include "untGenPlPrzymiotnikN.h"

#include <gtest/gtest.h>

#include <string>

#include "untEngineText.h"

namespace {

using A = TOdmianaPolskiPrzymiotnik;

// One request and its answer; lemma to wantAdverb stand in the argument order of GetAdjectiveForm.
struct AdjectiveCase {
    // Shown by SCOPED_TRACE, so a failure in the shared loop can be traced to its row.
    const char* name;
    std::string_view lemma;
    // "7" inflects as an adjective and "96" as a pronoun, which changes both particles and
    // degrees: jakiś in the genitive is "jakiegoś" under "96", while "7" leaves its particle
    // alone.
    std::string_view code;
    // 1 nominative, 2 genitive, 3 dative, 4 accusative, 5 instrumental, 7 vocative. A value out of
    // range, such as 12, reads as the nominative.
    int caseNo;
    int number;
    // 0 masculine personal, 1 masculine inanimate, 2 masculine animate, 3 feminine, 4 neuter. The
    // three masculine values differ in the accusative, and 0 also has a plural of its own.
    int gender;
    // 0 positive, 1 comparative, 2 superlative.
    int degree;
    bool wantAdverb;
    // Empty where no form exists, for example when an adverb code is asked for a declined case.
    std::string_view expected;
};

// The masculine accusative shows why gender has three masculine values: for dobry, genders 0 and 2
// repeat the genitive "dobrego", while gender 1 repeats the nominative "dobry".
const AdjectiveCase kAdjectiveCases[] = {
    {"dobry-nom", "dobry", "7", 1, 1, 1, 0, false, "dobry"},
    {"dobry-gen", "dobry", "7", 2, 1, 0, 0, false, "dobrego"},
    {"dobry-dat", "dobry", "7", 3, 1, 4, 0, false, "dobremu"},
    {"dobry-acc-personal", "dobry", "7", 4, 1, 0, 0, false, "dobrego"},
    {"dobry-acc-animate", "dobry", "7", 4, 1, 2, 0, false, "dobrego"},
    {"dobry-acc-inanimate", "dobry", "7", 4, 1, 1, 0, false, "dobry"},
    {"dobry-ins", "dobry", "7", 5, 1, 1, 0, false, "dobrym"},
    {"dobry-fem-nom", "dobry", "7", 1, 1, 3, 0, false, "dobra"},
    {"dobry-fem-gen", "dobry", "7", 2, 1, 3, 0, false, "dobrej"},
    {"dobry-fem-acc", "dobry", "7", 4, 1, 3, 0, false, "dobrą"_e},
    {"dobry-neut-nom", "dobry", "7", 1, 1, 4, 0, false, "dobre"},
    {"dobry-personal-plural", "dobry", "7", 1, 2, 0, 0, false, "dobrzy"},
    {"dobry-personal-plural-voc", "dobry", "7", 7, 2, 0, 0, false, "dobrzy"},
    {"dobry-plural", "dobry", "7", 1, 2, 3, 0, false, "dobre"},
    {"dobry-plural-acc-personal", "dobry", "7", 4, 2, 0, 0, false, "dobrych"},
    {"dobry-plural-ins", "dobry", "7", 5, 2, 1, 0, false, "dobrymi"},
    {"wielki-fem", "wielki", "7", 1, 1, 3, 0, false, "wielka"},
    {"wielki-fem-acc", "wielki", "7", 4, 1, 3, 0, false, "wielką"_e},
    {"wielki-personal-plural", "wielki", "7", 1, 2, 0, 0, false, "wielcy"},
    {"wielki-ins", "wielki", "7", 5, 1, 1, 0, false, "wielkim"},
    {"ten-fem-acc", "ten", "96", 4, 1, 3, 0, false, "tę"_e},
    {"ten-fem-ins", "ten", "96", 5, 1, 3, 0, false, "tą"_e},
    {"ten-neut", "ten", "96", 1, 1, 4, 0, false, "to"},
    {"ten-personal-plural", "ten", "96", 1, 2, 0, 0, false, "ci"},
    {"ten-gen", "ten", "96", 2, 1, 1, 0, false, "tego"},
    // "wszyscy" is plural whatever number is asked.
    {"wszyscy", "wszyscy", "96", 1, 1, 0, 0, false, "wszyscy"},
    {"wszyscy-gen", "wszyscy", "96", 2, 1, 0, 0, false, "wszystkich"},
    {"wszystkie-nom", "wszystkie", "96", 1, 1, 3, 0, false, "wszystkie"},

    // Degrees.
    {"dobry-comparative", "dobry", "7", 1, 1, 1, 1, false, "lepszy"},
    {"dobry-superlative", "dobry", "7", 1, 1, 1, 2, false, "najlepszy"},
    {"dobry-comparative-gen", "dobry", "7", 2, 1, 1, 1, false, "lepszego"},
    {"ladny-comparative", "ładny"_e, "7", 1, 1, 1, 1, false, "ładniejszy"_e},
    {"mlody-comparative", "młody"_e, "7", 1, 1, 1, 1, false, "młodszy"_e},
    {"tani-comparative", "tani", "7", 1, 1, 1, 1, false, "tańszy"_e},
    {"drogi-comparative", "drogi", "7", 1, 1, 1, 1, false, "droższy"_e},
    {"ostry-comparative", "ostry", "7", 1, 1, 1, 1, false, "ostrzejszy"},
    {"ciekawy-superlative", "ciekawy", "7", 1, 1, 3, 2, false, "najciekawsza"},
    // After a consonant cluster, and for the listed words and endings, only
    // the analytic degree exists; it declines as a two-word lemma.
    {"hardy-comparative", "hardy", "7", 1, 1, 1, 1, false, "bardziej hardy"},
    {"chory-comparative-gen", "chory", "7", 2, 1, 0, 1, false, "bardziej chorego"},
    {"Szary-comparative", "Szary", "7", 1, 1, 1, 1, false, "bardziej Szary"},
    {"zielony-superlative", "zielony", "7", 1, 1, 1, 2, false, "najzieleńszy"_e},
    {"czerwony-list", "czerwony", "7", 1, 1, 1, 1, false, "czerwieńszy"_e},
    {"nowoczesny-ending", "ludowy", "7", 1, 1, 1, 1, false, "bardziej ludowy"},
    // Only the adjective code has comparatives of its own.
    {"pronoun-no-comparative", "dobry", "96", 1, 1, 1, 1, false, "bardziej dobry"},

    // A feminine lemma answers with feminine cells whatever gender is asked.
    {"dobra-gender-0", "dobra", "7", 2, 1, 0, 0, false, "dobrej"},
    {"dobra-nom", "dobra", "7", 1, 1, 1, 0, false, "dobra"},

    // Particles.
    {"jakis-gen", "jakiś"_e, "96", 2, 1, 1, 0, false, "jakiegoś"_e},
    {"jakis-dat", "jakiś"_e, "96", 3, 1, 1, 0, false, "jakiemuś"_e},
    {"jakikolwiek-fem", "jakikolwiek", "96", 1, 1, 3, 0, false, "jakakolwiek"},
    {"tenze-nom", "tenże"_e, "96", 1, 1, 1, 0, false, "tenże"_e},
    // "ż" after a vowel, "że" after a consonant.
    {"tenze-gen", "tenże"_e, "96", 2, 1, 1, 0, false, "tegoż"_e},
    {"tenze-fem", "tenże"_e, "96", 1, 1, 3, 0, false, "taż"_e},
    {"tenze-ins", "tenże"_e, "96", 5, 1, 1, 0, false, "tymże"_e},
    {"ktoryz-nom", "któryż"_e, "96", 1, 1, 1, 0, false, "któryż"_e},
    {"ktoryz-ins", "któryż"_e, "96", 5, 1, 1, 0, false, "którymże"_e},
    // Only the pronoun code strips particles.
    {"jakis-as-adjective", "jakiś"_e, "7", 1, 1, 1, 0, false, "jakiś"_e},

    // Adverbs.
    {"dobry-adverb", "dobry", "7", 1, 1, 1, 0, true, "dobrze"},
    {"dobry-adverb-comparative", "dobry", "7", 1, 1, 1, 1, true, "bardziej dobrze"},
    {"daleki-adverb-comparative", "daleki", "7", 1, 1, 1, 1, true, "dalej"},
    {"wysoki-adverb-superlative", "wysoki", "7", 1, 1, 1, 2, true, "najwyżej"_e},
    {"ladny-adverb", "ładny"_e, "7", 1, 1, 1, 0, true, "ładnie"_e},
    // Regression: an adjective without adverb gave a bare "bardziej".
    {"wesol-no-adverb", "wesół"_e, "7", 1, 1, 1, 1, true, ""},
    {"adverb-code", "szybko", "8", 1, 1, 1, 1, true, "bardziej szybko"},
    {"adverb-code-no-case-cell", "szybko", "70", 2, 1, 1, 1, false, ""},
    {"adverb-code-listed", "daleko", "70", 1, 1, 1, 2, true, "najdalej"},

    // Indeclinable adjectives.
    {"indeclinable", "blond", "79", 5, 2, 3, 0, false, "blond"},
    // Code 777 keeps only the last word.
    {"drops-leading-words", "bardzo stary", "777", 2, 1, 1, 0, false, "starego"},
    {"keeps-leading-words", "bardzo stary", "7", 2, 1, 1, 0, false, "bardzo starego"},
    {"homonym-digits", "stary2", "7", 2, 1, 1, 0, false, "starego"},

    // Clamps: the table has rows for genders 0..4 only.
    {"gender-5-is-inanimate", "dobry", "7", 4, 1, 5, 0, false, "dobry"},
    {"gender-6-is-personal", "dobry", "7", 4, 1, 6, 0, false, "dobrego"},
    {"gender-out-of-range", "dobry", "7", 4, 1, 77, 0, false, "dobry"},
    {"gender-negative", "dobry", "7", 4, 1, -1, 0, false, "dobry"},
    {"case-out-of-range", "dobry", "7", 12, 1, 0, 0, false, "dobry"},
    {"number-out-of-range", "dobry", "7", 1, 7, 0, 0, false, "dobry"},
    {"empty-lemma", "", "7", 1, 1, 1, 0, false, ""},
};

// All rows go through one object, so anything kept from an earlier lemma would show in a later
// row. The empty lemma comes last, after many rows for dobry, and must still give an empty string.
TEST(TOdmianaPolskiPrzymiotnik, DeclinesComparesAndFormsAdverbs) {
    A adjectives(nullptr, 0);
    for (const auto& row : kAdjectiveCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(adjectives.GetAdjectiveForm(row.lemma, row.code, row.caseNo, row.number, row.gender, row.degree,
                                              row.wantAdverb),
                  row.expected);
    }
}

// Participles in -ony soften in the personal plural; other adjectives keep
// -oni after ł, w and r.
TEST(TOdmianaPolskiPrzymiotnik, PassiveParticiplesHaveTheirOwnPersonalPlural) {
    A adjectives(nullptr, 0);
    // The second constructor argument is the only difference between the two objects; 3 switches
    // on the participle rule.
    A participles(nullptr, 3);
    EXPECT_EQ(adjectives.GetAdjectiveForm("czerwony", "7", 1, 2, 0, 0, false), "czerwoni");
    // The same lemma and features as above, but the o of the stem czerwon- turns into e before the
    // ending -i.
    EXPECT_EQ(participles.GetAdjectiveForm("czerwony", "7", 1, 2, 0, 0, false), "czerweni");
}

// Positions of the flat array: by gender and case, then the two plurals,
// then the adverb.
TEST(GenerateAdjectiveForms, FillsTheFlatArray) {
    // In the singular a form sits at gender * 7 + case - 1, so the feminine accusative is 3 * 7 +
    // 4 - 1 = 24. Each plural has six cells and no vocative: the personal one starts at 35, the
    // other at 41, and the adverb follows at 47. Index 41 is therefore the nominative "dobre" of
    // the second plural, not a personal vocative.
    ASSERT_EQ(GenerateAdjectiveForms("dobry", "7"), 0);
    const struct {
        int at;
        std::string_view form;
    } expected[] = {
        {0, "dobry"},  {1, "dobrego"}, {3, "dobrego"}, {10, "dobry"},  {17, "dobrego"}, {21, "dobra"},
        {24, "dobrą"_e}, {28, "dobre"},  {34, "dobre"},  {35, "dobrzy"}, {38, "dobrych"}, {41, "dobre"},
        {44, "dobre"}, {46, "dobrych"}, {47, "dobrze"},
    };
    // The index is printed on failure, as there is no row name here.
    for (const auto& e : expected) EXPECT_EQ(AdjectiveForms[static_cast<std::size_t>(e.at)], e.form) << e.at;
}

// Blanks around the lemma are dropped and the words before the last stay as given, so the feminine
// genitive in cell 22 is "jedna trzeciej", with "jedna" still in the nominative.
TEST(GenerateAdjectiveForms, InflectsTheLastWordOfSeveral) {
    ASSERT_EQ(GenerateAdjectiveForms("  jedna trzecia ", "7"), 0);
    EXPECT_EQ(AdjectiveForms[21], "jedna trzecia");
    EXPECT_EQ(AdjectiveForms[22], "jedna trzeciej");
}

TEST(GenerateAdjectiveForms, RefusesAnEmptyLemmaOrCode) {
    // Fills the array first; without this the checks for empty cells below could pass on an array
    // that was never written.
    ASSERT_EQ(GenerateAdjectiveForms("dobry", "7"), 0);
    // A lemma of blanks counts as empty. Result 1 means no lemma, 2 means no code.
    EXPECT_EQ(GenerateAdjectiveForms(" ", "7"), 1);
    // A refused call also wipes the forms of the previous lemma, so a caller who ignores the
    // result doesn't read stale ones.
    for (const auto& form : AdjectiveForms) EXPECT_EQ(form, "");
    EXPECT_EQ(GenerateAdjectiveForms("dobry", " "), 2);
    for (const auto& form : AdjectiveForms) EXPECT_EQ(form, "");
}

}  // namespace
