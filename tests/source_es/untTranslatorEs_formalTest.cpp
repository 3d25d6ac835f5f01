/*
 * Checks how Spanish courtesy forms, articles, "mismo" and case-marking prepositions come out in
 * Polish under different engine settings. Some tests send a whole text through translate(), which
 * splits, analyses and generates it; others call a single pass or method on an utterance built by
 * hand. Both depend on the settings last installed by use() and on the utterance class and Polish
 * inflection that SetUp puts in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kCourtesyData =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "es-courtesy";

class SpanishCourtesy : public ::testing::Test {
protected:
    // Runs after the members are built, so direction_ is already in force when the class is
    // registered and the inflection created. Each test starts from settings 0, 0, 0.
    void SetUp() override {
        RegisterSpanishUtterance();
        CreatePolishInflection();
        use(0, 0, 0);
    }
    // Runs before the members are destroyed, so the inflection is freed while the direction and
    // settings still exist. The Spanish entry is left null, and a later test that needs it must
    // register the class again.
    void TearDown() override {
        FreePolishInflection();
        RegisterUtteranceClass(kSpanishLangIndex, nullptr);
    }

    void use(int mode, int usted, int ustedes) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->TrybPracy = static_cast<std::uint8_t>(mode);
        settings->EsZaimekUsted = static_cast<std::uint8_t>(usted);
        settings->EsZaimekUstedes = static_cast<std::uint8_t>(ustedes);
        // The old scope must end before the new one begins. With the assignment alone, the new
        // scope would be built first and the old one destroyed after it, so the two would not
        // nest.
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    // The Polish text of Spanish, through every stage of the analyser.
    std::string translate(std::string_view spanish) {
        TWypowiedzenia list(nullptr, kSpanishLangIndex);
        const std::string text(spanish);
        // The UTF-16 copy widens each byte to one unit, which matches the text as long as it is
        // ASCII, as the inputs of these tests are.
        list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
        std::string out;
        for (int u = 0; u < list.Count(); ++u) {
            TCustomWypowiedzenie& utterance = *list.GetItem(u);
            utterance.Analyse();
            utterance.Generate();
            TCustomWypSlowa& words = utterance.GetWords();
            // Leading and trailing text belongs to the word list, not to a word, so it is added
            // around the words; the full stop of a sentence would otherwise be at risk.
            out += words.Leading;
            for (int i = 0; i < words.Count(); ++i) out += words.GetWord(i).GetOutputText();
            out += words.Trailing;
        }
        return out;
    }

    // Declared before scope_, so the settings scope is destroyed first and the direction outlives
    // it.
    driver_test::Direction direction_{AppMode::SpanishToPolish, kCourtesyData};
    std::unique_ptr<TEngineSettingsScope> scope_;
};

TEST_F(SpanishCourtesy, ArticlesAreSilentInEveryWorkMode) {
    for (int mode : {0, 5}) {
        SCOPED_TRACE(mode);
        use(mode, 0, 0);
        // The silent article also hands on its capital: "El perro" starts with "Pies", not "pies".
        EXPECT_EQ(translate("El perro duerme."), "Pies śpi."_e);
    }
}

// Values outside the known choices act like 0: usted 9 still gives "pan" and ustedes 200 gives
// "panowie". Both fit the eight bits that use() casts to.
TEST_F(SpanishCourtesy, CourtesyPronounsFollowTheSettings) {
    struct Case {
        const char* spanish;
        int usted, ustedes;
        std::string_view polish;
    } cases[] = {
        {"usted", 0, 0, "pan"},
        {"usted", 1, 0, "pani"},
        {"usted", 9, 0, "pan"},
        {"ustedes", 0, 0, "panowie"},
        {"ustedes", 0, 1, "panie"},
        {"ustedes", 0, 2, "państwo"_e},
        {"ustedes", 0, 3, "wy"},
        {"ustedes", 0, 200, "panowie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spanish) + " " + std::to_string(c.usted) + "/" + std::to_string(c.ustedes));
        use(0, c.usted, c.ustedes);
        EXPECT_EQ(translate(c.spanish), c.polish);
    }
}

TEST_F(SpanishCourtesy, CapitalisedHeadwordGivesCapitalisedForm) {
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    TWypowiedzenieEs u(&list);
    struct Case {
        bool plural, capital;
        int usted, ustedes;
        std::string_view text;
    } cases[] = {
        {false, true, 1, 0, "Pani *3"},
        {false, true, 0, 0, "Pan *036"},
        {false, false, 1, 0, "pani *3"},
        {true, true, 0, 2, "Państwo *488"_e},
        {true, false, 0, 3, "wy *90"},
    };
    // One utterance serves all rows though the settings change in between, so they must be read at
    // each call, not when u is built.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        use(0, c.usted, c.ustedes);
        // The methods must replace the text, not append to it; any rest of "stale" fails the
        // comparison.
        std::string text = "stale";
        if (c.plural) {
            u.FormalAddressPlural(c.capital, text);
        } else {
            u.FormalAddressSingular(c.capital, text);
        }
        EXPECT_EQ(text, c.text);
    }
}

// The article, silent elsewhere, is spoken as "ten" before "mismo". Without it only "sam" remains,
// and it keeps its Spanish place before or after the noun.
TEST_F(SpanishCourtesy, MismoAfterItsArticleIsTenSam) {
    struct Case {
        const char* spanish;
        std::string_view polish;
    } cases[] = {
        {"el mismo perro", "ten sam pies"},
        {"mismo perro", "sam pies"},
        {"perro mismo", "pies sam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spanish);
        EXPECT_EQ(translate(c.spanish), c.polish);
    }
}

// The key must match exactly: "de1" is silenced, while "de2", the bare "de" and the capital "A1"
// are spoken. The words on both sides must stay audible.
TEST_F(SpanishCourtesy, PrepositionsThatOnlyMarkACaseAreSilent) {
    struct Case {
        const char* key;
        bool output;
    } cases[] = {
        {"de1", false}, {"de5", false}, {"de7", false}, {"a1", false}, {"a2", false},
        {"a5", false},  {"de2", true},  {"a", true},    {"de", true},  {"A1", true},
    };
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    TWypowiedzenieEs u(&list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        u.Words.Clear();
        u.Words.AddToken("veo", "", "", u"", false, 0, 0, WordFlags{});
        u.Words.AddToken("a", " ", "", u"", false, 0, 0, WordFlags{});
        u.Words.AddToken("Juan", " ", "", u"", false, 0, 0, WordFlags{});
        // As a rule of an earlier pass keys it.
        u.Words.WordAt(1).Text = c.key;
        // Only this pass runs, so the key set by hand is what decides, and no other pass can
        // change it first.
        u.TranslateFormalAddress();
        EXPECT_EQ(u.Words.WordAt(1).IsOutput, c.output);
        EXPECT_TRUE(u.Words.WordAt(0).IsOutput);
        EXPECT_TRUE(u.Words.WordAt(2).IsOutput);
    }
}

// The counterpart of the keyed "a1" above: a bare "a" is spoken, here as "do".
TEST_F(SpanishCourtesy, PersonalAStaysWithoutItsKeyInWordByWordModes) {
    use(5, 0, 0);
    // No pass gives "a" its key here, so it goes out as itself.
    EXPECT_EQ(translate("perro a perro"), "pies do pies");
}

}  // namespace
