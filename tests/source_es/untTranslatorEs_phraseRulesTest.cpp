// Reflexive clitics, the senses of the prepositions, object clitics,
// quantifiers, the person of "yo" and the relative "que", on sentences of a
// small dictionary (tests/data/es-phrase-rules) analysed by the passes up to
// the one under test.  The dictionary lacks the key "de6" on purpose.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "DriverFixture.h"
#include "untGenPlCzasownikN.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::engine;
using driver_test::readable;

// Polish engine text in UTF-8.
std::string polish(const std::string& text) { return WideToUtf8(AnsiToWide(text, kPolishLangIndex, true)); }

const std::filesystem::path kData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-phrase-rules";

class SpanishPhraseRules : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::SpanishToPolish, kData};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};

    // The words of Text (split at blanks) analysed by the passes of the
    // analysis up to and including Last.
    void through(const std::string& utf8, std::string_view last) {
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, engine(utf8));
        for (const TAnalysisPass<TWypowiedzenieEs>& pass : TWypowiedzenieEs::Passes()) {
            (u_.*pass.Run)();
            if (pass.Name == last) return;
        }
        FAIL() << "no pass " << last;
    }

    TCustomWypSlowo& word(int i) { return u_.Words.WordAt(i); }
    std::string text(int i) { return readable(word(i).Text); }
    int kind(int i) {
        TCustomWypGrupa* g = word(i).GetGroup();
        return u_.Words.IsRealGroup(g) ? g->Kind : -1;
    }
    // The lemma of the translation word I is given (a forced one first).
    std::string lemma(int i) {
        word(i).ExpandMeanings();
        word(i).BuildTranslations();
        return polish(word(i).GetTranslationLemma());
    }
};

// ---- Reflexive clitics ---------------------------------------------------------------

struct ReflexiveCase {
    const char* sentence;
    int clitic;
    int verb;
    bool cliticWritten;
    bool forced;          // the clitic is given a Polish "się" of its own
    bool reflexiveVerb;   // the verb takes its reflexive sense
    const char* headword;
};

TEST_F(SpanishPhraseRules, ReflexiveCliticOfTheVerb) {
    const ReflexiveCase cases[] = {
        // "lavar" has a reflexive sense: Polish says it with the verb's "się".
        {"me lavo", 0, 1, false, false, true, "lavar"},
        // The reflexive sense is the second reading of the form.
        {"me llamo", 0, 1, false, false, true, "llamarse"},
        // "me lava": "me" is not of the verb's person, so no reflexive.
        {"me lava", 0, 1, true, false, false, "lavar"},
        // A verb without a reflexive sense: the clitic is Polish "się".
        {"se come", 0, 1, true, true, false, "comer"},
        // A clitic on the infinitive, of the person of the verb before it.
        {"quiero lavarme", 2, 1, false, false, true, "lavar"},
        {"quieren lavarse", 2, 1, false, false, true, "lavar"},
        // "te" is not of the person of "quiero": an object, not a reflexive.
        {"quiero decírtelo", 2, 1, true, false, false, "decir"},
    };
    for (const ReflexiveCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ResolveReflexivePronouns");
        EXPECT_EQ(word(c.clitic).IsOutput, c.cliticWritten);
        EXPECT_EQ(word(c.clitic).HasFlag(WordFlag::Forced), c.forced);
        EXPECT_EQ(word(c.verb).HasFlag(WordFlag::R), c.reflexiveVerb);
        EXPECT_EQ(readable(word(c.verb).SourceText), c.headword);
    }
    through("se come", "ResolveReflexivePronouns");
    EXPECT_EQ(lemma(0), "się");
}

TEST_F(SpanishPhraseRules, ReflexiveCliticOfAnIndirectObjectIsSobie) {
    // Only the clitic rules after this pass make a clitic an indirect object
    // (16), so no sentence reaches this case in the order the passes run; the
    // kind is set here to show what the rule does with it.
    through("se come", "JoinCoordinatedGroups");
    word(0).GetGroup()->SetKind(PhraseRole::C);
    u_.ResolveReflexivePronouns();
    EXPECT_EQ(lemma(0), "sobie");
}

