#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiInne.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::engine;
using driver_test::readable;

const std::filesystem::path kData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-multiword";

class SpanishMultiWord : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::SpanishToPolish, kData};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};

    void load(const std::string& utf8) {
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, engine(utf8));
        u_.MarkArticles();
        u_.SetWordFeatures();
        u_.DisambiguateWordClasses();
    }
    void joined(const std::string& utf8) {
        load(utf8);
        u_.JoinMultiWordEntries();
        u_.JoinMultiWordEntriesSecondPass();
    }

    // The words as Text(SourceText), separated by '|'.
    std::string picture() {
        std::string s;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            const TCustomWypSlowo& w = u_.Words.WordAt(i);
            if (i) s += '|';
            s += w.Text + "(" + w.SourceText + ")";
        }
        return readable(s);
    }
    TCustomWypSlowo& at(int i) { return u_.Words.WordAt(i); }
};

TEST_F(SpanishMultiWord, FreeWordSequencesJoinIntoTheLongestEntry) {
    struct Case {
        const char* sentence;
        const char* words;
    };
    const std::vector<Case> cases = {
        // The first word enters the key as its headword, the longest entry wins.
        {"tenemos en cuenta", "tenemos en cuenta(tener en cuenta)"},
        {"tenemos en cuenta que hoy", "tenemos en cuenta que(tener en cuenta que)|hoy(hoy)"},
        // "tener en" only begins entries: nothing is joined.
        {"tenemos en casa", "tenemos(tener)|en(en)|casa(casa)"},
        // Expressions of the stop lists are left to the phrase rules.
        {"tenemos que hoy", "tenemos(tener)|que(que)|hoy(hoy)"},
        {"el que", "el(el)|que(que)"},
        // The second pass starts at any word and keys it as written.
        {"hoy en día", "hoy en día(hoy en día)"},
        {"el otro día", "el otro día(el otro día)"},
        // An entry found only beyond the end of the sentence joins nothing.
        {"tenemos en", "tenemos(tener)|en(en)"},
        // Every word of a sentence is judged, before and after the words
        // searched and joined.
        {"tenemos en casa hoy en día", "tenemos(tener)|en(en)|casa(casa)|hoy en día(hoy en día)"},
        {"hoy en día tenemos en cuenta", "hoy en día(hoy en día)|tenemos en cuenta(tener en cuenta)"},
        {"el otro día casa hoy en día", "el otro día(el otro día)|casa(casa)|hoy en día(hoy en día)"},
    };
    for (const Case& c : cases) {
        joined(c.sentence);
        EXPECT_EQ(picture(), c.words) << c.sentence;
    }
}

TEST_F(SpanishMultiWord, FirstWordIsJudgedAsTheSearchReadsIt) {
    // A pair is ruled out by its first word before it is searched; the
    // first word must then be taken as the search compares it: in any case,
    // with or without its accents, and whole when it holds a blank itself.
    struct Case {
        const char* sentence;
        const char* firstText;  // given to the first word instead, or empty
        const char* words;
    };
    const std::vector<Case> cases = {
        // The joined word takes the entry's own text.
        {"HOY EN DÍA", "", "hoy en día(hoy en día)"},
        {"Hoy en dia", "", "hoy en día(hoy en día)"},
        // "hoy en" is no first word of any entry, but the key it begins is one.
        {"hoy día", "hoy en", "hoy en día(hoy en día)"},
        {"el día", "el otro", "el otro día(el otro día)"},
        // A first word that begins no entry joins nothing.
        {"día hoy", "", "día(día)|hoy(hoy)"},
        {"hoy día", "hoy de", "hoy de(hoy)|día(día)"},
    };
    for (const Case& c : cases) {
        load(c.sentence);
        if (*c.firstText) at(0).SetWordText(engine(c.firstText));
        u_.JoinMultiWordEntriesSecondPass();
        EXPECT_EQ(picture(), c.words) << c.sentence << " / " << c.firstText;
    }
}

