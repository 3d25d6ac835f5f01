/*
 * Checks the passes that give Spanish words their grammatical features: person and verb form from
 * the category number, gender and number, article and pronoun readings, first names and surnames.
 * The tests fill one utterance through sentence(), run a pass or two over it and read the features
 * back from its words. Where articles matter, MarkArticles runs before SetWordFeatures. Nothing is
 * translated here, so only the analysis is under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

class SpanishFeatures : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the direction spans the life of
    // the list, and u_ comes last because it takes the address of list_.
    driver_test::Direction direction_{AppMode::SpanishToPolish};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};

    // Refills u_ and returns that same object, so a reference from an earlier call sees the new
    // words. Tokens after the first get a leading blank. AddToken may split a token, so word
    // indexes need not match token indexes.
    TWypowiedzenieEs& sentence(const std::vector<std::string>& tokens) {
        u_.Words.Clear();
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            u_.Words.AddToken(tokens[i], i ? " " : "", "", u"", i == 0, 0, 0, WordFlags{});
        }
        return u_;
    }
};

// Some categories fit several readings: 84 gives person 3 and form 1 as single values, with the
// sets {2, 3} and {1, 10} beside them.
TEST_F(SpanishFeatures, VerbFormsFromTheCategory) {
    struct Case {
        int category;
        int formCode, person;
        TByteSet persons, forms;
        int gender, number;
    } cases[] = {
        {80, 30, 0, {}, {}, 0, 0},
        {81, 1, 1, {}, {}, 0, 0},
        {84, 1, 3, SetOf<256>({2, 3}), SetOf<256>({1, 10}), 0, 0},
        {87, 1, 4, {}, SetOf<256>({1, 3}), 0, 0},
        {89, 1, 6, {}, {}, 0, 0},
        {95, 10, 5, {}, {}, 0, 0},
        {101, 6, 3, SetOf<256>({1, 3}), {}, 0, 0},
        {116, 2, 6, {}, {}, 0, 0},
        {124, 3, 4, {}, {}, 0, 0},
        {135, 7, 5, {}, {}, 0, 0},
        {141, 8, 3, SetOf<256>({1, 3}), {}, 0, 0},
        {156, 4, 6, {}, {}, 0, 0},
        {162, 5, 2, {}, {}, 0, 0},
        {171, 9, 3, SetOf<256>({1, 3}), {}, 0, 0},
        {180, 25, 0, {}, {}, 0, 0},
        {182, 32, 0, {}, {}, 0, 2},
        {192, 28, 0, {}, {}, 2, 1},
        {197, 29, 0, {}, {}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        TWypowiedzenieEs& u = sentence({"forma"});
        TWypSlowoEs& w = u.Words.WordAt(0);
        w.Category = c.category;
        // Cleared so that nothing from adding "forma" shows through: category 182 must then set
        // number 2 itself and leave gender at 0.
        w.Gender = 0;
        w.Number = 0;
        u.DetectPersonAndVerbForm(0);
        EXPECT_EQ(w.FormCode, c.formCode);
        EXPECT_EQ(w.Person, c.person);
        EXPECT_EQ(w.PersonSet, c.persons);
        EXPECT_EQ(w.FormCodeSet, c.forms);
        EXPECT_EQ(w.Gender, c.gender);
        EXPECT_EQ(w.Number, c.number);
    }
}

TEST_F(SpanishFeatures, CategoryOutsideTheTableKeepsTheWordsValues) {
    TWypowiedzenieEs& u = sentence({"forma"});
    TWypSlowoEs& w = u.Words.WordAt(0);
    // A gap between the categories 89 and 95 used above. The preset person and form 7 must
    // survive, so the call may not reset them to 0.
    w.Category = 90;
    w.Person = GrammaticalPerson::SecondSingular;
    w.FormCode = 7;
    u.DetectPersonAndVerbForm(0);
    EXPECT_EQ(w.Person, GrammaticalPerson::SecondSingular);
    EXPECT_EQ(w.FormCode, 7);
}

// 0 means left open: "el" before "agua" does not settle the gender, as the noun is feminine, and
// "lunes" has the same form in both numbers.
TEST_F(SpanishFeatures, GenderAndNumber) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int word;
        int gender, number;
    } cases[] = {
        {"el before a masculine noun", {"el", "perro"}, 0, 1, 1},
        {"el before a stressed a", {"el", "agua"}, 0, 0, 1},
        {"plural noun", {"los", "libros"}, 1, 1, 2},
        {"feminine plural noun", {"casas"}, 0, 2, 2},
        {"pronoun", {"yo"}, 0, 0, 1},
        {"noun of both numbers", {"lunes"}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzenieEs& u = sentence(c.words);
        u.MarkArticles();
        u.SetWordFeatures();
        EXPECT_EQ(u.Words.WordAt(c.word).Gender, c.gender);
        EXPECT_EQ(u.Words.WordAt(c.word).Number, c.number);
    }
}

TEST_F(SpanishFeatures, ArticlesAndPronounsTakeTheirReadings) {
    TWypowiedzenieEs& u = sentence({"la", "casa"});
    u.MarkArticles();
    EXPECT_EQ(u.Words.WordAt(0).Category, 216);

    // A pronoun split off a verb takes its pronoun reading.
    TWypowiedzenieEs& v = sentence({std::string("dámela"_e)});
    // "dámela" becomes the verb and two pronouns. Asserted, not expected, because the lines below
    // read words 1 and 2. Here "la" takes category 210, not the 216 it had as an article.
    ASSERT_EQ(v.Words.Count(), 3);
    v.MarkArticles();
    v.SetWordFeatures();
    EXPECT_EQ(v.Words.WordAt(2).Category, 210);
    EXPECT_EQ(v.Words.WordAt(2).Person, GrammaticalPerson::ThirdSingular);
    EXPECT_EQ(v.Words.WordAt(1).Person, GrammaticalPerson::FirstSingular);
    EXPECT_EQ(v.Words.WordAt(0).FormCode, 1);
}

TEST_F(SpanishFeatures, ReflexivePronounIsAnyThirdPerson) {
    TWypowiedzenieEs& u = sentence({"se"});
    u.SetWordFeatures();
    EXPECT_EQ(u.Words.WordAt(0).Person, GrammaticalPerson::ThirdSingular);
    // Person can hold just one value, so the plural reading 6 survives only in the set.
    EXPECT_EQ(u.Words.WordAt(0).PersonSet, SetOf<256>({3, 6}));
}

TEST_F(SpanishFeatures, FirstNamesAndSurnames) {
    struct Case {
        std::vector<std::string> words;
        std::vector<bool> surnames;
    } cases[] = {
        {{"Juan", std::string("Pérez"_e), std::string("García"_e)}, {false, true, true}},
        {{"Juan", "come"}, {false, false}},
        {{"Juan", "come", "Pan"}, {false, false, false}},
    };
    // The flag runs on from the first name over capitalised words and stops at the first other
    // word: "Pan" stays unflagged because "come" stands between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        TWypowiedzenieEs& u = sentence(c.words);
        // Written as the text has them: the look-up may lower a capital.
        for (std::size_t i = 0; i < c.words.size(); ++i) u.Words.WordAt(static_cast<int>(i)).Text = c.words[i];
        u.SetWordFeatures();
        EXPECT_TRUE(u.Words.WordAt(0).HasFlag(WordFlag::IMIE));
        EXPECT_TRUE(u.Words.WordAt(0).HasFlag(WordFlag::MasculineName));
        EXPECT_EQ(u.Words.WordAt(0).Gender, 1);
        for (std::size_t i = 0; i < c.surnames.size(); ++i)
            EXPECT_EQ(u.Words.WordAt(static_cast<int>(i)).HasFlag(WordFlag::NAZW), c.surnames[i]) << i;
    }
}

}  // namespace
