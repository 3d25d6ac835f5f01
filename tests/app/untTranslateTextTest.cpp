#include "untTranslateText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "TempFolder.h"
#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untUstawienia.h"

namespace {

class TranslateText : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override {
        scope_.reset();
        StopEngine();
        SetDictionaryFolder("");
        SetMode(3);
    }

    void load(int mode) {
        std::string error;
        ASSERT_TRUE(LoadDirection(mode, driver_test::kFolder.string(), false, error)) << error;
        scope_ = std::make_unique<TEngineSettingsScope>(TakeEngineSettings(*Settings));
    }

    static std::string translate(const std::string& utf8, TTerminationTest terminated = {}) {
        return WideToUtf8(TranslateWideText(Utf8ToWide(utf8), std::move(terminated)));
    }

    std::unique_ptr<TEngineSettingsScope> scope_;
};

struct Sentence {
    const char* source;
    const char* translation;
};

TEST_F(TranslateText, SpanishToPolishWordForWordWithConjugatedVerbs) {
    load(3);
    const Sentence cases[] = {
        {"Yo leo libros.", "Ja czytam książki."},
        {"Hablo.", "Mówię."},
        {"Lee y come pan.", "Czyta i je chleb."},
        {"¿Lee?", "Czyta?"},
        {"El perro come pan. Leemos.", "Pies je chleb. Czytamy."},
        {"Dámelo.", "Daje mi go."},
    };
    for (const Sentence& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(translate(c.source), c.translation);
    }
}

TEST_F(TranslateText, PolishToSpanishWordForWord) {
    load(4);
    const Sentence cases[] = {
        {"Pies i kot.", "El perro y el gato."},
        {"Czytam książkę.", "Leo el libro."},
        {"Czarno-biały kot.", "El negro-blanco gato."},
    };
    for (const Sentence& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(translate(c.source), c.translation);
    }
}

TEST_F(TranslateText, UnknownWordsAndMarksComeThroughUnchanged) {
    load(3);
    EXPECT_EQ(translate(""), "");
    EXPECT_EQ(translate("  "), "  ");
    EXPECT_EQ(translate("xyzzy 42, «perro»!"), "xyzzy 42, «pies»!");
}

TEST_F(TranslateText, StopEmitsOnlyWhatWasTranslated) {
    load(3);
    EXPECT_EQ(translate("Yo leo libros. Hablo.", [] { return true; }), "");

    // Told to stop while the first word goes out: that word is the whole
    // translation, and the sentence after it is not analysed.
    bool stop = false;
    TWypowiedzenia utterances([&] { return stop; }, SourceLang);
    TPlainTranslation state;
    std::vector<std::string> emitted;
    state.WordEmitted = [&] {
        emitted.push_back(state.CurrentWord->Text);
        stop = true;
    };
    const std::u16string text = u"Yo leo libros. Hablo.";
    TranslatePlainText(utterances, WideToAnsi(text), text, state);
    EXPECT_EQ(WideToUtf8(state.ResultWideText), "Ja");
    EXPECT_EQ(emitted, std::vector<std::string>{"yo"});
    ASSERT_EQ(utterances.Count(), 2);
    EXPECT_EQ(utterances.GetItem(1)->GetWords().GetWord(0).Candidates.Count(), 0);
}

TEST_F(TranslateText, EmitReportsEveryWordWithItsUtterance) {
    load(3);
    TWypowiedzenia utterances(nullptr, SourceLang);
    TPlainTranslation state;
    std::vector<std::string> emitted;
    state.WordEmitted = [&] {
        EXPECT_EQ(&state.EmittedUtterance->GetWords().GetWord(state.CurrentWordIndex), state.CurrentWord);
        emitted.push_back(state.CurrentWord->Text);
    };
    const std::u16string text = u"Lee (y come) pan.";
    TranslatePlainText(utterances, WideToAnsi(text), text, state);
    EXPECT_EQ(WideToUtf8(state.ResultWideText), "Czyta (i je) chleb.");
    EXPECT_EQ(state.ResultText, WideToAnsi(state.ResultWideText));
    EXPECT_EQ(emitted, (std::vector<std::string>{"lee", "y", "come", "pan"}));
}

