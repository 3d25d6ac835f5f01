/*
 * Checks how Polish words are gathered into phrase and verb groups, and the case agreement that
 * decides which words may join. Sentences come from word specs with categories and, for nouns,
 * cases and gender set by hand. BuildGroups runs over a whole sentence and its groups are compared
 * as text. The two case-set methods are also called alone: one gives the cases a determiner or
 * attribute allows for a gender, the other what these have in common with a noun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::PolishSentence;
using polish_test::TWordSpec;

constexpr int kAdverb = 218;
constexpr int kConjunction = 230;

// Keeps the Polish utterance class registered for the length of one test; the null registration in
// TearDown takes it back, so tests don't depend on their order.
class PolishGroups : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    driver_test::Direction direction_{AppMode::PolishToSpanish};
};

// The cases of a group shrink as words join. "książka" offers "14" and "nowa" leaves "1"; "starą"
// would need "4", so it starts a group of its own although it agrees with the noun taken alone.
TEST_F(PolishGroups, NominalGroupsGatherAgreeingWordsAroundOneNoun) {
    using V = std::vector<std::string>;
    // Adjectives and numerals are given without cases, gender or number: what they allow is worked
    // out from their text or category. A comma has category -1 and no class, yet can lie inside a
    // group, as in 0-6 of the long run.
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        // "0-1 L0 4 n1 g3 r3 r5 h1" covers words 0 to 1 at phrase level, with cases "4", number 1,
        // gender 3 and word 1 as head; L1 marks a verb group. Gender -1 means none, a group
        // without a noun shows no head, and a word outside all groups, such as the leading dash,
        // does not appear.
        V groups;
    } cases[] = {
        {"a determiner agrees with a feminine noun",
         {{"tę"_e, 93, WordClass::Determiner}, {"książkę"_e, 4, WordClass::Noun, "4", {3}, 1, 3}},
         {"0-1 L0 4 n1 g3 r3 r5 h1"}},
        {"a numeral with a masculine inanimate noun",
         {{"dwa", 241, WordClass::Numeral}, {"domy", 40, WordClass::Noun, "AD", {1}, 2, 1}},
         {"0-1 L0 AD n2 g1 r3 r5 h1"}},
        // "Domy dwa" used to leave the numeral a group of its own.
        {"a numeral after its noun agrees with it",
         {{"domy", 40, WordClass::Noun, "AD", {1}, 2, 1}, {"dwa", 65, WordClass::Numeral}},
         {"0-1 L0 AD n2 g1 r3 r5 h0"}},
        {"a numeral after a noun it does not agree with",
         {{"psu", 3, WordClass::Noun, "3", {2}, 1, 2}, {"dwa", 65, WordClass::Numeral}},
         {"0-0 L0 3 n1 g2 r3 r5 h0", "1-1 L0 AD n2 g-1"}},
        {"a genitive attribute that does not agree starts a group of its own",
         {{"dom", 1, WordClass::Noun, "14", {1}, 1, 1},
          {"starego", 84, WordClass::Adjective},
          {"ojca", 30, WordClass::Noun, "24", {0}, 1, 0}},
         {"0-0 L0 14 n1 g1 r3 r5 h0", "1-2 L0 24 n1 g0 r3 r5 h2"}},
        {"attributes that agree with a second noun go with it",
         {{"dom", 1, WordClass::Noun, "14", {1}, 1, 1},
          {"duży"_e, 81, WordClass::Adjective},
          {"ogród"_e, 1, WordClass::Noun, "14", {1}, 1, 1}},
         {"0-0 L0 14 n1 g1 r3 r5 h0", "1-2 L0 14 n1 g1 r3 r5 h2"}},
        {"an adjective with no noun after it stays alone",
         {{"duży"_e, 81, WordClass::Adjective}, {"i", kConjunction, WordClass::Conjunction}, {"robi", 103, WordClass::Verb}},
         {"0-0 L0 147 n1 g-1", "2-2 L1"}},
        {"coordinated attributes, one of them qualified",
         {{"duży"_e, 81, WordClass::Adjective},
          {"i", kConjunction, WordClass::Conjunction},
          {"bardzo", kAdverb, WordClass::Adverb},
          {"stary", 81, WordClass::Adjective},
          {"dom", 1, WordClass::Noun, "14", {1}, 1, 1}},
         {"0-4 L0 14 n1 g1 r3 r5 h4"}},
        {"an adverb before the first attribute joins",
         {{"bardzo", kAdverb, WordClass::Adverb}, {"duży"_e, 81, WordClass::Adjective},
          {"dom", 1, WordClass::Noun, "14", {1}, 1, 1}},
         {"0-2 L0 14 n1 g1 r3 r5 h2"}},
        {"a sentence adverb stays outside",
         {{"nawet", kAdverb, WordClass::Adverb}, {"duży"_e, 81, WordClass::Adjective},
          {"dom", 1, WordClass::Noun, "14", {1}, 1, 1}},
         {"1-2 L0 14 n1 g1 r3 r5 h2"}},
        {"a quantity word takes the genitive group in",
         {{"dużo"_e, kAdverb, WordClass::Adverb}, {"ludzi", 41, WordClass::Noun, "BD", {6}, 2, 6}},
         {"0-1 L0 ABD n2 g6 r3 r5 r9 h1"}},
        {"a numeral alone takes its own cases",
         {{"pięć"_e, 65, WordClass::Numeral}},
         {"0-0 L0 AD n2 g-1"}},
        {"a numeral of men in the genitive can be the subject",
         {{"pięciu"_e, 66, WordClass::Numeral}, {"mężczyzn"_e, 30, WordClass::Noun, "B", {0}, 2, 0}},
         {"0-1 L0 ABD n2 g0 r3 r5 r9 h1"}},
        {"a personal pronoun takes nothing after it",
         {{"oni", 210, WordClass::Pronoun, "A", {0}, 2, 0}, {"duzi", 81, WordClass::Adjective}},
         {"0-0 L0 A n2 g0", "1-1 L0 147 n1 g-1"}},
        {"the się of a participle closes its group",
         {{"robiący"_e, 161, WordClass::Adjective}, {"się"_e, 250, WordClass::Particle, "", {}, -1, -1, "", {WordFlag::SieAfterParticiple}}},
         {"0-1 L0 147A n1 g-1"}},
        {"a dash starts no group",
         {{"-", 1, WordClass::Other}, {"dom", 1, WordClass::Noun, "14", {1}, 1, 1}},
         {"1-1 L0 14 n1 g1 r3 r5 h1"}},
        {"attributes after the head that each agree with it but not with one another",
         {{"książka"_e, 16, WordClass::Noun, "14", {3}, 1, 3},
          {"nowa", 82, WordClass::Adjective},
          {",", -1, WordClass::None},
          {"starą"_e, 87, WordClass::Adjective}},
         {"0-1 L0 1 n1 g3 r3 r5 h0", "3-3 L0 45 n1 g-1"}},
        {"a long run of attributes after the head",
         {{"dom", 1, WordClass::Noun, "14", {1}, 1, 1},
          {"duży"_e, 81, WordClass::Adjective},
          {",", -1, WordClass::None},
          {"stary", 81, WordClass::Adjective},
          {"i", kConjunction, WordClass::Conjunction},
          {"bardzo", kAdverb, WordClass::Adverb},
          {"piękny"_e, 81, WordClass::Adjective},
          {",", -1, WordClass::None},
          {"starego", 84, WordClass::Adjective}},
         {"0-6 L0 14 n1 g1 r3 r5 h0", "8-8 L0 24 n1 g-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s(c.words);
        // A quantity word or a numeral of men adds case A to what the noun has: "dużo ludzi" turns
        // "BD" into "ABD" and "pięciu mężczyzn" turns "B" into "ABD", so the group can be a
        // subject.
        s->BuildGroups();
        EXPECT_EQ(s.groups(), c.groups);
    }
}

// Grouping also recodes verbs. "będę" (101) before "robił" (114) makes one verb of category 136 in
// the second word, while the auxiliary drops to category 0 and out of the output. This needs a
// form the auxiliary combines with, in the same clause.
TEST_F(PolishGroups, FutureOfBycMakesOneVerbOfTwoWords) {
    {
        SCOPED_TRACE("będę robił");
        PolishSentence s({{"będę"_e, 101, WordClass::Verb}, {"robił"_e, 114, WordClass::Verb, "", {}, -1, -1, "", {}, {114}}});
        s->BuildGroups();
        EXPECT_EQ(s.groups(), std::vector<std::string>{"0-1 L1"});
        EXPECT_EQ(s.word(1).Category, 136);
        // The reading has to be recoded along with the word, or the two would name different verb
        // forms.
        EXPECT_EQ(s.word(1).Meanings.GetItem(0).Category, 136);
        EXPECT_EQ(s.word(0).Category, 0);
        EXPECT_FALSE(s.word(0).IsOutput);
    }
    {
        SCOPED_TRACE("a word between them: the verb is recoded, the group stays");
        PolishSentence s({{"będą"_e, 106, WordClass::Verb}, {"często"_e, kAdverb, WordClass::Adverb},
                          {"robili", 121, WordClass::Verb}});
        s->BuildGroups();
        // The adverb keeps the verbs apart as groups, but the pair is still matched across it: 121
        // becomes 141.
        EXPECT_EQ(s.groups(), (std::vector<std::string>{"0-0 L1", "2-2 L1"}));
        EXPECT_EQ(s.word(2).Category, 141);
    }
    {
        SCOPED_TRACE("a form the auxiliary does not combine with is left alone");
        PolishSentence s({{"będę"_e, 101, WordClass::Verb}, {"robiła"_e, 116, WordClass::Verb}});
        s->BuildGroups();
        EXPECT_EQ(s.groups(), (std::vector<std::string>{"0-0 L1", "1-1 L1"}));
        EXPECT_EQ(s.word(1).Category, 116);
        EXPECT_TRUE(s.word(0).IsOutput);
    }
    {
        SCOPED_TRACE("a verb in another clause is not the auxiliary's");
        // Categories 101 and 114 combine in the first block. Here a comma and a conjunction lie
        // between them, so 114 stays and "będę" keeps its category and its output.
        PolishSentence s({{"będę"_e, 101, WordClass::Verb},
                          {"w", 211, WordClass::Preposition},
                          {"domu", 46, WordClass::Noun, "267", {1}, 1, 1},
                          {",", -1, WordClass::None},
                          {"gdy", kConjunction, WordClass::Conjunction},
                          {"ojciec", 1, WordClass::Noun, "1", {0}, 1, 0},
                          {"pracował"_e, 114, WordClass::Verb, "", {}, -1, -1, "", {}, {114}}});
        s->BuildGroups();
        EXPECT_EQ(s.word(6).Category, 114);
        EXPECT_EQ(s.word(6).Meanings.GetItem(0).Category, 114);
        EXPECT_TRUE(s.word(0).IsOutput);
        EXPECT_NE(s.word(0).Category, 0);
    }
    {
        SCOPED_TRACE("można było");
        PolishSentence s({{"można"_e, 146, WordClass::Verb}, {"było"_e, 116, WordClass::Verb}});
        s->BuildGroups();
        EXPECT_EQ(s.groups(), std::vector<std::string>{"0-1 L1"});
        // Here the second word is the silent one, the reverse of the future, where the auxiliary
        // in front is dropped.
        EXPECT_FALSE(s.word(1).IsOutput);
    }
}

TEST_F(PolishGroups, AWordInAVerbGroupAlreadyGetsNoSecondOne) {
    PolishSentence s({{"trzeba", 146, WordClass::Verb}, {"było"_e, 116, WordClass::Verb}});
    // Word 0 is put in a verb group beforehand. The run must extend that group to "było" instead
    // of opening another, so the result is the same single 0-1 as for "można było".
    s->Words.AddGroup(0, GroupLevel::Verb);
    s->BuildGroups();
    EXPECT_EQ(s.groups(), std::vector<std::string>{"0-1 L1"});
}

// The text is looked up before the category, and a match by text is final even when its row gives
// nothing. "tę" with category 84 and gender 4 gives an empty set although "x" with the same
// numbers gives "2"; "wszystkie" gives "AD" instead of that "2".
TEST_F(PolishGroups, DeterminerCaseSetByTextCategoryAndGender) {
    PolishSentence s({{"x", 1}});
    struct Case {
        std::string_view text;
        int category;
        int gender;
        const char* cases;
    } cases[] = {
        {"dwiema"_e, 0, 3, ""},  // the row admits only masculine personal or any gender
        {"dwiema"_e, 0, 0, "E"},
        {"tę"_e, 0, 3, "4"},
        {"tę"_e, 84, 4, ""},  // matched by its text: the category row is not tried
        {"pięcioma"_e, 84, 4, "E"},  // so is a form of the last row with texts
        {"wszystkie", 84, 4, "AD"},
        {"x", 84, 4, "2"},
        {"dwóch"_e, 0, 3, "BF"},
        {"obu", 0, 255, "ABCDF"},
        {"x", 92, 255, "147A"},
        {"x", 88, 3, "C"},
        {"x", 65, 0, ""},
        {"x", 200, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.category) + " " + std::to_string(c.gender));
        EXPECT_EQ(s->GetDeterminerCaseSet(0, c.text, c.category, c.gender), c.cases);
    }
}

// The result is what the modifier's row and the noun have in common: "dwa" allows "AD", and a noun
// with "A" alone leaves "A". An empty result means no agreement, whether the row lacks the noun's
// gender or the category has no row.
TEST_F(PolishGroups, AgreementCaseSetMeetsTheNounsGendersAndCases) {
    struct Case {
        const char* name;
        TWordSpec noun;
        TWordSpec modifier;
        const char* cases;
    } cases[] = {
        {"dwiema with a feminine noun", {"kobietami", 12, WordClass::Noun, "E5", {3}}, {"dwiema"_e, 241}, "E"},
        {"the noun's cases narrow the row", {"domy", 40, WordClass::Noun, "A", {1}}, {"dwa", 241}, "A"},
        {"a plural-only gender", {"drzwi", 40, WordClass::Noun, "ABD", {5}}, {"x", 83}, "AD"},
        {"no gender of the row", {"ojca", 30, WordClass::Noun, "24", {0}}, {"x", 82}, ""},
        {"panie", {"Panie", 7, WordClass::Noun, "17A"}, {"x", 81}, "7"},
        {"a word of no row", {"dom", 1, WordClass::Noun, "14", {1}}, {"x", 230}, ""},
        // Matched by its text, in the last row with texts, not by its category.
        {"pięcioma by its text", {"kobietami", 12, WordClass::Noun, "E5", {3}}, {"pięcioma"_e, 84}, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({c.noun, c.modifier});
        EXPECT_EQ(s->GetAgreementCaseSet(0, 1), c.cases);
    }
}

// The call changes the noun it tests. A capitalised "państwo" is tried as a singular first; "to"
// agrees, so cases "147" and gender 4 are left on the word. "dwaj" agrees with neither reading, so
// the later attempt stays: "A" with gender 0. A caller can't treat the call as a mere query.
TEST_F(PolishGroups, PanstwoIsTriedAsSingularThenAsPlural) {
    {
        SCOPED_TRACE("the singular reading agrees");
        PolishSentence s({{"państwo"_e, 4, WordClass::Noun, "A", {4}}, {"to", 94}});
        // The text is in small letters, so the mark is set by hand; without it the word is not
        // tried twice, as the last block shows.
        s.word(0).CapitalFlag = true;
        EXPECT_EQ(s->GetAgreementCaseSet(0, 1), "147");
        EXPECT_EQ(s.word(0).Cases, "147");
        EXPECT_EQ(s.word(0).Gender, 4);
    }
    {
        SCOPED_TRACE("neither agrees: the plural reading stays");
        PolishSentence s({{"państwo"_e, 4, WordClass::Noun, "A", {4}}, {"dwaj", 241}});
        s.word(0).CapitalFlag = true;
        EXPECT_EQ(s->GetAgreementCaseSet(0, 1), "");
        EXPECT_EQ(s.word(0).Cases, "A");
        EXPECT_EQ(s.word(0).Gender, 0);
    }
    {
        SCOPED_TRACE("without a capital the word is left alone");
        PolishSentence s({{"państwo"_e, 4, WordClass::Noun, "A", {4}}, {"dwaj", 241}});
        EXPECT_EQ(s->GetAgreementCaseSet(0, 1), "");
        EXPECT_EQ(s.word(0).Cases, "A");
    }
}

// Indices below 0 or past the end are accepted: the case set is empty, the group builders return
// the index they were given, and no group is left behind.
TEST_F(PolishGroups, OutOfRangeWordsGiveEmptyResults) {
    PolishSentence s({{"dom", 1, WordClass::Noun, "14", {1}}});
    EXPECT_EQ(s->GetAgreementCaseSet(0, 5), "");
    EXPECT_EQ(s->GetAgreementCaseSet(-1, 0), "");
    EXPECT_EQ(s->BuildNominalGroup(7), 7);
    EXPECT_EQ(s->BuildVerbGroup(-1), -1);
    EXPECT_EQ(s->Words.GroupCount(), 0);
}

}  // namespace
