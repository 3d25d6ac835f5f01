/*
 * Drives the Polish stage that settles prepositions, dates and phrase cases, and checks what it
 * leaves on words and phrases. Sentences come in two forms: AnalysedSentence takes plain text and
 * runs the real stages through a named one, while PolishSentence is built from word specifications
 * and has its phrases, cases and flags set by hand before the stage is called. The second form
 * serves where a test needs an exact state before the call. Expected cases are strings with one
 * character per case, so both their content and their order are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;
using polish_test::TWordSpec;

using PolishPrepositions = polish_test::PolishStagesTest;

// The phrase after the preposition decides the numbered key: "za domem" gives "za1" but "za dom"
// gives "za3". A numeral with its noun is judged as one phrase, so "z dwóch domów" takes "z2" like
// "z domu", while "z dwóch" alone takes "z4". A year tells no case: "o 2005" falls back to "o1"
// and the preposition itself receives "467ADF".
TEST_F(PolishPrepositions, APrepositionTakesTheKeyOfTheSenseItsPhraseCaseGives) {
    struct Case {
        const char* text;
        const char* key;
        // The cases the preposition itself is given when the phrase tells
        // nothing; "" when it keeps its own.
        const char* cases = "";
    } cases[] = {
        {"o domu", "o1"},
        {"o dom", "o2"},
        {"o domy", "o2"},
        {"o Boże", "o3"},
        {"o 2005", "o1", "467ADF"},
        {"z domem", "z1"},
        {"ze stołem", "z1"},
        {"z domu", "z2"},
        {"z dom", "z1"},
        {"z dwoma", "z1"},
        {"z dwóch", "z4"},
        {"z dwóch domów", "z2"},
        {"z pięć", "z3"},
        {"za domem", "za1"},
        {"za dobrym", "za2"},
        {"za dom", "za3"},
        {"za duże", "za4"},
        {"za dobrej", "za5"},
        {"za domu", "za6"},
        {"za domach", "za7"},
        {"na stole", "na1"},
        {"na stół", "na2"},
        {"na 2005", "na1", "46DF"},
        {"w domu", "w1"},
        {"w dom", "w2"},
        {"we domu", "we1"},
        {"po domu", "po1"},
        {"po dom", "po2"},
        {"pod stołem", "pod1"},
        {"pod stół", "pod2"},
        {"przed 2005", "przed1", "45DE"},
        {"między domem", "między1"},
        {"nad dom", "nad2"},
        // One sense: the key stays.
        {"do domu", "do"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolvePrepositions");
        EXPECT_EQ(s.text(0), c.key);
        // Looked up afresh under the key: the sense's own reading.
        EXPECT_EQ(s.word(0).SourceText, s.word(0).Text);
        EXPECT_EQ(s.word(0).WordClass, WordClass::Preposition);
        // The empty default skips this check, so such a row says nothing about the preposition's
        // own cases.
        if (*c.cases) {
            EXPECT_EQ(s.word(0).Cases, c.cases);
        }
    }
}

// The word the phrase starts with must be kept untranslated for the fifth
// sense of "z" (a name): no plain text reaches it while the capitalised
// words keep their readings, so the flag is set by hand.
TEST_F(PolishPrepositions, ZBeforeAWordKeptUntranslatedTakesItsFifthSense) {
    // Both rounds build the same sentence and differ in the flag alone, so the change from "z1" to
    // "z5" can come from nothing else.
    for (const auto& [flagged, key] : {std::pair{true, "z5"}, std::pair{false, "z1"}}) {
        SCOPED_TRACE(key);
        PolishSentence s({{"z", 211, WordClass::Preposition}, {"Xyz", 1, WordClass::Noun, "14"}});
        // "14" is also what "dom" carries, and "z dom" gives "z1" in the table above; that is why
        // the unflagged round expects "z1".
        s.group(1, 1, GroupLevel::Phrase).Cases = "14";
        if (flagged) s.word(1).IncludeFlag(WordFlag::RawToken);
        s->ResolvePrepositions();
        EXPECT_EQ(s.word(0).Text, key);
    }
}

// A span is the first and last word of the phrase a word belongs to, so the three words of a full
// date each report "0-2". The full stop of "5." makes no word of its own, which is why that row
// also has three spans. 1700 is not taken as a year and stays in a phrase by itself, "2-2".
TEST_F(PolishPrepositions, ADayItsMonthAndAYearMakeOneDatePhrase) {
    struct Case {
        const char* text;
        std::vector<std::string> spans;
    } cases[] = {
        {"5 maja 2005", {"0-2", "0-2", "0-2"}},
        {"5. maja 2005", {"0-2", "0-2", "0-2"}},
        // No year after the month: the date ends there.
        {"5 maja 1700", {"0-1", "0-1", "2-2"}},
        {"5 maja", {"0-1", "0-1"}},
        // The month must be in the genitive, the first word a number.
        {"5 maj", {"0-0", "1-1"}},
        {"dwa maja", {"0-0", "1-1"}},
        {"5 domów", {"0-0", "1-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolvePrepositions");
        std::vector<std::string> spans;
        // Spans are collected for the whole sentence, so the comparison also fails when the text
        // is split into a different number of words.
        for (int k = 0; k < s->Words.Count(); ++k) spans.push_back(s.span(k));
        EXPECT_EQ(spans, c.spans);
    }
}

// The same ambiguous cases are resolved differently by the word before: "24" becomes "4" after a
// verb, but "2" after a quantity word or a noun phrase, where the phrase is read as depending on
// it. When the surviving cases are letters the phrase turns plural, so "BD" after a verb leaves
// "D" and Number 2. Cases outside the rule, such as "56", pass through unchanged.
TEST_F(PolishPrepositions, APhraseNarrowsItsCasesByWhatStandsBeforeIt) {
    struct Case {
        const char* name;
        // Word 0 and how it stands: a verb, a quantity word, a phrase, a
        // pronoun phrase.
        TWordSpec before;
        bool beforeIsPhrase;
        const char* cases;
        const char* narrowed;
        int number;
    } cases[] = {
        {"2AD after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "2AD", "ADX", 2},
        {"2367ABD after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "2367ABD", "ADX", 2},
        {"2367ABD after a quantity word", {"dużo"_e, 218, WordClass::Adverb}, false, "2367ABD", "B", 2},
        {"236A after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "236A", "A", 2},
        {"2A after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "2A", "A", 2},
        {"BD after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "BD", "D", 2},
        {"BD after a quantity word", {"mało"_e, 218, WordClass::Adverb}, false, "BD", "B", 2},
        {"24 after a verb", {"widzę"_e, 101, WordClass::Verb}, false, "24", "4", 1},
        {"24 after a quantity word", {"zbyt dużo"_e, 218, WordClass::Adverb}, false, "24", "2", 1},
        {"24 after a phrase", {"dom", 17, WordClass::Noun, "14"}, true, "24", "2", 1},
        {"2AD after a phrase", {"dom", 17, WordClass::Noun, "14"}, true, "2AD", "2", 1},
        {"236A after a phrase", {"dom", 17, WordClass::Noun, "14"}, true, "236A", "2", 1},
        {"BD after a phrase", {"dom", 17, WordClass::Noun, "14"}, true, "BD", "B", 2},
        // A pronoun stands for a whole phrase but takes no attribute.
        {"24 after a pronoun phrase", {"on", 210, WordClass::Pronoun, "1"}, true, "24", "4", 1},
        {"other cases stay", {"widzę"_e, 101, WordClass::Verb}, false, "56", "56", 1},
        {"plural cases that stay still make the phrase plural", {"widzę"_e, 101, WordClass::Verb}, false, "AD", "AD",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({c.before, {"x", 1, WordClass::Noun}});
        // Verbs and quantity words stay without a phrase here; grouping them would turn their rows
        // into the "after a phrase" situation.
        if (c.beforeIsPhrase) s.group(0, 0, GroupLevel::Phrase).Cases = c.before.Cases;
        // The reference is held across the stage call, so the checks rely on the phrase remaining
        // the same object.
        TCustomWypGrupa& g = s.group(1, 1, GroupLevel::Phrase);
        g.Cases = c.cases;
        // Starting from 1 makes a later 2 proof that the stage wrote the number, and a later 1
        // proof that it left it alone.
        g.Number = 1;
        s->ResolvePrepositions();
        EXPECT_EQ(g.Cases, c.narrowed);
        EXPECT_EQ(g.Number, c.number);
    }
}

// The step is called directly, so no other part of the stage can affect the result. After a verb
// "24" would shrink to "4"; behind a preposition both cases must survive, because the
// preposition's own sense is chosen from them.
TEST_F(PolishPrepositions, APhraseAfterAPrepositionKeepsItsCases) {
    PolishSentence s({{"do", 211, WordClass::Preposition}, {"x", 1, WordClass::Noun}});
    TCustomWypGrupa& g = s.group(1, 1, GroupLevel::Phrase);
    g.Cases = "24";
    s->SetCaseAfterQuantityPolish(1);
    EXPECT_EQ(g.Cases, "24");
}

// Here the cases come from the dictionary instead of being set by hand. "okna" is narrowed to
// "ADX" both after a verb and with nothing before it, and Number becomes 2. After "dom" it keeps
// only "2", and Number stays at the 0 the analysis gave it.
TEST_F(PolishPrepositions, TheCasesOfPlainPhrasesNarrowInASentence) {
    struct Case {
        const char* text;
        int word;
        const char* cases;
        int number;
    } cases[] = {
        {"widzę okna", 1, "ADX", 2},
        {"dom okna", 1, "2", 0},
        {"okna", 0, "ADX", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolvePrepositions");
        // The lines below dereference the phrase, so a missing one has to end the test here.
        ASSERT_NE(s.group(c.word), nullptr);
        EXPECT_EQ(s.group(c.word)->Cases, c.cases);
        EXPECT_EQ(s.group(c.word)->Number, c.number);
    }
}

// Agreement keeps the cases both phrases share. "stary" can be "147" and "dom" is "14", so "14"
// remains, and the adjective also takes the noun's gender and the role G. The comma counts as word
// 1, which puts the adjective's phrase at word 2.
TEST_F(PolishPrepositions, AnAdjectivePhraseAfterACommaAgreesWithTheNounBeforeIt) {
    {
        SCOPED_TRACE("dom, stary");
        AnalysedSentence s("dom, stary");
        s.runTo("ResolvePrepositions");
        ASSERT_NE(s.group(2), nullptr);
        EXPECT_EQ(s.group(2)->Cases, "14");
        EXPECT_EQ(s.group(0)->Cases, "14");
        EXPECT_EQ(s.group(2)->Gender, s.group(0)->Gender);
        EXPECT_TRUE(s.group(2)->HasRole(PhraseRole::G));
    }
    {
        SCOPED_TRACE("a noun phrase after the comma does not agree");
        AnalysedSentence s("dom, stół");
        s.runTo("ResolvePrepositions");
        EXPECT_FALSE(s.group(2)->HasRole(PhraseRole::G));
    }
    {
        SCOPED_TRACE("no comma");
        AnalysedSentence s("widzę stary");
        s.runTo("ResolvePrepositions");
        EXPECT_FALSE(s.group(1)->HasRole(PhraseRole::G));
    }
    {
        // "5" and "147" have no case in common, so nothing is narrowed and no role is given.
        SCOPED_TRACE("cases that do not agree leave both phrases as they are");
        AnalysedSentence s("domem, stary");
        s.runTo("ResolvePrepositions");
        EXPECT_EQ(s.group(0)->Cases, "5");
        EXPECT_EQ(s.group(2)->Cases, "147");
        EXPECT_FALSE(s.group(2)->HasRole(PhraseRole::G));
    }
}

}  // namespace
