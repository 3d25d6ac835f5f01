/*
 * Builds short Polish sentences word by word, runs SetVerbGroupTenseAndPerson on them and compares
 * the person, tense and Spanish verb form it leaves behind. A sentence is made from word specs, a
 * group is laid over some of its words, and roles, flags or earlier values are set before the
 * call, because the method works from them. Results are read back through the same group reference
 * and, for some forms, from the words themselves. The fixture puts the Polish utterance class in
 * place before a test body runs and takes it out afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "untGenEspCzasownik.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

using polish_test::PolishSentence;
using polish_test::TWordSpec;

constexpr int kAdverb = 218;
constexpr int kConjunction = 230;
constexpr int kParticle = 250;

// GoogleTest constructs direction_ before it calls SetUp and destroys it after TearDown, so the
// Polish-to-Spanish direction spans both the registration and its removal.
class PolishVerbTense : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    driver_test::Direction direction_{AppMode::PolishToSpanish};
};

// First and Last are zero-based word indexes and both ends belong to the group: {0, 1} covers
// "będę robił". The groups built around a verb have level 1, the noun phrases level 0.
struct TGroupSpec {
    int First;
    int Last;
    int Level;
    std::vector<int> Roles;
};

// Person, tense/mood and target form of the group with the verb.
struct TExpected {
    // Runs from 1 to 6, singular before plural: "robiłam" gives 1 and "robilibyście" gives 5.
    // Infinitives and participles expect 0, as they show no person.
    int Person;
    int TenseMood;
    int TargetVerbForm;
};

TEST_F(PolishVerbTense, GroupsTakeTenseAndPersonFromTheirVerb) {
    const TWordSpec verb = {"robi", 0, WordClass::Verb};
    // Copies the template and replaces its text and category, so the word class stays Verb for
    // whatever category a row passes in.
    const auto v = [&](std::string_view text, int category) {
        TWordSpec w = verb;
        w.Text = text;
        w.Category = category;
        return w;
    };
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        // The group often holds the verb alone, so the method has to look at the words before it.
        // In "żeby nie wcale przyszedł" the group is word 3 and żeby is word 0; the two words
        // between them must not hide it, and the target form is 6 just as when żeby stands
        // directly before the verb.
        TGroupSpec group;
        // The role alone does not fix the target form. A future with SDz gets 6 without any
        // conjunction, while a past form gets 6 after żeby but RaSubjunctive after "oby". The
        // tense stays that of the verb: 3 for the future, 2 for the past.
        TExpected expected;
    } cases[] = {
        {"present, third plural", {v("robią"_e, 106)}, {0, 0, 1, {}}, {6, 1, 0}},
        {"past, first singular feminine", {v("robiłam"_e, 111)}, {0, 0, 1, {}}, {1, 2, 0}},
        {"conditional, second plural", {v("robilibyście", 133)}, {0, 0, 1, {}}, {5, 4, 0}},
        {"imperative, first plural", {v("róbmy"_e, 108)}, {0, 0, 1, {}}, {4, 54, 0}},
        {"compound future", {v("będę"_e, 0), v("robił"_e, 136)}, {0, 1, 1, {}}, {1, 3, 0}},
        {"infinitive", {v("robić"_e, 100)}, {0, 0, 1, {}}, {0, 0, 0}},
        {"adverbial participle", {v("robiąc"_e, 142)}, {0, 0, 1, {}}, {0, 6, SpanishVerbForm::Gerund}},
        {"category 143", {v("zrobiwszy", 143)}, {0, 0, 1, {}}, {0, 8, SpanishVerbForm::PerfectGerund}},
        {"impersonal predicative", {v("można"_e, 146)}, {0, 0, 1, {}}, {3, 21, 1}},
        {"passive participle", {v("robiony", 150)}, {0, 0, 1, {}}, {0, 7, SpanishVerbForm::Participle}},
        {"active participle", {v("robiący"_e, 165)}, {0, 0, 1, {}}, {0, 61, SpanishVerbForm::Gerund}},
        {"niech with an imperative role",
         {{"niech", kParticle, WordClass::Particle}, v("przyjdzie", 103)},
         {1, 1, 1, {PhraseRole::SDz, PhraseRole::SE}},
         {3, 1, 10}},
        {"a subjunctive role on a future", {v("przyjdzie", 138)}, {0, 0, 1, {PhraseRole::SDz}}, {3, 3, 6}},
        {"żeby with a past form",
         {{"żeby"_e, kConjunction, WordClass::Conjunction}, v("przyszedł"_e, 114)},
         {1, 1, 1, {PhraseRole::SDz}},
         {3, 2, 6}},
        {"żeby over a negation and an adverb",
         {{"żeby"_e, kConjunction, WordClass::Conjunction}, {"nie", kParticle, WordClass::Particle},
          {"wcale", kAdverb, WordClass::Adverb}, v("przyszedł"_e, 114)},
         {3, 3, 1, {PhraseRole::SDz}},
         {3, 2, 6}},
        {"a past form with the role but no żeby before it",
         {{"oby", kParticle, WordClass::Particle}, v("przyszedł"_e, 114)},
         {1, 1, 1, {PhraseRole::SDz}},
         {3, 2, SpanishVerbForm::RaSubjunctive}},
        {"a phrase head read as a verb",
         {{"piecze", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1, 103}}},
         {0, 0, 0, {}},
         {3, 1, 0}},
        {"a plain noun phrase", {{"dom", 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1}}}, {0, 0, 0, {}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s(c.words);
        TCustomWypGrupa& g = s.group(c.group.First, c.group.Last, c.group.Level);
        // Roles must be in the group before the call, since the subjunctive rows depend on them.
        for (int r : c.group.Roles) g.IncludeRole(r);
        s->SetVerbGroupTenseAndPerson();
        EXPECT_EQ(g.Person, c.expected.Person);
        EXPECT_EQ(g.TenseMood, c.expected.TenseMood);
        EXPECT_EQ(g.TargetVerbForm, c.expected.TargetVerbForm);
    }
}

TEST_F(PolishVerbTense, EarlierPersonAndTenseStayWhileSpecialFormsOverwrite) {
    PolishSentence s({{"robi", 103, WordClass::Verb}, {"i", kConjunction, WordClass::Conjunction},
                      {"można"_e, 146, WordClass::Verb}});
    TCustomWypGrupa& plain = s.group(0, 0, 1);
    // By its category "robi" would give third person singular and tense 1. The values set here
    // differ from both, so overwriting either would show.
    plain.Person = GrammaticalPerson::SecondPlural;
    plain.TenseMood = 3;
    TCustomWypGrupa& predicative = s.group(2, 2, 1);
    // The same kind of earlier values on a predicative must give way: 1 and 2 become 3 and 21.
    predicative.Person = GrammaticalPerson::FirstSingular;
    predicative.TenseMood = 2;
    s->SetVerbGroupTenseAndPerson();
    EXPECT_EQ(plain.Person, GrammaticalPerson::SecondPlural);
    EXPECT_EQ(plain.TenseMood, 3);
    EXPECT_EQ(predicative.Person, GrammaticalPerson::ThirdSingular);
    EXPECT_EQ(predicative.TenseMood, 21);
    EXPECT_TRUE(s.word(2).HasFlag(WordFlag::ImpersonalPredicative));
}

// The form in -ono has no subject of its own, so the group gets third person singular and the word
// gets a person ending and a flag. A following "by" changes the tense from 22 to 24 and the target
// form from 0 to 5.
TEST_F(PolishVerbTense, ImpersonalFormGetsAHiddenSubjectAndBySilences) {
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        int tenseMood;
        int targetVerbForm;
    } cases[] = {
        {"zrobiono", {{"zrobiono", 144, WordClass::Verb}, {"dom", 1}}, 22, 0},
        {"zrobiono by", {{"zrobiono", 144, WordClass::Verb}, {"by", kParticle, WordClass::Particle}}, 24, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s(c.words);
        TCustomWypGrupa& g = s.group(0, 0, 1);
        s->SetVerbGroupTenseAndPerson();
        EXPECT_EQ(g.Person, GrammaticalPerson::ThirdSingular);
        EXPECT_EQ(g.TenseMood, c.tenseMood);
        EXPECT_EQ(g.TargetVerbForm, c.targetVerbForm);
        EXPECT_EQ(s.word(0).PersonEnding, "ono4");
        EXPECT_TRUE(s.word(0).HasFlag(WordFlag::ImpersonalForm));
        // "by" is already expressed by the verb form, so it must not be output as a word; the noun
        // "dom" in the other row must stay.
        EXPECT_EQ(s.word(1).IsOutput, c.tenseMood != 24);
    }
}

TEST_F(PolishVerbTense, ParticiplesAndVerbalNounsInPhrasesAreForcedTheirSpanishForm) {
    struct Case {
        const char* name;
        // Category codes in reading order. With {81, 161} the adjective reading yields nothing and
        // the search goes on to 161; with {150, 181} it stops at 150, so the tense is 7 and not 9.
        std::vector<int> readings;
        int tenseMood;
        int forcedVerbForm;
    } cases[] = {
        {"active participle", {81, 161}, 61, SpanishVerbForm::Gerund},
        {"passive participle", {155}, 7, SpanishVerbForm::Participle},
        {"verbal noun", {181}, 9, SpanishVerbForm::Infinitive},
        {"first matching reading wins", {150, 181}, 7, SpanishVerbForm::Participle},
        {"adjective only", {81}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({{"czytający"_e, 81, WordClass::Adjective, "", {}, -1, -1, "", {}, c.readings},
                          {"człowiek"_e, 1, WordClass::Noun, "", {}, -1, -1, "", {}, {1}}});
        TCustomWypGrupa& g = s.group(0, 1, 0);
        s->SetVerbGroupTenseAndPerson();
        EXPECT_EQ(g.TenseMood, c.tenseMood);
        EXPECT_EQ(s.word(0).ForcedVerbForm, c.forcedVerbForm);
        // -1 means no form is forced. The noun in the same phrase keeps it in every row.
        EXPECT_EQ(s.word(1).ForcedVerbForm, -1);
    }
}

// The role is expected when three things hold together: a conditional conjunction, a past verb,
// and no clause start between them. Each negative row breaks one of these and leaves the rest
// alone.
TEST_F(PolishVerbTense, GdybyInTheClauseMarksAPastVerb) {
    struct Case {
        const char* name;
        std::vector<TWordSpec> words;
        bool clauseBreak;
        bool marked;
    } cases[] = {
        {"gdyby przyszedł",
         {{"gdyby", kConjunction, WordClass::Conjunction}, {"on", 210}, {"przyszedł"_e, 114, WordClass::Verb}},
         false,
         true},
        {"gdyby in an earlier clause",
         {{"gdyby", kConjunction, WordClass::Conjunction}, {"on", 210}, {"przyszedł"_e, 114, WordClass::Verb}},
         true,
         false},
        {"no conditional conjunction",
         {{"kiedy", kConjunction, WordClass::Conjunction}, {"on", 210}, {"przyszedł"_e, 114, WordClass::Verb}},
         false,
         false},
        {"a present verb",
         {{"gdyby", kConjunction, WordClass::Conjunction}, {"on", 210}, {"przychodzi", 103, WordClass::Verb}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s(c.words);
        // A clause start on "on" puts "gdyby" in the clause before, out of reach of the verb at
        // word 2. It has to be set before the call.
        if (c.clauseBreak) s.word(1).IncludeFlag(WordFlag::ClauseStart);
        TCustomWypGrupa& g = s.group(2, 2, 1);
        s->SetVerbGroupTenseAndPerson();
        EXPECT_EQ(g.HasRole(PhraseRole::C), c.marked);
    }
}

TEST_F(PolishVerbTense, UngroupedWordsAndHeadlessGroupsAreLeftAlone) {
    PolishSentence s({{"będę"_e, 0, WordClass::Verb}, {"robi", 103, WordClass::Verb}});
    // The group holds only the silent auxiliary: its head would lie outside.
    TCustomWypGrupa& g = s.group(0, 0, 1);
    // "robi" would supply third person and present tense, but it is in no group, so nothing of it
    // may reach the group next to it.
    s->SetVerbGroupTenseAndPerson();
    EXPECT_EQ(g.Person, GrammaticalPerson::None);
    EXPECT_EQ(g.TenseMood, 0);
}

}  // namespace
