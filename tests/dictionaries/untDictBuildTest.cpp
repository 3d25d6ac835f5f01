/*
 * Checks the path from readable UTF-8 dictionary source to the stored file and back. Encoding
 * turns the text into engine bytes, cuts each line's key as the file's kind and the current mode
 * demand, sorts by that key and scrambles the result; decoding undoes the scrambling but keeps the
 * sorted order. The tests compare decoded text with the expected order, check what is refused or
 * warned about, and finally run the dictbuild tool itself for its exit codes and messages. Many
 * rows depend on the global mode, so it has to be set before encoding.
 */
#include "untDictBuild.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "MainFormatFixture.h"
#include "TempFolder.h"
#include "untUtils.h"

namespace {

namespace fs = std::filesystem;

class DictBuild : public ::testing::Test {
protected:
    // Encoding and decoding share a scrambler that has to exist before either is called.
    void SetUp() override { CreateScrambler(); }

    // Readable source -> stored text -> readable text, scrambled as the
    // name's kind of file.
    static std::string roundTrip(std::string_view source, std::string_view storedName,
                                 std::uint8_t lang) {
        // The traits are dereferenced unchecked, so callers must pass a name with a known
        // extension.
        const int kind = StoredFileNameTraits(storedName)->ScrambleKind;
        std::string stored;
        TDictBuildError error;
        // A fatal ASSERT cannot be used in a function that returns a value, so after a failure the
        // decoding still runs on whatever is in stored.
        EXPECT_TRUE(EncodeSourceText(source, storedName, kind, lang, stored, error))
            << error.Line << ": " << error.Message;
        return DecodeStoredText(stored, kind);
    }
};

}  // namespace

TEST_F(DictBuild, FixtureSourcesTurnIntoStoredFilesAndBackByteForByte) {
    struct Case {
        const char* source;
        const char* stored;
        int kind;
        std::uint8_t lang;
    };
    const Case cases[] = {
        {"esp-build.sg.txt", "esp-build.sg", skMainDictionary, kSpanishLangIndex},
        {"pol-build.so.txt", "pol-build.so", skFormReferences, kPolishLangIndex},
    };
    const fs::path sources = fs::path(VELQUOR_TEST_DATA) / "dictionaries";
    const fs::path built = fs::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "dictionaries";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string source = readFile(sources / c.source);
        ASSERT_FALSE(source.empty());
        std::string stored;
        TDictBuildError error;
        ASSERT_TRUE(EncodeSourceText(source, c.stored, c.kind, c.lang, stored, error))
            << error.Line << ": " << error.Message;
        // Byte-for-byte equality holds because the fixture sources are already in sorted order; an
        // unsorted source would come back rearranged.
        EXPECT_EQ(DecodeStoredText(stored, c.kind), source);
        // Scrambling must not produce a blank or a control byte: a stray line end among the
        // scrambled bytes would cut a line in two when the file is split again.
        for (unsigned char b : stored) EXPECT_TRUE(b == '\n' || b > 32) << int(b);
        // The build ran the tool on the same source: the same bytes.
        EXPECT_EQ(readFile(built / c.stored), stored);
    }
}

