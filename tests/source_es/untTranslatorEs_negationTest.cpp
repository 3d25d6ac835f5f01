#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::engine;
using driver_test::readable;

const std::filesystem::path kNegationData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-negation";

class SpanishNegation : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::SpanishToPolish, kNegationData};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};

    // The words of Text (split at blanks) grouped, then negation and "que".
    TWypowiedzenieEs& resolved(const std::string& utf8) {
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, engine(utf8));
        u_.MarkArticles();
        u_.SetWordFeatures();
        u_.BuildPhrases();
        u_.ResolveNegationAndQue();
        return u_;
    }

    TCustomWypSlowo& word(int i) { return u_.Words.WordAt(i); }
    bool negated(int i) {
        TCustomWypGrupa* g = word(i).GetGroup();
        return u_.InVerbGroup(i) && g->NegationCount == 1;
    }
};

struct NegationCase {
    const char* sentence;
    int verb;
    bool negated;
    // Index of the negating word and whether it is still written.
    int negator;
    bool negatorOutput;
};

TEST_F(SpanishNegation, NegatedVerbGroups) {
    const NegationCase cases[] = {
        {"no lo sé", 2, true, 0, false},
        {"no sé", 1, true, 0, false},
        {"nunca viene", 1, true, 0, true},
        {"nadie viene", 1, true, 0, true},
        {"nunca el perro duerme", 3, true, 0, true},
        // Used to stay without "nie": only the unaccented "ningun" negated.
        {"ningún perro duerme", 2, true, 0, true},
        {"Juan duerme", 1, false, 0, true},
        // "no" before no verb stays: nothing to negate.
        {"no el perro", 1, false, 0, true},
    };
    for (const NegationCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        resolved(c.sentence);
        EXPECT_EQ(negated(c.verb), c.negated);
        EXPECT_EQ(word(c.negator).IsOutput, c.negatorOutput);
    }
}

struct QueCase {
    const char* sentence;
    int que;
    const char* key;
};

TEST_F(SpanishNegation, KeyOfQueFromItsContext) {
    const QueCase cases[] = {
        {"el que viene", 1, "que3"},
        {"dice que viene", 1, "que1"},
        {"que viene", 0, "que11"},
        {"con que", 1, "que4"},
        {"hablo mejor que Juan", 2, "que5"},
        // An adjective phrase before "que" makes it a relative all the same.
        {"es alto que Juan", 2, "que2"},
        {"Juan dice que viene", 2, "que1"},
        // A noun phrase before "que" and a verb after it: a relative.
        {"dice el libro que viene", 3, "que3"},
        {"dice el libro que Juan", 3, "que2"},
        {"la casa que compré y que vendí", 2, "que3"},
        {"la casa que compré y que vendí", 5, "que3"},
    };
    for (const QueCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        resolved(c.sentence);
        EXPECT_EQ(word(c.que).Text, c.key);
    }
}

TEST_F(SpanishNegation, RelativeQueFormsItsOwnPhrase) {
    resolved("con que");
    ASSERT_TRUE(u_.InPhraseGroup(1));
    EXPECT_EQ(word(1).GetGroup()->Kind, PhraseRole::P);
    EXPECT_TRUE(word(1).GetGroup()->HasRole(PhraseRole::M));
    EXPECT_TRUE(word(1).GetGroup()->HasRole(PhraseRole::WD));

    // A conjunction stays outside every group.
    resolved("dice que viene");
    EXPECT_FALSE(u_.InGroup(1));
}

TEST_F(SpanishNegation, InterrogativeQueJoinsThePhraseOfItsNoun) {
    // The pronoun reading of "qué" (headword "qué1") stands as a phrase of
    // its own until the noun after it claims it.
    resolved("qué libro");
    EXPECT_EQ(readable(word(0).GetTranslationLemma()), "jaki");
    EXPECT_FALSE(word(0).HasFlag(WordFlag::GroupHead));
    ASSERT_TRUE(u_.InPhraseGroup(0));
    EXPECT_EQ(word(0).GetGroup(), word(1).GetGroup());
    EXPECT_EQ(word(0).GetGroup()->FirstWord, 0);
    EXPECT_NE(word(0).GetGroup()->Kind, PhraseRole::P);

    resolved("de qué libro");
    ASSERT_TRUE(u_.InPhraseGroup(1));
    EXPECT_EQ(word(1).GetGroup()->FirstWord, 1);
    EXPECT_EQ(word(1).GetGroup()->Kind, PhraseRole::P);
}

TEST_F(SpanishNegation, NounBeforeADeterminerPhraseIsAVerb) {
    resolved("Juan compra el libro");
    EXPECT_EQ(readable(word(1).SourceText), "comprar");
    EXPECT_TRUE(u_.InVerbGroup(1));
    EXPECT_EQ(word(1).Category, 83);
}

TEST_F(SpanishNegation, VerbAfterACopulaIsAnAdjective) {
    resolved("el perro está limpio");
    EXPECT_EQ(readable(word(3).SourceText), "limpio");
    EXPECT_TRUE(u_.InPhraseGroup(3));
    EXPECT_FALSE(u_.InVerbGroup(3));

    // Without a copula the verb stays a verb.
    resolved("Juan limpio");
    EXPECT_TRUE(u_.InVerbGroup(1));
}

TEST_F(SpanishNegation, AmbiguousNounTakesThePhraseNumber) {
    resolved("las crisis");
    EXPECT_EQ(word(1).Category, 7);
    resolved("la crisis");
    EXPECT_EQ(word(1).Category, 5);
}

}  // namespace
