// The features of the readings of Polish words looked up on the fixture
// dictionaries, the features the word takes from them, and what the entries
// say about the cases they govern.

#include <gtest/gtest.h>

#include <string>

#include "PolishLookupFixture.h"

namespace {

using pl_lookup_test::PolishLookup;
using pl_lookup_test::r;

// Joins the members in rising order without a separator, so {0, 1, 2} reads "012". This is
// unambiguous only for one-digit genders: a member 12 would look like 1 and 2 together.
std::string genders(const TByteSet& set) {
    std::string s;
    for (int g = 0; g < 256; ++g)
        if (set.test(static_cast<std::size_t>(g))) s += std::to_string(g);
    return s;
}

// The case sets of genders 0..4 as "g0/g1/g2/g3/g4".
std::string caseSets(const TRodzajCasus& cases) {
    // The separator goes before every gender but the first, so empty sets still hold their place:
    // "/14///" means cases 1 and 4 for gender 1 and none for the other four.
    std::string s;
    for (int g = 0; g < Gender::Count; ++g) s += (g ? "/" : "") + cases.GetCases(g);
    return s;
}

// Looks up one verb form per row and checks its first reading. Forms that show no gender expect -1
// and an empty set.
TEST_F(PolishLookup, VerbReadingsCarryPersonFormAndGender) {
    struct Case {
        const char* token;
        int category;
        int person;
        int formCode;
        int gender;
        // All genders the form can agree with, where the gender field holds a single one. In these
        // rows that one is the lowest of the set: "robiły" has 1 and "1234", "robił" has 0 and
        // "012".
        const char* agrees;
    } cases[] = {
        {"robię", 101, 1, 1, -1, ""},
        {"robi", 103, 3, 1, -1, ""},
        {"robiłem", 110, 1, 2, 0, "0"},
        {"robił", 114, 3, 2, 0, "012"},
        {"robiła", 115, 3, 2, 3, "3"},
        {"robiło", 116, 3, 2, 4, "4"},
        {"robili", 121, 6, 2, 0, "0"},
        {"robiły", 122, 6, 2, 1, "1234"},
        {"robiłby", 127, 3, 4, 0, "012"},
        {"rób", 107, 2, 52, -1, ""},
        {"róbmy", 108, 4, 54, -1, ""},
        {"robiono", 144, 3, 22, -1, ""},
        {"można", 146, 3, 21, -1, ""},
        {"robiąc", 142, 0, 6, -1, ""},
        {"robiwszy", 143, 0, 8, -1, ""},
        {"będzie", 138, 3, 3, -1, ""},
        {"będziecie", 140, 5, 3, -1, ""},
        // The forms of "powinien" show their subject's gender.
        {"powinna", 103, 3, 1, 3, "3"},
        {"powinno", 103, 3, 1, 4, "4"},
        {"powinien", 103, 3, 1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        TWypSlowoPl& w = word(c.token);
        ASSERT_GT(w.Meanings.Count(), 0);
        const TZnaczenie& m = w.Meanings.GetItem(0);
        EXPECT_EQ(m.Category, c.category);
        EXPECT_EQ(m.Person, c.person);
        EXPECT_EQ(m.FormCode, c.formCode);
        EXPECT_EQ(m.Gender, c.gender);
        EXPECT_EQ(genders(m.GenderSet), c.agrees);
        // Compared against the category in every row, so the two flags must also be absent from
        // all the other forms.
        EXPECT_EQ(m.VerbFlags.test(WordFlag::ImpersonalForm), c.category == 144);
        EXPECT_EQ(m.VerbFlags.test(WordFlag::ImpersonalPredicative), c.category == 146);
    }
}

TEST_F(PolishLookup, NominalReadingsCarryCasesGenderAndNumber) {
    struct Case {
        const char* name;
        const char* token;
        // Which reading of the word the row checks. "ludzi" has two with the same cases: reading 0
        // belongs to a noun that has a singular, so its number stays -1, and reading 1 is
        // plural-only with number 2.
        int reading;
        // 255 stands for a reading without a noun code, whose cases then appear under all five
        // genders, as in "24/24/24/24/24". -1 is what the numerals expect, though they too carry
        // cases for every gender.
        int gender;
        int number;
        const char* cases;
        bool pluralOnly;
        int formCode;
    } cases[] = {
        {"masculine inanimate noun", "dom", 0, 1, -1, "/14///", false, 0},
        {"masculine personal noun", "ojca", 0, 0, -1, "24////", false, 0},
        {"a man's noun declined as a feminine one", "mężczyzny", 0, 0, -1, "2////", false, 0},
        {"plural-only, not personal", "drzwi", 0, 1, 2, "/AD///", true, 0},
        {"plural-only, personal", "ludzi", 1, 0, 2, "BD////", true, 0},
        {"plural of a noun that has a singular", "ludzi", 0, 0, -1, "BD////", false, 0},
        // No noun code at all is a noun of any gender, not a plural-only one.
        {"no noun code", "chorego", 0, 255, -1, "24/24/24/24/24", false, 0},
        {"every case", "wszystko", 0, 4, -1, "////1234567ABCDEF", false, 0},
        {"verbal noun", "robienia", 0, 4, -1, "////2AD", false, 9},
        {"indefinite numeral, genitive", "kilku", 0, -1, -1, "ABCDF/BCF/BCF/BCF/BCF", false, 0},
        {"indefinite numeral, instrumental", "kilkoma", 0, -1, -1, "E/E/E/E/E", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word(c.token);
        ASSERT_GT(w.Meanings.Count(), c.reading);
        const TZnaczenie& m = w.Meanings.GetItem(c.reading);
        EXPECT_EQ(m.Gender, c.gender);
        EXPECT_EQ(m.Number, c.number);
        EXPECT_EQ(caseSets(m.GenderCases), c.cases);
        EXPECT_EQ(m.Flags.test(WordFlag::PluralOnly), c.pluralOnly);
        EXPECT_EQ(m.FormCode, c.formCode);
        // The reading stores its cases twice, by gender and as one string. The string must equal
        // what the sets give for all genders, so a change to one has to reach the other.
        EXPECT_EQ(m.Cases, m.GenderCases.GetCases(Gender::All));
    }
}

TEST_F(PolishLookup, ANounWithAPronounSenseIsAPronoun) {
    const TZnaczenie& m = word("wszystko").Meanings.GetItem(0);
    EXPECT_EQ(m.WordClass, WordClass::Pronoun);
    EXPECT_TRUE(m.Flags.test(WordFlag::Z));
    // The counterpart: a noun without a pronoun sense keeps its class.
    EXPECT_EQ(word("dom").Meanings.GetItem(0).WordClass, WordClass::Noun);
}

TEST_F(PolishLookup, AReadingAnalysedAsAnotherCategory) {
    // "będzie robił": the past form is read as the future.
    TWypSlowoPl& w = word("robił");
    // 138 is the category of "będzie". It steers the analysis without replacing the reading's own:
    // the category stays 114, while the form code becomes 3 instead of the 2 that "robił" has by
    // itself.
    w.AnalyseFirstMeaning(138);
    const TZnaczenie& m = w.Meanings.GetItem(0);
    EXPECT_EQ(m.Category, 114);
    EXPECT_EQ(m.Person, GrammaticalPerson::ThirdSingular);
    EXPECT_EQ(m.FormCode, 3);
    // The gender of the past form stays: the compound future shows it.
    EXPECT_EQ(m.Gender, 0);
    EXPECT_EQ(genders(m.GenderSet), "012");
}

TEST_F(PolishLookup, TheWordTakesTheFeaturesOfItsReadings) {
    // Two readings of one family: their cases join.
    TWypSlowoPl& domu = word("domu");
    // The features do not reach the word by the look-up alone in this test; this call gathers them
    // from the readings, starting with the first.
    domu.CopyFeaturesFromMeanings();
    EXPECT_EQ(domu.Cases, "267");
    EXPECT_EQ(domu.Gender, 1);

    // A plural-only reading first: the word is plural and takes its flag.
    TWypSlowoPl& drzwi = word("drzwi");
    drzwi.CopyFeaturesFromMeanings();
    EXPECT_EQ(drzwi.Number, 2);
    EXPECT_TRUE(drzwi.HasFlag(WordFlag::PluralOnly));
    EXPECT_EQ(drzwi.Cases, "AD");

    // A reading of another family (a numeral after a noun) adds nothing.
    TWypSlowoPl& noun = word("domu");
    // Both words are in use at once, so the numeral must not disturb the noun looked up just
    // before it.
    TWypSlowoPl& numeral = word("kilku");
    // Appends a copy of the numeral's reading behind the two of the noun. For gender 1 it has the
    // cases BCF, so letters would turn up beside "267" if it were joined in.
    noun.Meanings.GetItem(noun.Meanings.Add()).Assign(numeral.Meanings.GetItem(0));
    noun.CopyFeaturesFromMeanings();
    EXPECT_EQ(noun.Cases, "267");
}

// Person and form code come from the first reading that has them, not simply from the first
// reading: "lata" starts with a noun and still ends with person 3 and form code 1.
TEST_F(PolishLookup, TheWordTakesThePersonAndFormOfItsReadings) {
    struct Case {
        const char* name;
        const char* token;
        int person;
        int formCode;
        bool impersonal;
    } cases[] = {
        {"a past form", "robił", 3, 2, false},
        {"the impersonal form", "robiono", 3, 22, true},
        {"a participle has no person", "robiąc", 0, 6, false},
        // A noun reading first: the verb reading after it gives them.
        {"from a later reading", "lata", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word(c.token);
        w.CopyValenceFromMeanings();
        EXPECT_EQ(w.Person, c.person);
        EXPECT_EQ(w.FormCode, c.formCode);
        // The flag has to pass from the reading to the word for "robiono" and stay unset in the
        // other rows.
        EXPECT_EQ(w.HasFlag(WordFlag::ImpersonalForm), c.impersonal);
    }
}

// Prepositions and verbs report their cases in different ways. "do" and "między" fill the marked
// string and give 0 as governed case; "czekać" leaves the string empty and gives 4; "robić" gives
// neither.
TEST_F(PolishLookup, GovernedCasesOfTheEntries) {
    struct Case {
        const char* token;
        const char* marked;
        int governed;
    } cases[] = {
        {"do", "2B", 0},
        {"między", "45DE", 0},
        {"czekać", "", 4},
        {"robić", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        TWypSlowoPl& w = word(c.token);
        // Starts out filled so that the rows expecting an empty string prove that GetMarkedLemma
        // clears its argument when the entry marks no case.
        std::string marked = "left over";
        w.GetMarkedLemma(marked);
        EXPECT_EQ(r(marked), c.marked);
        EXPECT_EQ(w.GetGovernedCase(), c.governed);
    }
}

}  // namespace