TEST_F(DictBuild, LinesAreSortedByTheirKeysAndEqualKeysKeepTheirOrder) {
    struct Case {
        const char* name;
        std::string_view storedName;
        std::uint8_t lang;
        std::string_view source, sorted;
    };
    // In the first row the keys are casa, abad, casa, casa: abad moves to the front and the casa
    // lines stay as 3, 1, 2. Spanish counts "ch" and "ll" as letters of their own, so chico
    // follows cuna and llave follows luz. Polish puts ł after l and ż after z. Lines that are
    // empty or hold just blanks vanish, and CR LF comes back as a plain LF.
    const Case cases[] = {
        {"equal keys keep source order", "esp.sg", kSpanishLangIndex,
         "casa_3\nabad_1\ncasa_1\ncasa_2\n", "abad_1\ncasa_3\ncasa_1\ncasa_2\n"},
        // Sorting whole lines would put "casa_zeta" after "casas_a".
        {"the key, not the whole line, decides", "esp.sg", kSpanishLangIndex,
         "casas_a\ncasa_zeta\n", "casa_zeta\ncasas_a\n"},
        {"Spanish digraphs", "esp.sg", kSpanishLangIndex, "chico_x\ncuna_x\nllave_x\nluz_x\n",
         "cuna_x\nchico_x\nluz_x\nllave_x\n"},
        {"Polish letters", "pol.sk", kPolishLangIndex, "żaba_x\nzebra_x\nłyk_x\nlyk_x\n",
         "lyk_x\nłyk_x\nzebra_x\nżaba_x\n"},
        {"categories end their key at =", "esp.skt", kSpanishLangIndex, "b=a\na$=z\n",
         "a$=z\nb=a\n"},
        {"blank lines are left out", "esp.sg", kSpanishLangIndex, "casa_dom\n\n   \r\nabad_x\r\n",
         "abad_x\ncasa_dom\n"},
        {"empty source", "esp.sg", kSpanishLangIndex, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roundTrip(c.source, c.storedName, c.lang), c.sorted);
    }
}

TEST_F(DictBuild, ManyLinesWithEqualKeysKeepTheirSourceOrder) {
    // Enough lines that an unstable sort would reorder equal keys.
    const std::string_view keys[] = {"perro", "casa", "abad"};
    std::string source;
    // perro gets the numbers 0, 3, 6 and so on, casa 1, 4, 7 and abad 2, 5, 8.
    for (int i = 0; i < 60; ++i)
        source.append(keys[i % 3]).append("_").append(std::to_string(i)).append("\n");
    const std::string sorted = roundTrip(source, "esp.sg", kSpanishLangIndex);
    std::string expected;
    // The keys in sorted order are abad, casa, perro, which are indexes 2, 1, 0. Within a key the
    // numbers must rise as numbers: comparing whole lines as text would put abad_11 before abad_2.
    for (int k : {2, 1, 0})
        for (int i = k; i < 60; i += 3)
            expected.append(keys[k]).append("_").append(std::to_string(i)).append("\n");
    EXPECT_EQ(sorted, expected);
}

