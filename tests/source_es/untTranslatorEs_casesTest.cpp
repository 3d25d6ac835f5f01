#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::engine;
using driver_test::readable;

const std::filesystem::path kCaseData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-cases";

class SpanishCases : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::SpanishToPolish, kCaseData};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs u_{&list_};
    std::unique_ptr<TEngineSettingsScope> scope_;

    void useSettings(bool speakerIsMan, bool addresseeIsMan) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->EsPodmiotMeski = speakerIsMan;
        settings->EsZaimekTuMeski = addresseeIsMan;
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    // The words of Text (split at blanks) with their phrases and functions,
    // up to the passes that give cases.
    void analyse(const std::string& utf8) {
        const std::string text = engine(utf8);
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, text);
        u_.MarkArticles();
        u_.SetWordFeatures();
        u_.BuildPhrases();
        u_.SetGroupPersonNumber();
        u_.AssignPronounRoles();
        u_.TranslateExistentialHaber();
        u_.JoinCoordinatedGroups();
    }

    // Every phrase as "texts+words=case" (the Polish prepositions the group
    // received before it), a silent word in brackets, a preposition replaced
    // by a government as "en>do".
    std::string cases() {
        std::string s;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            TCustomWypSlowo& w = u_.Words.WordAt(i);
            TCustomWypGrupa* g = w.GetGroup();
            const bool phrase = u_.Words.IsRealGroup(g) && g->GroupLevel == GroupLevel::Phrase;
            if (!s.empty()) s += ' ';
            if (u_.Words.IsRealGroup(g) && g->FirstWord == i) {
                for (const std::string& t : g->PrepositionTexts) s += t + "+";
            }
            std::string text = w.Text;
            if (!w.FixedText.empty() && w.FixedText != w.Text) text += ">" + w.FixedText;
            s += w.IsOutput ? text : "(" + text + ")";
            if (phrase && g->LastWord == i) s += "=" + std::to_string(g->CaseOfObject);
        }
        return readable(s);
    }

    TCustomWypGrupa& groupOf(const std::string& text) {
        const std::string t = engine(text);
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (u_.Words.WordAt(i).Text == t) return *u_.Words.WordAt(i).GetGroup();
        }
        ADD_FAILURE() << "no word " << text;
        return *u_.Words.WordAt(-1).GetGroup();
    }
};

TEST_F(SpanishCases, GovernmentsAndFunctionsGiveCases) {
    struct Case {
        const char* text;
        const char* cases;
    } rows[] = {
        // No government: the function decides.
        {"veo la casa", "veo la casa=4"},
        {"te veo", "te=4 veo"},
        // A clitic object, also of a verb the dictionary gives no object.
        {"te vive", "te=4 vive"},
        {"la casa vive", "la casa=1 vive"},
        {"Juan es médico", "Juan=1 es médico=5"},
        {"el agua es fría", "el agua=1 es fría=1"},
        // The noun's government: Polish says it by case alone, or by
        // another preposition.
        {"interés en el hombre", "interés=1 (en) el hombre=5"},
        {"confianza en el hombre", "confianza=1 en>do el hombre=2"},
        // The verb's government of its preposition.
        {"carece de dinero", "carece (de) dinero=2"},
        // The preposition's own government.
        {"vive en la casa", "vive en la casa=6"},
        // The verb governs only its first phrase.
        {"se convirtió en rey y en héroe", "se=4 convirtió (en) rey=5 y en héroe=6"},
        // The direct object's Polish preposition, also for a clitic before
        // the verb.
        {"espero el tren", "espero na+el tren=4"},
        {"lo espero", "na+lo=4 espero"},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.text);
        analyse(row.text);
        u_.ApplyGovernments();
        u_.SetTargetCases();
        EXPECT_EQ(cases(), row.cases);
    }
}

TEST_F(SpanishCases, NegationGivesGenitiveAndOneNie) {
    analyse("veo la casa");
    u_.ApplyGovernments();
    groupOf("veo").NegationCount = 1;
    u_.SetTargetCases();
    EXPECT_EQ(groupOf("casa").CaseOfObject, 2);
    // A second run over the same analysis adds no second "nie".
    u_.SetTargetCases();
    EXPECT_EQ(groupOf("veo").PrepositionTexts, std::vector<std::string>{"nie "});
}

