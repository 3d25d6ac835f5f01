#include <gtest/gtest.h>

#include <string>

#include "PolishStagesFixture.h"
#include "untEngineText.h"
#include "untPhraseIndex.h"
#include "untTransSlownikGlowny.h"
#include "untTransSlowniki.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;

using PolishConditionals = polish_test::PolishClausesTest;

TEST_F(PolishConditionals, ADetachedParticleBecomesTheConditionalOfThePastFormAfterIt) {
    struct Case {
        const char* text;
        int particle;
        int verb;
        int category;
        bool particleWritten;
    } cases[] = {
        {"on by to zrobił", 1, 3, 127, false},
        {"ona by to zrobiła", 1, 3, 128, false},
        {"oni by to zrobili", 1, 3, 134, false},
        {"ja bym to zrobił", 1, 3, 123, false},
        {"ty byś to zrobiła", 1, 3, 126, false},
        {"my byśmy to zrobili", 1, 3, 130, false},
        {"wy byście to zrobili", 1, 3, 132, false},
        // The particle is known in capitals too.
        {"ja BYM to zrobił", 1, 3, 123, false},
        {"wy BYŚCIE to zrobili", 1, 3, 132, false},
        {"By to zrobił", 0, 2, 127, false},
        // No conditional of the first plural is made of a singular past.
        {"my byśmy to zrobił", 1, 3, 114, true},
        // After an impersonal form in -no the particle is that form's.
        {"zrobiono by to", 1, 0, 144, true},
        // An infinitive has no conditional: "trzeba by" keeps its particle.
        {"trzeba by to zrobić", 1, 3, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveConditionalParticles");
        EXPECT_EQ(s.word(c.verb).Category, c.category);
        EXPECT_EQ(s.word(c.particle).IsOutput, c.particleWritten);
    }
}

TEST_F(PolishConditionals, AParticleAfterACommaIsTheConjunctionAby) {
    struct Case {
        const char* text;
        int particle;
    } cases[] = {
        {"przyszedł, by pracować", 2},
        {"przyszedł, tak by pracować", 3},
        {"przyszedł, po to by pracować", 4},
        // A particle written in capitals is found as well.
        {"przyszedł, BY pracować", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveConditionalParticles");
        EXPECT_EQ(s.text(c.particle), "aby");
        EXPECT_EQ(s.word(c.particle).WordClass, WordClass::Conjunction);
        EXPECT_TRUE(s.word(c.particle).IsOutput);
        EXPECT_EQ(s.word(c.particle + 1).Category, 100);
    }
}

TEST_F(PolishConditionals, AConditionalEndingComesOffAWordNobodyKnows) {
    struct Case {
        const char* text;
        const char* headword;
        int category;
    } cases[] = {
        {"zrobiłbym to", "zrobić", 123},
        {"zrobiłaby to", "zrobić", 128},
        {"zrobilibyśmy to", "zrobić", 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveConditionalParticles");
        EXPECT_EQ(s.source(0), c.headword);
        EXPECT_EQ(s.word(0).Category, c.category);
    }
}

// "jakbym" would have been cut to "jak", a known word, and left so, its
// conditional lost.
TEST_F(PolishConditionals, AStemThatIsNoPastFormGivesTheWordBackAsWritten) {
    AnalysedSentence s("jakbym to");
    s.runTo("ResolveConditionalParticles");
    EXPECT_EQ(s.text(0), "jakbym");
    EXPECT_EQ(s.word(0).Meanings.Count(), 0);
}

TEST_F(PolishConditionals, MoveConditionalToVerbRecodesOnlyThePastFormsOfItsTable) {
    struct Case {
        const char* particle;
        int before;
        int after;
    } cases[] = {
        {"bym", 114, 123}, {"bym", 116, 123}, {"bym", 115, 124}, {"byś", 114, 125}, {"byś", 115, 126},
        {"by", 114, 127},  {"by", 116, 129},  {"by", 122, 135},  {"byśmy", 122, 131}, {"byście", 122, 133},
        // Any other pair leaves the word alone.
        {"by", 101, 101},  {"bym", 121, 121}, {"aby", 114, 114},
    };
    AnalysedSentence s("zrobił");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.particle) + " " + std::to_string(c.before));
        s.word(0).SetCategory(c.before);
        EXPECT_EQ(s->MoveConditionalToVerb(0, driver_test::engine(c.particle)), c.after != c.before);
        EXPECT_EQ(s.word(0).Category, c.after);
    }
    EXPECT_FALSE(s->MoveConditionalToVerb(5, "by"));
}

