#include "untTranslateText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "TempFolder.h"
#include "untDictBuild.h"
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
        SetMode(AppMode::SpanishToPolish);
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
    load(AppMode::SpanishToPolish);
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
    load(AppMode::PolishToSpanish);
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
    load(AppMode::SpanishToPolish);
    EXPECT_EQ(translate(""), "");
    EXPECT_EQ(translate("  "), "  ");
    EXPECT_EQ(translate("xyzzy 42, «perro»!"), "xyzzy 42, «pies»!");
}

// A word the engine leaves as it is goes out in the source text's code page,
// the translated words around it in the target's: "ñ" is "ń" in the one and
// "ą" is "¹" in the other, were a word converted with its neighbour's.
TEST_F(TranslateText, AWordLeftAsItIsKeepsItsCodePageAmongTranslatedOnes) {
    load(AppMode::SpanishToPolish);
    const Sentence cases[] = {
        {"Yo leo libros xañz.", "Ja czytam książki xañz."},
        {"Xañz leo libros.", "Xañz czytam książki."},
        {"Leo xañz libros.", "Czytam xañz książki."},
    };
    for (const Sentence& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(translate(c.source), c.translation);
    }
}

TEST_F(TranslateText, StopEmitsOnlyWhatWasTranslated) {
    load(AppMode::SpanishToPolish);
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

// With Flush the output goes out an utterance at a time, and only what was
// emitted whole: the utterance a stop cut short stays in ResultWideText, as
// the road without Flush leaves it at the end of its output.
TEST_F(TranslateText, FlushTakesOnlyUtterancesEmittedWhole) {
    load(AppMode::SpanishToPolish);
    const std::u16string text = u"Lee (y come) pan. Hablo. Yo leo libros.";
    struct Case {
        const char* stopAt;  // the word whose emission asks to stop
        std::size_t flushed;
    };
    for (const Case& row : {Case{"", 3}, Case{"hablo", 1}, Case{"y", 0}, Case{"pan", 0},
                            Case{"libros", 2}}) {
        SCOPED_TRACE(row.stopAt);
        std::vector<std::u16string> pieces;
        auto run = [&](bool flushing) {
            bool stop = false;
            TWypowiedzenia utterances([&] { return stop; }, SourceLang);
            TPlainTranslation state;
            state.WordEmitted = [&] { stop = stop || state.CurrentWord->Text == row.stopAt; };
            if (flushing) state.Flush = [&](std::u16string_view out) { pieces.emplace_back(out); };
            TranslatePlainStream(
                utterances,
                [&](std::u16string& more) {
                    more += text;
                    return false;
                },
                state);
            if (flushing) {
                EXPECT_EQ(state.ResultText, "");
            }
            return state.ResultWideText;
        };
        const std::u16string whole = run(false);
        const std::u16string rest = run(true);
        EXPECT_EQ(pieces.size(), row.flushed);
        std::u16string written;
        for (const std::u16string& piece : pieces) written += piece;
        EXPECT_EQ(written + rest, whole);
        EXPECT_EQ(rest.empty(), row.flushed == 3);
    }
}

TEST_F(TranslateText, EmitReportsEveryWordWithItsUtterance) {
    load(AppMode::SpanishToPolish);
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

TEST_F(TranslateText, AFailureOnThePlainRoadIsToldAsTheWorkerTellsIt) {
    // Out of memory used to end the plain road with an abort and no word;
    // it may strike in the translation or in reading the text.
    load(AppMode::SpanishToPolish);
    struct Row {
        const char* name;
        bool whileReading;
        std::function<void()> failure;
        int errorKind;
    };
    const Row rows[] = {
        {"out of memory in the translation", false, [] { throw std::bad_alloc(); }, 1},
        {"out of memory in reading", true, [] { throw std::bad_alloc(); }, 1},
        {"anything else", false, [] { throw std::runtime_error("broken"); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int pieces = 0;
        auto read = [&](std::u16string& text) {
            if (pieces > 0 && row.whileReading) row.failure();
            text += u"Yo leo libros. ";
            return ++pieces < 3;
        };
        std::u16string written;
        const int errorKind = TranslateWideStreamCaught(
            read, [&](std::u16string_view piece) { written += piece; }, [&] {
                if (!row.whileReading) row.failure();
                return false;
            });
        EXPECT_EQ(errorKind, row.errorKind);
    }
    const std::u16string text = u"Yo leo libros.";
    bool done = false;
    std::u16string written;
    const int errorKind = TranslateWideStreamCaught(
        [&](std::u16string& into) {
            if (!done) into += text;
            done = true;
            return false;
        },
        [&](std::u16string_view piece) { written += piece; });
    EXPECT_EQ(errorKind, 0);
    EXPECT_EQ(WideToUtf8(written), "Ja czytam książki.");
}

TEST_F(TranslateText, UserDictionaryComesFromTheChosenDataFolder) {
    // The user's entry wins over the main dictionary's, but only when the
    // user dictionary is the one of the data folder in use.
    TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(driver_test::kFolder))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename().string());
    std::string stored;
    TDictBuildError buildError;
    ASSERT_TRUE(EncodeSourceText("perro_1 piesek *27\n", "esppol.su", skUserDictionary,
                                 kSpanishLangIndex, stored, buildError))
        << buildError.Message;
    writeFile(folder / "esppol.su", stored);
    std::string error;
    ASSERT_TRUE(LoadDirection(3, folder.path().string(), false, error)) << error;
    scope_ = std::make_unique<TEngineSettingsScope>(TakeEngineSettings(*Settings));
    EXPECT_EQ(translate("El perro come pan."), "Piesek je chleb.");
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

namespace {

// A text longer than what the stream reads at a time, with the cases where
// a cut must look past what was read: a bracket whose closer comes many
// sentences later, a sentence longer than the margin, a period whose next
// letter lies after a long run of marks.
std::string longText() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Yo leo libros. El perro come pan. ";
    // Words the engine cannot carry stay as they are, between texts of
    // their own.
    text += "El perro λόγος come. 中文 ";
    // Line breaks are spacing: they bring the bracket below across the end
    // of the first window cheaply.
    text += std::string(TWypowiedzenia::kStreamWindow - 12000, '\n');
    text += "Lee (y come pan. ";
    for (int i = 0; i < 1500; ++i) text += "Hablo. ";
    text += ") pan. ";
    for (int i = 0; i < 100; ++i) text += "lee y come ";
    text += "pan.";
    text += std::string(2 * TWypowiedzenia::kStreamMargin, '-');
    text += " leo. ¿Lee? Dámelo. 中文";
    return text;
}

}  // namespace

TEST_F(TranslateText, TextReadInPiecesTranslatesAsTheWholeText) {
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        load(mode);
        const std::u16string text =
            Utf8ToWide(mode == 3 ? longText() : "Czytam książki. Pies je chleb. " + longText());
        const std::u16string whole = TranslateWideText(text);
        for (std::size_t piece : {std::size_t{977}}) {
            SCOPED_TRACE(piece);
            std::size_t read = 0;
            std::u16string streamed;
            std::size_t readAtFirstWrite = 0;
            TranslateWideStream(
                [&](std::u16string& more) {
                    more.append(text.substr(read, piece));
                    read = std::min(text.size(), read + piece);
                    return read < text.size();
                },
                [&](std::u16string_view out) {
                    if (streamed.empty()) readAtFirstWrite = read;
                    streamed += out;
                });
            EXPECT_EQ(streamed, whole);
            // Written as it went, not at the end.
            EXPECT_LT(readAtFirstWrite, text.size());
            EXPECT_EQ(read, text.size());
        }
    }
}

// Chunks the engine cannot carry, close together, cut the text into many
// short stretches: whatever the pieces it is read in, the stream hands each
// chunk and stretch on once and in order, as the whole text gives them.
TEST_F(TranslateText, ManyForeignChunksStreamAsTheWholeText) {
    load(AppMode::SpanishToPolish);
    std::string utf8;
    for (int i = 0; i < 100; ++i) utf8 += "Yo leo λόγος libros.  中文\n";
    const std::u16string text = Utf8ToWide(utf8);
    const std::u16string whole = TranslateWideText(text);
    ASSERT_NE(WideToUtf8(whole).find("Ja czytam λόγος"), std::string::npos);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, text.size()}) {
        SCOPED_TRACE(piece);
        std::size_t read = 0;
        std::u16string streamed;
        TranslateWideStream(
            [&](std::u16string& more) {
                more.append(text.substr(read, piece));
                read = std::min(text.size(), read + piece);
                return read < text.size();
            },
            [&](std::u16string_view out) { streamed += out; });
        EXPECT_EQ(streamed, whole);
    }
}

TEST_F(TranslateText, TranslatedUtterancesAreFreedAsTheTextGoesOn) {
    load(AppMode::SpanishToPolish);
    TWypowiedzenia utterances(nullptr, SourceLang);
    TPlainTranslation state;
    int most = 0;
    state.WordEmitted = [&] { most = std::max(most, utterances.Count()); };
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += i ? u" Yo leo libros." : u"Yo leo libros.";
    TranslatePlainText(utterances, WideToAnsi(text), text, state);
    EXPECT_EQ(state.UtteranceNumber, 200);
    EXPECT_LE(most, 3);
    EXPECT_LE(utterances.Count(), 2);
    EXPECT_EQ(state.ResultText, WideToAnsi(state.ResultWideText));
}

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
    load(AppMode::SpanishToPolish);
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