TEST_F(SpanishCases, SubjectGenderFollowsSettings) {
    struct Case {
        const char* text;
        bool speakerIsMan, addresseeIsMan;
        int gender;
    } rows[] = {
        {"yo estaba cansado", true, false, 0},
        {"yo estaba cansado", false, true, 3},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.text);
        useSettings(row.speakerIsMan, row.addresseeIsMan);
        analyse(row.text);
        u_.SetTargetCases();
        EXPECT_EQ(groupOf("yo").TargetGender, row.gender);
    }
}

TEST_F(SpanishCases, NeuterLoWithAdjective) {
    // "lo bueno" as one object phrase.
    analyse("veo lo bueno");
    u_.Words.DeleteGroup(groupOf("bueno").Index());
    groupOf("lo").SetLastWord(2);
    groupOf("lo").SetKind(PhraseRole::D);
    u_.SetTargetCases();
    EXPECT_EQ(groupOf("lo").TargetGender, 4);
    EXPECT_EQ(cases(), "veo lo bueno=4");
}

TEST_F(SpanishCases, AttributeOfThirdPersonSubject) {
    analyse("el agua es fría");
    u_.SetTargetCases();
    EXPECT_TRUE(groupOf("fría").HasRole(PhraseRole::SH));
    EXPECT_TRUE(groupOf("fría").HasRole(PhraseRole::SDU));
}

TEST_F(SpanishCases, AloneUnaIsTheNumeral) {
    analyse("veo una");
    u_.SetTargetCases();
    TCustomWypSlowo& una = u_.Words.WordAt(1);
    EXPECT_EQ(una.Category, 35);
    EXPECT_TRUE(una.HasFlag(WordFlag::Forced));
}

}  // namespace

namespace {

// "DOK" perfective, "NDK" imperfective, "-" none.
std::string aspectOf(const TCustomWypSlowo& w) {
    std::string s = w.HasFlag(WordFlag::DOK) ? "DOK" : "";
    if (w.HasFlag(WordFlag::NDK)) s += s.empty() ? "NDK" : "+NDK";
    return s.empty() ? "-" : s;
}

TEST_F(SpanishCases, VerbAspectFollowsTheSpanishForm) {
    struct Case {
        const char* text;
        const char* verb;
        bool negated;
        const char* aspect;
    } rows[] = {
        {"empezó a escribir", "escribir", false, "NDK"},
        {"quiero escribir", "escribir", false, "DOK"},
        {"quiero escribir", "quiero", false, "NDK"},
        {"vi la casa", "vi", false, "DOK"},
        {"veía la casa", "veía", false, "NDK"},
        {"comed", "comed", false, "DOK"},
        {"comed", "comed", true, "NDK"},
        {"comas", "comas", false, "NDK"},
        {"el hombre cansado", "cansado", false, "DOK"},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.verb);
        analyse(row.text);
        if (row.negated) groupOf(row.verb).NegationCount = 1;
        u_.ChooseVerbAspect();
        const std::string verb = engine(row.verb);
        int found = 0;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (u_.Words.WordAt(i).Text != verb) continue;
            ++found;
            EXPECT_EQ(aspectOf(u_.Words.WordAt(i)), row.aspect);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(SpanishCases, AspectChosenEarlierStays) {
    analyse("vi la casa");
    u_.Words.WordAt(0).IncludeFlag(WordFlag::NDK);
    u_.ChooseVerbAspect();
    EXPECT_EQ(aspectOf(u_.Words.WordAt(0)), "NDK");
}

}  // namespace

namespace {

std::string polish(const std::string& text) { return WideToUtf8(AnsiToWide(text, kPolishLangIndex, true)); }

TEST_F(SpanishCases, NeighboursFixATranslation) {
    struct Case {
        const char* text;
        // Every word with a translation forced on it as "word>lemma", a
        // silenced word in brackets.
        const char* forced;
    } rows[] = {
        {"el libro es único", "único>unikalny"},
        {"el único libro", ""},
        {"importar imágenes", "importar>importować"},
        {"importar libros", "importar>importować"},
        {"importar el libro", ""},
        {"recursos deseados", "recursos>zasoby (deseados)"},
        {"en la mesa", "en>na"},
        {"en la casa", ""},
        {"para gustos", "gustos>gust"},
        {"todo el día", "todo>cały"},
        {"como objetivo", "como>jako"},
        {"desde el aparato", "desde>z"},
        {"desde la casa", ""},
        {"fabrica productos", "productos>wyrób"},
        {"veo productos", ""},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.text);
        analyse(row.text);
        u_.LexicalSpecialCases();
        std::string forced;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            TCustomWypSlowo& w = u_.Words.WordAt(i);
            std::string item;
            if (!w.IsOutput) {
                item = "(" + readable(w.Text) + ")";
            } else if (w.HasFlag(WordFlag::Forced)) {
                item = readable(w.Text) + ">" + polish(w.GetTranslationLemma());
            }
            if (item.empty()) continue;
            forced += (forced.empty() ? "" : " ") + item;
        }
        EXPECT_EQ(forced, row.forced);
    }
}