TEST_F(DictBuild, MainFormatKeysAreCutAsTheDirectionCutsThem) {
    // Mode 3 drops '[' and ']' from a key, mode 4 drops '<' '>' '{' '}' '@':
    // with them dropped the keys are equal and keep their source order;
    // kept, the bracket would sort its line after the plain one.
    struct Case {
        const char* name;
        int mode;
        std::uint8_t lang;
        std::string_view source, sorted;
    };
    const Case cases[] = {
        {"Spanish source", AppMode::SpanishToPolish, kSpanishLangIndex, "[a]b_1\nab_2\n", "[a]b_1\nab_2\n"},
        {"Polish source", AppMode::PolishToSpanish, kPolishLangIndex, "<a>b_1\nab_2\n", "<a>b_1\nab_2\n"},
        {"Polish brackets kept in mode 3", AppMode::SpanishToPolish, kSpanishLangIndex, "<a>b_1\nab_2\n",
         "ab_2\n<a>b_1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set of dropped marks follows the global mode, so the mode is set before the encoding
        // cuts any key.
        main_format_test::ModeScope mode(c.mode);
        // The name has to agree with the language, because encoding refuses a main dictionary
        // whose name and language differ.
        const char* name = c.lang == kSpanishLangIndex ? "esppol.sg" : "polesp.sg";
        EXPECT_EQ(roundTrip(c.source, name, c.lang), c.sorted);
    }
}

TEST_F(DictBuild, EveryFileIsSortedOnTheKeysItsOwnDictionaryCuts) {
    // In each row the key of the searching class and the plain text before
    // the separator order the lines differently; the file must follow the
    // class, or its search misses lines.
    struct Case {
        const char* name;
        const char* storedName;
        std::string_view source, sorted;
    };
    // In the first row the key "kot " keeps its blank and is longer than "kot", so its line moves
    // to second place; with the blank stripped the keys would be equal and the source order would
    // stay. In the last row plain byte values decide: 'Z' is 0x5A and 'b' is 0x62, so the capital
    // comes first.
    const Case cases[] = {
        {"word-form keys keep their blanks", "pol.so", "kot \\Xa\nkot\\Xb\n",
         "kot\\Xb\nkot \\Xa\n"},
        {"a collocation without '_' is keyed by its first word", "polesp.skl",
         "zrobić_v. sth = hacer\nmieć sb = tener\n", "mieć sb = tener\nzrobić_v. sth = hacer\n"},
        {"a category without '=' is keyed by its first word", "esp.skt",
         "zoo=a\nanimal gato\n", "animal gato\nzoo=a\n"},
        {"a do-not-translate word is its own key", "esppol.snt", "Madrid\nInternet\n",
         "Internet\nMadrid\n"},
        {"a sentence is keyed by its plain text", "esppol.szd",
         "c y␔z\n<info tekst=\"b\" typ=\"%number%\"> x␔w\n",
         "<info tekst=\"b\" typ=\"%number%\"> x␔w\nc y␔z\n"},
        {"the .str list is in byte order", "esp.str", "b_1\nZ_2\n", "Z_2\nb_1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix names the source language, so "esppol" counts as Spanish as well; the other
        // names in the table start with "pol".
        const std::uint8_t lang =
            std::string_view(c.storedName).starts_with("esp") ? kSpanishLangIndex : kPolishLangIndex;
        EXPECT_EQ(roundTrip(c.source, c.storedName, lang), c.sorted);
    }
}

TEST_F(DictBuild, BadSourcesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string_view source;
        int line;
    };
    const Case cases[] = {
        {"character without an engine byte", "casa_dom\nabad_日\n", 2},
        {"character beyond 16 bits", "casa_\xF0\x9F\x98\x80\n", 1},
        {"raw control character", "a\n\nb\tc\n", 3},
        {"broken UTF-8", "casa_\xC3(\n", 1},
        {"UTF-8 cut at the end", "casa_\xC5", 1},
        {"a blank spelt overlong", "casa_dom\n\xC0\xA0\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows that a refused source leaves the caller's output as it was, with
        // no half-encoded lines in it.
        std::string stored = "untouched";
        TDictBuildError error;
        EXPECT_FALSE(
            EncodeSourceText(c.source, "esp.sg", skMainDictionary, kSpanishLangIndex, stored, error));
        EXPECT_EQ(error.Line, c.line);
        EXPECT_FALSE(error.Message.empty());
        EXPECT_EQ(stored, "untouched");
    }
    std::string stored = "untouched";
    TDictBuildError error;
    // The source line itself is fine here; the extension .txt belongs to no kind of stored file,
    // and that alone is enough to refuse it.
    EXPECT_FALSE(EncodeSourceText("a_b\n", "esp.txt", skMainDictionary, kSpanishLangIndex, stored,
                                  error));
    EXPECT_EQ(stored, "untouched");
}

TEST_F(DictBuild, FilesTheProgramCouldNotUseAreRefused) {
    // Each of these used to be written, and the program then loaded a file
    // in which it found nothing (or never the refused line).
    struct Case {
        const char* name;
        const char* storedName;
        int kind;
        std::uint8_t lang;
        std::string_view source;
        // 0 when the fault lies in the whole file, such as a wrong kind or language; otherwise the
        // line in the source, counted from 1.
        int line;
        // A piece of the expected message, searched for inside it, so the words around it may
        // change without breaking the test.
        const char* why;
    };
    const Case cases[] = {
        {"a main dictionary scrambled as another file", "esppol.sg", skOtherDictionary,
         kSpanishLangIndex, "casa_dom\n", 0, "scrambled as kind 1, not 4"},
        {"word forms scrambled as a main dictionary", "pol.so", skMainDictionary, kPolishLangIndex,
         "kota\\0kot\n", 0, "scrambled as kind 2, not 1"},
        {"Spanish keys sorted as Polish", "esppol.sg", skMainDictionary, kPolishLangIndex,
         "casa_dom\n", 0, "in es and are sorted so, not in pl"},
        {"Polish keys sorted as Spanish", "pol.sk", skOtherDictionary, kSpanishLangIndex, "a_b\n", 0,
         "in pl"},
        {"a main-dictionary line without '_'", "esppol.sg", skMainDictionary, kSpanishLangIndex,
         "casa_dom\n\nperro pies\n", 3, "no '_' after the key"},
        {"a priority line without '_'", "polesp.sp", skOtherDictionary, kPolishLangIndex,
         "dom casa\n", 1, "no '_'"},
        {"a word-form line without '\\'", "esp.so", skFormReferences, kSpanishLangIndex,
         "casas\\0casa\nperros 0perro\n", 2, "no '\\'"},
        {"a main-dictionary key of stripped marks only", "esppol.sg", skMainDictionary,
         kSpanishLangIndex, "[ ]_nada\n", 1, "nothing before '_'"},
        {"a word-form line with nothing before '\\'", "esp.so", skFormReferences,
         kSpanishLangIndex, "\\0casa\n", 1, "nothing before '\\'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row "[ ]_nada" needs mode 3: there the brackets are dropped from the key, and
        // nothing is left before '_'.
        main_format_test::ModeScope mode(c.lang == kSpanishLangIndex ? 3 : 4);
        std::string stored = "untouched";
        TDictBuildError error;
        EXPECT_FALSE(EncodeSourceText(c.source, c.storedName, c.kind, c.lang, stored, error));
        EXPECT_EQ(error.Line, c.line);
        EXPECT_NE(error.Message.find(c.why), std::string::npos) << error.Message;
        EXPECT_EQ(stored, "untouched");
    }
}

TEST_F(DictBuild, KeysHiddenByAnEarlierEqualKeyAreWarnedAbout) {
    struct Case {
        const char* name;
        const char* storedName;
        std::string_view source;
        std::vector<std::pair<int, std::string>> warnings;  // line, what it names
    };
    const std::vector<Case> cases = {
        {"the main dictionary finds the first line of a key", "esppol.sg",
         "casa_dom\nperro_pies\n\ncasa_chata\ncasa_buda\n",
         {{4, "\"casa\" equals the key of line 1"}, {5, "\"casa\" equals the key of line 1"}}},
        {"keys equal once the direction's marks are stripped", "esppol.sg",
         "[el] agua_woda\nel agua_woda\n", {{2, "equals the key of line 1"}}},
        {"a word form with several bases is found whole", "esp.so",
         "casas\\0casa\ncasas\\0casar\n", {}},
        {"collocations are found whole", "esppol.skl", "tener_a\ntener_b\n", {}},
        {"homonym keys differ", "esppol.sg", "nie1_x\nnie2_y\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto traits = StoredFileNameTraits(c.storedName);
        // Dereferencing SourceLang needs a name that carries a language, as each name in this
        // table does; "mine.su" would give none.
        main_format_test::ModeScope mode(*traits->SourceLang == kSpanishLangIndex ? 3 : 4);
        std::string stored;
        TDictBuildError error;
        std::vector<TDictBuildError> warnings;
        // Warnings do not make the encoding fail: it still returns true and fills stored.
        ASSERT_TRUE(EncodeSourceText(c.source, c.storedName, traits->ScrambleKind,
                                     *traits->SourceLang, stored, error, &warnings))
            << error.Message;
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_EQ(warnings[i].Line, c.warnings[i].first);
            EXPECT_NE(warnings[i].Message.find(c.warnings[i].second), std::string::npos)
                << warnings[i].Message;
        }
    }
}

TEST_F(DictBuild, TheNameGivesKindAndLanguage) {
    struct Case {
        const char* name;
        int kind;
        // Empty when the name does not tell the language; the caller then has to supply it.
        std::optional<std::uint8_t> lang;
    };
    // The extension gives the kind and the start of the base name gives the source language; a
    // folder in front, as in "data/esppol.su", makes no difference.
    const Case cases[] = {
        {"esppol.sg", skMainDictionary, kSpanishLangIndex},
        {"polesp.sg", skMainDictionary, kPolishLangIndex},
        {"pol.so", skFormReferences, kPolishLangIndex},
        {"data/esppol.su", skUserDictionary, kSpanishLangIndex},
        {"polesp.szd", skOtherDictionary, kPolishLangIndex},
        {"esp.skt", skOtherDictionary, kSpanishLangIndex},
        {"mine.su", skUserDictionary, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto traits = StoredFileNameTraits(c.name);
        ASSERT_TRUE(traits);
        EXPECT_EQ(traits->ScrambleKind, c.kind);
        EXPECT_EQ(traits->SourceLang, c.lang);
    }
    // An unknown extension and a missing one both give no traits at all, rather than a default
    // kind.
    EXPECT_FALSE(StoredFileNameTraits("esppol.txt"));
    EXPECT_FALSE(StoredFileNameTraits("esppol"));
}

TEST_F(DictBuild, EveryEngineByteSurvivesTheReadableForm) {
    std::string all;
    // This one string holds each byte value once, including 0 and the line end.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    // The neighbours of the bytes that two languages share decide their
    // readable character, so each also stands between letters and alone.
    const std::string lines[] = {all, "a" + all + "a", std::string(1, '\xBF') + "que?",
                                 "mo\xBF" "e", "a\xF1o", "ko\xF1", "\xF1", "\xBF"};
    for (const std::string& line : lines) {
        std::vector<std::string> back;
        TDictBuildError error;
        ASSERT_TRUE(ReadableToEngineLines(EngineLineToReadable(line), back, error))
            << error.Message;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], line);
    }
    // A control byte is shown as the Unicode control picture at 0x2400 plus its value: 0x14
    // becomes U+2414. The literal is split so that 'b' is not read as part of the escape.
    EXPECT_EQ(EngineLineToReadable(std::string("a\x14" "b", 3)), "a\u2414b");
}

TEST_F(DictBuild, SharedBytesReadAsTheCharacterTheirNeighboursSuggest) {
    struct Case {
        std::string_view engine;
        const char* readable;
    };
    // Engine bytes do not record their language, so the same byte must read as ñ in año and ń in
    // koń, or as ¿ at the start of a question and ż inside może or before a letter in żaba.
    const Case cases[] = {
        {"año"_e, "año"},         {"koń"_e, "koń"},         {"Gdańsk"_e, "Gdańsk"},
        {"¿qué?"_e, "¿qué?"},     {"¿Dónde"_e, "¿Dónde"},   {"może"_e, "może"},
        {"żaba"_e, "żaba"},       {"¡hola!"_e, "¡hola!"},   {"1º 2ª"_e, "1º 2ª"},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineLineToReadable(c.engine), c.readable);
}

TEST_F(DictBuild, StoredFileTextSplitsBackIntoItsLines) {
    const TLineList lines = {"abc", "d~e", "f"};
    EXPECT_EQ(StoredFileLines(StoredFileText(lines)), lines);
    // CR LF, an empty line and a last line without a line end all lead to the same three lines as
    // the text written by StoredFileText.
    EXPECT_EQ(StoredFileLines("abc\r\n\r\nd~e\nf"), lines);
    EXPECT_TRUE(StoredFileLines("").empty());
}

// The hand-written core and the open data joined: of the main format the
// earlier source's entry wins by headword, of the others only a line word
// for word the same is dropped; a headword repeated inside one source
// (homonym rows) stays.
TEST_F(DictBuild, JoinedSourcesKeepTheEarlierEntryOfAHeadword) {
    struct Case {
        std::vector<std::string> texts;
        bool mainFormat;
        std::string merged;
    };
    // In the first row casa is already in the first text, so casa_chata is dropped, and gato_kot
    // gets the line end it lacked. In the second, a_1 and a_2 both stay because they share a
    // source, while a_3 from the later one goes. With mainFormat false whole lines are compared:
    // dom\02dom stays beside dom\01dom. The result keeps the order of the sources and is not
    // sorted, as gato after perro shows.
    const Case cases[] = {
        {{"casa_dom\r\nperro_pies\n", "casa_chata\ngato_kot"}, true, "casa_dom\nperro_pies\ngato_kot\n"},
        {{"a_1\na_2\n", "a_3\nb_4\n\n"}, true, "a_1\na_2\nb_4\n"},
        {{"dom\\01dom\n", "dom\\01dom\ndomu\\02dom\n"}, false, "dom\\01dom\ndomu\\02dom\n"},
        {{"dom\\01dom\n", "dom\\02dom\n"}, false, "dom\\01dom\ndom\\02dom\n"},
        {{"", "x_y"}, true, "x_y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merged);
        EXPECT_EQ(MergeSourceTexts(c.texts, c.mainFormat), c.merged);
    }
}

TEST_F(DictBuild, BuildingLeavesTheDictionaryBoundAsItWas) {
    TestDictionary t(kSpanishLangIndex, {"casa_dom", "abad_x"});
    // Any value other than -1 will do; it makes the reset checked below visible.
    t.Dictionary.CachedRow = 1;
    const TLineList other = BuildStoredLines({"zumo_sok"}, t.Dictionary);
    EXPECT_EQ(t.Dictionary.Lines, &t.Lines);
    // Building works through the dictionary object that it is given. Its own list is bound again
    // afterwards, but the remembered row is forgotten instead of restored, so a later search
    // cannot rely on a row from before the build.
    EXPECT_EQ(t.Dictionary.CachedRow, -1);
    EXPECT_EQ(other.size(), 1u);
    // The lines were given as casa, abad, so this also shows that they were sorted when stored.
    EXPECT_EQ(UnscrambleStoredLines(t.Lines, t.Dictionary),
              (std::vector<std::string>{"abad_x", "casa_dom"}));
}

TEST_F(DictBuild, FileIsReplacedOnlyByACompleteWrite) {
    TempFolder folder;
    const std::string path = (folder.path() / "esp.sg").string();
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first\n", error)) << error;
    // The second write goes over an existing file, so replacing has to work as well as creating.
    ASSERT_TRUE(WriteFileAtomically(path, "second\n", error)) << error;
    EXPECT_EQ(readFile(path), "second\n");

    const std::string missing = (folder.path() / "no-such-folder" / "esp.sg").string();
    // The parent folder does not exist and is not created; the failure is told by the result and
    // the error text.
    EXPECT_FALSE(WriteFileAtomically(missing, "x", error));
    EXPECT_FALSE(error.empty());
    // Nothing but the one complete file is left behind.
    int files = 0;
    // A temporary file left over from any of the three writes would show up here under another
    // name.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename(), "esp.sg");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(DictBuild, ToolRefusesABadSourceAndKeepsTheOldStoredFile) {
    TempFolder folder;
    // The tests run the built program, so it has to be built before them.
    const fs::path tool = fs::path(VELQUOR_BUILD_DIR) / "tools" / "dictbuild";
    const fs::path bad = folder.path() / "bad.txt";
    const fs::path good = folder.path() / "good.txt";
    const fs::path stored = folder.path() / "esp.sg";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(bad.string(), "casa_dom\nabad_\xE6\x97\xA5\n", error));
    ASSERT_TRUE(WriteFileAtomically(good.string(), "casa_dom\n", error));
    ASSERT_TRUE(WriteFileAtomically(stored.string(), "old\n", error));

    // Gives the tool's exit code, or -1 when the command did not end normally. Each run overwrites
    // out and err, so they have to be read before the next run.
    auto run = [&](const std::string& arguments) {
        std::string command = "'";
        command.append(tool.string()).append("' ").append(arguments);
        command.append(" >'").append((folder.path() / "out").string());
        command.append("' 2>'").append((folder.path() / "err").string()).append("'");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string target = " '" + stored.string() + "'";
    // Exit code 1 means that the source was refused, 2 that the arguments were wrong and 0 that it
    // worked. The message names the file and line, as bad.txt:2: below.
    EXPECT_EQ(run("encode --kind 1 --lang es '" + bad.string() + "'" + target), 1);
    EXPECT_EQ(readFile(stored), "old\n");
    EXPECT_NE(readFile(folder.path() / "err").find("bad.txt:2:"), std::string::npos);

    EXPECT_EQ(run("encode --kind 9 --lang es '" + good.string() + "'" + target), 2);
    EXPECT_EQ(run("encode --kind 1 --lang fr '" + good.string() + "'" + target), 2);
    // Decoding needs a file to read, so leaving it out is an argument error too.
    EXPECT_EQ(run("decode --kind 1"), 2);
    EXPECT_EQ(readFile(stored), "old\n");

    // The same target that survived the refused runs is now replaced, and decoding prints the text
    // to standard output.
    EXPECT_EQ(run("encode --kind 1 --lang es '" + good.string() + "'" + target), 0);
    EXPECT_EQ(run("decode --kind 1" + target), 0);
    EXPECT_EQ(readFile(folder.path() / "out"), "casa_dom\n");
}

TEST_F(DictBuild, ToolTakesKindAndLanguageFromTheNameAndRefusesOthers) {
    TempFolder folder;
    const fs::path tool = fs::path(VELQUOR_BUILD_DIR) / "tools" / "dictbuild";
    const fs::path source = folder.path() / "source.txt";
    writeFile(source, "casa_dom\ncasa_chata\n");
    auto run = [&](const std::string& arguments) {
        const std::string command = "'" + tool.string() + "' " + arguments + " >'" +
                                    (folder.path() / "out").string() + "' 2>'" +
                                    (folder.path() / "err").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Read afresh at each call, because every run replaces the file.
    auto err = [&] { return readFile(folder.path() / "err"); };
    const std::string in = " '" + source.string() + "' ";
    const fs::path stored = folder.path() / "esppol.sg";

    // Neither kind nor language is given: both come from "esppol.sg". A warning leaves the exit
    // code at 0.
    EXPECT_EQ(run("encode" + in + "'" + stored.string() + "'"), 0);
    // The hidden key is named with its line; the file is written all the same.
    EXPECT_NE(err().find("source.txt:2: warning: the key \"casa\" equals the key of line 1"),
              std::string::npos)
        << err();
    EXPECT_EQ(run("decode '" + stored.string() + "'"), 0);
    EXPECT_EQ(readFile(folder.path() / "out"), "casa_dom\ncasa_chata\n");

    // Removed so that the last check can prove that the two refused runs wrote nothing; the file
    // of the first run would hide it.
    fs::remove(stored);
    // An option that contradicts the name is refused with 1, not 2, and does not override the
    // name.
    EXPECT_EQ(run("encode --kind 4" + in + "'" + stored.string() + "'"), 1);
    EXPECT_NE(err().find("esppol.sg: a .sg file is scrambled as kind 1, not 4"), std::string::npos)
        << err();
    EXPECT_EQ(run("encode --lang pl" + in + "'" + stored.string() + "'"), 1);
    EXPECT_NE(err().find("not in pl"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(stored));

    // A name without the language needs it given.
    const fs::path mine = folder.path() / "mine.su";
    EXPECT_EQ(run("encode" + in + "'" + mine.string() + "'"), 2);
    EXPECT_NE(err().find("give --lang"), std::string::npos) << err();
    // The language is now given while the kind still comes from .su. Both lines have the key casa,
    // so they come back in source order.
    EXPECT_EQ(run("encode --lang es" + in + "'" + mine.string() + "'"), 0);
    EXPECT_EQ(run("decode '" + mine.string() + "'"), 0);
    EXPECT_EQ(readFile(folder.path() / "out"), "casa_dom\ncasa_chata\n");
}
