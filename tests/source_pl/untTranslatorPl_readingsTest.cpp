/*
 * Checks how an ambiguous Polish word gets its reading from the words around it, using a small
 * test dictionary. The helper readings() analyses a sentence through ResolveReadingsOfWords, and
 * the tests then look at the headword, category, flags and weights left on one word. A few tests
 * run to a later stage to see the chosen reading's features arrive on the word, or only look the
 * words up to test the span search. The last test calls a plain function and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "PolishTextFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-readings";

class PolishReadings : public ::testing::Test {
protected:
    // The Polish sentence class must be registered before a sentence is made. TearDown clears the
    // entry again, so that no registration is left for tests that run afterwards.
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    polish_test::PolishText text_{kFolder};

    // Later stages may change the readings again, so the analysis stops right after the choice.
    TWypowiedzeniePl& readings(std::string_view sentence) {
        return text_.analysedThrough(sentence, "ResolveReadingsOfWords");
    }
};

TEST_F(PolishReadings, CapitalisedWordKnownOnlyInSmallLettersIsAName) {
    // With the option on, the look-up would find "kowalski" by itself and the rule for names would
    // have nothing to do, as the next test shows.
    text_.capitalsMatchSmallLetters(false);
    struct Case {
        const char* name;
        std::string_view sentence;
        int word;
        std::string_view text;
        bool name_;
    } cases[] = {
        // Known in small letters as an adjective: a name, kept as written.
        {"adjective in small letters", "Widzę Kowalski"_e, 1, "Kowalski", true},
        // A verb form stands for no name: the word stays unknown.
        {"verb in small letters", "Widzę Pracuje"_e, 1, "Pracuje", false},
        {"unknown in every case", "Widzę Xyzzy"_e, 1, "Xyzzy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = readings(c.sentence);
        TWypSlowoPl& w = u.Words.WordAt(c.word);
        EXPECT_EQ(w.Text, c.text);
        // A name gets a reading together with both flags; a rejected word gets none of them. One
        // expected value therefore serves all three checks.
        EXPECT_EQ(w.Meanings.Count() > 0, c.name_);
        for (int flag : {WordFlag::DoNotTranslateHit, WordFlag::DoNotTranslate}) EXPECT_EQ(w.HasFlag(flag), c.name_) << flag;
    }
}

TEST_F(PolishReadings, CapitalisedWordFoundAsWrittenIsLeftAlone) {
    // With the default options the look-up itself finds the small letters.
    TWypowiedzeniePl& u = readings("Widzę Kowalski"_e);
    EXPECT_FALSE(u.Words.WordAt(1).HasFlag(WordFlag::DoNotTranslateHit));
    EXPECT_EQ(u.Words.WordAt(1).SourceText, "kowalski");
}

// Each row turns on one clue. In "ojciec gra" the nominative is the verb's subject, so "gra" is
// the verb; in "dobra gra" the adjective agrees with it, so it is the noun. "szyją" is a verb
// beside the plural "kobiety" but a noun when alone. Clues count only inside the clause: in "on
// nie broni , dom pracuje" the comma keeps the second verb from making "broni" a noun.
TEST_F(PolishReadings, VerbOrOtherReadingByNeighbours) {
    struct Case {
        const char* name;
        std::string_view sentence;
        int word;
        std::string_view headword;
        int category;
        // The look-up already gives the reading first: the rule keeps it.
        bool firstAlready = false;
    } cases[] = {
        {"były between nouns is the verb", "domy były domy"_e, 1, "być"_e, 122},
        {"była is the verb", "ona była w dom"_e, 1, "być"_e, 115},
        {"byli is the verb", "oni byli w dom"_e, 1, "być"_e, 121},
        {"after a preposition only the noun", "o myśli"_e, 1, "myśl"_e, 26},
        {"another finite verb in the clause makes it the noun", "myśli pracuje"_e, 0, "myśl"_e, 26},
        // Without the comma "pracuje" would make it the noun.
        {"the verb of another clause does not count", "on nie broni , dom pracuje"_e, 2, "bronić"_e, 103},
        {"negated it is the verb", "on nie broni"_e, 2, "bronić"_e, 103},
        {"with się it is the verb", "on broni się"_e, 1, "bronić"_e, 103},
        // "się" before a verb form belongs to that verb.
        {"się before an infinitive does not count", "on broni się iść"_e, 1, "broń"_e, 25, true},
        {"an attribute after a preposition agrees in a case it governs", "o dobrej myśli"_e, 2, "myśl"_e, 26},
        {"a nominative beside a third-person verb is its subject", "ojciec gra"_e, 1, "grać"_e, 103},
        {"an attribute beside it agrees with the noun", "dobra gra"_e, 1, "gra"_e, 1, true},
        {"a later verb of the person has a nominative of its own", "ojciec gra i matka pracuje"_e, 1, "grać"_e, 103},
        {"a third-person plural beside a plural subject", "kobiety szyją"_e, 1, "szyć"_e, 106},
        {"a third-person plural without one", "szyją"_e, 0, "szyja"_e, 5, true},
        {"należy is the verb należeć", "należy pracować"_e, 0, "należeć"_e, 103},
        // The look-up already puts the reading of the form's own headword
        // first.
        {"je is the pronoun je", "on je dom"_e, 1, "je", 210, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The word has the reading among others, and the look-up alone
        // does not put it first.
        TWypSlowoPl& looked = text_.sentence(c.sentence).Words.WordAt(c.word);
        EXPECT_GE(looked.Meanings.Count(), 2);
        // This is taken from the bare look-up before the second analysis starts, so it records the
        // order the rule was given.
        const bool firstAlready = looked.Meanings.GetItem(0).Headword == c.headword &&
                                  looked.Meanings.GetItem(0).Category == c.category;
        TWypowiedzeniePl& u = readings(c.sentence);
        const TWypSlowoPl& w = u.Words.WordAt(c.word);
        EXPECT_EQ(w.SourceText, c.headword);
        EXPECT_EQ(w.Category, c.category);
        // Comparing in both directions catches a change in the dictionary's order, which could
        // otherwise let a row pass without the rule having done anything.
        EXPECT_EQ(firstAlready, c.firstAlready);
    }
}

// Moving the noun to the front is not enough: it must also hold the higher weight, 100, while the
// verb reading drops to 50.
TEST_F(PolishReadings, TheChosenNounTakesTheWeight) {
    TWypowiedzeniePl& u = readings("o myśli"_e);
    TWypSlowoPl& w = u.Words.WordAt(1);
    ASSERT_EQ(w.Meanings.Count(), 2);
    EXPECT_EQ(w.Meanings.GetItem(0).Weight, 100);
    EXPECT_EQ(w.Meanings.GetItem(1).Weight, 50);
}

// An infinitive in the clause, before or after, gives the modal "może2". Without one, "nie" in
// front gives "może1", and what remains is the adverb "może3". The first two keys have the verb
// category 103, the last 218. In "może , iść" the infinitive lies beyond the comma, so the word
// counts as standing alone.
TEST_F(PolishReadings, MozeByItsNeighbours) {
    struct Case {
        const char* name;
        std::string_view sentence;
        int word;
        std::string_view text;
        int category;
    } cases[] = {
        {"with an infinitive: the modal verb", "on może iść"_e, 1, "może2"_e, 103},
        {"an infinitive before it", "iść może"_e, 1, "może2"_e, 103},
        {"after nie: the verb on its own", "on nie może"_e, 2, "może1"_e, 103},
        {"with another finite verb: perhaps", "może on pracuje"_e, 0, "może3"_e, 218},
        {"alone: perhaps", "może"_e, 0, "może3"_e, 218},
        // The clause ends at the comma: the verb after it does not count.
        {"an infinitive beyond a comma", "może , iść"_e, 0, "może3"_e, 218},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = readings(c.sentence);
        const TWypSlowoPl& w = u.Words.WordAt(c.word);
        EXPECT_EQ(w.Text, c.text);
        EXPECT_EQ(w.Category, c.category);
    }
}

// "pracował" by itself is a past form, but after "będę" it takes category 136. Its readings have
// to be renewed along with the category, or the person and form code would still describe the
// past.
TEST_F(PolishReadings, FutureVerbIsAnalysedAsTheFutureItBecomes) {
    TWypowiedzeniePl& u = text_.analysedThrough("będę pracował"_e, "BuildGroups");
    TWypSlowoPl& verb = u.Words.WordAt(1);
    EXPECT_EQ(verb.Category, 136);
    ASSERT_GT(verb.Meanings.Count(), 0);
    // The person and form of the future, not those of the past form.
    EXPECT_EQ(verb.Meanings.GetItem(0).Person, GrammaticalPerson::FirstSingular);
    EXPECT_EQ(verb.Meanings.GetItem(0).FormCode, 3);
}

// The gender is checked on the word itself, not on the reading, after the stage that sets pronoun
// features.
TEST_F(PolishReadings, FiniteVerbTakesTheFeaturesOfItsReading) {
    TWypowiedzeniePl& u = text_.analysedThrough("ona pracowała"_e, "SetPronounFeatures");
    EXPECT_EQ(u.Words.WordAt(1).Gender, Gender::Feminine);
}

// The stage passes over numbers too, and must neither drop their flag nor lose the digits to be
// put out.
TEST_F(PolishReadings, NumbersKeepTheirReadings) {
    TWypowiedzeniePl& u = readings("mam 5 domy"_e);
    EXPECT_TRUE(u.Words.WordAt(1).HasFlag(WordFlag::LICZ));
    EXPECT_EQ(u.Words.WordAt(1).FixedText, "5");
}

// A span starts after the boundary on its left but includes the one on its right. For "pracuje" at
// 1 it is 0 to 2, with "i" inside; for "gra" at 4, searched from 3, it starts at 3 and ends on the
// comma at 5. The coordinated search passes both and runs on to "gdy" at 6. The last clause ends
// at the last word, 8.
TEST_F(PolishReadings, SpansEndAtConjunctionsAndPunctuation) {
    TWypowiedzeniePl& u = text_.sentence("on pracuje i ona gra , gdy dom pracuje"_e);
    // 0 on, 1 pracuje, 2 i, 3 ona, 4 gra, 5 ",", 6 gdy, 7 dom, 8 pracuje
    struct Case {
        int word;
        int first, last;
        bool coordinated;
    } cases[] = {
        {1, 0, 2, false}, {3, 3, 5, false}, {8, 7, 8, false},
        // Coordinating conjunctions and commas do not end a coordinated span;
        // "gdy" does.
        {1, 0, 6, true},  {8, 7, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.word) + (c.coordinated ? " coordinated" : ""));
        // -1 is no valid index, so a search that leaves a bound unset fails the comparison.
        int first = -1;
        int last = -1;
        if (c.coordinated) {
            u.FindCoordinatedSpan(c.word, first, last);
        } else {
            u.FindConjunctionBoundedSpan(c.word, first, last);
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// Both the auxiliary and the category of the other verb count. "będę" accepts 114 but not 121, and
// 116 goes with "będzie" but not with "będziesz". "był" is refused with 114 because it is not a
// future form at all.
TEST(FutureAuxiliary, FormsAndTheVerbsTheyCombineWith) {
    struct Case {
        std::string_view text;
        int category;
        bool combines;
    } cases[] = {
        {"będę"_e, 100, true},       {"będę"_e, 114, true},  {"będę"_e, 121, false},
        {"będzie"_e, 116, true},     {"będziesz"_e, 116, false},
        {"będziemy"_e, 122, true},   {"będą"_e, 115, false}, {"był"_e, 114, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.category));
        EXPECT_EQ(IsFutureAuxiliaryFor(c.text, c.category), c.combines);
    }
}

}  // namespace