TEST_F(SpanishMultiWord, JoinedWordKeepsItsFirstWordsCategoryOrTakesTheEntrys) {
    load("tenemos en cuenta");
    const int verbCategory = at(0).Category;
    ASSERT_GE(verbCategory, 80);
    u_.JoinMultiWordEntries();
    ASSERT_EQ(u_.Words.Count(), 1);
    EXPECT_EQ(at(0).Category, verbCategory);

    // Starting at an article, the merged word is what its entry says.
    load("el otro día");
    ASSERT_EQ(at(0).Category, 216);
    u_.JoinMultiWordEntries();
    u_.JoinMultiWordEntriesSecondPass();
    ASSERT_EQ(u_.Words.Count(), 1);
    ASSERT_GT(at(0).Meanings.Count(), 0);
    EXPECT_NE(at(0).Category, 216);
    EXPECT_EQ(at(0).Category, at(0).Meanings.GetItem(0).Category);
}

TEST_F(SpanishMultiWord, EntryWithoutReadingsLosesNoWords) {
    load("día de hoy");
    const int category = at(0).Category;
    u_.JoinMultiWordEntries();
    u_.JoinMultiWordEntriesSecondPass();
    EXPECT_EQ(picture(), "día(día)|de(de)|hoy(hoy)");
    EXPECT_GT(at(0).Meanings.Count(), 0);
    EXPECT_EQ(at(0).Category, category);
}

TEST_F(SpanishMultiWord, EntryRewrittenBetweenTwoSentencesIsSearchedAgain) {
    // The answers for word pairs are kept between sentences; a line the user
    // rewrites must not leave an old answer standing, either way.
    int row = -1;
    ASSERT_TRUE(MainDictionary->FindWord(engine("hoy en día"), row));
    StoreLine(*MainDictionary, row, engine("hoy_9 obecnie *70"));
    joined("hoy en día");
    EXPECT_EQ(picture(), "hoy(hoy)|en(en)|día(día)");
    StoreLine(*MainDictionary, row, engine("hoy en día_9 obecnie *70"));
    joined("hoy en día");
    EXPECT_EQ(picture(), "hoy en día(hoy en día)");
    StoreLine(*MainDictionary, row, engine("hoy_9 obecnie *70"));
    joined("hoy en día");
    EXPECT_EQ(picture(), "hoy(hoy)|en(en)|día(día)");
}

TEST_F(SpanishMultiWord, SpacingOfTheJoinedWordsGoesWithThem) {
    joined("hoy en día que");
    ASSERT_EQ(u_.Words.Count(), 2);
    EXPECT_EQ(readable(driver_test::picture(u_.Words)), "[hoy en día] [que]");
}

TEST_F(SpanishMultiWord, NounTakesAnAdjectiveOfItsPhraseWhenThePairIsAnEntry) {
    struct Case {
        const char* sentence;
        int noun;
        int adjective;
        const char* words;
    };
    const std::vector<Case> cases = {
        // The adjective is keyed in its dictionary form for the noun.
        {"casas blancas", 0, 1, "casas blancas(casa blanca)"},
        {"casa blanca hoy", 0, 1, "casa blanca(casa blanca)|hoy(hoy)"},
        // Not an entry in this order.
        {"blancas casas", 1, 0, "blancas(blanco)|casas(casa)"},
        // The form follows the noun's gender, not the adjective's ending.
        {"casas blancos", 0, 1, "casas blancos(casa blanca)"},
        {"día blanco", 0, 1, "día(día)|blanco(blanco)"},
    };
    for (const Case& c : cases) {
        load(c.sentence);
        const int category = at(c.noun).Category;
        const int group = u_.Words.AddGroup(c.noun, 0);
        ASSERT_GE(group, 0);
        TCustomWypGrupa& g = u_.Words.GetGroup(group);
        g.SetFirstWord(std::min(c.noun, c.adjective));
        g.SetLastWord(std::max(c.noun, c.adjective));
        u_.JoinNounAdjective();
        EXPECT_EQ(picture(), c.words) << c.sentence;
        if (u_.Words.Count() == 1) {
            EXPECT_EQ(at(0).Category, category) << c.sentence;
        }
    }
}

TEST_F(SpanishMultiWord, AdjectiveOutsideTheNounsPhraseStaysApart) {
    load("casas blancas");
    ASSERT_GE(u_.Words.AddGroup(0, 0), 0);
    ASSERT_GE(u_.Words.AddGroup(1, 0), 0);
    u_.JoinNounAdjective();
    EXPECT_EQ(picture(), "casas(casa)|blancas(blanco)");

    // Words of no phrase are no partners either.
    load("casas blancas");
    u_.JoinNounAdjective();
    EXPECT_EQ(picture(), "casas(casa)|blancas(blanco)");
}

}  // namespace
