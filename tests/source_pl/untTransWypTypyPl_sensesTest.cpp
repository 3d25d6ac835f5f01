// The sense a Polish word's readings take, the readings and senses that
// survive the word's final class, and the candidates built from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolishLookupFixture.h"

namespace {

using pl_lookup_test::e;
using pl_lookup_test::PolishLookup;
using pl_lookup_test::r;
using pl_lookup_test::readings;
using pl_lookup_test::TReadingsCase;

// The candidates as their parts, joined by " | ".
std::string candidates(TCustomWypSlowo& w) {
    std::string s;
    for (int i = 0; i < w.Candidates.Count(); ++i) {
        const TTlumaczenie& c = w.Candidates.GetItem(i);
        if (i) s += " | ";
        if (!c.FixedText.empty()) s += "=" + r(c.FixedText);
        for (std::size_t p = 0; p < c.Parts.size(); ++p) s += (p ? " " : "") + r(c.Parts[p]);
    }
    return s;
}

// "robić" has a plain sense (0), a transitive (*t, 1), an intransitive (*i,
// 2), one with "sobie" (*T, 3) and a reflexive one (*r, 4).
TEST_F(PolishLookup, VerbSensesFollowTheWordsFlags) {
    struct Case {
        const char* name;
        std::vector<int> flags;
        int sense;
    } cases[] = {
        {"no mark: the plain sense", {}, 0},
        {"transitive", {WordFlag::T}, 1},
        {"intransitive", {WordFlag::I}, 2},
        {"both ways: the plain sense", {WordFlag::T, WordFlag::I}, 0},
        {"with sobie", {WordFlag::SobieSense}, 3},
        {"reflexive verb", {WordFlag::R}, 4},
        {"with się", {WordFlag::ReflexiveSense}, 4},
        {"sobie comes before transitivity", {WordFlag::SobieSense, WordFlag::T}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word("robię");
        for (int f : c.flags) w.IncludeFlag(f);
        EXPECT_EQ(w.FindSense(0, false, false), c.sense);
    }
}

TEST_F(PolishLookup, AVerbWithoutTheMarkedSenseFallsBack) {
    TWypSlowoPl& w = word("pisał");
    w.IncludeFlag(WordFlag::T);
    EXPECT_EQ(w.FindSense(0, false, false), -1);
    EXPECT_EQ(w.FindSense(0, true, false), 0);
}

TEST_F(PolishLookup, SensesOfOtherClasses) {
    struct Case {
        const char* name;
        const char* token;
        int wordClass;
        bool anyClass;
        int sense;
    } cases[] = {
        // "koło": a preposition sense, then a noun one.
        {"a noun takes the noun sense", "koło", WordClass::Noun, false, 1},
        {"a preposition the preposition sense", "koło", WordClass::Preposition, false, 0},
        // Numerals and adjectival pronouns ("96") decline as adjectives.
        {"an adjective takes a numeral sense", "kilku", WordClass::Adjective, false, 0},
        {"an adjective takes a determiner sense", "ten", WordClass::Adjective, false, 0},
        {"a noun takes no determiner sense", "ten", WordClass::Noun, false, -1},
        {"a noun takes no verb sense", "robię", WordClass::Noun, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word(c.token);
        w.WordClass = c.wordClass;
        EXPECT_EQ(w.FindSense(0, true, c.anyClass), c.sense);
    }
}

TEST_F(PolishLookup, AVerbWithoutAnySenseOfItsMarkTakesOneOfItsClass) {
    // "pisać" has no sense with "sobie"; without the fall-back only a sense
    // of any class of the word's own will do.
    TWypSlowoPl& w = word("pisał");
    w.IncludeFlag(WordFlag::SobieSense);
    EXPECT_EQ(w.FindSense(0, false, false), -1);
    EXPECT_EQ(w.FindSense(0, false, true), 0);
}

TEST_F(PolishLookup, ReadingsLeftByMode) {
    const TReadingsCase cases[] = {
        {"automatic: one neutral reading", "ludzi", 0, {0}, "człowiek 41 50"},
        {"listing: every reading", "ludzi", 3, {0}, "człowiek 41 50 | ludzie 41 50"},
        {"a user entry of the active subject alone", "zamek", 0, {7}, "zamek 16 100"},
        {"a user entry of another subject beside the others", "zamek", 0, {0}, "zamek 17 50 | zamek 16 100"},
        // Its only sense has no class the category allows: the first
        // sub-record of the first reading is kept.
        {"nothing left: the first sense stays", "jak najszybciej", 0, {0}, "jak najszybciej 250 50"},
    };
    for (const TReadingsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings(c.Mode, c.Subjects);
        TWypSlowoPl& w = word(c.Token);
        w.ExpandMeanings();
        EXPECT_EQ(readings(w), c.Readings);
    }
}

TEST_F(PolishLookup, SensesOfOtherClassesGoByMode) {
    // "koło" read as a noun: the preposition sense goes in every mode; in
    // the single-sense modes the preposition reading loses its sense too.
    for (int mode : {0, 9}) {
        SCOPED_TRACE(mode);
        settings(mode);
        TWypSlowoPl& w = word("koło");
        w.ExpandMeanings();
        ASSERT_GE(w.Meanings.Count(), 1);
        const TTransSlownikPodrekordy& records = w.Meanings.GetItem(0).Entry->SubRecords;
        ASSERT_EQ(records.Count(), 1);
        EXPECT_EQ(records.GetItem(0)->Label, "4");
    }
}

TEST_F(PolishLookup, AWordWithoutReadingsStillTakesItsClassMask) {
    // Nothing is narrowed, but the mask the later stages read is set: an
    // adjective's includes the numeral, and the noun reading flag adds the
    // noun.
    TWypSlowoPl& w = word("qxzwyk");
    ASSERT_EQ(w.Meanings.Count(), 0);
    w.WordClass = WordClass::Adjective;
    w.IncludeFlag(WordFlag::NounReading);
    w.ClassMask = 0;
    w.ExpandMeanings();
    EXPECT_EQ(w.ClassMask, WordClassBit(WordClass::Adjective) | WordClassBit(WordClass::Numeral) |
                               WordClassBit(WordClass::Noun));
    EXPECT_EQ(w.Meanings.Count(), 0);
}

TEST_F(PolishLookup, ADoNotTranslateWordLosesItsReadings) {
    TWypSlowoPl& w = word("dom");
    w.IncludeFlag(WordFlag::DoNotTranslate);
    w.ExpandMeanings();
    EXPECT_EQ(w.Meanings.Count(), 0);
}

TEST_F(PolishLookup, CandidatesOfAWord) {
    struct Case {
        const char* name;
        const char* token;
        int mode;
        const char* candidates;
    } cases[] = {
        {"automatic", "dom", 0, "casa *2"},
        {"listing", "dom", 3, "casa *2 | hogar *1"},
        {"simplified: a frequent word keeps its first", "dom", 10, "casa *2"},
        // Two readings of one entry give each translation once.
        {"listing without duplicates", "domu", 3, "casa *2 | hogar *1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.mode);
        TWypSlowoPl& w = word(c.token);
        w.ExpandMeanings();
        w.BuildTranslations();
        EXPECT_EQ(candidates(w), c.candidates);
        EXPECT_TRUE(w.HasTranslation);
        EXPECT_EQ(w.ChosenCandidate, 0);
    }
}

TEST_F(PolishLookup, ASilentWordHasOneEmptyCandidate) {
    TWypSlowoPl& w = word("dom");
    w.SetCategory(0);
    w.BuildTranslations();
    EXPECT_FALSE(w.IsOutput);
    ASSERT_EQ(w.Candidates.Count(), 1);
    EXPECT_EQ(candidates(w), "");
    EXPECT_FALSE(w.HasTranslation);
    EXPECT_EQ(w.ChosenCandidate, -1);
}

TEST_F(PolishLookup, AMarkThatIsNotTranslatedIsItsOwnCandidate) {
    TWypowiedzeniePl& u = sentence("dom, okna");
    TWypSlowoPl& comma = u.Words.WordAt(1);
    ASSERT_FALSE(comma.Translate);
    comma.BuildTranslations();
    EXPECT_EQ(candidates(comma), "=,");
}

}  // namespace
