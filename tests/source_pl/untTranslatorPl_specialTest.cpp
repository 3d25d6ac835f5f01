/*
 * Checks how one stage, AttachSpecialWords, settles Polish words whose reading depends on their
 * neighbours: possessives, "prawie", "panie", "koło" and "niedaleko". Most cases analyse a real
 * text up to and including that stage; a few build the words by hand to reach a state directly,
 * such as a given order of readings. The stage may change a word's text, category, source text and
 * cases together with the phrase groups, so the tests look at both the word and its group.
 */
#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;

// These are values of a word's Category, a field apart from WordClass; the hand-built words below
// state both.
constexpr int kPreposition = 211;
constexpr int kAdverb = 218;

using PolishSpecialWords = polish_test::PolishStagesTest;

TEST_F(PolishSpecialWords, APossessiveJoinsThePhraseOfItsNoun) {
    // The key is the word's text after the stage, where a digit tells the uses apart. "jego"
    // becomes "jego3" in "jego dom" but "jego2" in "widzę jego dom", where a verb stands before
    // it. In "on jego dom" it gets the key without joining the noun, so its span stays 1-1.
    struct Case {
        const char* text;
        int word;
        const char* key;
        // The possessive's group afterwards, "-" for none.
        const char* span;
    } cases[] = {
        {"dom jego", 1, "jego3", "0-1"},
        {"jego dom", 0, "jego3", "0-1"},
        {"widzę jego dom", 1, "jego2", "1-2"},
        // After a verb "ich" may be the verb's object: it keeps its key.
        {"widzę ich dom", 1, "ich", "1-2"},
        {"on jego dom", 1, "jego3", "1-1"},
        // "ich" without a noun after it is the pronoun.
        {"widzę ich", 1, "ich2", "1-1"},
        {"ich widzę", 0, "ich2", "0-0"},
        {"widzę jej", 1, "jej", "1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.text(c.word), c.key);
        EXPECT_EQ(s.span(c.word), c.span);
        // No word is claimed by a group it does not point at.
        for (int g = 0; g < s->Words.GroupCount(); ++g) {
            // Addresses are compared, so a group with equal bounds is not enough. Two overlapping
            // groups would fail too, as a word points at one group.
            const TCustomWypGrupa& group = s->Words.GetGroup(g);
            for (int i = group.FirstWord; i <= group.LastWord; ++i) EXPECT_EQ(s.group(i), &group) << i;
        }
    }
}

TEST_F(PolishSpecialWords, PrawieIsAlmostOrTheLaw) {
    {
        SCOPED_TRACE("jest prawie gotowy: the adverb");
        AnalysedSentence s("jest prawie dobry");
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.word(1).Category, kAdverb);
        // The adverb wins, but the second reading is still in the list, with weight 50.
        EXPECT_EQ(s.word(1).Meanings.GetItem(1).Weight, 50);
    }
    {
        SCOPED_TRACE("w prawie starym: the noun of a longer phrase after a preposition");
        AnalysedSentence s("w prawie starym");
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.word(1).SourceText, "prawo");
    }
    {
        SCOPED_TRACE("an ungrouped prawie after a preposition becomes a noun phrase");
        PolishSentence s({{"w", kPreposition, WordClass::Preposition},
                          {"prawie", kAdverb, WordClass::Adverb, "", {}, -1, -1, "", {}, {kAdverb, 6}}});
        // The word starts with two readings, 218 first and 6 second. The second gets the headword
        // and case the stage needs; choosing it must carry "prawo" over into SourceText.
        s.word(1).Meanings.GetItem(1).Headword = "prawo";
        s.word(1).Meanings.GetItem(1).Cases = "6";
        s->AttachSpecialWords();
        EXPECT_EQ(s.word(1).Category, 6);
        EXPECT_EQ(s.word(1).SourceText, "prawo");
        // The test made no group, so the phrase group found here was created by the stage.
        EXPECT_TRUE(s->InPhraseGroup(1));
    }
}

