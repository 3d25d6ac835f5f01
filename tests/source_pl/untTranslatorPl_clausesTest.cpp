/*
 * Checks how a Polish sentence is cut into clauses and how its phrases get their roles, cases and
 * pronoun places. AnalysedSentence takes real text through the stages up to and including a named
 * one, after which a test reads the result or calls the next method itself. PolishSentence starts
 * from words and groups written out by hand, for combinations that are easier to set directly, and
 * calls a single method on them. Case strings hold one character per possible case, digits for the
 * singular and letters for the plural.
 */
#include <gtest/gtest.h>

#include <string>

#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;

using PolishClauses = polish_test::PolishClausesTest;

TEST_F(PolishClauses, ClausesStartAtTheirOpenersAndBetweenTwoFiniteVerbs) {
    struct Case {
        const char* text;
        // Indexes of the words that open a clause, the first word included. Punctuation counts as
        // a word: in "widzę dom, który stoi" the comma is word 2, so the second clause starts at 2
        // and not at "który".
        const char* starts;
    } cases[] = {
        {"widzę dom", "0"},
        // The comma before a relative or a conjunction starts the clause.
        {"widzę dom, który stoi", "0,2"},
        {"widzę dom, w którym stoję", "0,2"},
        {"wiem, co robię", "0,1"},
        {"wiem, że idzie", "0,1"},
        // Two finite verbs: cut at "i", at a comma, or else at the phrase
        // before the second verb (at its preposition).
        {"idę i widzę dom", "0,1"},
        {"idę, widzę dom", "0,1"},
        {"on idzie ona widzi dom", "0,2"},
        {"idę do domu widzę dom", "0,1"},
        // A conjunction before the comma starts the clause with it.
        {"idę i, widzę", "0,1"},
        // Three verbs: cut twice.
        {"idę i widzę i stoję", "0,1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("MarkClauseBoundaries");
        EXPECT_EQ(s.clauseStarts(), c.starts);
    }
}

TEST_F(PolishClauses, APhraseAfterAPrepositionIsAPrepositionalPhrase) {
    AnalysedSentence s("idę do domu");
    s.runTo("SetGroupRolesByPosition");
    ASSERT_NE(s.group(2), nullptr);
    EXPECT_EQ(s.group(2)->Kind, PhraseRole::P);
    EXPECT_EQ(s.group(0)->Kind, PhraseRole::BRAK);
}

// The two phrases are alike except for RawToken on the second word. Only that phrase becomes
// ChainEnd; the one before it keeps BRAK.
TEST_F(PolishClauses, ANameKeptAsWrittenAfterAPhraseStandsInApposition) {
    PolishSentence s({{"brat", 1, WordClass::Noun, "1"}, {"Kowalski", 1, WordClass::Noun, "1"}});
    s.group(0, 0, GroupLevel::Phrase);
    s.group(1, 1, GroupLevel::Phrase);
    s.word(1).IncludeFlag(WordFlag::RawToken);
    s->SetGroupRolesByPosition();
    EXPECT_EQ(s.word(1).GetGroup()->Kind, PhraseRole::ChainEnd);
    EXPECT_EQ(s.word(0).GetGroup()->Kind, PhraseRole::BRAK);
}

// The phrase keeps the cases that the preposition also governs. For "jestem w domu" that turns
// "267" into "6"; for "idę na koła" it turns "2AD" into "D", and the number becomes 2 because D is
// a plural case. When nothing is shared, as in "idę do dom", the phrase keeps "14" instead of
// ending up without cases.
TEST_F(PolishClauses, APhraseAfterAPrepositionNarrowsToTheCasesTheyShare) {
    struct Case {
        const char* text;
        int phrase;
        const char* before;
        const char* after;
        int number;
    } cases[] = {
        {"jestem w domu", 2, "267", "6", 1},
        // A plural case makes the phrase plural.
        {"idę na koła", 2, "2AD", "D", 2},
        // Cases the preposition does not govern leave the phrase alone.
        {"idę do dom", 2, "14", "14", 1},
        // "za" before an adjective is "too": it governs nothing there.
        {"jest za duży", 2, "147", "147", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("SetGroupRolesByPosition");
        ASSERT_NE(s.group(c.phrase), nullptr);
        // Checked before the method runs, so that a change in the dictionary or an earlier stage
        // is not mistaken for one in AgreeGroupAfterZa.
        EXPECT_EQ(s.group(c.phrase)->Cases, c.before);
        s->AgreeGroupAfterZa();
        EXPECT_EQ(s.group(c.phrase)->Cases, c.after);
        EXPECT_EQ(s.group(c.phrase)->Number, c.number);
    }
}

// The first reading of "koła" is plural ("AD"), which "z" does not govern here. The method brings
// the reading with case "2" to the front and gives the word that reading's category.
TEST_F(PolishClauses, TheNounAfterAPrepositionTakesAReadingThatFitsItsCases) {
    AnalysedSentence s("z koła");
    s.runTo("SetGroupRolesByPosition");
    ASSERT_EQ(s.word(1).Meanings.GetItem(0).Cases, "AD");
    s->AgreeGroupAfterZa();
    EXPECT_EQ(s.word(1).Category, 2);
    EXPECT_EQ(s.word(1).Meanings.GetItem(0).Cases, "2");
}

// The weights 40 and 60 lie on either side of the neutral 50, and the reading that now stands
// first weighs 70, more than both.
TEST_F(PolishClauses, AFittingReadingWeighingLessIsTakenOnlyFromNeutralWeightOn) {
    for (const int weight : {40, 60}) {
        SCOPED_TRACE(weight);
        PolishSentence s({{"z2", 211, WordClass::Preposition, "", {}, -1, -1, "", {}, {211}},
                          {"koła", 40, WordClass::Noun, "2AD", {}, -1, -1, "koło", {}, {40, 2}}});
        s.group(1, 1, GroupLevel::Phrase).Cases = "2AD";
        // The cases the preposition governs are set by hand on its entry: "2" alone.
        s.word(0).Meanings.GetItem(0).Entry.Edit().MarkerWord = "2";
        s.word(1).Meanings.GetItem(0).Cases = "AD";
        s.word(1).Meanings.GetItem(0).Weight = 70;
        s.word(1).Meanings.GetItem(1).Cases = "2";
        s.word(1).Meanings.GetItem(1).Weight = weight;
        s->AgreeGroupAfterZa();
        // The phrase narrows to "2" with both weights; only the choice of the word's reading
        // depends on the weight.
        EXPECT_EQ(s.word(1).GetGroup()->Cases, "2");
        if (weight < 50) {
            EXPECT_EQ(s.word(1).Meanings.GetItem(0).Cases, "AD");
        } else {
            EXPECT_EQ(s.word(1).Meanings.GetItem(0).Cases, "2");
            // The reading taken was built with weight 60 but holds 70 once it stands first, so the
            // first place keeps its weight.
            EXPECT_EQ(s.word(1).Meanings.GetItem(0).Weight, 70);
        }
    }
}

// The same word can stand in different ways: "ja" is SubjectBeforeVerb with a verb after it, even
// across "nie", but plain Subject in "ja, ty", which has no verb. In that text "ty" is word 2,
// since the comma is word 1.
TEST_F(PolishClauses, EveryPersonalPronounRecordsHowItStands) {
    struct Case {
        const char* text;
        int word;
        int kind;
    } cases[] = {
        {"ja idę", 0, PronounPlace::SubjectBeforeVerb},
        {"ja nie idę", 0, PronounPlace::SubjectBeforeVerb},
        {"ja, ty", 0, PronounPlace::Subject},
        {"ja, ty", 2, PronounPlace::Subject},
        {"idę z nim", 2, PronounPlace::AfterPreposition},
        {"widzę go", 1, PronounPlace::Oblique},
        // Before the noun of its phrase "ich" is the possessive.
        {"widzę ich dom", 1, PronounPlace::None},
        {"widzę dom", 1, PronounPlace::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.word));
        AnalysedSentence s(c.text);
        s.runTo("ClassifyPersonalPronouns");
        EXPECT_EQ(s.word(c.word).PronounKind, c.kind);
    }
}

TEST_F(PolishClauses, ObjectPronounsWithoutPrepositionNarrowTheirCases) {
    struct Case {
        const char* text;
        int word;
        const char* cases;
    } cases[] = {
        {"widzi mnie", 1, "4"},
        {"widzę nim", 1, "5"},
        // After a preposition the pronoun keeps what the preposition gave it.
        {"idę z nim", 2, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ClassifyPersonalPronouns");
        ASSERT_NE(s.group(c.word), nullptr);
        EXPECT_EQ(s.group(c.word)->Cases, c.cases);
    }
    // A phrase that could not be accusative keeps its cases.
    PolishSentence s({{"widzi", 103, WordClass::Verb}, {"mnie", 210, WordClass::Pronoun, "236"}});
    // "236" lacks the accusative 4, so there is nothing to narrow to, unlike "widzi mnie" above,
    // which ends with "4".
    s.group(1, 1, GroupLevel::Phrase).Cases = "236";
    s->ClassifyPersonalPronouns();
    EXPECT_EQ(s.word(1).GetGroup()->Cases, "236");
}

// CD and W go on the second phrase, the one after "i".
TEST_F(PolishClauses, ANounCoordinatedWithANounPhraseSharesItsCases) {
    AnalysedSentence s("widzę brata i ojca");
    s.runTo("AgreeCoordinatedGroups");
    ASSERT_NE(s.group(3), nullptr);
    EXPECT_EQ(s.group(1)->Cases, "4");
    EXPECT_EQ(s.group(3)->Cases, "4");
    EXPECT_TRUE(s.group(3)->HasRole(PhraseRole::CD));
    EXPECT_TRUE(s.group(3)->HasRole(PhraseRole::W));
}

// Each row is built as word 0, a noun, a coordinator and a noun, with phrases on words 1 and 3. In
// the row after a preposition, "6F" and "267" share only "6", and the second phrase also gets SD.
// In the plural row the first phrase keeps "2A" whole, although A is the only character the two
// strings share.
TEST_F(PolishClauses, CoordinationRulesOnHandBuiltPhrases) {
    struct Case {
        const char* name;
        const char* coordinator;
        const char* firstCases;
        const char* secondCases;
        bool preposition;
        // Afterwards.
        const char* shared;
        bool coordinated;
        bool sd;
        int number;
    } cases[] = {
        {"plural objects read as genitive", "i", "2A", "ADX", false, "2A", true, false, 1},
        {"after a prepositional phrase", "i", "6F", "267", true, "6", true, true, 1},
        {"nothing shared: the cases stay", "i", "5", "14", false, "5", false, false, 1},
        // A nominative-genitive noun after a comma is left to the
        // apposition rule.
        {"1B after a comma", ",", "1B", "1B", false, "1B", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({{"w", 211, WordClass::Preposition},
                          {"dom", 17, WordClass::Noun},
                          {c.coordinator, 212, WordClass::Conjunction},
                          {"dom", 17, WordClass::Noun}});
        // Word 0 is built as a preposition; the other rows need a verb there, so that the first
        // phrase is not a prepositional one.
        if (!c.preposition) s.word(0).WordClass = WordClass::Verb;
        // The first phrase has the object role PD in all rows, so the rows differ only in cases,
        // coordinator and word 0.
        TCustomWypGrupa& h = s.group(1, 1, GroupLevel::Phrase, {PhraseRole::PD});
        TCustomWypGrupa& g = s.group(3, 3, GroupLevel::Phrase);
        h.Cases = c.firstCases;
        g.Cases = c.secondCases;
        g.Number = 1;
        s->AgreeCoordinatedGroups();
        EXPECT_EQ(h.Cases, c.shared);
        EXPECT_EQ(g.HasRole(PhraseRole::CD), c.coordinated);
        EXPECT_EQ(g.HasRole(PhraseRole::SD), c.sd);
        EXPECT_EQ(g.Number, c.number);
    }
}

// Both words share one category and stand side by side without a coordinator. The second phrase
// gets CD and G together for category 17, and neither of them for 210 or 216, so equal categories
// alone are not enough.
TEST_F(PolishClauses, TwoOneWordPhrasesOfOneCategoryStandInApposition) {
    struct Case {
        int category;
        bool apposition;
    } cases[] = {{17, true}, {210, false}, {216, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        PolishSentence s({{"a", c.category, WordClass::Noun}, {"b", c.category, WordClass::Noun}});
        s.group(0, 0, GroupLevel::Phrase);
        TCustomWypGrupa& second = s.group(1, 1, GroupLevel::Phrase);
        s->AgreeCoordinatedGroups();
        EXPECT_EQ(second.HasRole(PhraseRole::CD), c.apposition);
        EXPECT_EQ(second.HasRole(PhraseRole::G), c.apposition);
    }
}

}  // namespace