TEST_F(PolishConditionals, AnIndefiniteNumeralAndItsGenitivePluralMakeOnePhrase) {
    {
        AnalysedSentence s("mam pięć domów");
        s.runTo("JoinGenitiveGroups");
        ASSERT_NE(s.group(1), nullptr);
        EXPECT_EQ(s.span(1), "1-2");
        EXPECT_EQ(s.group(1)->Number, 2);
        EXPECT_EQ(s.group(1)->Cases, "AD");
        EXPECT_TRUE(s.group(1)->HasRole(PhraseRole::SC));
        EXPECT_EQ(s.group(1)->Gender, Gender::MasculineInanimate);
    }
    {
        SCOPED_TRACE("a phrase that cannot be genitive plural stays apart");
        AnalysedSentence s("mam pięć dom");
        s.runTo("JoinGenitiveGroups");
        EXPECT_NE(s.span(1), "1-2");
    }
}

TEST_F(PolishConditionals, TheQuantityAfterAMeasureWordIsItsNominativeAttribute) {
    for (const char* text : {"kupiłem kilogram mąki", "kupiłem litr mleka"}) {
        SCOPED_TRACE(text);
        AnalysedSentence s(text);
        s.runTo("AgreeMeasureUnits");
        ASSERT_NE(s.group(2), nullptr);
        EXPECT_EQ(s.group(2)->Kind, PhraseRole::G);
        EXPECT_TRUE(s.group(2)->HasRole(PhraseRole::A));
        EXPECT_EQ(s.group(2)->Cases, "1");
        EXPECT_EQ(s.group(2)->Case, GrammaticalCase::Nominative);
    }
    AnalysedSentence s("kupiłem dom mąki");
    s.runTo("AgreeMeasureUnits");
    ASSERT_NE(s.group(2), nullptr);
    EXPECT_NE(s.group(2)->Cases, "1");
}

TEST_F(PolishConditionals, AnAdjectiveAndItsNounBecomeTheirTwoWordEntry) {
    struct Case {
        const char* text;
        // The noun's word afterwards and its key, or "" when nothing joins.
        const char* joined;
        const char* key;
    } cases[] = {
        {"o zimnej wojnie", "zimnej wojnie", "zimna wojna"},
        // The entry is the singular; the plural words find it.
        {"o zimnych wojnach", "zimnych wojnach", "zimna wojna"},
        // The entry holds only the plural; singular forms that can be
        // plural find it by the plural key.
        {"o nowych domach", "nowych domach", "nowe domy"},
        // An entry restricted with "(¤)", and one whose label marks no
        // two-word noun, join nothing.
        {"o starym domu", "", ""},
        {"o białym domu", "", ""},
        // Two phrases are never joined.
        {"wojna, zimna", "", ""},
    };
    const auto check = [](const Case& c) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        const int before = s->Words.Count();
        s.runTo("LookupAdjectiveNounCompounds");
        if (*c.joined == 0) {
            EXPECT_EQ(s->Words.Count(), before);
            return;
        }
        ASSERT_EQ(s->Words.Count(), before - 1);
        EXPECT_EQ(s.text(1), c.joined);
        EXPECT_EQ(s.source(1), c.key);
        // The noun keeps the category of its form.
        EXPECT_EQ(s.word(1).WordClass, WordClass::Noun);
        EXPECT_EQ(s.span(1), "1-1");
    };
    for (const Case& c : cases) check(c);
    // Once the dictionary's phrase index is read, a key whose first word
    // begins no key is not searched: the entries are found as before.
    ASSERT_NE(MainDictionary, nullptr);
    for (int i = 0; i <= MainDictionary->Count() && !(MainDictionary->PhraseIndex && MainDictionary->PhraseIndex->Built);
         ++i) {
        PhraseMayBeHeld(*MainDictionary, "x y");
    }
    ASSERT_TRUE(MainDictionary->PhraseIndex && MainDictionary->PhraseIndex->Built);
    for (const Case& c : cases) check(c);
}

}  // namespace
