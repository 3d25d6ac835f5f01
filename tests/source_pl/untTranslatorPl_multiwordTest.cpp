/*
 * Tests how expressions of several words are merged into one word, using sentences split and
 * looked up on a folder of sample dictionaries. Each sentence is analysed through
 * FindMultiWordExpressions, then its word count, texts, headword and categories are compared with
 * a table. The table is run twice, before and after the phrase indexes of the two dictionaries are
 * complete, because the index may only save work and must not change a result. A last test covers
 * the phrase text that is built from a range of words.
 */
#include <gtest/gtest.h>

#include <string>

#include "PolishTextFixture.h"
#include "untPhraseIndex.h"
#include "untTransSlowniki.h"
#include "untTransSlownikGlowny.h"
#include "untTransSlownikOdwolan.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-readings";

// Registers the Polish sentence class for each test and takes it out again afterwards, so the
// registration does not outlast the test.
class PolishMultiWord : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    polish_test::PolishText text_{kFolder};
};

TEST_F(PolishMultiWord, ExpressionsMergeIntoTheirFirstWord) {
    struct Case {
        const char* name;
        std::string_view sentence;
        std::string_view words;
        // The merged word's index and headword; -1 when nothing merges.
        int merged;
        std::string_view headword;
        int category;
    } cases[] = {
        {"through the headword of the first word", "on mam nadzieję"_e, "on mam nadzieję"_e, 1,
         "mieć nadzieję"_e, 101},
        {"through an inflected expression of the references", "on ma na myśli dom"_e, "on ma na myśli dom"_e, 1,
         "mieć na myśli"_e, 103},
        {"the longest expression wins", "biorę udział w wyborach"_e, "biorę udział w wyborach"_e, 0,
         "brać udział w wyborach"_e, 101},
        {"a shorter one when the longer does not follow", "biorę udział w dom"_e, "biorę udział w dom"_e, 0,
         "brać udział"_e, 101},
        {"the clitic after the verb stays a word of its own", "dał mu spokój"_e, "dał spokój mu"_e, 0,
         "dać spokój"_e, 114},
        // Listed in the nominative plural.
        {"through the nominative plural of a noun", "o prawach człowieka"_e, "o prawach człowieka"_e, 1,
         "prawa człowieka"_e, 57},
        {"the start of a longer expression only", "on ma na dom"_e, "on ma na dom", -1, "", 0},
        {"mieć za is never merged", "mam za dom"_e, "mam za dom", -1, "", 0},
        {"verb, clitic and preposition are no expression", "dał mu za dom"_e, "dał mu za dom"_e, -1, "", 0},
        {"an entry marked as restricted", "robię zakupy"_e, "robię zakupy"_e, -1, "", 0},
    };
    // A lambda shared by both runs of the table. A failing ASSERT inside it returns from the
    // lambda only, so the remaining cases still run.
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // Counted on the sentence before analysis and kept as a number, since merging shortens the
        // word list.
        const int before = text_.sentence(c.sentence).Words.Count();
        TWypowiedzeniePl& u = text_.analysedThrough(c.sentence, "FindMultiWordExpressions");
        // The texts keep the inflected wording even after a merge; the headword shows up in
        // SourceText. For "dał mu spokój" the clitic moves behind the merged word, giving "dał
        // spokój mu".
        EXPECT_EQ(polish_test::PolishText::texts(u), c.words);
        if (c.merged < 0) {
            EXPECT_EQ(u.Words.Count(), before);
            return;
        }
        EXPECT_LT(u.Words.Count(), before);
        TWypSlowoPl& w = u.Words.WordAt(c.merged);
        EXPECT_EQ(w.SourceText, c.headword);
        EXPECT_EQ(w.Category, c.category);
        ASSERT_GT(w.Meanings.Count(), 0);
        // Readings of the single first word must not survive the merge, so every meaning has to
        // carry the expression's category.
        for (int i = 0; i < w.Meanings.Count(); ++i) EXPECT_EQ(w.Meanings.GetItem(i).Category, c.category) << i;
    };
    for (const Case& c : cases) check(c);
    // Once the phrase indexes are read, the phrases they rule out by their
    // first word are never written out; the expressions merge as before.
    for (TTransSlownik* d : {static_cast<TTransSlownik*>(MainDictionary), static_cast<TTransSlownik*>(FormReferences)}) {
        ASSERT_NE(d, nullptr);
        // The index is completed through repeated lookups, whatever phrase is asked for. The loop
        // ends once it is built and is bounded by the entry count, so an index that never
        // completes fails the assertion below instead of hanging.
        for (int i = 0; i <= d->Count() && !(d->PhraseIndex && d->PhraseIndex->Built); ++i) PhraseMayBeHeld(*d, "x y");
        ASSERT_TRUE(d->PhraseIndex && d->PhraseIndex->Built);
        EXPECT_FALSE(d->PhraseIndex->Begin.empty());
    }
    for (const Case& c : cases) check(c);
}

// The arguments are first word, last word, a word to leave out (-1 for none), a text replacing the
// first word, and whether headwords are used. The three blanks after "dał" shrink to one, "d'"
// joins the next word without a blank, and a range past the end gives an empty text.
TEST_F(PolishMultiWord, PhraseTextOfWordsAndTheirSpacing) {
    TWypowiedzeniePl& u = text_.sentence("dał   mu d' spokój"_e);
    // 0 dał, 1 mu, 2 d', 3 spokój
    EXPECT_EQ(u.BuildPhraseText(0, 1, -1, "", false), "dał mu"_e);
    EXPECT_EQ(u.BuildPhraseText(0, 1, -1, "", true), "dać mu"_e);
    EXPECT_EQ(u.BuildPhraseText(0, 3, 1, "", true), "dać d'spokój"_e);
    EXPECT_EQ(u.BuildPhraseText(0, 1, -1, "dali", true), "dali mu");
    EXPECT_EQ(u.BuildPhraseText(5, 6, -1, "", true), "");
}

}  // namespace
