/*
 * Runs ApplySpanishDeterminers on short Polish sentences and checks the article it leaves in the
 * ArticleKind of a nominal group. A case first builds its sentence, then forms a group over some
 * of its words, sets the marks the stage reads, and calls the stage. The order matters, because
 * the group and word helpers take indexes into the sentence just built. Where -1 is written before
 * the call, finding it again afterwards means that the stage made no choice. The last test goes on
 * to generate the Spanish text, to see the choice written.
 */
#include <functional>

#include "SpanishOutputFixture.h"

namespace {

using spanish_output_test::SpanishOutput;

// These are the values ArticleKind is compared with. In the generated text 1 comes out as "el"
// ("Ver el coche"), 2 as "un" ("Tener un coche"), and 0 as no article.
constexpr int kNone = 0;
constexpr int kDefinite = 1;
constexpr int kIndefinite = 2;

// Word indexes count from 0 and last is inclusive. In "jest dobry lekarzem", {1, 2, 2} leaves
// "jest" outside the group and makes "lekarzem" its head.
struct GroupSpec {
    int first, last, head;
};

TEST_F(SpanishOutput, ArticleOfNominalGroups) {
    struct Case {
        const char* name;
        std::string_view text;
        GroupSpec group;
        // Called once the group exists, so it can reach it through groupOfWord. A nullptr gives an
        // empty std::function, which the loop tests first because calling an empty one throws.
        std::function<void(SpanishOutput&)> marks;
        int article;
    } cases[] = {
        {"plain noun", "widzę samochód"_e, {1, 1, 1}, nullptr, kDefinite},
        {"object of mieć", "mam samochód"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.groupOfWord(1).Kind = PhraseRole::D; }, kIndefinite},
        {"object of another verb", "widzę samochód"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.groupOfWord(1).Kind = PhraseRole::D; }, kDefinite},
        {"subject of mieć", "mam samochód"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.groupOfWord(1).Kind = PhraseRole::S; }, kDefinite},
        {"demonstrative in the group", "ten dom"_e, {0, 1, 1}, nullptr, kNone},
        {"possessive in the group", "mój dom"_e, {0, 1, 1}, nullptr, kNone},
        {"demonstrative before the group", "ten dom"_e, {1, 1, 1}, nullptr, kNone},
        {"nuestro before the group", "nasz dom"_e, {1, 1, 1}, nullptr, kNone},
        {"nuestro before the head in its group", "nasz dom"_e, {0, 1, 1}, nullptr, kNone},
        {"numeral before", "dwa dom"_e, {0, 1, 1}, nullptr, kNone},
        {"number before", "5 dom"_e, {1, 1, 1}, nullptr, kNone},
        // The Spanish output puts the numeral in front of the noun.
        {"numeral after the head in its group", "dom dwa"_e, {0, 1, 0}, nullptr, kNone},
        {"numeral after the group", "dom dwa"_e, {0, 0, 0}, nullptr, kDefinite},
        {"after bez", "bez domu"_e, {1, 1, 1}, nullptr, kNone},
        {"after w", "w domu"_e, {1, 1, 1}, nullptr, kDefinite},
        {"proper name alone", "Warszawa"_e, {0, 0, 0}, nullptr, kNone},
        {"proper name with an attribute", "piękny Warszawa"_e, {0, 1, 1}, nullptr, kDefinite},
        {"unknown word", "dom"_e, {0, 0, 0},
         [](SpanishOutput& t) { t.word(0).IncludeFlag(WordFlag::RawToken); }, kNone},
        {"vocative", "pies"_e, {0, 0, 0},
         [](SpanishOutput& t) { t.groupOfWord(0).Cases = "7"; }, kNone},
        {"vocative among other cases", "pies"_e, {0, 0, 0},
         [](SpanishOutput& t) { t.groupOfWord(0).Cases = "17"; }, kDefinite},
        {"predicative alone", "jest lekarzem"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.word(1).IncludeFlag(WordFlag::ORZ); }, kNone},
        {"longer predicative", "jest dobry lekarzem"_e, {1, 2, 2},
         [](SpanishOutput& t) { t.word(2).IncludeFlag(WordFlag::ORZ); }, kIndefinite},
        {"longer predicative of a person", "jest dobry lekarzem"_e, {1, 2, 2},
         [](SpanishOutput& t) {
             // The flags differ from the case before by Person alone, and that turns the expected
             // article from indefinite to definite.
             t.word(2).IncludeFlag(WordFlag::ORZ);
             t.word(2).IncludeFlag(WordFlag::Person);
         },
         kDefinite},
        {"superlative head before a numeral", "dwa dom"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.word(1).Degree = 2; }, kDefinite},
        {"superlative attribute", "dobry dom"_e, {0, 1, 1},
         [](SpanishOutput& t) { t.word(0).Degree = 2; }, kDefinite},
        {"head without a nominal category", "dobry"_e, {0, 0, 0}, nullptr, -1},
        // The span of time after "hace" ("rok temu").
        {"singular after hace", "temu2 rok"_e, {1, 1, 1}, nullptr, kIndefinite},
        {"plural after hace", "temu2 lata"_e, {1, 1, 1},
         [](SpanishOutput& t) { t.groupOfWord(1).Number = 2; }, kNone},
        {"numeral after hace", "temu2 dwa lata"_e, {1, 2, 2}, nullptr, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.text);
        TCustomWypGrupa& group = headedPhrase(c.group.first, c.group.last, c.group.head);
        // A value outside the three kinds, so that an article of 0 must come from the stage. The
        // head without a nominal category expects this -1 to survive.
        group.ArticleKind = -1;
        if (c.marks) c.marks(*this);
        u.ApplySpanishDeterminers();
        EXPECT_EQ(group.ArticleKind, c.article);
    }
}

