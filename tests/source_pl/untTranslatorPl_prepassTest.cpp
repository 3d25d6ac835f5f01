// The lexical pre-pass of Polish words and the transitivity marks of clause
// verbs, on sentences split and looked up on the fixture dictionaries.

#include <gtest/gtest.h>

#include <string>

#include "PolishLookupFixture.h"

namespace {

using pl_lookup_test::e;
using pl_lookup_test::PolishLookup;
using pl_lookup_test::r;
using pl_lookup_test::readings;

// The pre-pass is called straight after lookup, with no other stage in between. Readings are
// listed as headword, category and a further number, parted by bars. A rule that applies cuts the
// list down: "nim" at word 2 of "robił, nim przyszedł" ends with the single reading nim2 212,
// while without a verb after it 210 remains.
TEST_F(PolishLookup, PrePassFixesWordsByTheirText) {
    struct Case {
        const char* name;
        const char* sentence;
        int word;
        const char* text;
        int category;
        const char* readings;
    } cases[] = {
        {"Ani opening a sentence is the conjunction", "Ani on, ani ona.", 0, "ani", 212, "ani 212 50"},
        {"Ani inside a sentence is left alone", "Widzę Ani.", 1, "Ani", 24, "Ania 24 50 | ani 212 50"},
        {"kilka: nominative and accusative", "kilka", 0, "kilka", 65, "kilka 65 50"},
        {"kilku: genitive, dative, locative", "kilku", 0, "kilku", 66, "kilka 66 50"},
        {"kilkoma: instrumental", "kilkoma", 0, "kilkoma", 67, "kilka 67 50"},
        {"wielu, whatever its readings", "wielu", 0, "wielu", 66, "wiele 66 50"},
        {"nim after a comma before a verb is the conjunction", "robił, nim przyszedł", 2, "nim2", 212,
         "nim2 212 50"},
        {"nim after a preposition is the pronoun", "robił z nim", 2, "nim", 210, "on 210 50"},
        {"nim after a comma without a verb after it", "robił, nim", 2, "nim", 210, "on 210 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.sentence);
        u.PreprocessSourceWords();
        // Fetched after the pre-pass, so text, category and readings are all those it left behind.
        TWypSlowoPl& w = u.Words.WordAt(c.word);
        EXPECT_EQ(r(w.Text), c.text);
        EXPECT_EQ(w.Category, c.category);
        EXPECT_EQ(readings(w), c.readings);
    }
}

TEST_F(PolishLookup, PrePassKeepsTheCapitalOfAni) {
    TWypowiedzeniePl& u = sentence("Ani on, ani ona.");
    // Cleared by hand, so a true value afterwards can only come from the pre-pass. Word 3 is the
    // second, small "ani", which takes the same conjunction reading but must not gain a capital.
    u.Words.WordAt(0).CapitalFlag = false;
    u.PreprocessSourceWords();
    EXPECT_TRUE(u.Words.WordAt(0).CapitalFlag);
    EXPECT_FALSE(u.Words.WordAt(3).CapitalFlag);
}

TEST_F(PolishLookup, PrePassPutsTheNounReadingOfKoloFirst) {
    TWypowiedzeniePl& u = sentence("koło");
    TWypSlowoPl& w = u.Words.WordAt(0);
    // As the choice among readings may leave it: the preposition first.
    w.ChooseMeaning(1, false);
    // Makes sure the preposition really is the current choice; otherwise the last check would pass
    // without proving that the choice is kept.
    ASSERT_EQ(w.Category, 211);
    u.PreprocessSourceWords();
    // The noun moves to the front of the list while Category stays 211. The order of readings and
    // the current choice are separate, so the category cannot be read off the first entry.
    EXPECT_EQ(readings(w), "koło 18 50 | koło 211 50");
    EXPECT_EQ(w.Category, 211);
}

TEST_F(PolishLookup, ClauseVerbsAreMarkedByTheirEntries) {
    struct Case {
        const char* name;
        const char* sentence;
        int verb;
        bool transitive;
        bool intransitive;
        int code;
        bool perfective;
        const char* candidate;
    } cases[] = {
        {"no mark: transitive", "prowadzi", 0, true, false, 1, false, "conducir *4"},
        {"marked intransitive", "wraca", 0, false, true, 2, false, "volver *5"},
        {"marked both ways, VT", "pali", 0, true, true, 5, false, "fumar *4"},
        {"marked both ways, TV", "pije", 0, true, true, 4, false, "beber *4"},
        {"a perfective verb", "zrobił", 0, true, false, 1, true, "hacer *4"},
        {"an imperfective verb", "robił", 0, true, false, 1, false, "fabricar *4"},
        {"one verb a clause", "wraca, prowadzi", 2, false, false, 0, false, "llevar *4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.sentence);
        // In "wraca, prowadzi" both verbs lie in one clause, as nothing has split it. The verb at
        // word 2 therefore keeps code 0 and no flags, yet it still gets its translation.
        u.MarkVerbTransitivity();
        TWypSlowoPl& v = u.Words.WordAt(c.verb);
        EXPECT_EQ(v.HasFlag(WordFlag::T), c.transitive);
        EXPECT_EQ(v.HasFlag(WordFlag::I), c.intransitive);
        EXPECT_EQ(v.TransitivityCode, c.code);
        // Aspect is recorded in the same pass: "zrobił" gets this flag and "robił" does not,
        // though both are transitive with code 1.
        EXPECT_EQ(v.HasFlag(WordFlag::PreteritePast), c.perfective);
        // The meanings are expanded first and the translations built from them, after the marking,
        // so the candidates are those of a marked verb.
        v.ExpandMeanings();
        v.BuildTranslations();
        ASSERT_GT(v.Candidates.Count(), 0);
        EXPECT_EQ(r(v.Candidates.GetItem(0).Parts.at(0)), c.candidate);
    }
}

}  // namespace
