/*
 * Checks two linked parts of the analysis: the marks that a negation leaves on its verb and on the
 * groups near it, and the choice of a numbered key for "to", "ci" and "niczym" from their
 * neighbours. The second builds on the first, since "niczym" reads differently beside a negated
 * verb. Sentences are run up to a named stage; where a state has to be seen before and after, the
 * run stops earlier and the next stage is called by hand. Word numbers count commas as words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolishStagesFixture.h"
#include "untGenEspCzasownik.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishPassiveStagesTest;

using NegatedVerbs = PolishPassiveStagesTest;
using ToCiNiczym = PolishPassiveStagesTest;

TEST_F(NegatedVerbs, TheVerbAfterAVerbalNegationIsMarkedNegated) {
    struct Case {
        const char* name;
        const char* text;
        int negated;  // -1: no word is
    } cases[] = {
        {"a finite verb", "nie mam czasu", 1},
        // "będę" joined its verb group and gives no output of its own.
        {"a merged future auxiliary", "nie będę pracował", 2},
        // Regression: a "nie" agreeing with "nic" left its verb unmarked, so
        // "niczym" after it was read as "como".
        {"a negation agreeing with nic", "nie martwi się niczym", 1},
        {"the answer nie", "Nie, mam czas.", -1},
        {"no negation", "mam czasu", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("MarkNegatedFutureVerbs");
        // Every word is compared, so a mark on the wrong word fails as well as a missing one. With
        // -1 no index matches, and the whole sentence must be unmarked.
        for (int i = 0; i < s->Count(); ++i) {
            EXPECT_EQ(s.word(i).HasFlag(WordFlag::PRZECZ), i == c.negated) << s.text(i);
        }
    }
}

TEST_F(NegatedVerbs, GenitiveGroupsOfTheNegatedClauseDependOnTheNegation) {
    AnalysedSentence s("nie mam czasu, dom domu");
    // Stops short of the negation stage so that both groups can be shown to be genitive first; the
    // change to DN then comes from the direct call below.
    s.runTo("ResolveFunctionWords");
    ASSERT_EQ(s.group(2)->Kind, PhraseRole::G);
    ASSERT_EQ(s.group(5)->Kind, PhraseRole::G);
    s->MarkNegatedFutureVerbs();
    EXPECT_EQ(s.group(2)->Kind, PhraseRole::DN);
    // "domu" follows the noun it belongs to.
    EXPECT_EQ(s.group(5)->Kind, PhraseRole::G);

    AnalysedSentence plain("mam czasu");
    plain.runTo("MarkNegatedFutureVerbs");
    EXPECT_EQ(plain.group(1)->Kind, PhraseRole::G);
}

// The same words are analysed with and without "nie". Positions shift by one, so groups 1 and 2 of
// the negated sentence answer to groups 0 and 1 of the plain one.
TEST_F(NegatedVerbs, GroupsRightAfterTheNegationTakeTheRoleOfANegatedForm) {
    AnalysedSentence s("nie mam czasu");
    s.runTo("MarkNegatedFutureVerbs");
    EXPECT_TRUE(s.group(1)->HasRole(PhraseRole::S));  // the verb group after "nie"
    EXPECT_TRUE(s.group(2)->HasRole(PhraseRole::S));  // the phrase after "nie mam"

    AnalysedSentence plain("mam czasu");
    plain.runTo("MarkNegatedFutureVerbs");
    EXPECT_FALSE(plain.group(0)->HasRole(PhraseRole::S));
    EXPECT_FALSE(plain.group(1)->HasRole(PhraseRole::S));
}

// The number at the end of a key picks the reading. "Dom, to?" gives to30 and "Ludzie, to?" gives
// to32: the sentences differ only in the number of the noun. Where nothing decides, as for "ci" in
// a clause without a verb, the key stays without a number.
TEST_F(ToCiNiczym, EachWordTakesTheKeyItsNeighboursAsk) {
    struct Case {
        const char* name;
        const char* text;
        int word;
        const char* key;
    } cases[] = {
        {"to with a neuter noun", "To dziecko.", 0, "to1"},
        {"to after a preposition", "bez to.", 1, "to1"},
        {"to before a verb", "To jest dom.", 0, "to2"},
        {"to after an adverbial participle", "Robiąc to, myślę.", 1, "to2"},
        {"to between two nominal groups", "Dom to budynek.", 1, "to4"},
        {"to alone in a question", "A to?", 1, "to31"},
        {"to after a nominative singular", "Dom, to?", 2, "to30"},
        {"to after a nominative plural", "Ludzie, to?", 2, "to32"},
        {"Ci before its people", "Ci ludzie.", 0, "ci1"},
        {"ci as a dative", "Dam ci książkę.", 1, "ci2"},
        {"ci with a third-person plural verb", "i ci przyszli.", 1, "ci3"},
        {"ci before którzy", "ci, którzy przyszli.", 0, "ci1"},
        {"a capital Ci before którzy", "Ci, którzy przyszli.", 0, "ci1"},
        {"a capital Ci alone", "Dziękuję Ci.", 1, "ci2"},
        {"a Ci that opens the sentence, with a plural verb", "Ci przyszli.", 0, "ci3"},
        {"a Ci that opens the sentence, with another verb", "Ci dam książkę.", 0, "ci2"},
        {"ci in a clause without a verb", "i ci.", 1, "ci"},
        {"niczym with a negated verb", "niczym się nie martwi.", 0, "niczym1"},
        {"niczym after a negated verb", "nie martwi się niczym.", 3, "niczym1"},
        {"niczym with a plain verb", "jest niczym dom.", 1, "niczym2"},
        {"niczym without a verb", "dom niczym dom.", 1, "niczym"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("ResolveTo");
        EXPECT_EQ(s.text(c.word), c.key);
    }
}

// In "A to?" the clause starts at "to", word 1. In "Dom, to?" it starts at the comma, word 1, and
// "to" at word 2 must stay unmarked, or the sentence would be cut twice.
TEST_F(ToCiNiczym, AVerblessToStartsAClauseAtItselfOrAtTheCommaBefore) {
    AnalysedSentence alone("A to?");
    alone.runTo("ResolveTo");
    EXPECT_TRUE(alone.word(1).HasFlag(WordFlag::ClauseStart));
    EXPECT_EQ(alone.word(1).Gender, Gender::Neuter);

    AnalysedSentence afterComma("Dom, to?");
    afterComma.runTo("ResolveTo");
    EXPECT_TRUE(afterComma.word(1).HasFlag(WordFlag::ClauseStart));
    EXPECT_FALSE(afterComma.word(2).HasFlag(WordFlag::ClauseStart));
}

TEST_F(ToCiNiczym, TheCopulaToLeavesItsNominalGroups) {
    AnalysedSentence s("Dom to budynek.");
    s.runTo("ResolveTo");
    // The dash means that the word belongs to no group. Its neighbours keep one-word groups of
    // their own, so the copula does not fuse them.
    EXPECT_EQ(s.span(1), "-");
    EXPECT_EQ(s.span(0), "0-0");
    EXPECT_EQ(s.span(2), "2-2");
}

TEST_F(ToCiNiczym, ToAfterAClauseCommaIsTheCopula) {
    AnalysedSentence s("Mam dom, to jest dom.");
    s.runTo("ResolveFunctionWords");
    // The flag goes on the comma, word 2, and has to be there before ResolveTo runs, because the
    // choice of to4 is made from it.
    s.word(2).IncludeFlag(WordFlag::ClauseStart);  // as the clause stage marks it
    s->ResolveTo();
    EXPECT_EQ(s.text(3), "to4");
    // "jest" says it in Spanish.
    EXPECT_FALSE(s.word(3).HasFlag(WordFlag::Forced));
    // This later stage decides on output. As "jest" already supplies the verb and "to" is not
    // Forced, the word is dropped; a Forced one in a verbless clause is kept.
    s->MarkPronounsAndTargetWords();
    EXPECT_FALSE(s.word(3).IsOutput);
}

// Regression: the copula of a verbless clause was left silent, so the Spanish
// lost its only verb ("la casa el edificio").
TEST_F(ToCiNiczym, TheCopulaOfAVerblessClauseIsTheSpanishVerb) {
    struct Case {
        const char* text;
        int person;
    } cases[] = {
        {"Dom to budynek.", GrammaticalPerson::ThirdSingular},
        {"Dom to dziecko.", GrammaticalPerson::ThirdSingular},
        {"Domy to budynki.", GrammaticalPerson::ThirdPlural},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("MarkPronounsAndTargetWords");
        EXPECT_EQ(s.text(1), "to4");
        // Forced, person and form belong together: with no other verb in the clause, this word has
        // to be conjugated by itself.
        EXPECT_TRUE(s.word(1).HasFlag(WordFlag::Forced));
        EXPECT_TRUE(s.word(1).IsOutput);
        // Both nouns of each sentence share their number, so these cases do not settle which of
        // the two the person is taken from.
        EXPECT_EQ(s.word(1).ForcedPerson, c.person);
        EXPECT_EQ(s.word(1).ForcedVerbForm, SpanishVerbForm::Present);
    }
}

TEST_F(ToCiNiczym, TheDativeCiIsAnIndirectObject) {
    AnalysedSentence s("Dam ci książkę.");
    s.runTo("ResolveTo");
    // The pronoun needs a group of its own, since case and role are stored on the group and not on
    // the word.
    ASSERT_NE(s.group(1), nullptr);
    EXPECT_EQ(s.group(1)->Cases, "3");
    EXPECT_EQ(s.group(1)->Kind, PhraseRole::C);
}

TEST_F(ToCiNiczym, ToAfterBycGoesFirstWhenTheWordOrderIsChanged) {
    for (bool reorder : {true, false}) {
        SCOPED_TRACE(reorder ? "reordered" : "as written");
        // The setting must be in place before the sentence is analysed, because ResolveTo moves
        // the word during the run.
        use([&](TEngineSettings& settings) { settings.ZmieniajSzykPL = reorder; });
        AnalysedSentence s("Jest to dom.");
        s.runTo("ResolveTo");
        // With reordering on, "Jest to" becomes "to2 jest"; with it off the positions stay, but
        // the key is to2 all the same.
        EXPECT_EQ(s.text(reorder ? 0 : 1), "to2");
        EXPECT_EQ(s.text(reorder ? 1 : 0), "jest");
    }
}

}  // namespace