TEST_F(PolishSpecialWords, PanieIsTheVocativeOfPanOrThePluralOfPani) {
    // Commas count as words, which puts "panie" at index 2 in "widzę, panie". With the comma it is
    // the vocative of "pan"; in "widzę panie" without it, the plural of "pani" keeps all its
    // cases, "AD7".
    struct Case {
        const char* text;
        int word;
        const char* headword;
        const char* cases;
    } cases[] = {
        {"dom, panie, dom", 2, "pan", "7"},
        {"widzę, panie", 2, "pan", "7"},
        {"o panie", 1, "pan", "7"},
        {"dobry panie", 1, "pan", "7"},
        {"duże panie", 1, "pani", "AD"},
        {"dwa panie", 1, "pani", "AD"},
        {"widzę panie", 1, "pani", "AD7"},
        {"panie", 0, "pan", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.word(c.word).SourceText, c.headword);
        EXPECT_EQ(s.word(c.word).Cases, c.cases);
        // Gender has to follow the chosen headword, 0 for "pan" and 3 for "pani"; the group must
        // then carry the same cases as the word.
        EXPECT_EQ(s.word(c.word).Gender, std::string(c.headword) == "pan" ? 0 : 3);
        ASSERT_NE(s.group(c.word), nullptr);
        EXPECT_EQ(s.group(c.word)->Cases, c.cases);
    }
}

TEST_F(PolishSpecialWords, KoloBeforeAGenitiveIsAPreposition) {
    // As a preposition "koło" leaves its group and narrows the phrase after it to the genitive.
    // "domu" has the cases "267" in "duże koło domu", where nothing is narrowed, but "2" in "koło
    // domu"; the plural "domów" ends with "B".
    struct Case {
        const char* text;
        // The reading "koło" takes and its group afterwards.
        int category;
        const char* span;
        // The phrase after it: its group, cases and kind.
        const char* nextSpan;
        const char* nextCases;
        int nextKind;
    } cases[] = {
        {"koło domu", kPreposition, "-", "1-1", "2", PhraseRole::P},
        {"koło dużo domów", kPreposition, "-", "1-2", "B", PhraseRole::P},
        // Nothing genitive follows: the wheel keeps its phrase.
        {"koło dom", 18, "0-0", "1-1", "14", 0},
        {"widzę koło", 18, "1-1", "-", "", 0},
        // The last word of a longer phrase: the wheel of something.
        {"duże koło domu", 18, "0-1", "2-2", "267", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        // Looked up before the stages run, since a stage may rewrite a word's text.
        const int kolo = s.text(0) == "koło" ? 0 : 1;
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.word(kolo).Category, c.category);
        EXPECT_EQ(s.span(kolo), c.span);
        const int next = kolo + 1;
        // For "widzę koło" this index lies past the last word, and the helpers answer with "-" and
        // a null group.
        EXPECT_EQ(s.span(next), c.nextSpan);
        if (TCustomWypGrupa* g = s.group(next)) {
            EXPECT_EQ(g->Cases, c.nextCases);
            EXPECT_EQ(g->Kind, c.nextKind);
        }
    }
}

TEST_F(PolishSpecialWords, NiedalekoBeforeAGenitiveIsAPreposition) {
    {
        AnalysedSentence s("niedaleko domu");
        s.runTo("AttachSpecialWords");
        EXPECT_EQ(s.word(0).WordClass, WordClass::Preposition);
        EXPECT_EQ(s.group(1)->Kind, PhraseRole::P);
    }
    {
        SCOPED_TRACE("a phrase that cannot be genitive leaves the readings as they are");
        AnalysedSentence s("niedaleko dom");
        // Stops one step early and calls the stage by hand, so that the category before it can be
        // compared with the one after.
        s.runTo("BuildGroups");
        const int before = s.word(0).Category;
        (*s).AttachSpecialWords();
        EXPECT_EQ(s.word(0).Category, before);
        EXPECT_EQ(s.group(1)->Kind, PhraseRole::BRAK);
    }
    {
        SCOPED_TRACE("the adverb reading first: the preposition's moves to the front");
        // The readings are listed adverb first, preposition second. The stage has to reorder the
        // list as well as change the word's own Category, or the two would disagree.
        PolishSentence s({{"niedaleko", kAdverb, WordClass::Adverb, "", {}, -1, -1, "", {}, {kAdverb, kPreposition}},
                          {"domu", 46, WordClass::Noun, "267"}});
        s.group(1, 1, GroupLevel::Phrase).Cases = "267";
        s->AttachSpecialWords();
        EXPECT_EQ(s.word(0).Category, kPreposition);
        EXPECT_EQ(s.word(0).Meanings.GetItem(0).Category, kPreposition);
    }
}

}  // namespace