TEST_F(SpanishCases, PluralThingsMayAlsoMatter) {
    analyse("importar libros");
    u_.LexicalSpecialCases();
    u_.Words.WordAt(0).BuildTranslations();
    EXPECT_EQ(u_.Words.WordAt(0).Candidates.Count(), 2);
}

// The cases pass reads once where each phrase's verb lies; it must find the
// verbs the walk over the groups finds phrase by phrase, clause starts
// included. Every other verb group is negated, so that which verb a phrase
// found shows in its case.
TEST_F(SpanishCases, CasesPassFindsTheVerbsOfTheWalk) {
    struct Case {
        const char* text;
        int clauseStart;  // a word marked as starting a clause, -1 none
    } rows[] = {
        {"veo la casa", -1},
        {"la casa veo", -1},
        {"la casa lo compró Juan y vive en la casa", -1},
        {"la casa compró Juan y veo el tren", 4},
        {"el tren veo , la casa la compró Juan", 4},
        {"el tren , la casa y el libro", 2},
        {"Juan es médico y el agua es fría", 4},
        {"veo el tren la casa espero", 3},
        {"la casa", 1},
        // A verb only behind a clause start is no phrase's verb.
        {"veo , el tren", 1},
        {"veo el tren , la casa", 3},
    };
    auto prepare = [&](const Case& row) {
        analyse(row.text);
        if (row.clauseStart >= 0) u_.Words.WordAt(row.clauseStart).IncludeFlag(WordFlag::ClauseStart);
        u_.ApplyGovernments();
        bool negate = true;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (!u_.IsVerbGroupFirst(i)) continue;
            if (negate) u_.Words.WordAt(i).GetGroup()->NegationCount = 1;
            negate = !negate;
        }
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.text);
        prepare(row);
        u_.SetTargetCases();
        const std::string pass = cases();
        prepare(row);
        for (int a = 0; a < u_.Words.Count(); ++a) {
            if (u_.IsPhraseFirst(a)) {
                u_.SetPhraseCase(a);
            } else if (u_.IsVerbGroupFirst(a)) {
                u_.FinishVerbGroup(a);
            }
        }
        EXPECT_EQ(pass, cases());
    }
}

// The function pass reads once where the first verb group begins; a phrase
// no neighbour decides is an object after it and a subject before it, as
// when each phrase looks at every group.
TEST_F(SpanishCases, FunctionPassKnowsTheFirstVerbAsEveryGroupTells) {
    const char* rows[] = {
        "la casa el tren veo la casa el libro",
        "el tren la casa",
        "veo , el tren la casa",
        "la casa , el tren vive y el libro",
    };
    auto kinds = [&] {
        std::string s;
        for (int i = 0; i < u_.Words.Count(); ++i) {
            if (!u_.IsPhraseFirst(i)) continue;
            s += std::to_string(i) + ":" + std::to_string(u_.Words.WordAt(i).GetGroup()->Kind) + " ";
        }
        return s;
    };
    // The passes of analyse up to the functions.
    auto prepare = [&](const char* text) {
        u_.Words.Clear();
        driver_test::AddWordsSplitAtBlanks(u_.Words, engine(text));
        u_.MarkArticles();
        u_.SetWordFeatures();
        u_.BuildPhrases();
        u_.SetGroupPersonNumber();
    };
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        prepare(text);
        u_.AssignPronounRoles();
        const std::string pass = kinds();
        prepare(text);
        for (int a = 0; a < u_.Words.Count(); ++a) {
            if (u_.IsPhraseFirst(a)) u_.AssignPronounKind(a);
        }
        for (int a = 0; a < u_.Words.Count(); ++a) {
            if (u_.IsPhraseFirst(a)) u_.AssignPhraseFunction(a);
        }
        EXPECT_EQ(pass, kinds());
    }
}

}  // namespace
