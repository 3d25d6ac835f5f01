/*
 * Checks how a Polish clause gets its subject, objects and other phrase functions. The stages
 * build on one another: reflexive words are first given to their verbs, then the phrases get a
 * Kind from the verb and their cases, then "należy" is settled, and last the phrases that could be
 * subject or object are decided. Tests on real text stop after the stage they examine, so the same
 * phrase may show an open Kind in one test and a final one in another. Hand-built clauses drive
 * single methods with exact categories, cases and kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "PolishSentenceFixture.h"
#include "PolishStagesFixture.h"
#include "untTranslatorPl.h"

namespace {

using polish_test::AnalysedSentence;
using polish_test::PolishSentence;

using PolishSubjects = polish_test::PolishClausesTest;

TEST_F(PolishSubjects, AVerbWithAReflexiveReadingTakesItsSie) {
    // When a verb takes its reflexive, the small word goes silent (IsOutput false) and the verb
    // gets the flag R plus the flag of the sense found. "widzę się" has no such sense, so "się" is
    // still output and the verb has no R.
    struct Case {
        const char* text;
        int verb;
        int reflexive;
        int senseFlag;  // -1: the reflexive stays a word of its own
    } cases[] = {
        // A sub-record marked reflexive.
        {"dzieci bawią się", 1, 2, WordFlag::ReflexiveSense},
        {"dzieci się bawią", 2, 1, WordFlag::ReflexiveSense},
        // A sub-record tagged *r.
        {"myję się", 0, 1, WordFlag::ReflexiveSense},
        // "sobie" and a sub-record tagged *T.
        {"kupiłem sobie dom", 0, 1, WordFlag::SobieSense},
        {"widzę się", 0, 1, -1},
        // Before an infinitive "się" is the infinitive's, not "chcieć"'s.
        {"chcę się bawić", 2, 1, WordFlag::ReflexiveSense},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveReflexiveVerbs");
        const bool taken = c.senseFlag >= 0;
        EXPECT_EQ(s.word(c.reflexive).IsOutput, !taken);
        EXPECT_EQ(s.word(c.verb).HasFlag(WordFlag::R), taken);
        if (taken) {
            EXPECT_TRUE(s.word(c.verb).HasFlag(c.senseFlag));
        }
    }
    // The table looked at the infinitive alone. This makes sure "chcę" did not claim the same
    // "się" as well.
    AnalysedSentence s("chcę się bawić");
    s.runTo("ResolveReflexiveVerbs");
    EXPECT_FALSE(s.word(0).HasFlag(WordFlag::R));
}

TEST_F(PolishSubjects, PhrasesTakeTheirFunctionsByTheVerbAndTheirCases) {
    // A function can narrow the form as well as name it. "książki" is an accusative plural after
    // "widzę" (Kind D, cases "D"), but a genitive singular after "nie widzę" (Kind G, cases "2").
    struct Case {
        const char* text;
        int word;
        int kind;
        const char* cases;  // "" when they stay as they are
        int number;         // 0 when it is not looked at
    } cases[] = {
        {"ty idziesz", 0, PhraseRole::S, "", 0},
        {"kobieta idzie", 0, PhraseRole::S, "", 0},
        // Nominative and accusative alike: subject or object.
        {"dom stoi", 0, PhraseRole::SD, "", 0},
        // A first-person verb takes "ja" only.
        {"mam samochód", 1, PhraseRole::D, "", 0},
        {"nie mam domów", 2, PhraseRole::G, "", 0},
        {"daję bratu", 1, PhraseRole::C, "", 0},
        {"widzę książki", 1, PhraseRole::D, "D", GrammaticalNumber::Plural},
        // The object of a negated verb is genitive, "książki" a singular
        // one.
        {"nie widzę książki", 2, PhraseRole::G, "2", GrammaticalNumber::Singular},
        {"idę do domu", 2, PhraseRole::P, "", 0},
        // A clause without a verb.
        {"dom", 0, PhraseRole::X, "", 0},
        // Coordinated singular subjects of a plural past: the first one.
        {"brat i ojciec przyszli", 0, PhraseRole::SH, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        // At this point "dom stoi" is still SD; ResolveSubjectObjectRoles settles it later, as a
        // test below shows.
        s.runTo("AssignGroupFunctions");
        ASSERT_NE(s.group(c.word), nullptr);
        EXPECT_EQ(s.group(c.word)->Kind, c.kind);
        if (*c.cases) {
            EXPECT_EQ(s.group(c.word)->Cases, c.cases);
        }
        if (c.number) {
            EXPECT_EQ(s.group(c.word)->Number, c.number);
        }
    }
}

TEST_F(PolishSubjects, TheSubjectAgreesWithTheVerbsPersonNumberAndGender) {
    // A noun needs a nominative among its cases, "1" in the singular or "A" in the plural: "14"
    // passes for 103, while "4" fails. Gender counts in the past forms, so 114 accepts gender 1
    // and refuses 3, and 121 and 122 give opposite answers for gender 0. First and second persons
    // go by the pronoun itself, with gender left at -1. The imperative 107 gets no subject, even
    // from "ty".
    struct Case {
        const char* name;
        int category;
        const char* subject;
        const char* cases;
        int gender;
        bool matches;
    } cases[] = {
        {"2nd singular: ty", 102, "ty", "1", -1, true},
        {"2nd singular: not on", 102, "on", "1", 0, false},
        {"1st plural: my", 104, "my", "1", -1, true},
        {"3rd singular: a nominative", 103, "dom", "14", 1, true},
        {"3rd singular: an accusative", 103, "dom", "4", 1, false},
        {"3rd plural: a nominative plural", 106, "domy", "AD", 1, true},
        {"past masculine: masculine", 114, "dom", "1", 1, true},
        {"past masculine: feminine", 114, "kobieta", "1", 3, false},
        {"past feminine", 115, "kobieta", "1", 3, true},
        {"past neuter", 116, "dziecko", "1", 4, true},
        {"past plural masculine-personal", 121, "bracia", "A", 0, true},
        {"past plural other: not masculine-personal", 122, "bracia", "A", 0, false},
        {"imperative: none", 107, "ty", "1", -1, false},
        {"1st singular: ja", 101, "ja", "1", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The verb's text is a bare "v", which leaves its category as the one thing agreement can
        // go by.
        PolishSentence s({{c.subject, 17, WordClass::Noun}, {"v", c.category, WordClass::Verb}});
        TCustomWypGrupa& g = s.group(0, 0, GroupLevel::Phrase);
        g.Cases = c.cases;
        g.Gender = c.gender;
        s.group(1, 1, GroupLevel::Verb);
        // The argument is the word index of the verb, not of the phrase to be tested.
        s->FindSubject(1);
        EXPECT_EQ(g.Kind == PhraseRole::S, c.matches);
    }
}

TEST_F(PolishSubjects, ADeterminerStandingAloneTakesTheCasesOfItsForm) {
    AnalysedSentence s("widzę to");
    s.runTo("AssignGroupFunctions");
    ASSERT_NE(s.group(1), nullptr);
    EXPECT_EQ(s.group(1)->Cases, "14");
    EXPECT_EQ(s.group(1)->Gender, Gender::Neuter);

    // The group is given no cases here. The search for a subject has to fill them in from the
    // form: "te" yields "AD" and number 2.
    PolishSentence t({{"te", 95, WordClass::Determiner}});
    TCustomWypGrupa& g = t.group(0, 0, GroupLevel::Phrase);
    t->FindSubjectByAgreement(0);
    EXPECT_EQ(g.Cases, "AD");
    EXPECT_EQ(g.Number, 2);
}

TEST_F(PolishSubjects, NalezyWithAnInfinitiveIsTheImpersonalOneMust) {
    AnalysedSentence s("należy to zrobić");
    // The stages are taken one at a time because ResolveNalezy depends on what the earlier ones
    // leave: the verb must have category 103 and "to" must still be SD. Without these checks a
    // wrong start could pass for a fault in the last step.
    s.runTo("ResolveReflexiveVerbs");
    // The reading choice takes the verb "należeć".
    ASSERT_EQ(s.word(0).Category, 103);
    s->AssignGroupFunctions();
    ASSERT_EQ(s.group(1)->Kind, PhraseRole::SD);
    s->ResolveNalezy();
    EXPECT_EQ(s.text(0), "należy1");
    EXPECT_EQ(s.word(0).Category, 146);
    // The impersonal verb has no subject, so the phrase that was open between subject and object
    // can only be the object.
    EXPECT_EQ(s.group(1)->Kind, PhraseRole::D);

    SCOPED_TRACE("with its reflexive, or without an infinitive, it stays");
    for (const char* text : {"należy to", "należy się"}) {
        AnalysedSentence t(text);
        t.runTo("ResolveNalezy");
        EXPECT_EQ(t.text(0), "należy");
    }
}

TEST_F(PolishSubjects, OfTwoPhrasesThatCouldBeEitherTheFirstIsTheSubject) {
    // In "dom widzi dziecko" both nouns could be either, and word order decides: S for word 0, D
    // for word 2. In "ojciec widzi dom" the first is a sure subject, which leaves D for the other.
    struct Case {
        const char* text;
        int subject;
        int object;
    } cases[] = {
        {"dom widzi dziecko", 0, 2},
        // Beside a sure subject the other phrase is the object.
        {"ojciec widzi dom", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveSubjectObjectRoles");
        EXPECT_EQ(s.group(c.subject)->Kind, PhraseRole::S);
        EXPECT_EQ(s.group(c.object)->Kind, PhraseRole::D);
    }
    // The one candidate after a transitive verb of the third person may be
    // its object: it stays undecided.
    AnalysedSentence s("widzi dom");
    s.runTo("ResolveSubjectObjectRoles");
    EXPECT_EQ(s.group(1)->Kind, PhraseRole::SD);
    // Before the verb it is the subject.
    AnalysedSentence t("dom stoi");
    t.runTo("ResolveSubjectObjectRoles");
    EXPECT_EQ(t.group(0)->Kind, PhraseRole::S);
}

TEST_F(PolishSubjects, SubjectAndObjectRolesOnHandBuiltClauses) {
    // A combined kind loses the letter that the other phrase has taken and keeps the rest: SDU
    // beside a sure S becomes DU, and beside a sure D becomes SU. Two phrases that are both D
    // offer no candidate for subject and stay as they are.
    struct Case {
        const char* name;
        int first, second;  // kinds of the phrases before and after the verb
        int firstAfter, secondAfter;
    } cases[] = {
        {"S v SD: object", PhraseRole::S, PhraseRole::SD, PhraseRole::S, PhraseRole::D},
        {"SDU v S: DU", PhraseRole::SDU, PhraseRole::S, PhraseRole::DU, PhraseRole::S},
        {"SDU v D: SU", PhraseRole::SDU, PhraseRole::D, PhraseRole::SU, PhraseRole::D},
        {"SD v SD: subject, object", PhraseRole::SD, PhraseRole::SD, PhraseRole::S, PhraseRole::D},
        {"D v D: nothing", PhraseRole::D, PhraseRole::D, PhraseRole::D, PhraseRole::D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolishSentence s({{"a", 17, WordClass::Noun}, {"v", 103, WordClass::Verb}, {"b", 17, WordClass::Noun}});
        TCustomWypGrupa& a = s.group(0, 0, GroupLevel::Phrase);
        s.group(1, 1, GroupLevel::Verb);
        TCustomWypGrupa& b = s.group(2, 2, GroupLevel::Phrase);
        a.SetKind(c.first);
        b.SetKind(c.second);
        s->ResolveSubjectObjectRoles();
        EXPECT_EQ(a.Kind, c.firstAfter);
        EXPECT_EQ(b.Kind, c.secondAfter);
    }
}

TEST_F(PolishSubjects, TheComplementOfACopulaOrOfAModalsByc) {
    // The complement may follow the copula directly or come after "być" behind a modal, as in
    // "musi być lekarzem". The subject of the same copula, word 0 in the last row, must not count
    // as one.
    struct Case {
        const char* text;
        int word;
        bool complement;
    } cases[] = {
        {"on jest lekarzem", 2, true},
        {"on jest zadowolony", 2, true},
        {"musi być lekarzem", 2, true},
        {"on widzi lekarza", 2, false},
        {"on jest lekarzem", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnalysedSentence s(c.text);
        s.runTo("ResolveSubjectObjectRoles");
        EXPECT_EQ(s->IsCopulaComplement(c.word), c.complement);
    }
    AnalysedSentence s("dom");
    // Index 5 lies beyond this one-word sentence, and no stage has run; the answer must be false
    // rather than an access out of range.
    EXPECT_FALSE(s->IsCopulaComplement(5));
}

}  // namespace
