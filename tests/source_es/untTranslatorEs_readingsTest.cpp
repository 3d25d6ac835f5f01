/*
 * Checks which dictionary reading a Spanish word with several of them ends up with, and whether
 * that choice is marked as decided. Each test sends a short phrase through analysed, which splits
 * it, marks articles and features and then runs the choice among readings. A callback can change
 * the words just before that choice, and some tests call a single resolving method on the result
 * afterwards. The fixture keeps one list at a time, so a phrase must be checked before the next
 * one is analysed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kReadingsData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-readings";

// Word number Word of Spanish ends with the reading of Category, decided or not.
struct Reading {
    std::string_view spanish;
    // Counted from 0 after splitting: in "del este" the word este is number 2, because del takes
    // up two words.
    int word;
    int category;
    // False still expects Category to match; it only says that the ClassDecided flag must be
    // absent.
    bool decided;
};

class SpanishReadings : public ::testing::Test {
protected:
    // Must come before analysed, which casts the list's utterance to TWypowiedzenieEs.
    void SetUp() override { RegisterSpanishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kSpanishLangIndex, nullptr); }

    // The words of Spanish, looked up, with articles and features marked;
    // Prepare may change them before the choice among readings runs.
    TWypowiedzenieEs& analysed(std::string_view spanish8,
                               const std::function<void(TWypowiedzenieEs&)>& prepare = {}) {
        const std::string spanish(spanish8);
        // Replaces the list of the previous call, so a reference returned by that call must not be
        // used any more.
        list_ = std::make_unique<TWypowiedzenia>(nullptr, kSpanishLangIndex);
        list_->SplitText(spanish, std::u16string(spanish.begin(), spanish.end()), true, 0);
        // An ASSERT macro cannot stand here, because it needs a function returning void.
        EXPECT_EQ(list_->Count(), 1);
        auto& u = static_cast<TWypowiedzenieEs&>(*list_->GetItem(0));
        u.MarkArticles();
        u.SetWordFeatures();
        // Runs after the features are set, so that those steps cannot overwrite what the test
        // changes.
        if (prepare) prepare(u);
        u.DisambiguateWordClasses();
        return u;
    }

    static void expect(TWypowiedzenieEs& u, const Reading& c) {
        TWypSlowoEs& w = u.Words.WordAt(c.word);
        EXPECT_EQ(w.Category, c.category);
        EXPECT_EQ(w.HasFlag(WordFlag::ClassDecided), c.decided);
    }

    // Declared before list_, so it is set up first and outlives the list.
    driver_test::Direction direction_{AppMode::SpanishToPolish, kReadingsData};
    std::unique_ptr<TWypowiedzenia> list_;
};

TEST_F(SpanishReadings, NeighboursChooseTheReading) {
    // The same word appears with different neighbours: canto is 81 and decided after "no" or "me",
    // 1 and decided after "el" or "en", and 1 but undecided alone. Likewise haber is 1 after "el",
    // yet 80 in "a el haber sido".
    const Reading cases[] = {
        {"el este de Madrid", 1, 1, false},
        {"del este", 2, 1, false},
        {"este libro", 0, 31, false},
        {"el este libro", 1, 31, false},
        {"una era", 1, 5, true},
        {"en era", 1, 5, true},
        {"hace dos años"_e, 0, 211, true},
        {"hace frío"_e, 0, 84, false},
        {"el que", 1, 210, false},
        {"bajo la mesa", 0, 211, true},
        {"el son", 1, 1, true},
        {"son buenos", 0, 89, true},
        {"bastante bueno", 0, 250, false},
        {"el canto", 1, 1, true},
        {"no canto", 1, 81, true},
        {"me canto", 1, 81, true},
        {"en canto", 1, 1, true},
        {"canto", 0, 1, false},
        {"de haber", 1, 80, true},
        {"el haber", 1, 1, true},
        {"a el haber sido", 2, 80, true},
        {"la vi", 0, 210, false},
        {"lo vi", 0, 210, false},
        {"lo bueno", 0, 216, false},
        {"la casa", 0, 216, false},
    };
    for (const Reading& c : cases) {
        // Names the phrase in a failure, since the checks in expect report the same lines for
        // every case.
        SCOPED_TRACE(c.spanish);
        expect(analysed(c.spanish), c);
    }
}

TEST_F(SpanishReadings, DecidedReadingCarriesItsFeatures) {
    TWypowiedzenieEs& u = analysed("son buenos");
    EXPECT_EQ(u.Words.WordAt(0).Person, GrammaticalPerson::ThirdPlural);
    EXPECT_EQ(u.Words.WordAt(0).FormCode, 1);

    TWypowiedzenieEs& v = analysed("me canto");
    EXPECT_EQ(v.Words.WordAt(1).Person, GrammaticalPerson::FirstSingular);
    EXPECT_EQ(v.Words.WordAt(1).Meanings.GetItem(0).Weight, 100);
    // The source text is the infinitive of the chosen verb reading, not the form canto in the
    // sentence.
    EXPECT_EQ(v.Words.WordAt(1).SourceText, "cantar");
}

// Each expected category differs from what the unprepared phrase gives: "no canto" would yield 81
// instead of 1, and "lo bueno" 216 instead of 210.
TEST_F(SpanishReadings, SettledWordsAreLeftAlone) {
    struct Case {
        const char* name;
        const char* spanish;
        int word;
        std::function<void(TWypowiedzenieEs&)> prepare;
        int category;
    } cases[] = {
        {"first reading from the user dictionary", "no canto", 1,
         [](TWypowiedzenieEs& u) { u.Words.WordAt(1).Meanings.GetItem(0).DictionaryKind = 2; }, 1},
        {"class decided already", "no canto", 1,
         [](TWypowiedzenieEs& u) { u.Words.WordAt(1).IncludeFlag(WordFlag::ClassDecided); }, 1},
        {"pronoun split off a verb", "lo bueno", 0,
         [](TWypowiedzenieEs& u) {
             u.Words.WordAt(0).IncludeFlag(WordFlag::Z);
             u.Words.WordAt(0).ChooseMeaningInCategories(SetOf<256>({210}), false);
         },
         210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzenieEs& u = analysed(c.spanish, c.prepare);
        EXPECT_EQ(u.Words.WordAt(c.word).Category, c.category);
    }
}

// The word enters the choice with 83 and must leave it with 55 at weight 100, while the decided
// flag stays off.
TEST_F(SpanishReadings, FeminineAdjectiveAfterItsNounIsPreferredNotDecided) {
    TWypowiedzenieEs& u = analysed("casa limpia es", [](TWypowiedzenieEs& w) {
        // The verb reading first, as a heavier dictionary hit would put it.
        w.Words.WordAt(1).ChooseMeaningInCategories(SetOf<256>({83}), false);
    });
    TWypSlowoEs& w = u.Words.WordAt(1);
    EXPECT_EQ(w.Category, 55);
    EXPECT_EQ(w.Meanings.GetItem(0).Weight, 100);
    EXPECT_FALSE(w.HasFlag(WordFlag::ClassDecided));
}

TEST_F(SpanishReadings, NounOrAdjectiveByNeighbours) {
    // The word before "y" matters too: grande becomes 51 after "bueno y" but 1 after "perro y".
    const Reading cases[] = {
        {"casa grande", 1, 51, true},
        {"más grande"_e, 1, 51, true},
        {"un grande", 1, 1, true},
        {"en grande", 1, 1, true},
        {"bueno y grande", 2, 51, true},
        {"perro y grande", 2, 1, true},
        {"grande", 0, 51, false},
        {"soldado", 0, 1, false},
        {"como soldado", 1, 1, false},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.spanish);
        TWypowiedzenieEs& u = analysed(c.spanish);
        u.ResolveNounAdjective(c.word);
        expect(u, c);
        EXPECT_EQ(u.Words.WordAt(c.word).Meanings.GetItem(0).Weight, 100);
    }
}

TEST_F(SpanishReadings, NounOrAdjectiveUndecidedAfterComo) {
    // Whichever reading is put first must stay, which shows that "como" favours neither.
    for (int first : {1, 51}) {
        SCOPED_TRACE(first);
        TWypowiedzenieEs& u = analysed("como grande", [&](TWypowiedzenieEs& w) {
            w.Words.WordAt(1).ChooseMeaningInCategories(SetOf<256>({first}), false);
        });
        u.ResolveNounAdjective(1);
        EXPECT_EQ(u.Words.WordAt(1).Category, first);
        EXPECT_FALSE(u.Words.WordAt(1).HasFlag(WordFlag::ClassDecided));
    }
}

// "principales" was once misspelt in the list of adjectives that go before a
// word of both classes, so the plural was read as a noun there.
TEST_F(SpanishReadings, PluralPrincipalesBeforeAWordOfBothClassesIsAnAdjective) {
    TWypowiedzenieEs& u = analysed("principales soldados", [](TWypowiedzenieEs& w) {
        w.Words.WordAt(1).ChooseMeaningInCategories(SetOf<256>({53}), false);
    });
    u.ResolveNounAdjective(0);
    EXPECT_EQ(u.Words.WordAt(0).Category, 53);
    EXPECT_TRUE(u.Words.WordAt(0).HasFlag(WordFlag::ClassDecided));
}

TEST_F(SpanishReadings, AnyWordIndexIsSafe) {
    TWypowiedzenieEs& u = analysed("el canto");
    // The phrase has words 0 and 1, so these indexes lie just below, just past and far past the
    // valid range.
    for (int a : {-1, 2, 100}) {
        u.ResolveSpecialWords(a);
        u.ResolveNounVerb(a);
        u.ResolveArticleOrPronoun(a);
        u.ResolveNounAdjective(a);
    }
    EXPECT_EQ(u.Words.Count(), 2);
    EXPECT_EQ(u.Words.WordAt(1).Category, 1);
}

}  // namespace
