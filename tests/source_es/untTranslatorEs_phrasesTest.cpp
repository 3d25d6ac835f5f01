/*
 * Splits Spanish sentences into verb groups and phrases and checks the groups, the marks left on
 * their words and the function each phrase gets. grouped() loads a sentence and runs the passes up
 * to BuildPhrases; analysed() goes on from there with persons, pronoun roles, existential "haber"
 * and coordination. A test picks the shorter path when later passes would change what it looks at.
 * Results are read as text through picture() and functions(), or from single words and groups
 * looked up by their text. The cases of one test share the same u_, so each load replaces the
 * sentence before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untGenPlCzasownikN.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::engine;
using driver_test::readable;

const std::filesystem::path kPhraseData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-phrases";

class SpanishPhrases : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. u_ is given the address of list_,
    // so list_ has to stand above it and outlives it; direction_ comes first so that the mode and
    // its data are set up before either is built.
    driver_test::Direction direction_{AppMode::SpanishToPolish, kPhraseData};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};

    // The words of Text (split at blanks) with their features, grouped.
    TWypowiedzenieEs& grouped(const std::string& utf8) {
        const std::string text = engine(utf8);
        // u_ is reused from case to case. Without this the new words would be added to those of
        // the last sentence, and indices and lookups by text would meet the old ones first.
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, text);
        u_.MarkArticles();
        u_.SetWordFeatures();
        u_.BuildPhrases();
        return u_;
    }

    // Grouped, with the persons, numbers and functions of the phrases.
    TWypowiedzenieEs& analysed(const std::string& utf8) {
        grouped(utf8);
        u_.SetGroupPersonNumber();
        u_.AssignPronounRoles();
        u_.TranslateExistentialHaber();
        u_.JoinCoordinatedGroups();
        return u_;
    }

    // Every phrase as its words and its function: "el libro=D Juan=S".
    std::string functions() {
        std::string s;
        // Words are visited one by one, but a phrase is written at its first word alone, so it
        // appears once however long it is. Verb groups and words outside any phrase leave no
        // trace: "con amigos" gives just "amigos=P".
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (!u_.IsPhraseFirst(i)) continue;
            TCustomWypGrupa& g = *u_.Words.WordAt(i).GetGroup();
            if (!s.empty()) s += ' ';
            for (int k = g.FirstWord; k <= g.LastWord; ++k) {
                s += (k > g.FirstWord ? " " : "") + u_.Words.WordAt(k).Text;
            }
            // A kind the registry does not know is printed as its number, so a failing case still
            // shows what was assigned.
            const TVocabularyEntry* role = FindVocabularyEntry(kPhraseRoleRegistry, g.Kind);
            s += '=' + (role ? std::string(role->Name) : std::to_string(g.Kind));
        }
        return readable(s);
    }

    // Takes UTF-8 and compares in engine text, the form the words are stored in. The first match
    // wins, so a repeated word such as "Juan" in a long list means its first occurrence.
    int indexOf(const std::string& utf8) {
        const std::string text = engine(utf8);
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (u_.Words.WordAt(i).Text == text) return i;
        }
        ADD_FAILURE() << "no word " << text;
        return -1;
    }
    // The word has to occur in the sentence and stand in a group, since the group is dereferenced
    // at once.
    TCustomWypGrupa& groupOf(const std::string& text) { return *u_.Words.WordAt(indexOf(text)).GetGroup(); }
    TCustomWypSlowo& word(const std::string& text) { return u_.Words.WordAt(indexOf(text)); }

    // Verb groups as V[...], phrases as N[...], prepositional ones as P[...],
    // the head of a phrase marked with '*'.
    std::string picture() {
        std::string s;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            TCustomWypSlowo& w = u_.Words.WordAt(i);
            TCustomWypGrupa* g = w.GetGroup();
            // Words outside a real group are written bare, like "muy" in "V[come] muy".
            const bool real = u_.Words.IsRealGroup(g);
            if (!s.empty()) s += ' ';
            if (real && g->FirstWord == i) {
                // The level is asked before the kind, so kind 4 gives "P[" on phrases alone. The
                // preposition itself stays outside: "con P[muy buenos *amigos]".
                s += g->GroupLevel == GroupLevel::Verb ? "V[" : g->Kind == 4 ? "P[" : "N[";
            }
            // The head is shown for phrases only; a verb group has no star even if one of its
            // words carries the flag.
            if (real && g->GroupLevel == GroupLevel::Phrase && w.HasFlag(WordFlag::GroupHead)) s += '*';
            s += w.Text;
            // Not an else of the opening bracket: a group of one word opens and closes at the same
            // index, as in "V[come]".
            if (real && g->LastWord == i) s += ']';
        }
        return readable(s);
    }
};

// Agreement decides where a phrase ends. "blanca" joins "la casa", but the plural "blancas" starts
// a phrase of its own, and "el" and "casa" part over gender. An adverb joins only with an
// adjective behind it: "la casa muy blanca" is one phrase, while in "la casa muy" the adverb is
// left outside.
TEST_F(SpanishPhrases, GroupsOfASentence) {
    struct Case {
        const char* text;
        const char* groups;
    } cases[] = {
        {"he comido", "V[he comido]"},
        {"tengo que salir", "V[tengo que salir]"},
        {"voy a comer", "V[voy a comer]"},
        {"acabo de llegar", "V[acabo de llegar]"},
        {"sigue trabajando", "V[sigue trabajando]"},
        {"está cerrado", "V[está cerrado]"},
        {"come muy", "V[come] muy"},
        {"todos los días", "N[todos los *días]"},
        {"la casa blanca", "N[la *casa blanca]"},
        {"la casa blancas", "N[la *casa] N[*blancas]"},
        {"el casa", "N[*el] N[*casa]"},
        {"con muy buenos amigos", "con P[muy buenos *amigos]"},
        {"los que", "N[los *que]"},
        {"la casa muy blanca", "N[la *casa muy blanca]"},
        {"la casa muy", "N[la *casa] muy"},
        {"la casa blanca y blanca", "N[la *casa blanca y blanca]"},
        {"la casa perro", "N[la *casa] N[*perro]"},
        {"Juan Pérez García come", "N[*Juan Pérez García] V[come]"},
        {"mi madre lee un libro", "N[mi *madre] V[lee] N[un *libro]"},
        {"él come pan", "N[*él] V[come] N[*pan]"},
        {"ningún libro", "N[ningún *libro]"},
        {"la casa grande", "N[la *casa grande]"},   // after a noun, "grande" is its adjective   // a determiner though its reading is a pronoun's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grouped(c.text);
        EXPECT_EQ(picture(), c.groups);
    }
}

// The code describes the whole construction and is kept on the group, so looking up the auxiliary
// is enough. The tense of the auxiliary counts too: "voy a comer" gets 21, but "iba a comer" stays
// at 2.
TEST_F(SpanishPhrases, FormCodeOfTheConstruction) {
    struct Case {
        const char* text;
        const char* verb;
        int formCode;
    } cases[] = {
        {"he comido", "he", 11},         // present perfect
        {"había comido", "había", 12},   // pluperfect
        {"habiendo comido", "habiendo", 26},
        {"voy a comer", "voy", 21},      // near future
        {"acabo de llegar", "acabo", 23},
        {"iba a comer", "iba", 2},
        {"tengo que salir", "tengo", 1},
        {"come pan", "come", 1},
        {"sigue trabajando", "sigue", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grouped(c.text);
        EXPECT_EQ(groupOf(c.verb).SourceFormCode, c.formCode);
    }
}

TEST_F(SpanishPhrases, WordsOfAConstruction) {
    struct Case {
        const char* text;
        const char* word;
        bool output;
        std::vector<int> flags;
        std::string_view translation;  // of the forced meaning, "" when none is forced
    } cases[] = {
        {"he comido", "he", false, {WordFlag::PerfectAuxiliary}, ""},
        {"he comido", "comido", true, {WordFlag::PERF}, ""},
        {"tengo que salir", "tengo", true, {WordFlag::Forced}, "musieć"_e},
        {"tengo que salir", "que", false, {}, ""},
        {"voy a comer", "voy", false, {}, ""},
        {"voy a comer", "a", false, {}, ""},
        {"voy a comer", "comer", true, {WordFlag::DOK}, ""},
        {"iba a comer", "iba", true, {WordFlag::Forced}, "mieć"_e},
        {"acabo de llegar", "acabo", false, {}, ""},
        {"acabo de llegar", "llegar", true, {WordFlag::DOK}, ""},
        {"sigue trabajando", "sigue", false, {}, ""},
        {"sigue trabajando", "trabajando", true, {WordFlag::NDK}, ""},
        {"está cerrado", "está", true, {WordFlag::Copula}, ""},
        {"está cerrado", "cerrado", true, {WordFlag::CopulaParticiple, WordFlag::DOK}, ""},
        {"es cerrado", "cerrado", true, {WordFlag::CopulaParticiple, WordFlag::NDK}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        grouped(c.text);
        TCustomWypSlowo& w = word(c.word);
        EXPECT_EQ(w.IsOutput, c.output);
        // Flags are checked for presence only. A flag missing from the row does not fail the case,
        // and an empty list checks nothing.
        for (int flag : c.flags) EXPECT_TRUE(w.HasFlag(flag)) << flag;
        if (!c.translation.empty()) {
            // The forced meaning is read from the lemma after the readings are expanded and the
            // translations built, in that order.
            w.ExpandMeanings();
            w.BuildTranslations();
            EXPECT_EQ(w.GetTranslationLemma(), std::string(c.translation));
        }
    }
}

// Used to give "Muszę wychodzę": the infinitive took the tense of the group.
TEST_F(SpanishPhrases, InfinitiveAfterAWrittenAuxiliaryStaysAnInfinitive) {
    struct Case {
        const char* text;
        const char* infinitive;
        int verbForm;  // forced on the infinitive, -1 none
    } cases[] = {
        {"tengo que salir", "salir", pvfLemma},
        {"iba a comer", "comer", pvfLemma},
        // The auxiliary is silent: the infinitive carries the tense.
        {"voy a comer", "comer", -1},
        {"acabo de llegar", "llegar", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grouped(c.text);
        // Goes with the IsOutput rows of WordsOfAConstruction: "tengo" and "iba" are written, so
        // their infinitive is held to its lemma, while "voy" and "acabo" are silent and leave it
        // free. Changing which auxiliaries are written means changing this as well.
        EXPECT_EQ(word(c.infinitive).ForcedVerbForm, c.verbForm);
    }
}

TEST_F(SpanishPhrases, ParticiplesAndNotesOfAConstruction) {
    grouped("he comido");
    // The mark sits on the participle, not on the auxiliary. "haber" and the copula use separate
    // fields, which is why "cerrado" is also checked for a zero below.
    EXPECT_EQ(word("comido").ParticipleAfterHaber, 2);
    grouped("está cerrado");
    EXPECT_EQ(word("cerrado").ParticipleAfterCopula, 2);
    EXPECT_EQ(word("cerrado").ParticipleAfterHaber, 0);
    grouped("acabo de llegar");
    // "acabo" and "de" are not written, so their sense survives as a note on the infinitive. The
    // trailing blank is part of the note and is compared too.
    EXPECT_EQ(word("llegar").NotesA, std::vector<std::string>{engine("właśnie ")});
    grouped("sigue trabajando");
    EXPECT_EQ(word("trabajando").NotesA, std::vector<std::string>{"nadal "});
    grouped("está trabajando");
    EXPECT_EQ(picture(), "V[está trabajando]");
    EXPECT_TRUE(word("trabajando").NotesA.empty());  // only seguir/continuar say "nadal"
}

TEST_F(SpanishPhrases, VerbGroupTakesThePersonsOfItsVerb) {
    grouped("come pan");
    EXPECT_EQ(groupOf("come").Person, 3);
    // "come" is both "he eats" and the command "eat", so the set keeps 2 and 3 while Person holds
    // the single value 3.
    EXPECT_EQ(groupOf("come").PersonSet, SetOf<256>({2, 3}));
    grouped("he comido");
    // The person comes from the auxiliary: "he" is first person, and the participle has none to
    // give.
    EXPECT_EQ(groupOf("he").Person, 1);
}

// Gender is 1 for masculine and 2 for feminine, number 1 for singular and 2 for plural. "días" is
// masculine despite its ending, and "el" in "el casa" keeps its own gender because the noun did
// not join it.
TEST_F(SpanishPhrases, GenderAndNumberOfAPhrase) {
    struct Case {
        const char* text;
        const char* word;
        int gender, number;
    } cases[] = {
        {"la casa blanca", "casa", 2, 1},
        {"todos los días", "días", 1, 2},
        {"el casa", "el", 1, 1},
        {"con muy buenos amigos", "amigos", 1, 2},
        {"las casas blancas", "casas", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grouped(c.text);
        EXPECT_EQ(groupOf(c.word).Gender, c.gender);
        EXPECT_EQ(groupOf(c.word).Number, c.number);
    }
}

TEST_F(SpanishPhrases, OddInputBuildsNothingAndDoesNotFail) {
    grouped("");
    EXPECT_EQ(u_.Words.GroupCount(), 0);
    grouped("he");  // an auxiliary at the end of the sentence
    EXPECT_EQ(picture(), "V[he]");
    grouped("tengo que");
    // With no infinitive after it the construction is not built: "tengo" stands alone and "que"
    // stays ungrouped and written.
    EXPECT_EQ(picture(), "V[tengo] que");
    EXPECT_TRUE(word("que").IsOutput);
    // The sentence still has two words here, so -1 and 99 lie outside it on either side. An index
    // out of range comes back unchanged and builds nothing.
    EXPECT_EQ(u_.BuildVerbGroup(-1), -1);
    EXPECT_EQ(u_.BuildNounPhrase(99), 99);
}

// Place alone does not settle the function. After the verb "pan" is an object but "el médico" a
// subject, and with two phrases there, "lee el médico el libro" gives S and then D. After "es" a
// noun becomes W and an adjective A.
TEST_F(SpanishPhrases, FunctionsOfThePhrases) {
    struct Case {
        const char* text;
        const char* functions;
    } cases[] = {
        {"mi madre lee un libro", "mi madre=S un libro=D"},
        {"Juan come pan", "Juan=S pan=D"},
        {"come pan", "pan=D"},                        // the subject is dropped
        {"lee el médico", "el médico=S"},              // a person after the verb
        {"duerme el perro", "el perro=S"},             // a verb without an object
        {"el libro lo compró Juan", "el libro=D lo=D Juan=S"},
        {"Juan es médico", "Juan=S médico=W"},
        {"Juan es alto", "Juan=S alto=A"},
        {"Juan y María", "Juan=S María=S"},
        {"el perro", "el perro=S"},                    // no verb in the sentence
        {"él lo come", "él=S lo=D"},
        {"con amigos", "amigos=P"},                    // prepositional phrases keep their kind
        {"lee el médico el libro", "el médico=S el libro=D"},
        // The participle, not the auxiliary, tells that "dormir" takes no object.
        {"ha dormido el perro", "el perro=S"},
        {"ha comido el pan", "el pan=D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        analysed(c.text);
        EXPECT_EQ(functions(), c.functions);
    }
}

TEST_F(SpanishPhrases, SubjectPronouns) {
    struct Case {
        const char* text;
        const char* pronoun;
        int kind;
    } cases[] = {
        {"nosotras", "nosotras", 6},
        {"él", "él", 6},
        {"se", "se", 14},
        {"lo", "lo", 11},
        {"con él", "él", 4},   // a prepositional phrase keeps its kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grouped(c.text);
        // Called directly after grouping, so the kind is the work of this step alone. "él" shows
        // the difference: 6 by itself, but 4 after "con", where the phrase already has a kind.
        u_.AssignPronounKind(indexOf(c.pronoun));
        EXPECT_EQ(groupOf(c.pronoun).Kind, c.kind);
    }
}

TEST_F(SpanishPhrases, DoubledObjectMarksItsClitic) {
    analysed("el libro lo compró Juan");
    // Doubling leaves two marks, one on the clitic and one on the verb group, and both have to be
    // absent when the genders differ.
    EXPECT_TRUE(word("lo").HasFlag(WordFlag::DoubledClitic));
    EXPECT_TRUE(groupOf("compró").HasRole(PhraseRole::DN));
    analysed("la casa lo compró Juan");  // the clitic's gender differs: no doubling
    // With no doubling "la casa" is free to be the subject, and "Juan" after the verb is then left
    // as an object.
    EXPECT_EQ(functions(), "la casa=S lo=D Juan=D");
    EXPECT_FALSE(word("lo").HasFlag(WordFlag::DoubledClitic));
    EXPECT_FALSE(groupOf("compró").HasRole(PhraseRole::DN));
}

// The third person is 3 in the singular and 6 in the plural. "se" fits both, so its number is 0
// and its set holds 3 and 6; for the other phrases Person says it all and the set stays empty.
TEST_F(SpanishPhrases, PersonAndNumberOfAPhrase) {
    struct Case {
        const char* text;
        const char* word;
        int person, number;
        TByteSet persons;
    } cases[] = {
        {"la casa", "casa", 3, 1, {}},
        {"las casas", "casas", 6, 2, {}},
        {"él", "él", 3, 1, {}},
        {"se", "se", 3, 0, SetOf<256>({3, 6})},   // the reflexive is any third person
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        analysed(c.text);
        EXPECT_EQ(groupOf(c.word).Person, c.person);
        EXPECT_EQ(groupOf(c.word).Number, c.number);
        EXPECT_EQ(groupOf(c.word).PersonSet, c.persons);
    }
}

TEST_F(SpanishPhrases, ExistentialHaberIsPolishByc) {
    analysed("había muchas personas");
    TCustomWypSlowo& haber = word("había");
    EXPECT_TRUE(haber.HasFlag(WordFlag::Forced));
    EXPECT_EQ(haber.ForcedVerbGender, 4);
    // What Spanish treats as the object of "haber" is the subject of Polish "być", hence S
    // although the phrase follows the verb.
    EXPECT_EQ(functions(), "muchas personas=S");
    EXPECT_TRUE(groupOf("había").HasRole(PhraseRole::SG));
    EXPECT_TRUE(groupOf("había").HasRole(PhraseRole::DN));
    haber.ExpandMeanings();
    haber.BuildTranslations();
    EXPECT_EQ(haber.GetTranslationLemma(), std::string("być"_e));

    analysed("ha habido problemas");
    // In the compound tense the meaning is forced on the participle "habido", the word that
    // carries the sense.
    EXPECT_TRUE(word("habido").HasFlag(WordFlag::Forced));
    EXPECT_EQ(functions(), "problemas=S");
}

// The counterpart of "ha habido": here "ha" only helps "comido", so nothing is forced, -1 stands
// for no gender, and "el pan" remains an object.
TEST_F(SpanishPhrases, CompoundTenseAuxiliaryIsNoExistentialHaber) {
    analysed("ha comido el pan");
    EXPECT_FALSE(word("ha").HasFlag(WordFlag::Forced));
    EXPECT_EQ(word("ha").ForcedVerbGender, -1);
    EXPECT_EQ(functions(), "el pan=D");
    EXPECT_FALSE(groupOf("ha").HasRole(PhraseRole::SG));
}

// S gives SDz and SDz gives SDz again, so a third or later member of a list gets the same kind as
// the second. A kind with no coordinated form, such as X, gives BRAK.
TEST_F(SpanishPhrases, CoordinatedPhraseTakesTheKindOfThePhraseBefore) {
    struct Case {
        int before;
        int expected;
    } cases[] = {
        {PhraseRole::S, PhraseRole::SDz},
        {PhraseRole::SDz, PhraseRole::SDz},
        {PhraseRole::D, PhraseRole::DD},
        {PhraseRole::CD, PhraseRole::CDD},
        {PhraseRole::C, PhraseRole::CCD},
        {PhraseRole::P, PhraseRole::PD},
        {PhraseRole::W, PhraseRole::WD},
        {PhraseRole::X, PhraseRole::BRAK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        grouped("Juan y María");
        // The kind is set by hand on a sentence that is merely grouped, so each row can be reached
        // without finding a sentence that produces it.
        groupOf("Juan").SetKind(c.before);
        u_.CoordinateKind(indexOf("María"));
        EXPECT_EQ(groupOf("María").Kind, c.expected);
    }
    grouped("Juan y María");
    groupOf("Juan").SetKind(PhraseRole::A);
    u_.CoordinateKind(indexOf("María"));
    EXPECT_EQ(groupOf("María").Kind, PhraseRole::WD);  // a noun: a coordinated predicative noun
}

TEST_F(SpanishPhrases, LongCoordinationDoesNotExhaustTheStack) {
    std::string text = "Juan";
    // Gives 2002 words: 1001 times "Juan" at the even indices 0 to 2000, "y" between them and
    // "come" at 2001. A rule that called itself once per member would nest about a thousand deep.
    for (int i = 0; i < 1000; ++i) text += " y Juan";
    text += " come";
    analysed(text);
    EXPECT_EQ(groupOf("Juan").Kind, PhraseRole::S);
    // Steps by two to meet the names and pass over "y" and the verb. A BRAK anywhere would mean
    // the kind was lost on its way down the list.
    for (int i = 0; i < u_.Words.Count(); i += 2) EXPECT_NE(u_.Words.WordAt(i).GetGroup()->Kind, PhraseRole::BRAK) << i;
}

}  // namespace
