/*
 * Checks how a Polish word's readings become its cases, gender and number, and how rival noun,
 * adjective and pronoun readings are settled. Most tests build a sentence from word specs, clear
 * the token mark so that the readings count, adjust entries or weights by hand, run a single stage
 * and read the result from the word. Those adjustments have to be in place before the stage runs.
 * The last test starts from plain text and runs the stages up to a named one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormatFixture.h"
#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untDaneJezykowe.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::PolishSentence;
using polish_test::TWordSpec;

constexpr int kPronoun = 210;

// The framework builds the fixture object, and with it the direction, before SetUp and destroys it
// after TearDown, so the direction exists for as long as the class is registered.
class PolishFeatures : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    // Gives reading Row of the word the entry of a Polish main-dictionary line.
    static void parseEntry(TWypSlowoPl& w, int row, std::string_view line) {
        const main_format_test::ModeScope scope(AppMode::PolishToSpanish);
        auto dictionary = main_format_test::makeMainDictionary(AppMode::PolishToSpanish);
        TZnaczenie& m = w.Meanings.GetItem(row);
        // Replaces only the entry and the headword. The reading keeps the category, class and
        // weight it had, so a test can pair a line with a category of its choice.
        m.Entry.Edit().Parse(line, false, *dictionary);
        m.Headword = m.Entry->Headword;
    }

    driver_test::Direction direction_{AppMode::PolishToSpanish};
};

// The placeholder tokens the fixture splits leave every word marked as
// classed by its token; the words here have readings instead.
void markAsLookedUp(PolishSentence& s) {
    for (int k = 0; k < s->Words.Count(); ++k) s.word(k).ClassFromToken = false;
}

std::string genders(const TByteSet& set) {
    std::string s;
    // The counter is an int because 256 values are visited; a byte would wrap from 255 to 0 and
    // the loop would not end.
    for (int g = 0; g < 256; ++g) {
        if (set.test(static_cast<std::size_t>(g))) s += (s.empty() ? "" : ",") + std::to_string(g);
    }
    return s;
}

// In the expected values digits are singular cases and letters plural ones; number 1 is singular,
// 2 plural and 0 open to both, as with "14AD" for "które". Gender 255 means that none was found,
// and number -1 leaves the number unchecked.
TEST_F(PolishFeatures, FixedFormsAndReadingsGiveCasesGenderAndNumber) {
    const std::string noun4(NounCategoryCaseSets[4]);
    const std::string noun1(NounCategoryCaseSets[1]);
    // The "domu" row expects this table entry; if it were empty, a word that received no cases at
    // all would still pass.
    ASSERT_FALSE(noun4.empty());
    struct Case {
        TWordSpec word;
        std::string cases;
        int gender;
        int number;
    } cases[] = {
        // The forms of "który" override the readings and the text tables.
        {{"które"_e, kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {1, 4}}, "14AD", 4, 0},
        {{"którą"_e, kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "45", 3, 1},
        {{"którzy"_e, kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "A", 0, 2},
        // The first matching row of each table.
        {{"ona", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "1", 3, 1},
        {{"one", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "A", 1, 2},
        {{"jej", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "236", 3, 1},
        {{"ci", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "3A", 0, 0},
        {{"nas", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "BDF", 255, 2},
        {{"co", kPronoun, WordClass::Pronoun, "", {}, -1, -1, "", {}, {kPronoun}}, "14", 4, 1},
        // "Państwo" written with a capital is the courtesy plural.
        {{"Państwo"_e, 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1}}, "A", 0, 2},
        // A noun takes the cases of its category; without a code no gender.
        {{"domu", 4, WordClass::Noun, "", {}, -1, -1, "", {}, {4}}, noun4, 255, -1},
        // Readings that are not nominal add nothing.
        {{"dom", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, noun1, 255, -1},
    };
    for (const Case& c : cases) {
        PolishSentence s({c.word});
        markAsLookedUp(s);
        s->SetPronounFeatures();
        const std::string text(c.word.Text);
        EXPECT_EQ(s.word(0).Cases, c.cases) << text;
        EXPECT_EQ(s.word(0).Gender, c.gender) << text;
        if (c.number >= 0) {
            EXPECT_EQ(s.word(0).Number, c.number) << text;
        }
        for (int i = 0; i < s.word(0).Meanings.Count(); ++i) {
            const TZnaczenie& m = s.word(0).Meanings.GetItem(i);
            // Nominal readings must carry the same cases as the word: both readings of "które", 1
            // and 4, end with "14AD". The reading 81 of "dom" is passed over.
            if (m.Category == kPronoun || m.Category == 1 || m.Category == 4) {
                EXPECT_EQ(m.Cases, c.cases) << text;
            }
        }
    }
}

// The spelling is in small letters both times, so the capital mark alone decides: without it the
// word keeps the cases of category 16, with it the word gets "A" and gender 0.
TEST_F(PolishFeatures, LowerCasePanstwoKeepsTheCasesOfItsCategory) {
    PolishSentence s({{"państwo"_e, 16, WordClass::Noun, "", {}, -1, -1, "", {}, {16}}});
    markAsLookedUp(s);
    s->SetPronounFeatures();
    EXPECT_EQ(s.word(0).Cases, std::string(NounCategoryCaseSets[16]));
    PolishSentence capital({{"państwo"_e, 16, WordClass::Noun, "", {}, -1, -1, "", {}, {16}}});
    markAsLookedUp(capital);
    capital.word(0).CapitalFlag = true;
    capital->SetPronounFeatures();
    EXPECT_EQ(capital.word(0).Cases, "A");
    EXPECT_EQ(capital.word(0).Gender, 0);
}

// A final "a" or "ą" leaves both numbers possible, so the word gets singular and plural cases and
// number 0; "Xyz" gets the singular cases and number 1.
TEST_F(PolishFeatures, TokenWithoutReadingTakesCasesByItsLastLetter) {
    struct Case {
        std::string_view text;
        std::string cases;
        int number;
    } cases[] = {{"Xyza", "123456ABCDEF", 0}, {"Xyz", "123456", 1}, {"xyzą"_e, "123456ABCDEF", 0}};
    for (const Case& c : cases) {
        PolishSentence s({{c.text, 1}});
        s.word(0).ClassFromToken = true;
        s->SetPronounFeatures();
        EXPECT_EQ(s.word(0).Cases, c.cases) << c.text;
        EXPECT_EQ(s.word(0).Number, c.number) << c.text;
    }
}

// The number after the underscore decides the gender: "matka_3" gives gender 3 and a set holding
// 3. For "drzwi_4817" the gender is 1 while the set holds 5, so code that reads one can't assume
// the other.
TEST_F(PolishFeatures, GenderComesFromTheGrammarCode) {
    struct Case {
        const char* line;
        int category;
        int gender;
        std::string genderSet;
        bool pluralOnly;
    } cases[] = {
        {"matka_3 madre *2", 1, 3, "3", false},
        {"dom_1 casa *2", 1, 1, "1", false},
        // Plural-only nouns: the raw code stays in the gender set.
        {"drzwi_4817 puerta *2", 40, 1, "5", true},
        {"ludzie_48810 gente *2", 40, 0, "6", true},
    };
    for (const Case& c : cases) {
        PolishSentence s({{"x", c.category, WordClass::Noun, "", {}, -1, -1, "", {}, {c.category}}});
        markAsLookedUp(s);
        parseEntry(s.word(0), 0, c.line);
        s->SetPronounFeatures();
        EXPECT_EQ(s.word(0).Gender, c.gender) << c.line;
        EXPECT_EQ(genders(s.word(0).GenderSet), c.genderSet) << c.line;
        EXPECT_EQ(s.word(0).HasFlag(WordFlag::PluralOnly), c.pluralOnly) << c.line;
        if (c.pluralOnly) {
            EXPECT_EQ(s.word(0).Number, 2) << c.line;
        }
    }
}

// The reading starts as noun category 1, but its line carries only code 90. The word's category
// and the reading's category and class have to change together, or word and reading would disagree
// about being a pronoun.
TEST_F(PolishFeatures, ReadingsWithOnlyAPronounCodeBecomePronouns) {
    PolishSentence s({{"ten", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1}}});
    markAsLookedUp(s);
    parseEntry(s.word(0), 0, "ten_90 este *90");
    s->SetPronounFeatures();
    EXPECT_EQ(s.word(0).Category, kPronoun);
    EXPECT_EQ(s.word(0).Meanings.GetItem(0).Category, kPronoun);
    EXPECT_EQ(s.word(0).Meanings.GetItem(0).WordClass, WordClass::Pronoun);
}

// The neighbour decides. A vocative after the word ("Drogi Janie"), "pani" after "droga" or "mój"
// before it makes a salutation, and the adjective reading moves to the front; "drogi samochód" and
// the mismatched "droga Panie" keep the noun reading first.
TEST_F(PolishFeatures, DrogiTakesItsAdjectiveReadingAsASalutation) {
    struct Case {
        std::vector<TWordSpec> words;
        int drogi;
        bool capital;
        bool salutation;
    } cases[] = {
        {{{"Drogi", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, {"Janie", 7, WordClass::Noun}}, 0, true, true},
        {{{"drogi", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, {"samochód"_e, 1, WordClass::Noun, "14"}}, 0, false, false},
        {{{"mój"_e, 91}, {"drogi", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}}, 1, false, true},
        {{{"droga", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, {"pani", 3}}, 0, false, true},
        {{{"droga", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, {"Panie", 7}}, 0, false, false},
        {{{"drogi", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}, {"przyjacielu", 7, WordClass::Noun, "57"}}, 0, false, true},
    };
    for (const Case& c : cases) {
        PolishSentence s(c.words);
        markAsLookedUp(s);
        TWypSlowoPl& w = s.word(c.drogi);
        // A capitalised "Drogi" is keyed "drogi" and keeps its capital mark.
        w.Text = c.capital ? "drogi" : w.Text;
        w.CapitalFlag = c.capital;
        w.Meanings.GetItem(0).WordClass = WordClass::Noun;
        w.Meanings.GetItem(1).WordClass = WordClass::Adjective;
        parseEntry(w, 1, "drogi_7 caro *7, querido *7");
        TTransSlownikZnaczenia& adjective = w.Meanings.GetItem(1).Entry.Edit().SubRecords.GetItem(0)->Meanings;
        // Both translations have to be there, because the loop at the end would pass over an empty
        // list without checking anything.
        ASSERT_EQ(adjective.Count(), 2);
        // Both start preferred, so the final check proves that the stage takes the preference from
        // "caro" and leaves it on "querido".
        for (int t = 0; t < adjective.Count(); ++t) adjective.GetItem(t)->Plus = true;
        // The noun reading starts with weight 60, above the 50 that the second reading must have
        // once the adjective stands first.
        w.Meanings.GetItem(0).Weight = 60;
        s->ResolveDrogiSalutation();
        const std::string what = w.Text + " " + s.word(c.drogi + 1).Text;
        EXPECT_EQ(w.Meanings.GetItem(0).Category == 81, c.salutation) << what;
        if (!c.salutation) continue;
        EXPECT_EQ(w.Meanings.GetItem(1).Weight, 50) << what;
        const TTransSlownikZnaczenia& translations = w.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings;
        for (int t = 0; t < translations.Count(); ++t) {
            EXPECT_EQ(translations.GetItem(t)->Plus, translations.GetItem(t)->GetText() == "querido") << what;
        }
    }
}

// Two conditions have to hold together. With noun weight 50 and next cases "14" the adjective
// reading moves to the front; cases "3" break the agreement and weight 60 prefers the noun, and
// either alone keeps the noun reading first.
TEST_F(PolishFeatures, AnAdjectiveReadingThatAgreesWithTheNextNounIsChosen) {
    struct Case {
        const char* name;
        int nounWeight;
        std::string_view nextCases;
        bool adjective;
    } cases[] = {
        {"equal weights, agreeing", 50, "14", true},
        {"equal weights, not agreeing", 50, "3", false},
        {"noun preferred", 60, "14", false},
    };
    for (const Case& c : cases) {
        PolishSentence s({{"duży"_e, 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}},
                          {"dom", 1, WordClass::Noun, c.nextCases, {1}, 1, 1}});
        markAsLookedUp(s);
        s.word(0).Meanings.GetItem(0).Weight = c.nounWeight;
        s->PreferNounOrAdjectiveReading();
        EXPECT_EQ(s.word(0).Meanings.GetItem(0).Category == 81, c.adjective) << c.name;
    }
}

// Works in both directions, not just for noun readings: in a shared group an adjective's noun
// reading and a noun's adjective reading both fall from 70 to 50. The reading stays in the list.
TEST_F(PolishFeatures, ReadingsOfTheOtherKindLoseTheirPreferenceInsideAGroup) {
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        int word;
        bool grouped;
        int demoted;  // reading whose weight falls to 50; -1 none
    } cases[] = {
        {"an adjective before its noun", {{"duży"_e, 81, WordClass::Adjective, "", {}, -1, -1, "", {}, {81, 1}}, {"dom", 1}}, 0, true, 1},
        {"a noun after an adjective", {{"duży"_e, 81, WordClass::Adjective}, {"dom", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 81}}}, 1, true, 1},
        {"not in one group", {{"duży"_e, 81, WordClass::Adjective, "", {}, -1, -1, "", {}, {81, 1}}, {"dom", 1}}, 0, false, -1},
    };
    for (const Case& c : cases) {
        PolishSentence s(c.words);
        markAsLookedUp(s);
        if (c.grouped) {
            s.group(0, 1, GroupLevel::Phrase);
        } else {
            // Each word still has a group, only not the same one, so the row shows that sharing
            // the group is what counts.
            s.group(0, 0, GroupLevel::Phrase);
            s.group(1, 1, GroupLevel::Phrase);
        }
        TWypSlowoPl& w = s.word(c.word);
        for (int i = 0; i < w.Meanings.Count(); ++i) w.Meanings.GetItem(i).Weight = 70;
        s->DemoteNounReadingsInGroups();
        for (int i = 0; i < w.Meanings.Count(); ++i) {
            EXPECT_EQ(w.Meanings.GetItem(i).Weight, i == c.demoted ? 50 : 70) << c.name << " reading " << i;
        }
    }
}

// The flag on the hyphen makes the difference. With it all four words form the group 0-3 headed by
// word 3; without it "czarno" stands alone, the hyphen belongs to no group and "biały kot" forms
// 2-3. The noun offers "14", but its group keeps only "1", the case shared with the adjective at
// gender 2.
TEST_F(PolishFeatures, TheHyphenOfASplitCompoundKeepsItsAttributesInOneGroup) {
    constexpr int kSplit = WordFlag::CompoundPart;
    struct Case {
        const char* name;
        int hyphenFlag;
        std::vector<std::string> groups;
    } cases[] = {
        {"a compound split at its hyphen", kSplit, {"0-3 L0 1 n1 g2 r3 r5 h3"}},
        {"a hyphen written between words", 0, {"0-0 L0 147 n1 g-1", "2-3 L0 1 n1 g2 r3 r5 h3"}},
    };
    for (const Case& c : cases) {
        std::vector<int> hyphenFlags;
        if (c.hyphenFlag) hyphenFlags.push_back(c.hyphenFlag);
        PolishSentence s({{"czarno", 81, WordClass::Adjective, "", {}, -1, -1, "", {kSplit}},
                          {"-", 0, WordClass::Other, "", {}, -1, -1, "", hyphenFlags},
                          {"biały"_e, 81, WordClass::Adjective, "", {}, -1, -1, "", {kSplit}},
                          {"kot", 1, WordClass::Noun, "14", {2}, 1, 2, "", {kSplit}}});
        markAsLookedUp(s);
        s->BuildGroups();
        EXPECT_EQ(s.groups(), c.groups) << c.name;
    }
}

// "ci" is the dative of "ty" and the plural of "ten"; the dictionary gives
// the pronoun first.  Before a noun its determiner reading agrees with, it
// is that determiner and one group with the noun, so the group is the
// subject rather than a pronoun subject with an object after it.
class CiBeforeItsNoun : public polish_test::PolishFixtureTest {
protected:
    CiBeforeItsNoun() : PolishFixtureTest("pl-passive") {}
};

// Leaving out the verb changes the role of "Ci ludzie" from S to X but not its span. In the other
// rows the pronoun stays a group of its own with role C, whether or not it is written with a
// capital.
TEST_F(CiBeforeItsNoun, TheNounChoosesTheDeterminerReading) {
    struct Case {
        const char* text;
        int ci;
        const char* span;  // of the group of "ci" once the roles are set
        int kind;
    } cases[] = {
        {"Ci ludzie przyszli.", 0, "0-1", PhraseRole::S},
        {"Ci ludzie.", 0, "0-1", PhraseRole::X},
        // "książkę" does not agree with the plural: the dative stays.
        {"Dam ci książkę.", 1, "1-1", PhraseRole::C},
        {"Dziękuję Ci.", 1, "1-1", PhraseRole::C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        polish_test::AnalysedSentence s(c.text);
        s.runTo("ResolveTo");
        EXPECT_EQ(s.span(c.ci), c.span);
        // Ends the test if the word has no group, since the next line would dereference a null
        // pointer.
        ASSERT_NE(s.group(c.ci), nullptr);
        EXPECT_EQ(s.group(c.ci)->Kind, c.kind);
    }
}

}  // namespace
