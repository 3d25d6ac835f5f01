/*
 * Checks how ResolveFunctionWords tells apart the uses of Polish function words such as "nie",
 * "jak" or "który" by their neighbours, and what it does to the words around them. The chosen use
 * shows as a numbered key in the word's Text or SourceText. Most tests analyse a plain sentence
 * with runTo, which includes the stage it names, and then read words, groups and flags by index.
 * Two tests call the stage directly instead, because they first need a reading or a flag set by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;

using PolishFunctionWords = polish_test::PolishClausesTest;

// The word's key after the function words are resolved: its Text for a
// key set as the word's text, its SourceText for a key looked up "as".
struct KeyCase {
    const char* text;
    // Counts from 0, with a comma counted as a word: in "nie wiem, czy przyjdzie" the comma is 2
    // and "czy" is 3.
    int word;
    const char* key;
};

// bySource picks the field to compare: true reads SourceText, false reads Text. Each case analyses
// a new sentence, so no key or mark carries over from the one before.
void expectKeys(std::initializer_list<KeyCase> cases, bool bySource) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveFunctionWords");
        EXPECT_EQ(bySource ? s.source(c.word) : s.text(c.word), c.key);
    }
}

// A "nie" that ends its phrase is the answer nie6, and before a verb it is nie1, unless another
// negative word makes it nie2. After a preposition it is the pronoun nie3, and before a noun it is
// nie4.
TEST_F(PolishFunctionWords, NieIsANegationAnAnswerOrAPronoun) {
    expectKeys({
        {"nie", 0, "nie6"},
        {"nie, dziękuję", 0, "nie6"},
        {"a nie", 1, "nie6"},
        {"nie wiem", 0, "nie1"},
        // It agrees with a "nigdy" before it or a "nikt" after its verb.
        {"nigdy nie idę", 1, "nie2"},
        {"nie widzę nikogo", 0, "nie2"},
        {"czekam na nie", 2, "nie3"},
        {"to nie dom", 1, "nie4"},
    }, false);
    AnalysedSentence s("czekam na nie");
    s.runTo("ResolveFunctionWords");
    // The key alone would not show that the word changed its class, so the pronoun reading and its
    // place after "na" are checked too.
    EXPECT_EQ(s.word(2).WordClass, WordClass::Pronoun);
    EXPECT_EQ(s.word(2).PronounKind, PronounPlace::AfterPreposition);
}

// What "czy" stands between matters: two nouns give czy3 and two verbs czy4, while after a comma
// it is czy2. "je" is the pronoun after "widzę" but the verb between "on" and "chleb".
TEST_F(PolishFunctionWords, TakJeCzyAndTheAnswerWords) {
    expectKeys({
        {"tak", 0, "tak1"},
        {"tak, dziękuję", 0, "tak1"},
        {"tak dobry", 0, "tak2"},
        {"widzę je", 1, "je1"},
        {"on je chleb", 1, "je2"},
        {"herbata czy kawa", 1, "czy3"},
        {"nie wiem, czy przyjdzie", 3, "czy2"},
        // The question particle stays as it is.
        {"czy przyjdziesz?", 0, "czy"},
        {"idzie czy stoi", 1, "czy4"},
    }, false);
    // "je" the verb stands as a verb, not as the pronoun it was read as.
    AnalysedSentence s("on je chleb");
    s.runTo("ResolveFunctionWords");
    EXPECT_EQ(s.word(1).Category, 103);
    EXPECT_EQ(s.word(1).PronounKind, PronounPlace::None);
}

// With a preposition before "który" the noun further back still counts: "dom, przez który" gives
// który1 and "brat, przez który" gives który06. Without the comma, "dom który" gives który4.
TEST_F(PolishFunctionWords, KtoryAndJakiByWhatStandsBeforeThem) {
    expectKeys({
        {"widzę brata, który idzie", 3, "który0"},
        {"dom, przez który idę", 3, "który1"},
        {"brat, przez który idę", 3, "który06"},
        {"który dom?", 0, "który3"},
        {"dom który stoi", 1, "który4"},
        {"jaki dom?", 0, "jaki0"},
        {"jaki?", 0, "jaki0S"},
        {"wiem, jaki dom", 2, "jaki1"},
        {"dom, jaki mam", 2, "jaki2"},
        {"widzę jaki dom", 1, "jaki4"},
    }, true);
    // Looked up "as" the key: the word keeps its text and its form.
    AnalysedSentence s("dom, przez który idę");
    s.runTo("ResolveFunctionWords");
    EXPECT_EQ(s.text(3), "który");
    EXPECT_EQ(s.word(3).Category, 81);
}

// An infinitive after "wolno" makes it the permission, wolno11, or wolno21 when "było" stands
// between them. After a verb it is wolno3, and alone it is wolno4.
TEST_F(PolishFunctionWords, WolnoIsMayOrSlowly) {
    expectKeys({
        {"wolno palić", 0, "wolno11"},
        {"wolno było palić", 0, "wolno21"},
        {"idzie wolno", 1, "wolno3"},
        {"wolno", 0, "wolno4"},
    }, false);
    AnalysedSentence s("wolno było palić");
    s.runTo("ResolveFunctionWords");
    // "było" is absorbed into the key wolno21, so it loses its category. IsOutput is read after
    // BuildTranslations, which must then leave the word unwritten.
    EXPECT_EQ(s.word(1).Category, 0);
    s.word(1).BuildTranslations();
    EXPECT_FALSE(s.word(1).IsOutput);
}

// "nie" before "wolno" is the verbal negation once "wolno" reads as the
// predicative; the reading choice makes it so.
TEST_F(PolishFunctionWords, NegatedWolnoTakesTheKeysOfItsNegation) {
    for (const char* text : {"nie wolno palić", "nie wolno było palić"}) {
        SCOPED_TRACE(text);
        AnalysedSentence s(text);
        s.runTo("ResolveSubjectObjectRoles");
        // Stopping one stage early leaves room to fix the reading by hand: the range from 146 to
        // 146 admits that one category. If the choice failed, the keys below would prove nothing,
        // hence the ASSERT.
        ASSERT_TRUE(s.word(1).ChooseMeaningInCategories(CategoryRanges({{146, 146}}), false));
        s->ResolveFunctionWords();
        EXPECT_EQ(s.text(0), "nie1");
        // Negation changes the last digit and "było" the one before it: wolno11 becomes wolno12,
        // and wolno21 becomes wolno22.
        EXPECT_EQ(s.text(1), std::string(text) == "nie wolno palić" ? "wolno12" : "wolno22");
    }
}

// "bardzo" is bardzo1 before an adjective and bardzo2 with a verb, even across "nie". "jak" is
// jak2 in a question, jak0 when it opens a clause that a comma closes, and jak1 in a comparison.
TEST_F(PolishFunctionWords, AdverbsAndConjunctionsByTheirNeighbours) {
    expectKeys({
        {"bardzo dobry", 0, "bardzo1"},
        {"kocham bardzo", 1, "bardzo2"},
        {"bardzo nie kocham", 0, "bardzo2"},
        {"przyszedł, aby pracować", 2, "aby1"},
        {"chcę, żeby przyszedł", 2, "żeby"},
        {"jak się masz?", 0, "jak2"},
        {"idę jak on", 1, "jak1"},
        {"jak przyjdziesz, idę", 0, "jak0"},
        {"raz", 0, "raz1"},
        {"pierwszy raz", 1, "raz2"},
    }, false);
}

// The verb's group gets SDz in all three cases, and SE as well when the opener is "niech". With
// "pan" between them the opener is dropped from the output, but both roles still reach the verb at
// index 2.
TEST_F(PolishFunctionWords, ASubjunctiveClauseMarksItsVerb) {
    struct Case {
        const char* text;
        int opener;
        int verb;
        bool imperative;
        bool openerWritten;
    } cases[] = {
        {"chcę, żeby przyszedł", 2, 3, false, true},
        {"niech przyjdzie", 0, 1, true, true},
        // To "usted" the verb alone is the command.
        {"niech pan przyjdzie", 0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveFunctionWords");
        ASSERT_NE(s.group(c.verb), nullptr);
        EXPECT_TRUE(s.group(c.verb)->HasRole(PhraseRole::SDz));
        EXPECT_EQ(s.group(c.verb)->HasRole(PhraseRole::SE), c.imperative);
        EXPECT_EQ(s.word(c.opener).IsOutput, c.openerWritten);
    }
}

// The wish is looked up under a key of its own, "chcieć2", while the text keeps the form that was
// written.
TEST_F(PolishFunctionWords, TheConditionalOfChciecIsThePoliteWish) {
    AnalysedSentence s("chciałbym kawę");
    s.runTo("ResolveFunctionWords");
    EXPECT_EQ(s.source(0), "chcieć2");
    EXPECT_EQ(s.text(0), "chciałbym");
}

TEST_F(PolishFunctionWords, ByleFormsAreTheAdjectiveBeforeTheirNoun) {
    struct Case {
        const char* text;
        const char* headword;
    } cases[] = {
        {"były dyrektor przyszedł", "były"},
        {"one były w domu", "być"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        const int word = std::string(c.text).starts_with("one") ? 1 : 0;
        s.runTo("ResolveFunctionWords");
        EXPECT_EQ(s.source(word), c.headword);
        // Whichever headword wins, the readings left on the word must carry the full weight of
        // 100.
        for (int m = 0; m < s.word(word).Meanings.Count(); ++m) EXPECT_EQ(s.word(word).Meanings.GetItem(m).Weight, 100);
    }
}

// The pair is resolved as a unit. In "ten sam" the first word loses its category and the second is
// looked up as "tensam". In "rok temu" the words change places, because "hace" goes before the
// span of time in Spanish.
TEST_F(PolishFunctionWords, TwoWordExpressionsOfTheFunctionWords) {
    {
        SCOPED_TRACE("ten sam");
        AnalysedSentence s("ten sam dom");
        s.runTo("ResolveFunctionWords");
        EXPECT_EQ(s.word(0).Category, 0);
        EXPECT_EQ(s.source(1), "tensam");
    }
    {
        SCOPED_TRACE("im ... tym");
        AnalysedSentence s("im więcej, tym lepiej");
        s.runTo("ResolveFunctionWords");
        EXPECT_EQ(s.text(0), "im2");
        EXPECT_EQ(s.text(3), "tym2");
        EXPECT_EQ(s.group(0), nullptr);
        EXPECT_EQ(s.group(3), nullptr);
        EXPECT_EQ(s.word(0).PronounKind, PronounPlace::None);
    }
    {
        SCOPED_TRACE("rok temu: hace un año");
        AnalysedSentence s("rok temu");
        s.runTo("ResolveFunctionWords");
        EXPECT_EQ(s.text(0), "temu2");
        EXPECT_EQ(s.text(1), "rok");
        EXPECT_EQ(s.group(0), nullptr);
    }
}

// The second word of each pair decides the preposition's mark: "roku" is a time and gives "w" the
// TimeField flag, "domu" is not and leaves it off.
TEST_F(PolishFunctionWords, MarksOfInfinitivesAndOfPrepositionsBeforeTime) {
    AnalysedSentence s("chcę pracować");
    s.runTo("ResolveFunctionWords");
    EXPECT_TRUE(s.word(1).HasFlag(WordFlag::Infinitive));
    EXPECT_FALSE(s.word(0).HasFlag(WordFlag::Infinitive));

    AnalysedSentence t("w roku");
    t.runTo("ResolveFunctionWords");
    EXPECT_TRUE(t.word(0).HasFlag(WordFlag::TimeField));
    AnalysedSentence u("w domu");
    u.runTo("ResolveFunctionWords");
    EXPECT_FALSE(u.word(0).HasFlag(WordFlag::TimeField));
}

TEST_F(PolishFunctionWords, AWordWhoseNegationIsSplitGetsANie5BeforeIt) {
    // The words are given with their category and class, so no earlier stage runs and the flag set
    // by hand is what the stage meets.
    PolishSentence s({{"mam", 101, WordClass::Verb}, {"dom", 17, WordClass::Noun}});
    s.word(0).IncludeFlag(WordFlag::SplitNegation);
    s->ResolveFunctionWords();
    // The inserted word moves the others up by one: "mam" was word 0 and is now word 1, without
    // the flag that asked for the split.
    ASSERT_EQ(s->Words.Count(), 3);
    EXPECT_EQ(s.word(0).Text, "nie5");
    EXPECT_EQ(s.word(1).Text, "mam");
    EXPECT_FALSE(s.word(1).HasFlag(WordFlag::SplitNegation));
}

}  // namespace
