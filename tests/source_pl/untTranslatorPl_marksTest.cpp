/*
 * Checks what the last analysis stage, MarkPronounsAndTargetWords, leaves on words and verb
 * groups. Input comes in two ways. AnalysedSentence splits real text and runs the stages up to a
 * named one, so its cases depend on the earlier stages too. PolishSentence takes words with given
 * categories and hand-set groups or flags, and the stage is then called directly, which isolates
 * its own rules. In both, words and groups are addressed by zero-based position, and a comma
 * counts as a word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;

// Pins the length of the pass list, so adding or removing a pass fails the first test until this
// number is changed with it.
constexpr int kLastStage = 64;

using PolishLateMarks = polish_test::PolishStagesTest;

TEST_F(PolishLateMarks, TheLastStageIsTheLateMarks) {
    // The assertion stops the test on a wrong size, so back() below is not reached with an empty
    // list.
    ASSERT_EQ(TWypowiedzeniePl::Passes().size(), static_cast<std::size_t>(kLastStage));
    EXPECT_EQ(TWypowiedzeniePl::Passes().back().Name, "MarkPronounsAndTargetWords");
}

// Whole-text cases: the flag depends on the neighbours. In "dom stary i piękny" both adjectives,
// words 1 and 3, follow the noun and are flagged, while in "stary dom" the same adjective precedes
// it and is not.
TEST_F(PolishLateMarks, WordsOfPlainSentences) {
    struct Case {
        const char* text;
        int word;
        int flag;
        bool expected;
    } cases[] = {
        // A possessive standing alone, not one before its noun.
        {"widzę swój", 1, WordFlag::StandsAlone, true},
        {"widzę mój dom", 1, WordFlag::StandsAlone, false},
        // Attributes after the last noun of their phrase.
        {"dom stary i piękny", 1, WordFlag::TrailingAttribute, true},
        {"dom stary i piękny", 3, WordFlag::TrailingAttribute, true},
        {"dom stary i piękny", 0, WordFlag::TrailingAttribute, false},
        {"stary dom", 0, WordFlag::TrailingAttribute, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.word));
        AnalysedSentence s(c.text);
        s.runTo("MarkPronounsAndTargetWords");
        EXPECT_EQ(s.word(c.word).HasFlag(c.flag), c.expected);
    }
}

// Situations set up by hand because they hang on a category or a lookup mark rather than on a
// wording.
TEST_F(PolishLateMarks, GivenWords) {
    {
        SCOPED_TRACE("a possessive before a word known only from its token");
        PolishSentence s({{"swój"_e, 81, WordClass::Adjective}, {"Xyz", 1, WordClass::Noun}});
        // Set after construction, since the word list gives only text, category and class. A
        // follower with this mark still keeps the possessive from standing alone.
        s.word(1).ClassFromToken = true;
        s->MarkPronounsAndTargetWords();
        EXPECT_FALSE(s.word(0).HasFlag(WordFlag::StandsAlone));
    }
    {
        SCOPED_TRACE("a possessive before a word of its own category");
        // Both words carry category 81, so the follower is no noun, and the possessive still does
        // not count as standing alone.
        PolishSentence s({{"swój"_e, 81, WordClass::Adjective}, {"nowy", 81, WordClass::Adjective}});
        s->MarkPronounsAndTargetWords();
        EXPECT_FALSE(s.word(0).HasFlag(WordFlag::StandsAlone));
    }
    {
        SCOPED_TRACE("adverbial participles");
        // Categories 142 and 143 take the trailing mark although no noun is present; category 103
        // of the same word class does not. The rule therefore looks at the category, not at the
        // class.
        PolishSentence s({{"robiąc"_e, 142, WordClass::Verb}, {"zrobiwszy", 143, WordClass::Verb},
                          {"robi", 103, WordClass::Verb}});
        s->MarkPronounsAndTargetWords();
        EXPECT_TRUE(s.word(0).HasFlag(WordFlag::TrailingAttribute));
        EXPECT_TRUE(s.word(1).HasFlag(WordFlag::TrailingAttribute));
        EXPECT_FALSE(s.word(2).HasFlag(WordFlag::TrailingAttribute));
    }
}

// SG tells that the clause has a subject, DN that this subject comes after its verb. A subject in
// front gives SG alone, one behind gives both, and kind SH gives neither.
TEST_F(PolishLateMarks, VerbGroupsOfClausesWithASubject) {
    struct Case {
        const char* name;
        // The subject phrase's kind and place (before or after the verb),
        // 0 for none.
        int subjectKind;
        bool subjectFirst;
        bool sg;
        bool dn;
    } cases[] = {
        {"subject before the verb", PhraseRole::S, true, true, false},
        {"verb before the subject", PhraseRole::S, false, true, true},
        {"verb before an extended subject", PhraseRole::SDU, false, true, true},
        {"one of several coordinated subjects does not count", PhraseRole::SH, false, false, false},
        {"no subject", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({{"dom", 17, WordClass::Noun}, {"stoi", 103, WordClass::Verb}, {"dom", 17, WordClass::Noun}});
        // This reference is read after two more groups have been made, so group() must hand out
        // objects that do not move.
        TCustomWypGrupa& verb = s.group(1, 1, GroupLevel::Verb);
        // Just one side gets the subject kind and the other is set to 0, so a mark on the verb can
        // come from the intended side only.
        s.group(0, 0, GroupLevel::Phrase).Kind = c.subjectFirst ? c.subjectKind : 0;
        s.group(2, 2, GroupLevel::Phrase).Kind = c.subjectFirst ? 0 : c.subjectKind;
        s->MarkPronounsAndTargetWords();
        EXPECT_EQ(verb.HasRole(PhraseRole::SG), c.sg);
        EXPECT_EQ(verb.HasRole(PhraseRole::DN), c.dn);
    }
}

TEST_F(PolishLateMarks, EachClauseOfASentenceHasItsOwnSubject) {
    // "dom stoi, stoi dom, stoi": the subject found for one clause must not
    // answer for the next one.
    struct Case {
        const char* name;
        bool firstHasSubject;
        bool secondHasSubject;
    } cases[] = {
        {"subject in the first clause only", true, false},
        {"subject in the second clause only", false, true},
        {"subjects in both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({{"dom", 17, WordClass::Noun},
                          {"stoi", 103, WordClass::Verb},
                          {",", -1, WordClass::None},
                          {"stoi", 103, WordClass::Verb},
                          {"dom", 17, WordClass::Noun},
                          {",", -1, WordClass::None},
                          {"stoi", 103, WordClass::Verb}});
        // The flag sits on the word after each comma, which cuts the sentence into clauses 0-1,
        // 3-4 and 6.
        s.word(3).IncludeFlag(WordFlag::ClauseStart);
        s.word(6).IncludeFlag(WordFlag::ClauseStart);
        s.group(0, 0, GroupLevel::Phrase).Kind = c.firstHasSubject ? PhraseRole::S : 0;
        TCustomWypGrupa& firstVerb = s.group(1, 1, GroupLevel::Verb);
        TCustomWypGrupa& secondVerb = s.group(3, 3, GroupLevel::Verb);
        s.group(4, 4, GroupLevel::Phrase).Kind = c.secondHasSubject ? PhraseRole::S : 0;
        TCustomWypGrupa& thirdVerb = s.group(6, 6, GroupLevel::Verb);
        s->MarkPronounsAndTargetWords();
        EXPECT_EQ(firstVerb.HasRole(PhraseRole::SG), c.firstHasSubject);
        // The first clause has its subject before the verb, so DN stays off even in the rows where
        // SG is on.
        EXPECT_FALSE(firstVerb.HasRole(PhraseRole::DN));
        EXPECT_EQ(secondVerb.HasRole(PhraseRole::SG), c.secondHasSubject);
        EXPECT_EQ(secondVerb.HasRole(PhraseRole::DN), c.secondHasSubject);
        // No row gives the third clause a subject, so either mark here could only have leaked from
        // an earlier clause.
        EXPECT_FALSE(thirdVerb.HasRole(PhraseRole::SG));
        EXPECT_FALSE(thirdVerb.HasRole(PhraseRole::DN));
    }
}

// The digit is part of the word in the text: "ja0" and "ja" are looked up as different keys, and
// just the numbered one loses its output.
TEST_F(PolishLateMarks, SpanishLeavesSomeWordsOut) {
    struct Case {
        const char* text;
        int word;
        bool output;
    } cases[] = {
        {"ja0 widzę", 0, false},
        {"czy1 widzę", 0, false},
        // The plain pronoun is a key of its own and stays.
        {"ja widzę", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("MarkPronounsAndTargetWords");
        EXPECT_EQ(s.word(c.word).IsOutput, c.output);
    }
}

TEST_F(PolishLateMarks, ChciecInTheConditionalTakesTheSpanishPastSubjunctive) {
    struct Case {
        const char* text;
        int form;
    } cases[] = {
        {"chciałbym dom", 7},
        {"chcę dom", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("MarkPronounsAndTargetWords");
        // group() of an analysed sentence returns a pointer, which has to be checked before the
        // form is read through it.
        ASSERT_NE(s.group(0), nullptr);
        EXPECT_EQ(s.group(0)->TargetVerbForm, c.form);
    }
    // Both headwords are given directly, so the rule is tested on each key without relying on
    // which one the lookup would pick for a sentence.
    for (const char* key : {"chcieć", "chcieć2"}) {
        SCOPED_TRACE(key);
        PolishSentence s({{driver_test::engine(key), 100, WordClass::Verb}});
        TCustomWypGrupa& group = s.group(0, 0, GroupLevel::Verb);
        group.TenseMood = 4;
        s->MarkPronounsAndTargetWords();
        EXPECT_EQ(group.TargetVerbForm, 7);
        // The same group goes through the stage twice. Without this reset the 7 from the first run
        // would still be there, and the check for 0 could not tell a new assignment from an old
        // one.
        group.TargetVerbForm = 0;
        group.TenseMood = 1;
        s->MarkPronounsAndTargetWords();
        EXPECT_EQ(group.TargetVerbForm, 0);
    }
}

}  // namespace