// ---- Senses of "de" and "a" -------------------------------------------------------

struct KeyCase {
    const char* sentence;
    int word;
    const char* key;
};

TEST_F(SpanishPhraseRules, SenseKeysOfDeAndA) {
    const KeyCase cases[] = {
        {"vengo de casa", 1, "de2"},
        {"de lunes a viernes", 0, "de4"},
        {"de lunes a viernes", 2, "a4"},
        {"de casa en casa", 0, "de4"},
        {"de casa en casa", 2, "en2"},
        // Not the same noun twice: no span.
        {"de casa en Juan", 0, "de6"},
        {"más de diez", 1, "de3"},
        {"la casa de comer", 2, "de5"},
        {"la ciudad de Lima", 2, "de7"},
        {"el libro de Juan", 2, "de1"},
        {"gran número de casas", 1, "de1"},
        {"lejos de casa", 1, "de6"},
        {"veo a Juan", 1, "a1"},
        {"voy a casa", 1, "a3"},
        {"empiezo a escribir", 1, "a5"},
        {"se puso a llorar", 2, "a5"},
        // After a direct object, a person is the indirect object.
        {"doy el libro a quien", 3, "a2"},
        {"doy el libro a Juan", 3, "a3"},
        {"desde la casa a la ciudad", 3, "a6"},
        {"al salir", 0, "a3"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(text(c.word), c.key);
    }
}

TEST_F(SpanishPhraseRules, PersonalAJoinsItsPhraseAsADirectObject) {
    through("veo a Juan", "ApplyPhraseRules");
    TCustomWypGrupa* phrase = word(2).GetGroup();
    ASSERT_TRUE(u_.InPhraseGroup(2));
    EXPECT_EQ(phrase->FirstWord, 1);
    EXPECT_EQ(word(1).GetGroup(), phrase);
    EXPECT_EQ(phrase->Kind, PhraseRole::D);
    EXPECT_FALSE(word(1).IsOutput);

    // "a" of direction stays outside, in the output.
    through("voy a casa", "ApplyPhraseRules");
    EXPECT_TRUE(word(1).IsOutput);
    EXPECT_EQ(word(2).GetGroup()->FirstWord, 2);
}

TEST_F(SpanishPhraseRules, ADeThatIsForcedAlreadyKeepsItsText) {
    through("el libro de Juan", "ApplyGovernments");
    EXPECT_EQ(text(2), "de1");
    through("el libro de Juan", "JoinCoordinatedGroups");
    word(2).ForceTranslation("od $2");
    u_.ApplyPhraseRules();
    EXPECT_EQ(text(2), "de");
}

TEST_F(SpanishPhraseRules, PrepositionsBeforeAnInfinitive) {
    struct Case {
        const char* sentence;
        int infinitive;
        int verbForm;
        int caseCode;
    } cases[] = {
        {"pienso en llegar", 2, pvfVerbalNoun, GrammaticalCase::Locative},
        // The case that "antes de" governs.
        {"antes de comer", 1, pvfVerbalNoun, GrammaticalCase::Instrumental},
        {"hasta llegar", 1, pvfVerbalNoun, GrammaticalCase::Genitive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(word(c.infinitive).ForcedVerbForm, c.verbForm);
        EXPECT_EQ(word(c.infinitive).ForcedCase, c.caseCode);
    }

    // "al salir": the verbal noun in the genitive, through its group.
    through("al salir", "ApplyPhraseRules");
    EXPECT_EQ(word(2).GetGroup()->TargetVerbForm, pvfVerbalNoun);
    EXPECT_EQ(word(2).GetGroup()->Case, GrammaticalCase::Genitive);

    // "se puso a llorar": "zaczął płakać".
    through("se puso a llorar", "ApplyPhraseRules");
    EXPECT_EQ(lemma(1), "zacząć");
}

TEST_F(SpanishPhraseRules, AVerbFindsTheInfinitiveThatFollowsIt) {
    struct Case {
        const char* sentence;
        int verb;
        int infinitive;
    } cases[] = {
        {"quiero comer", 0, 1},
        {"quiero no comer", 0, 2},  // past the negation
        {"comer", 0, 0},            // an infinitive is its own
        {"quiero casa", 0, -1},
        {"quiero casa comer", 0, -1},
        {"casa comer", 0, -1},      // a noun has none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(u_.FindInfinitive(c.verb), c.infinitive);
    }
}

TEST_F(SpanishPhraseRules, ForcedPrepositions) {
    struct Case {
        const char* sentence;
        int word;
        const char* lemma;
    } cases[] = {
        {"para comer", 0, "by"},
        {"para Juan", 0, "dla"},
        {"hace tres años", 0, "przed"},
        // "hace calor" keeps the verb.
        {"hace calor", 0, "robić"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(lemma(c.word), c.lemma);
    }
}

// ---- Object clitics ------------------------------------------------------------------

struct CliticCase {
    const char* sentence;
    int clitic;
    bool written;
    bool doubling;
    int kind;
    int caseOfObject;
};

TEST_F(SpanishPhraseRules, ObjectClitics) {
    const CliticCase cases[] = {
        // Doubled by the stressed pronoun after the verb.
        {"lo veo a él", 0, false, true, PhraseRole::D, 0},
        {"me gusta a mí", 0, false, true, -1, 0},
        // Doubling the object before the verb, as the functions found.
        {"el libro lo compró Juan", 2, false, true, PhraseRole::D, 0},
        // A direct object follows: the clitic is the indirect one.
        {"le di el libro", 0, true, false, PhraseRole::C, 0},
        {"me das el libro", 0, true, false, PhraseRole::C, 0},
        {"me ve", 0, true, false, PhraseRole::D, 0},
        // "le" of a person as the direct object of a verb that takes one.
        {"le veo", 0, true, false, PhraseRole::D, GrammaticalCase::Accusative},
        // A verb without a direct object: "le" is the indirect one.
        {"le gusta", 0, true, false, PhraseRole::C, 0},
        {"lo di a Juan", 0, true, false, PhraseRole::D, 0},
    };
    for (const CliticCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(word(c.clitic).IsOutput, c.written);
        EXPECT_EQ(word(c.clitic).HasFlag(WordFlag::DoubledClitic), c.doubling);
        if (c.kind >= 0) {
            EXPECT_EQ(kind(c.clitic), c.kind);
        }
        if (c.caseOfObject > 0) {
            EXPECT_EQ(word(c.clitic).GetGroup()->CaseOfObject, c.caseOfObject);
        }
    }
    // "lo di a Juan": the "a" of the indirect object after an object clitic.
    through("lo di a Juan", "ApplyPhraseRules");
    EXPECT_EQ(text(2), "a2");
}

// ---- Quantifiers -------------------------------------------------------------------

TEST_F(SpanishPhraseRules, ReadingsAndTranslationsOfQuantifiers) {
    struct Case {
        const char* sentence;
        int word;
        const char* lemma;
    } cases[] = {
        {"lo sé todo", 2, "wszystko"},
        {"todo el día", 0, "cały"},
        {"cualquiera viene", 0, "ktokolwiek"},
        {"cualquier libro", 0, "jakikolwiek"},
        // The possessive of a subject only.
        {"su libro viene", 0, "jego"},
        {"más alto", 0, "bardziej"},
        {"el más alto", 1, "najbardziej"},
        {"poco dinero", 0, "mało"},
        // Before a person it is "small".
        {"poco hombre", 0, "mały"},
        {"pocos amigos", 0, "niewiele"},
        {"son pocos", 1, "niewielu"},
        {"son pocas", 1, "niewiele"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ApplyPhraseRules");
        EXPECT_EQ(lemma(c.word), c.lemma);
    }
}

TEST_F(SpanishPhraseRules, QuantifierMarksAndKeys) {
    // The possessive of an object keeps the readings of its entry.
    through("veo su libro", "ApplyPhraseRules");
    EXPECT_FALSE(word(1).HasFlag(WordFlag::Forced));
    through("su libro viene", "ApplyPhraseRules");
    EXPECT_TRUE(word(0).HasFlag(WordFlag::Forced));

    through("poco dinero", "ApplyPhraseRules");
    EXPECT_TRUE(word(0).HasFlag(WordFlag::Quantity));
    through("pocos amigos", "ApplyPhraseRules");
    EXPECT_TRUE(word(0).HasFlag(WordFlag::Quantity));
    through("poco hombre", "ApplyPhraseRules");
    EXPECT_FALSE(word(0).HasFlag(WordFlag::Quantity));

    through("los más altos", "ApplyPhraseRules");
    EXPECT_EQ(text(0), "los más");
    EXPECT_EQ(readable(word(0).FixedText), "najbardziej");

    through("sé si viene", "ApplyPhraseRules");
    EXPECT_EQ(text(1), "si2");
    through("si viene", "ApplyPhraseRules");
    EXPECT_EQ(text(0), "si");
}

// ---- The person of "yo" ------------------------------------------------------------

TEST_F(SpanishPhraseRules, FirstPersonByYo) {
    struct Case {
        const char* sentence;
        int verb;
        int person;
    } cases[] = {
        {"yo cantaba", 1, 1},
        {"cantaba yo", 0, 1},
        {"yo lo cantaba", 2, 1},
        {"cantaba", 0, 3},
        {"él cantaba", 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "SetFirstPersonByYo");
        EXPECT_EQ(word(c.verb).GetGroup()->Person, c.person);
    }
}

// ---- Relative "que" ----------------------------------------------------------------

TEST_F(SpanishPhraseRules, RelativeQueIsSubjectOrObjectOfItsClause) {
    struct Case {
        const char* sentence;
        int que;
        const char* key;
        int kind;
        int subject;  // the phrase that is the subject of the clause, -1 none
    } cases[] = {
        {"el hombre que viene", 2, "que3", PhraseRole::S, -1},
        // "compré" is not of the person of "el libro".
        {"el libro que compré", 2, "que3", PhraseRole::D, -1},
        {"el libro que Juan compró", 2, "que3", PhraseRole::D, 3},
        // An adverb between: "que2" of the object, which a verb of the first
        // person makes "que3".
        {"veo el libro que ayer compré", 3, "que3", PhraseRole::D, -1},
        // A subject of another person between "que" and its verb.
        {"el libro que los niños compramos", 2, "que3", PhraseRole::D, -1},
        // The verb after the subject takes no object: "que" joins two
        // clauses.
        {"dice al hombre que Juan duerme", 4, "que1", -1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        through(c.sentence, "ResolveRelativeClauses");
        EXPECT_EQ(text(c.que), c.key);
        EXPECT_EQ(kind(c.que), c.kind);
        if (c.subject >= 0) {
            EXPECT_EQ(kind(c.subject), PhraseRole::S);
        }
    }
}

TEST_F(SpanishPhraseRules, RelativeQueTakesItsRoles) {
    through("el hombre que viene", "ResolveRelativeClauses");
    ASSERT_TRUE(u_.InGroup(2));
    EXPECT_TRUE(word(2).GetGroup()->HasRole(PhraseRole::M));
    EXPECT_TRUE(word(2).GetGroup()->HasRole(PhraseRole::WD));
}

// ---- Keys the dictionary lacks ---------------------------------------------------

TEST_F(SpanishPhraseRules, AKeyTheDictionaryLacksKeepsTheWordsOwnReading) {
    // Used to leave the word without readings, written as "de6".
    through("lejos de casa", "ApplyPhraseRules");
    EXPECT_EQ(text(1), "de6");
    EXPECT_EQ(readable(word(1).SourceText), "de");
    EXPECT_EQ(lemma(1), "z");

    // "que11" of a sentence-initial "que" is missing too.
    through("que viene", "ResolveNegationAndQue");
    EXPECT_EQ(text(0), "que11");
    EXPECT_EQ(lemma(0), "że");
}

}  // namespace
