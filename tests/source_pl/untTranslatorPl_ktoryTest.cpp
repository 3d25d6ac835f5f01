// The agreement of relative "który" with its antecedent and the person and
// gender "sam" takes, in plain sentences on the small dictionaries of
// tests/data/pl-cases.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;

class RelativeAndSam : public polish_test::PolishFixtureTest {
protected:
    RelativeAndSam() : PolishFixtureTest("pl-cases") {}
};

TEST_F(RelativeAndSam, TheRelativeAgreesWithItsAntecedent) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(AnalysedSentence&)> marks;
        int relative;
        // The relative's group afterwards: its cases, gender and number, and
        // whether it took the antecedent's target gender (set to 2 by the
        // test on the antecedent's group) and target number.
        const char* cases;
        int gender, number;
        bool agrees;
    } cases[] = {
        // The antecedent found past the preposition; the locative stays.
        {"locative singular after a preposition", "Dom, w którym mieszkam.", nullptr, 3, "56", 1, 1, true},
        // "ludzie" is a plural-only noun, whose number a stage before gives
        // it.
        {"dative plural", "Ludzie, którym pomagam.", [](AnalysedSentence& s) { s.group(0)->Number = 2; }, 2,
         "C", 0, 1, true},
        {"singular masculine antecedent of którym", "Ludzie, którym pomagam.", nullptr, 2, "5", 0, 1, true},
        {"feminine singular antecedent of którym", "Kobieta, którym pomagam.", nullptr, 2, "5C", -1, 1, false},
        // Nominative and accusative both left: the relative that is no
        // subject is the object.
        {"neuter singular antecedent of które", "Dziecko, które widzę.", nullptr, 2, "4", 4, 1, true},
        {"which is the subject", "Dziecko, które widzę.",
         [](AnalysedSentence& s) { s.group(2)->Kind = PhraseRole::S; }, 2, "14", 4, 1, true},
        // The adjective-like "które" after a comma already agrees with the
        // noun before it ("AD"); the object keeps "D".
        {"plural antecedent of które", "Książki, które czytam.", nullptr, 2, "D", 3, 2, true},
        {"masculine personal plural antecedent of które", "Panowie, które widzę.", nullptr, 2, "4D", -1, 1,
         false},
        // The forms of the table agree or not; their gender stays.
        {"masculine personal plural antecedent of którzy", "Mężczyźni, którzy śpią.", nullptr, 2, "A", -1, 2,
         true},
        {"feminine plural antecedent of którzy", "Kobiety, którzy śpią.", nullptr, 2, "A", -1, 2, false},
        {"feminine antecedent of która", "Kobieta, która śpi.", nullptr, 2, "1", -1, 1, true},
        {"masculine antecedent of która", "Dom, która śpi.", nullptr, 2, "1", -1, 1, false},
        // No phrase before it: the phrase after it (here the relative's own).
        {"the antecedent after the relative", "Które dziecko?", nullptr, 0, "47", 4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("InsertPrepositionsForCases");
        if (c.marks) c.marks(s);
        // The antecedent's target gender and number, to see them passed on,
        // and no gender of the relative's own, to see the one it is given.
        const int antecedent = c.relative == 0 ? 1 : 0;
        if (s.group(c.relative) != s.group(antecedent)) s.group(c.relative)->Gender = -1;
        s.group(antecedent)->TargetGender = 2;
        s.group(antecedent)->TargetNumber = 7;
        s->AgreeRelativeKtory();
        const TCustomWypGrupa* g = s.group(c.relative);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Cases, c.cases);
        EXPECT_EQ(g->Gender, c.gender);
        EXPECT_EQ(g->Number, c.number);
        EXPECT_EQ(g->TargetGender == 2 && g->TargetNumber == 7, c.agrees);
    }
}

// The antecedent's head chooses its translation only after the stages; the
// relative takes the Spanish gender of the translation it has ("casa", a
// feminine), and the article of "el cual" the antecedent's gender and
// number.  The relative used to be written "por cual".
TEST_F(RelativeAndSam, TheRelativeTakesTheSpanishGenderOfItsAntecedent) {
    AnalysedSentence s("Dom, w którym mieszkam.");
    s.runTo("InsertPrepositionsForCases");
    ASSERT_EQ(s.group(0)->TargetGender, -1);
    s->AgreeRelativeKtory();
    const TCustomWypGrupa& relative = *s.group(3);
    EXPECT_EQ(relative.TargetGender, 2);
    EXPECT_EQ(relative.OutGender, 2);
    EXPECT_EQ(relative.TargetNumber, 1);
    EXPECT_EQ(relative.OutNumber, 1);
}

TEST_F(RelativeAndSam, SamTakesThePersonOfThePronounBeforeItOrIsAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(AnalysedSentence&)> marks;
        int person;
        const char* sourceText;
        // The gender "sam" is generated in: the target gender of the group
        // before it (3 here), or of its own (-1).
        int forcedGender;
    } cases[] = {
        {"after ja", "Ja sam.", nullptr, 1, "sam", 3},
        {"after on", "On sam.", nullptr, 3, "sam", 3},
        {"after oni, plural", "Oni sami.", nullptr, 6, "sam", 3},
        // Alone in its phrase, it is the adverb "alone"; its phrase has the
        // person of the clause's verb.
        {"alone", "Jestem sam.", nullptr, 1, "sam2", -1},
        {"in a phrase of its noun", "Jestem sam.",
         [](AnalysedSentence& s) { s.group(1)->IncludeRole(PhraseRole::PD); }, 3, "sam", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedSentence s(c.text);
        s.runTo("ApplySpanishDeterminers");
        if (c.marks) c.marks(s);
        const int sam = 1;
        s.group(sam)->Person = 0;
        s.group(0)->TargetGender = 3;
        s->ResolveReflexiveSam();
        EXPECT_EQ(s.group(sam)->Person, c.person);
        EXPECT_EQ(s.word(sam).SourceText, c.sourceText);
        EXPECT_EQ(s.word(sam).ForcedGender, c.forcedGender);
    }
}

TEST_F(RelativeAndSam, TheClauseVerbGivesItsPersonAndTakesItsSubjectsGender) {
    AnalysedSentence s("Mężczyźni śpią, kobieta śpi.");
    s.runTo("ApplySpanishDeterminers");
    // Two clauses, each with its subject.
    s.word(2).IncludeFlag(WordFlag::ClauseStart);
    s.group(0)->Kind = PhraseRole::S;
    s.group(0)->TargetGender = 1;
    s.group(3)->Kind = PhraseRole::S;
    s.group(3)->TargetGender = 2;
    s->ResolveReflexiveSam();
    EXPECT_EQ(s.group(0)->Person, GrammaticalPerson::ThirdPlural);
    EXPECT_EQ(s.group(1)->TargetGender, 1);
    EXPECT_EQ(s.group(3)->Person, GrammaticalPerson::ThirdSingular);
    EXPECT_EQ(s.group(4)->TargetGender, 2);
}

}  // namespace
