/*
 * Covers three later steps of the Polish analysis: choosing the reading of a phrase's head,
 * marking question words, and inserting the subject an impersonal verb hides. The fixture aliases
 * only sort the tests by step. Many tests stop the analysis one stage early, adjust the words or
 * phrases, and then call the step themselves, so that its effect can be told apart from what the
 * earlier stages did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolishStagesFixture.h"
#include "untCodePage.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishPassiveStagesTest;

using HeadReadings = PolishPassiveStagesTest;
using QuestionWords = PolishPassiveStagesTest;
using HiddenSubjects = PolishPassiveStagesTest;

// Headwords are stored in the Polish code page, so they are converted to UTF-8 before being
// compared with the literals here.
std::string headword(const TZnaczenie& meaning) {
    return WideToUtf8(AnsiToWide(meaning.Headword, kPolishLangIndex, true));
}

// "kos" is the nominative of "kos" (a blackbird) and the genitive plural of
// "kosa" (a scythe), in that order.
TEST_F(HeadReadings, TheHeadTakesTheReadingItsGroupsCaseAsks) {
    struct Case {
        const char* name;
        const char* cases;  // of the group, as the preposition left it
        int weight0, weight1;
        const char* chosen;
        int chosenWeight, otherWeight;
        int gender;
    } cases[] = {
        {"the first reading fits", "1", 80, 80, "kos", 80, 50, Gender::MasculineAnimate},
        {"a lighter first reading that fits keeps the other", "1", 40, 80, "kos", 40, 80, Gender::MasculineAnimate},
        {"a later reading fits", "B", 80, 80, "kosa", 80, 50, Gender::Feminine},
        {"a lighter later reading takes the weight", "B", 80, 30, "kosa", 80, 80, Gender::Feminine},
        {"no reading fits", "7", 80, 80, "kos", 80, 80, Gender::MasculineAnimate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s("kos.");
        // Stopping before the choice leaves both readings in dictionary order, so the case and
        // weights written below are what the step works from.
        s.runTo("MarkCopulaComplements");
        TWypSlowoPl& kos = s.word(0);
        // The order is asserted first: the weights below are set by index and would otherwise land
        // on the wrong readings.
        ASSERT_EQ(kos.Meanings.Count(), 2);
        ASSERT_EQ(headword(kos.Meanings.GetItem(1)), "kosa");
        s.group(0)->Cases = c.cases;
        kos.Meanings.GetItem(0).Weight = c.weight0;
        kos.Meanings.GetItem(1).Weight = c.weight1;
        s->ChooseReadingsByValency();
        EXPECT_EQ(headword(kos.Meanings.GetItem(0)), c.chosen);
        EXPECT_EQ(kos.Meanings.GetItem(0).Weight, c.chosenWeight);
        EXPECT_EQ(kos.Meanings.GetItem(1).Weight, c.otherWeight);
        // The gender of the chosen reading has to reach the phrase as well as the word, or the two
        // would disagree.
        EXPECT_EQ(kos.Gender, c.gender);
        EXPECT_EQ(s.group(0)->Gender, c.gender);
    }
}

// The case "B" comes from the adjective here, not from the test. The assertions before the call
// show that "kos" was still in front and that the phrase had already been narrowed.
TEST_F(HeadReadings, AnAdjectiveInTheGenitivePluralMakesKosTheScythes) {
    AnalysedSentence s("Widzę dobrych kos.");
    s.runTo("MarkCopulaComplements");
    ASSERT_EQ(headword(s.word(2).Meanings.GetItem(0)), "kos");
    ASSERT_EQ(s.group(2)->Cases, "B");
    s->ChooseReadingsByValency();
    EXPECT_EQ(headword(s.word(2).Meanings.GetItem(0)), "kosa");
    EXPECT_EQ(s.word(2).Gender, Gender::Feminine);
    EXPECT_EQ(s.group(2)->Gender, Gender::Feminine);
}

TEST_F(HeadReadings, APluralOnlyNounIsAPluralOfItsGender) {
    AnalysedSentence s("Ludzie, to?");
    s.runTo("MarkCopulaComplements");
    // The mark is removed by hand so that finding it again proves this step sets it. The second
    // half does the reverse and plants a mark that has to go.
    s.word(0).ExcludeFlag(WordFlag::PluralOnly);
    s->ChooseReadingsByValency();
    EXPECT_TRUE(s.word(0).HasFlag(WordFlag::PluralOnly));
    EXPECT_EQ(s.word(0).Gender, Gender::MasculinePersonal);
    EXPECT_EQ(s.word(0).Number, GrammaticalNumber::Plural);
    EXPECT_EQ(s.group(0)->Gender, Gender::MasculinePersonal);

    // A noun of a plain gender loses the mark.
    AnalysedSentence plain("kos.");
    plain.runTo("MarkCopulaComplements");
    plain.word(0).IncludeFlag(WordFlag::PluralOnly);
    plain->ChooseReadingsByValency();
    EXPECT_FALSE(plain.word(0).HasFlag(WordFlag::PluralOnly));
}

TEST_F(HeadReadings, OnlyNounHeadsWithSeveralReadingsChoose) {
    AnalysedSentence s("kos.");
    s.runTo("MarkCopulaComplements");
    s.group(0)->Cases = "B";
    // With case "B" a head would switch to "kosa", as the table above shows. Without the head flag
    // the order must stay.
    s.word(0).ExcludeFlag(WordFlag::GroupHead);
    s->ChooseReadingsByValency();
    EXPECT_EQ(headword(s.word(0).Meanings.GetItem(0)), "kos");
}

// "czy" falls silent only when the sentence is a question and its clause has a verb, which then
// carries the mark instead. "Czy dom?" has no verb, so the word is accented but still put out. In
// "Dom, gdzie jesteś?" the comma is word 1, and "gdzie" is not accented because a noun comes
// before it.
TEST_F(QuestionWords, QuestionWordsOpenTheirClauseAndCzyFallsSilent) {
    struct Case {
        const char* name;
        const char* text;
        int word;
        bool accented;     // WordFlag 3
        bool silentCzy;
        bool questionRole;  // of its phrase
    } cases[] = {
        {"a yes-no question", "Czy przyjdziesz?", 0, true, true, false},
        {"czy outside a question", "Czy przyjdziesz.", 0, false, false, false},
        {"czy without a verb", "Czy dom?", 0, true, false, false},
        {"a question word", "Gdzie jesteś?", 0, true, false, false},
        {"after an opening conjunction", "A gdzie jesteś?", 1, true, false, false},
        {"a pronoun phrase", "Co masz?", 0, true, false, true},
        {"after a noun", "Dom, gdzie jesteś?", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("MarkQuestionWords");
        EXPECT_EQ(s.word(c.word).HasFlag(WordFlag::QuestionWord), c.accented);
        EXPECT_EQ(s.word(c.word).IsOutput, !c.silentCzy);
        // A negative index means the clause has no verb, and then there is nothing to check.
        const int verb = s->FindClauseVerb(c.word);
        if (verb >= 0) {
            EXPECT_EQ(s.word(verb).HasFlag(WordFlag::QuestionByCzy), c.silentCzy);
        }
        if (s.group(c.word)) {
            EXPECT_EQ(s.group(c.word)->HasRole(PhraseRole::SP), c.questionRole);
        }
    }
}

TEST_F(QuestionWords, ASubjectQuestionWordTakesNoQuestionRole) {
    AnalysedSentence s("Kto przyszedł?");
    s.runTo("MarkCopulaComplements");
    ASSERT_NE(s.group(0), nullptr);
    // The kind must be set before the call. "Co masz?" receives the question role, but a phrase
    // that is already the subject must not, although its word is still marked.
    s.group(0)->Kind = PhraseRole::S;  // as the subject search leaves it
    s->MarkQuestionWords();
    EXPECT_FALSE(s.group(0)->HasRole(PhraseRole::SP));
    EXPECT_TRUE(s.word(0).HasFlag(WordFlag::QuestionWord));
}

// The inserted "ono4" takes index 0 and pushes the verb to 1, so each index after it is one higher
// than in the text. The conditional "by" makes no difference to this.
TEST_F(HiddenSubjects, AnImpersonalVerbGetsTheSubjectItHides) {
    for (const char* text : {"Zrobiono to.", "Zrobiono by to."}) {
        SCOPED_TRACE(text);
        AnalysedSentence s(text);
        s.runTo("InsertHiddenSubjects");
        EXPECT_EQ(s.text(0), "ono4");
        EXPECT_EQ(s.text(1), "zrobiono");
        EXPECT_TRUE(s.word(0).HasFlag(WordFlag::HiddenSubject));
        EXPECT_TRUE(s.word(1).HasFlag(WordFlag::VerbOfHiddenSubject));
        // The ending held the marker naming the subject to insert. It is emptied once used, so the
        // same subject cannot be inserted again.
        EXPECT_TRUE(s.word(1).PersonEnding.empty());
        // The new word opens the clause in a subject phrase of its own.
        EXPECT_TRUE(s.word(0).HasFlag(WordFlag::ClauseStart));
        EXPECT_FALSE(s.word(1).HasFlag(WordFlag::ClauseStart));
        ASSERT_NE(s.group(0), nullptr);
        EXPECT_EQ(s.span(0), "0-0");
        EXPECT_EQ(s.group(0)->Kind, PhraseRole::S);
        EXPECT_EQ(s.group(0)->Cases, "1");
        EXPECT_EQ(s.span(1), "1-1");
    }
}

// Regression: a marker on a word outside a verb group inserts nothing, and
// the word after it is still looked at.
TEST_F(HiddenSubjects, AMarkerOutsideAVerbGroupInsertsNothing) {
    AnalysedSentence s("Pies zrobiono.");
    s.runTo("MarkQuestionWords");
    ASSERT_EQ(s.word(1).PersonEnding, "ono4");
    // The noun gets the same marker the verb really has. It must be cleared without an insertion,
    // and the scan must go on to "zrobiono", whose subject then lands at index 1 and moves the
    // verb to 2.
    s.word(0).PersonEnding = "ono4";
    s->InsertHiddenSubjects();
    EXPECT_EQ(s.text(0), "pies");
    EXPECT_TRUE(s.word(0).PersonEnding.empty());
    EXPECT_EQ(s.text(1), "ono4");
    EXPECT_EQ(s.text(2), "zrobiono");
}

}  // namespace