TEST_F(SpanishOutput, ArticleOnlyForSpanishOutput) {
    TWypowiedzeniePl& u = sentence("widzę samochód"_e);
    TCustomWypGrupa& group = headedPhrase(1, 1, 1);
    // TargetLang is shared by the whole program, so it is put back before the check and later
    // tests still run for Spanish. With Spanish as the target, the same sentence and group get the
    // definite article in the table above.
    const std::uint8_t target = TargetLang;
    TargetLang = kPolishLangIndex;
    u.ApplySpanishDeterminers();
    TargetLang = target;
    EXPECT_EQ(group.ArticleKind, kNone);
}

TEST_F(SpanishOutput, UngroupedHeadLeavesTheDefaultGroupAlone) {
    TWypowiedzeniePl& u = sentence("dom"_e);
    // The word is marked as a head but no phrase is formed around it, so it has no group of its
    // own to hold an article. The choice must not land in the default group of the word list
    // instead.
    word(0).IncludeFlag(WordFlag::GroupHead);
    u.ApplySpanishDeterminers();
    EXPECT_EQ(u.Words.DefaultGroup().ArticleKind, kNone);
}

// Both the word before the relative and the relative's own key decide the lemma: "przez" with
// "który1" gives "cual", while "w" with "który1" or "przez" with "który0" gives "que".
TEST_F(SpanishOutput, RelativeAfterAPreposition) {
    struct Case {
        const char* name;
        std::string_view text;
        // The DU role brings the definite article although "i" is no preposition. The last case
        // has the same words without the role, and there the -1 stays.
        bool roleDU;
        int article;
        std::string lemma;
    } cases[] = {
        {"after w (en)", "dom w który1"_e, false, kDefinite, "que"},
        {"after przez (por)", "dom przez który1"_e, false, kDefinite, "cual"},
        {"after nad (sobre)", "dom nad który1"_e, false, kDefinite, "cual"},
        {"another relative key after przez", "dom przez który0"_e, false, kDefinite, "que"},
        {"with a preposition text", "dom i który1"_e, true, kDefinite, "que"},
        {"without a preposition", "dom i który1"_e, false, -1, "que"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.text);
        TCustomWypGrupa& group = u.Words.GroupAt(phrase(2, 2));
        group.ArticleKind = -1;
        if (c.roleDU) group.IncludeRole(PhraseRole::DU);
        u.ApplySpanishDeterminers();
        EXPECT_EQ(group.ArticleKind, c.article);
        EXPECT_EQ(word(2).GetTranslationLemma(), c.lemma);
    }
}

// The article the stage chose reaches the Spanish text of the group.
TEST_F(SpanishOutput, ChosenArticleIsWritten) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string expected;
    } cases[] = {
        {"definite", "widzę samochód"_e, "Ver el coche"},
        {"indefinite", "mam samochód"_e, "Tener un coche"},
        {"none", "ten dom"_e, "Este casa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypowiedzeniePl& u = sentence(c.text);
        // The object role is needed for "mam samochód" to get "un". The group covers word 1 alone,
        // so "ten" stands before it and still suppresses the article.
        headedPhrase(1, 1, 1).Kind = PhraseRole::D;
        u.ApplySpanishDeterminers();
        u.FinalizeWords();
        u.Generate();
        EXPECT_EQ(outputText(), c.expected);
    }
}

}  // namespace
