/*
 * Checks how words missing from the dictionary get their readings from a known base, and how
 * person endings attached to other words return to the past verb. A sentence is analysed through a
 * named stage, and the word is examined as that stage left it: SourceText names the base, Category
 * the form, and flags and Degree tell how the base was reached. A word that no guess explains must
 * keep its text and have no readings. Further tests check that addresses pass through the guesses
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolishTextFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

// The path lies under the build directory, so the dictionaries must be in place there before the
// tests run.
const std::filesystem::path kFolder = std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-readings";

// The category expected of guessed adverbs whatever their degree: "ładniej" and "najładniej" both
// have it, and so does "cicho".
constexpr int kAdverb = 218;

class PolishGuesses : public ::testing::Test {
protected:
    // The utterance class is registered for the whole program under the Polish language index. It
    // has to be there before a test analyses a sentence, and TearDown takes it out again so that
    // it does not reach other tests.
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    // A member, so it is built before SetUp runs and destroyed after TearDown.
    polish_test::PolishText text_{kFolder};
};

TEST_F(PolishGuesses, UnknownWordsReadAsDerivativesOfKnownOnes) {
    struct Case {
        const char* name;
        // The last stage to run, so the word is seen right after its guess and later stages cannot
        // hide a failure.
        std::string_view stage;
        std::string_view word;
        // The base the word takes its readings from; "" when it stays
        // unknown.
        std::string_view base;
        // The category follows the ending of the written word, not the base: "kosmosowy" gives 81
        // and "kosmosowego" 84, both from "kosmos".
        int category = 0;
        // The class of the base where the guess records one, as Noun for "lasowy" from "las".
        // Comparatives expect None, since their base is of the same kind as the word.
        int secondClass = WordClass::None;
        // With -1 no flag is checked, as for the comparatives, which are told by their degree
        // instead.
        int flag = -1;
        int degree = ComparisonDegree::Positive;
    } cases[] = {
        // Adjectives in -owy, through the noun's form in -a, else in -u.
        {"-owy from a genitive in -a", "GuessByInflectionSuffix", "kosmosowy", "kosmos", 81, WordClass::Noun,
         WordFlag::GuessedFromNoun},
        {"-owego", "GuessByInflectionSuffix", "kosmosowego", "kosmos", 84, WordClass::Noun, WordFlag::GuessedFromNoun},
        {"-owy from a genitive in -u", "GuessByInflectionSuffix", "lasowy", "las", 81, WordClass::Noun,
         WordFlag::GuessedFromNoun},
        {"-owy from nothing known", "GuessByInflectionSuffix", "xyzowy", ""},
        // Relational adjectives by family; "malarski" fails as "malar" and
        // holds as "malarz".
        {"-rski from a noun in -rz", "GuessAdjectiveBySuffixTable", "malarski", "malarz", 81, WordClass::Noun,
         WordFlag::GuessedFromNoun},
        {"-cyjnej from a noun in -cja", "GuessAdjectiveBySuffixTable", "informacyjnej", "informacja", 85,
         WordClass::Noun, WordFlag::GuessedFromNoun},
        {"no family ending", "GuessAdjectiveBySuffixTable", "teatralny", ""},
        // The stem of a family alone does not make its ending.
        {"a family stem not at the end", "GuessAdjectiveBySuffixTable", "informacyjnak", ""},
        {"a family ending as the whole word", "GuessAdjectiveBySuffixTable", "cyjny", ""},
        // Nouns in -ość from their adjective.
        {"-ości", "GuessOscNoun", "miłości"_e, "miły"_e, 26, WordClass::Adjective, WordFlag::QualityNoun},
        {"-ością", "GuessOscNoun", "miłością"_e, "miły"_e, 5, WordClass::Adjective, WordFlag::QualityNoun},
        {"-ość of no known adjective", "GuessOscNoun", "xyzość"_e, ""},
        // Comparatives and superlatives.
        {"superlative adverb", "GuessComparative", "najładniej"_e, "ładnie"_e, kAdverb, WordClass::None, -1,
         ComparisonDegree::Superlative},
        {"comparative adverb", "GuessComparative", "ładniej"_e, "ładnie"_e, kAdverb, WordClass::None, -1,
         ComparisonDegree::Comparative},
        {"irregular comparative", "GuessComparative", "krótszego"_e, "krótki"_e, 84, WordClass::None, -1,
         ComparisonDegree::Comparative},
        {"superlative adjective", "GuessComparative", "najkrótszy"_e, "krótki"_e, 81, WordClass::None, -1,
         ComparisonDegree::Superlative},
        // "szybszy" becomes "szyby", a noun form: no comparative.
        {"a positive that is no adjective", "GuessComparative", "szybszy", ""},
        // Adverbs made from adjectives and from adverbial participles.
        {"adverb of an adjective", "GuessAdverbFromAdjective", "cicho", "cichy", kAdverb, WordClass::Adjective,
         WordFlag::AdverbWanted},
        {"adverb of an adverbial participle", "GuessAdverbFromAdjective", "błyszcząco"_e, "błyszczeć"_e, kAdverb,
         WordClass::None, WordFlag::AdverbFromParticiple},
        {"no adjective under the adverb", "GuessAdverbFromAdjective", "xyzo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "to" goes first so that the tested word is not the first of its sentence; it is
        // therefore word 1 of two.
        TWypowiedzeniePl& u = text_.analysedThrough(std::string("to ") + std::string(c.word), c.stage);
        ASSERT_EQ(u.Words.Count(), 2);
        TWypSlowoPl& w = u.Words.WordAt(1);
        // The guesses try other spellings of the word, such as "malar" and "malarz" for
        // "malarski", but the text must come back as written whether or not one of them is found.
        EXPECT_EQ(w.Text, c.word);
        if (c.base.empty()) {
            EXPECT_EQ(w.Meanings.Count(), 0);
            EXPECT_EQ(w.Degree, ComparisonDegree::Positive);
            // A guess that fails must leave no trace. "szybszy" is tried as a comparative and
            // given up, so its degree has to be Positive again and none of these flags may remain.
            for (int flag : {WordFlag::GuessedFromNoun, WordFlag::QualityNoun, WordFlag::AdverbWanted})
                EXPECT_FALSE(w.HasFlag(flag)) << flag;
            continue;
        }
        EXPECT_EQ(w.SourceText, c.base);
        EXPECT_EQ(w.Category, c.category);
        EXPECT_EQ(w.SecondClass, c.secondClass);
        if (c.flag >= 0) {
            EXPECT_TRUE(w.HasFlag(c.flag));
        }
        EXPECT_EQ(w.Degree, c.degree);
    }
}

TEST_F(PolishGuesses, AddressesComeThroughTheGuessesAsWritten) {
    // The guesses rewrite an address too ("cicho" as "cichy", "com" less
    // its "m"); the text it goes out as must be the one it came with.
    for (std::string_view address : {"www.cicho.pl/cicho", "www.dom.com"}) {
        SCOPED_TRACE(address);
        // This stage comes after the guesses, so a rewriting left behind by one of them would show
        // here.
        TWypowiedzeniePl& u = text_.analysedThrough("to " + std::string(address), "SplitMobilePersonEndings");
        ASSERT_EQ(u.Words.Count(), 2);
        EXPECT_EQ(u.Words.WordAt(1).FixedText, address);
        EXPECT_EQ(u.Words.WordAt(1).Text, address);
    }
}

// "niedobry" loses "nie" and is found as "dobry", with the NIE flag keeping the negation. The
// second analysis stops earlier and finds no readings, which shows that they come from the later
// stages.
TEST_F(PolishGuesses, AWordNobodyKnowsIsTriedAgainWithoutItsPrefix) {
    TWypowiedzeniePl& u = text_.analysedThrough("to niedobry", "MarkUnknownWords");
    TWypSlowoPl& w = u.Words.WordAt(1);
    EXPECT_EQ(w.SourceText, "dobry");
    EXPECT_TRUE(w.HasFlag(WordFlag::NIE));
    // The stages before leave it unknown.
    EXPECT_EQ(text_.analysedThrough("to niedobry", "GuessAdverbFromAdjective").Words.WordAt(1).Meanings.Count(), 0);
}

// An unknown word must not stop the guesses for its neighbour: "xyzzy" stays without readings
// while "kosmosowy" still finds "kosmos".
TEST_F(PolishGuesses, AWordNobodyKnowsStaysAsWritten) {
    TWypowiedzeniePl& u = text_.analysedThrough("xyzzy kosmosowy", "SplitMobilePersonEndings");
    EXPECT_EQ(u.Words.WordAt(0).Text, "xyzzy");
    EXPECT_EQ(u.Words.WordAt(0).Meanings.Count(), 0);
    EXPECT_EQ(u.Words.WordAt(1).SourceText, "kosmos");
}

// The ending leaves the first word and joins the verb in the form the verb needs: "jakeś pracował"
// becomes "jak pracowałeś", but "jakem pracowała" becomes "jak pracowałam" without the "e". With
// no past verb, "tyś dom" gains a word and becomes "ty jesteś dom".
TEST_F(PolishGuesses, PersonEndingsGoBackOntoThePastVerb) {
    struct Case {
        const char* name;
        std::string_view sentence;
        std::string_view words;
        // The index of the word that carries the ending afterwards, counted in the resulting
        // sentence. It is -1 when nothing moves, and then the first word must still be without
        // readings.
        int verb;
        int category;
    } cases[] = {
        {"-śmy on a plural verb", "gdzieśmy byli"_e, "gdzie byliśmy"_e, 1, 117},
        {"-ś with its e, on a masculine verb", "jakeś pracował"_e, "jak pracowałeś"_e, 1, 112},
        {"-m on a feminine verb", "jakem pracowała"_e, "jak pracowałam"_e, 1, 111},
        {"-ś without a past verb stands for jesteś", "tyś dom"_e, "ty jesteś dom"_e, 1, 102},
        // "-m" without a verb is not moved, and the word stays as written.
        {"-m without a verb", "gdziem dom"_e, "gdziem dom"_e, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = text_.analysedThrough(c.sentence, "SplitMobilePersonEndings");
        EXPECT_EQ(polish_test::PolishText::texts(u), c.words);
        if (c.verb < 0) {
            EXPECT_EQ(u.Words.WordAt(0).Meanings.Count(), 0);
            continue;
        }
        TWypSlowoPl& verb = u.Words.WordAt(c.verb);
        EXPECT_EQ(verb.Category, c.category);
        ASSERT_GT(verb.Meanings.Count(), 0);
        // The new person has to reach the word's first reading as well as the word itself:
        // "byliśmy" must show 117 in both. The ASSERT above keeps GetItem(0) from reading an empty
        // list.
        EXPECT_EQ(verb.Meanings.GetItem(0).Category, c.category);
    }
}

}  // namespace