TEST_F(TranslateText, DataFolderThatCannotBeReadIsReported) {
    // An empty folder is a folder without data: nothing is found, nothing
    // fails.  A data file that exists but cannot be read is an error.
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(LoadDirection(3, folder.path().string(), false, error)) << error;
    EXPECT_EQ(translate("Yo leo."), "Yo leo.");

    // The direction's dictionaries, and a folder in place of its priority
    // dictionary.
    for (const auto& entry : std::filesystem::directory_iterator(driver_test::kFolder))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename().string());
    std::filesystem::create_directory(folder / "esppol.sp");
    EXPECT_FALSE(LoadDirection(3, folder.path().string(), false, error));
    EXPECT_NE(error.find("esppol.sp"), std::string::npos) << error;
    // What could be read is there all the same.
    EXPECT_EQ(translate("Yo leo."), "Ja czytam.");
}

}  // namespace

TEST(TranslateKeepingForeignText, KeepsChunksTheEngineCannotCarry) {
    struct Case {
        const char* name;
        std::u16string input;
        std::u16string expected;
        std::vector<std::u16string> translated;
    };
    const Case cases[] = {
        {"all known", u"hola amigo", u"[hola amigo]", {u"hola amigo"}},
        {"greek word inside", u"la palabra λόγος es griega", u"[la palabra ]λόγος[ es griega]",
         {u"la palabra ", u" es griega"}},
        {"chinese only", u"中文", u"中文", {}},
        {"cyrillic and chinese with blanks", u" Привет 中文 ", u" Привет 中文 ", {}},
        {"mixed inside one chunk", u"casa(中) y perro", u"casa(中)[ y perro]", {u" y perro"}},
        {"only blanks", u"  \t ", u"  \t ", {}},
        {"empty", u"", u"", {}},
        {"spanish letters and the apostrophe are carried", u"ñandú l'eau", u"[ñandú l'eau]",
         {u"ñandú l'eau"}},
        {"a polish letter is not carried by the spanish code page", u"año łódź mar",
         u"[año ]łódź[ mar]", {u"año ", u" mar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> seen;
        const auto out = TranslateKeepingForeignText(
            c.input, 5,
            [&](std::u16string_view s) {
                seen.emplace_back(s);
                return u"[" + std::u16string(s) + u"]";
            },
            [] { return false; });
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(seen, c.translated);
    }
}

TEST(CharCarried, DependsOnTheCodePageTheCharacterGoesOutIn) {
    struct Case {
        const char* name;
        char16_t c;
        std::uint8_t lang;
        bool carried;
    };
    const Case cases[] = {
        {"ascii", u'a', 0, true},
        {"apostrophe shown as a prime on purpose", u'\'', 0, true},
        {"polish letter in polish", u'ł', 0, true},
        {"polish letter in spanish", u'ł', 5, false},
        {"spanish letter in spanish", u'ñ', 5, true},
        {"cyrillic in either", u'П', 0, false},
        {"cyrillic in spanish", u'П', 5, false},
        {"greek", u'λ', 0, false},
        {"chinese", u'中', 5, false},
        {"no-break space", u'\u00A0', 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharCarried(c.c, c.lang), c.carried);
    }
}

TEST(TranslateKeepingForeignText, AfterAStopTheRestIsKeptAsItIs) {
    bool stop = false;
    std::vector<std::u16string> seen;
    const auto out = TranslateKeepingForeignText(
        u"uno 中 dos 文 tres", 5,
        [&](std::u16string_view s) {
            seen.emplace_back(s);
            stop = true;
            return u"[" + std::u16string(s) + u"]";
        },
        [&] { return stop; });
    EXPECT_EQ(out, u"[uno ]中 dos 文 tres");
    EXPECT_EQ(seen.size(), 1u);
}

// The 8-bit engine cannot carry every character of a page: what it cannot
// carry used to come back as other letters ("中" as "-", "Привет" as
// 1251 bytes read as 1250 letters).  It stays as it was; the rest is
// translated.
TEST_F(TranslateText, TextTheEngineCannotCarryStaysAsItWas) {
    load(3);
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"chinese", "中文", "中文"},
        {"cyrillic between words", "perro Привет pan", "pies Привет chleb"},
        {"chinese inside a sentence", "El perro come 中文 pan.", "Pies je 中文 chleb."},
        {"a polish word in spanish text", "perro Łódź pan", "pies Łódź chleb"},
        {"invalid UTF-8 read as replacement characters", "perro \xFD pan", "pies \xEF\xBF\xBD chleb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translate(c.input), c.expected);
    }
}
