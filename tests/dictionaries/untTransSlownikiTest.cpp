/*
 * Checks how stored dictionary files become searchable lists, from path resolution and line
 * splitting up to a whole load in either translation direction. A fixture copies the built files
 * into a folder of its own and points the process-wide dictionary folder at it; load() then sets
 * the mode, the character sets and the lists, in that order. The tests query the global dictionary
 * objects through small helpers that turn an entry or its base forms into one string to compare.
 * Main-file lists stay in memory across switches, so tests that need an unread state free and
 * recreate the objects before loading again.
 */
#include "untTransSlowniki.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MainFormatFixture.h"
#include "TempFolder.h"
#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untUtils.h"

namespace fs = std::filesystem;
using main_format_test::ModeScope;

namespace {

// The stored files that the build makes from tests/data/loading: a program
// folder with both directions' data.
const fs::path kBuiltFolder = fs::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "loading";

// Each test gets a program folder of its own, filled from the built files,
// and the dictionary objects fresh.
class Loading : public ::testing::Test {
protected:
    // No list is loaded here. A test calls load() itself, which leaves it room to swap, damage or
    // remove files in folder_ first.
    void SetUp() override {
        CreateScrambler();
        CreateDictionaries();
        // The iterator does not enter subfolders, and copy_file without options throws when its
        // target exists, so this relies on a flat source folder and on folder_ starting empty.
        for (const auto& entry : fs::directory_iterator(kBuiltFolder))
            fs::copy_file(entry.path(), folder_ / entry.path().filename().string());
        SetDictionaryFolder(folder_.path().string());
    }
    // Undoes process-wide settings, which would otherwise carry over into the next test. With an
    // empty name DictionaryFolder() falls back to AppFolder(), so later code no longer looks in
    // this test's temporary folder.
    void TearDown() override {
        FreeDictionaries();
        SetDictionaryFolder("");
        InitCharSets(0);
    }

    // Sets the direction as a switch does, then loads it with the mode's
    // user dictionary (a bare name, as the settings would give a relative
    // one).
    void load(int mode, bool loadBoth = false) {
        // SetMode has to come first: the next two lines read SourceLang and Mode, which choose the
        // character tables and the name of the user dictionary.
        SetMode(mode);
        InitCharSets(SourceLang);
        LoadDictionaries(loadBoth, std::string(ModeFiles(AppId, Mode).UserDictionary));
    }

    // A stored file of the folder replaced by other lines.
    void replaceFile(const std::string& name, const std::string& readable) {
        // The file is encoded for the language its own name implies, not for the direction now
        // loaded. LoadBothReadsTheOtherDirectionAtOnce, for example, replaces polesp.sg while
        // Spanish to Polish is loaded, and the text must still be encoded under mode 4.
        ModeScope mode(name.starts_with("esp") ? 3 : 4);
        const std::string ext = name.substr(name.rfind('.') + 1);
        // The kind follows the text after the last dot: esp.so gives "so" and skFormReferences,
        // while polesp.sp matches none of the three and becomes skOtherDictionary.
        const int kind = ext == "sg" ? skMainDictionary
                         : ext == "so" ? skFormReferences
                         : ext == "su" ? skUserDictionary
                                       : skOtherDictionary;
        std::string stored;
        TDictBuildError error;
        // A failed ASSERT returns from this helper only. The old file then stays in place and the
        // calling test runs on, with the failure recorded.
        ASSERT_TRUE(EncodeSourceText(readable, name, kind, SourceLang, stored, error))
            << error.Message;
        writeFile(folder_ / name, stored);
    }

    TempFolder folder_;
    // Members are built before SetUp runs, so the scrambler and the dictionaries are created with
    // mode 3 set.
    ModeScope mode_{3};
};

// The headword and sub-records of the entry of Key, or "-" when Key is not
// found.
std::string entryOf(TTransSlownikGlowny& dictionary, std::string_view key) {
    int row = -1;
    if (!dictionary.FindWord(key, row)) return "-";
    // The entry is a reference into the dictionary, but the result is a new string, so it can be
    // kept across later lookups. For "casa" the headword is joined by a blank to the sub-records
    // "#0: [dom]*1", giving "casa #0: [dom]*1".
    TTransSlownikSlowo& entry = dictionary.GetEntry(row);
    return entry.Headword + " " + main_format_test::subRecordsText(entry);
}

// The base forms of Form, joined by blanks; "-" when it is not listed (nor,
// with UseVariants, read as a derivation of a listed form).
std::string basesOf(TTransSlownikOdwolan& references, std::string_view form,
                    bool useVariants = false) {
    TZnajdzOpcje opts;
    // useVariants fills two options at once, so a form is looked up either purely as listed or
    // with derivations allowed as well.
    InitFindOptionsEx(form, false, false, false, 0, useVariants, useVariants, opts);
    if (!references.Find(opts)) return "-";
    std::string bases;
    // Find leaves its hits in the Results of the object itself, so they are read out here before
    // another search on that object. The blank goes before each base but the first: two hits a and
    // b give "a b".
    for (int i = 0; i < references.Results.Count(); ++i)
        bases += (i > 0 ? " " : "") + references.Results.GetItem(i)->Base;
    return bases;
}

// Takes the general list type, so it can ask DoNotTranslateList, which entryOf() could be given
// only if it were a main-format dictionary.
bool hasWord(TTransSlownik& dictionary, std::string_view key) {
    int row = -1;
    return dictionary.FindWord(key, row);
}

// Asks the global SentenceDictionary, so the answer belongs to the direction loaded last.
bool hasSentence(std::string_view text) {
    int row = -1;
    return SentenceDictionary->FindSentence(text, 100, row);
}

}  // namespace

// The main, priority and user files hold different translations of the same word, so a file bound
// to the wrong object shows up in the text: for casa they give dom, chałupa and domek.
TEST_F(Loading, EachModeLoadsItsOwnFiles) {
    struct Case {
        const char* name;
        int mode;
        std::string_view word, entry, priority, user, form, base, sentence, collocation;
    };
    const Case cases[] = {
        {"Spanish to Polish", AppMode::SpanishToPolish, "casa", "casa #0: [dom]*1", "casa #0: [chałupa]*3"_e,
         "casa #0: [domek]*1", "gatos", "gato", "buenos días"_e, "ver_v. gato,perro = widzieć"_e},
        {"Polish to Spanish", AppMode::PolishToSpanish, "dom", "dom #rz: [casa]*0", "dom #rz: [hogar]*0",
         "dom #rz: [casita]*0", "kota", "kot", "dzień dobry"_e, "widzieć_v. gato,perro = ver"_e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting afresh matters for the checks on unread files below: lists once read survive a
        // switch, so the second case would otherwise find the Spanish lists still filled.
        FreeDictionaries();
        CreateDictionaries();
        load(c.mode);
        EXPECT_EQ(MainDictionary->SourceLanguage, SourceLang);
        EXPECT_EQ(MainDictionary->TargetLanguage, TargetLang);
        EXPECT_EQ(entryOf(*MainDictionary, c.word), c.entry);
        EXPECT_EQ(entryOf(*PopupMainDictionary, c.word), c.entry);
        EXPECT_EQ(entryOf(*PriorityDictionary, c.word), c.priority);
        EXPECT_EQ(entryOf(*UserDictionary, c.word), c.user);
        EXPECT_EQ(entryOf(*PopupUserDictionary, c.word), c.user);
        EXPECT_EQ(basesOf(*FormReferences, c.form), c.base);
        EXPECT_EQ(basesOf(*PopupFormReferences, c.form), c.base);
        EXPECT_TRUE(hasSentence(c.sentence));
        EXPECT_TRUE(hasWord(*DoNotTranslateList, "Internet"));
        // An ASSERT, because ReadLine(0) below needs a line to be there.
        ASSERT_EQ(Collocations->Count(), 1);
        // The category name was replaced by its members when loading.
        EXPECT_EQ(Collocations->ReadLine(0), c.collocation);
        EXPECT_EQ(SecondCollocations->Count(), 1);
        EXPECT_EQ(Categories->Count(), 1);
        EXPECT_EQ(StrDataList->Count(), 1);
        EXPECT_EQ(SourceQualifiers->Count(), 1);
        EXPECT_EQ(TargetQualifiers->Count(), 1);
        // Without LoadBoth the other direction's main files stay unread.
        const bool spanish = c.mode == 3;
        // With spanish true both Polish-source lists must be empty and both foreign ones filled;
        // with it false, the reverse.
        EXPECT_EQ(PolishSourceMainLines->empty(), spanish);
        EXPECT_EQ(PolishFormLines->empty(), spanish);
        EXPECT_EQ(ForeignSourceMainLines->empty(), !spanish);
        EXPECT_EQ(ForeignFormLines->empty(), !spanish);
        // Both priority files are read in either direction.
        EXPECT_EQ(ForeignSourcePriorityLines->size(), 1u);
        EXPECT_EQ(PolishSourcePriorityLines->size(), 1u);
        EXPECT_TRUE(DictionaryLoadNotes().empty());
    }
}

TEST_F(Loading, HeadwordsWithKeyStripCharsAreFound) {
    // The search cuts these keys without their brackets; a file sorted on
    // the keys with brackets would hide them from the halving.
    load(AppMode::SpanishToPolish);
    EXPECT_EQ(entryOf(*MainDictionary, "el agua"), "el agua #0: [woda]*3");
    // One entry out of order can send the halving the wrong way for its neighbours too, so
    // ordinary words from the start to the end of the alphabet are looked up as well.
    for (std::string_view word : {"casa", "gato", "mesa", "perro", "zorro"}) {
        SCOPED_TRACE(word);
        EXPECT_NE(entryOf(*MainDictionary, word), "-");
    }
    FreeDictionaries();
    CreateDictionaries();
    load(AppMode::PolishToSpanish);
    EXPECT_EQ(entryOf(*MainDictionary, "na pewno"), "na pewno #ps: [seguramente]");
    for (std::string_view word : {"dom"_e, "kot"_e, "lis"_e, "pies"_e, "stół"_e}) {
        SCOPED_TRACE(word);
        EXPECT_NE(entryOf(*MainDictionary, word), "-");
    }
}

// The text from basesOf() is used unchanged as the key for the main dictionary: psa gives pies,
// whose entry is "pies #rz: [perro]*0". This needs exactly one base, since two would be joined
// into a key that is no headword.
TEST_F(Loading, WordFormLeadsToItsBaseEntry) {
    struct Case {
        int mode;
        std::string_view form, entry;
    };
    for (const Case& c : {Case{AppMode::SpanishToPolish, "perros", "perro #0: [pies]*1"},
                          Case{AppMode::PolishToSpanish, "psa", "pies #rz: [perro]*0"}}) {
        SCOPED_TRACE(c.form);
        FreeDictionaries();
        CreateDictionaries();
        load(c.mode);
        EXPECT_EQ(entryOf(*MainDictionary, basesOf(*FormReferences, c.form)), c.entry);
    }
}

// No exception leaves the load; the gap shows up as a single note naming the file. Either missing
// file leaves the word forms and the sentence, do-not-translate and string-data lists empty, but
// without esp.so the main dictionary itself is still loaded.
TEST_F(Loading, MissingMainFilesLeaveTheirListsEmptyAndReportNothing) {
    struct Case {
        const char* missing;
        bool mainLoaded;
    };
    for (const Case& c : {Case{"esppol.sg", false}, Case{"esp.so", true}}) {
        SCOPED_TRACE(c.missing);
        FreeDictionaries();
        CreateDictionaries();
        SetDictionaryFolder((folder_ / "partial").string());
        fs::create_directory(folder_ / "partial");
        for (const auto& entry : fs::directory_iterator(kBuiltFolder))
            if (entry.path().filename() != c.missing)
                fs::copy_file(entry.path(), folder_ / "partial" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        // Both rounds share the folder "partial". The first round copies esp.so into it, so
        // skipping that file in the second round is not enough and it has to be deleted. In the
        // first round there is nothing to delete, and remove just returns false.
        fs::remove(folder_ / "partial" / c.missing);

        EXPECT_NO_THROW(load(AppMode::SpanishToPolish));
        EXPECT_EQ(MainDictionary->Count() > 0, c.mainLoaded);
        EXPECT_EQ(FormReferences->Count(), 0);
        // The lists loaded with the main dictionary stay empty ...
        EXPECT_EQ(SentenceDictionary->Count(), 0);
        EXPECT_EQ(DoNotTranslateList->Count(), 0);
        EXPECT_EQ(StrDataList->Count(), 0);
        // ... and the rest of the load goes on.
        EXPECT_EQ(entryOf(*PriorityDictionary, "casa"), "casa #0: [chałupa]*3"_e);
        EXPECT_EQ(Collocations->Count(), 1);
        EXPECT_EQ(Categories->Count(), 1);
        EXPECT_EQ(SourceQualifiers->Count(), 1);
        EXPECT_EQ(entryOf(*UserDictionary, "casa"), "casa #0: [domek]*1");
        ASSERT_EQ(DictionaryLoadNotes().size(), 1u);
        EXPECT_NE(DictionaryLoadNotes()[0].find(c.missing), std::string::npos);
    }
}

TEST_F(Loading, MainFilesThatAreNotStoredFilesOfTheirKindAreNotedAndLeftUnloaded) {
    // Each of these loaded without a word before, and every text stayed
    // untranslated without a reason given.
    // What the builder wrote before it refused a kind or a language that
    // does not fit the name.
    auto stored = [](const std::string& readable, const char* name, int kind, std::uint8_t lang) {
        // The mode follows the language asked for, not the file name, so esppol.sg can be built
        // under mode 4. The lines are then built with the kind and language passed in, which
        // yields a properly stored file that does not fit its name.
        ModeScope mode(lang == kSpanishLangIndex ? 3 : 4);
        std::vector<std::string> lines;
        TDictBuildError error;
        EXPECT_TRUE(ReadableToEngineLines(readable, lines, error)) << error.Message;
        return StoredFileText(BuildStoredLines(lines, *DictionaryForFile(name, kind, lang)));
    };
    // Spanish sorts "cosa" before "chico" (ch is a letter of its own),
    // Polish the other way round.
    const std::string orderedDiffently = "chico_0 chłopiec *1\ncosa_0 rzecz *3\nzorro_0 lis *1\n";
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        const char* why;
        bool mainLoaded;
    };
    // The random bytes are given with their length of 7 because the third one is zero; without it
    // the string would end after two. In the file sorted for Polish chico is stored first and cosa
    // second, but Spanish wants cosa first, so the note says it "sorts before entry 1".
    const Case cases[] = {
        {"a readable source in its place", "esppol.sg", "casa_0 dom *1\n", "holds blanks", false},
        {"random bytes", "esppol.sg", std::string("\x01\x9a\x00\xff\n\x10\x20", 7), "holds blanks",
         false},
        {"an empty file", "esppol.sg", "", "holds no entries", false},
        {"scrambled as another kind of file", "esppol.sg",
         stored(orderedDiffently, "esppol.sg", skOtherDictionary, kSpanishLangIndex), "has no '_'",
         false},
        {"sorted for Polish", "esppol.sg",
         stored(orderedDiffently, "esppol.sg", skMainDictionary, kPolishLangIndex),
         "sorts before entry 1", false},
        {"word forms as a readable source", "esp.so", "casas\\0casa\n", "has no '\\'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeDictionaries();
        CreateDictionaries();
        writeFile(folder_ / c.file, c.content);
        EXPECT_NO_THROW(load(3));
        EXPECT_EQ(MainDictionaryLoaded(), c.mainLoaded);
        EXPECT_EQ(FormReferences->Count(), 0);
        ASSERT_EQ(DictionaryLoadNotes().size(), 1u);
        const std::string& note = DictionaryLoadNotes()[0];
        EXPECT_NE(note.find((folder_ / c.file).string()), std::string::npos) << note;
        EXPECT_NE(note.find(c.why), std::string::npos) << note;
        // Puts the built file back, so that the next case again has just one bad file and the
        // count of one note holds.
        fs::copy_file(kBuiltFolder / c.file, folder_ / c.file, fs::copy_options::overwrite_existing);
    }
}

TEST_F(Loading, AMissingDataFolderIsNoted) {
    SetDictionaryFolder((folder_ / "none").string());
    EXPECT_NO_THROW(load(3));
    EXPECT_FALSE(MainDictionaryLoaded());
    // Only a lower limit, since further files in the absent folder may add notes. The order of the
    // first two is fixed: the folder itself, then the main dictionary.
    ASSERT_GE(DictionaryLoadNotes().size(), 2u);
    EXPECT_NE(DictionaryLoadNotes()[0].find("the data folder cannot be read"), std::string::npos)
        << DictionaryLoadNotes()[0];
    EXPECT_NE(DictionaryLoadNotes()[1].find("esppol.sg: cannot be opened"), std::string::npos)
        << DictionaryLoadNotes()[1];
}

TEST_F(Loading, SwitchingBackReadsNoMainFileAgain) {
    load(AppMode::SpanishToPolish);
    // Files changed after their first read show whether a switch reads them
    // again.
    replaceFile("esppol.sg", "casa_0 budynek *1\n");
    // Were the files read again on the way back, casa would give budynek and gatos would give
    // perro.
    replaceFile("esp.so", "gatos\\0perro\n");
    load(AppMode::PolishToSpanish);
    EXPECT_EQ(entryOf(*MainDictionary, "dom"), "dom #rz: [casa]*0");
    EXPECT_EQ(basesOf(*FormReferences, "kota"), "kot");
    // Replaced only now, after the load above has read the file for the first time. Done earlier,
    // edificio would be loaded and the later check for casa would prove nothing.
    replaceFile("polesp.sg", "dom_rz# edificio *0\n");
    load(AppMode::SpanishToPolish);
    EXPECT_EQ(entryOf(*MainDictionary, "casa"), "casa #0: [dom]*1");
    EXPECT_EQ(basesOf(*FormReferences, "gatos"), "gato");
    load(AppMode::PolishToSpanish);
    EXPECT_EQ(entryOf(*MainDictionary, "dom"), "dom #rz: [casa]*0");
    // The lists read at every load do follow the files.
    replaceFile("polesp.sp", "dom_rz# morada *0\n");
    load(AppMode::PolishToSpanish);
    EXPECT_EQ(entryOf(*PriorityDictionary, "dom"), "dom #rz: [morada]*0");
}

TEST_F(Loading, LoadBothReadsTheOtherDirectionAtOnce) {
    load(AppMode::SpanishToPolish, true);
    EXPECT_FALSE(PolishSourceMainLines->empty());
    EXPECT_FALSE(PolishFormLines->empty());
    // Changed before the first switch to this direction. Finding casa and not edificio afterwards
    // shows that the lines came from the first load.
    replaceFile("polesp.sg", "dom_rz# edificio *0\n");
    load(AppMode::PolishToSpanish, true);
    EXPECT_EQ(entryOf(*MainDictionary, "dom"), "dom #rz: [casa]*0");
    EXPECT_EQ(basesOf(*FormReferences, "domu"), "dom");
}

TEST_F(Loading, SwitchForgetsEveryCachedEntry) {
    load(AppMode::SpanishToPolish);
    // Row 0 of each main-format list, parsed before the switch, is parsed
    // again from the new direction's list after it.
    TTransSlownikGlowny* const objects[] = {MainDictionary, PopupMainDictionary,
                                            PriorityDictionary, UserDictionary,
                                            PopupUserDictionary};
    for (TTransSlownikGlowny* dictionary : objects)
        EXPECT_EQ(dictionary->GetEntry(0).Headword, "casa");
    // The pointers in the array are used again after this load, which must therefore bind new
    // lists to the existing objects and not replace the objects.
    load(AppMode::PolishToSpanish);
    for (TTransSlownikGlowny* dictionary : objects) {
        // Has to come before GetEntry(0), which parses row 0 and fills the cache again. A row 0
        // still cached from the old direction would come back as casa, although the list now
        // begins with dom.
        EXPECT_EQ(dictionary->CachedRow, -1);
        EXPECT_EQ(dictionary->GetEntry(0).Headword, "dom");
    }
}

TEST_F(Loading, UnreadableFileIsThrownAfterTheDirectionIsBound) {
    // An existing file that cannot be read (here a folder in its place)
    // fails the load, but only once every object follows the new direction
    // and the user dictionary is loaded.
    for (const char* unreadable : {"polesp.sp", "polesp.skl"}) {
        SCOPED_TRACE(unreadable);
        // Makes each round read the Polish files anew. Lists kept from the previous round would
        // hide whether the failed load still filled them.
        FreeDictionaries();
        CreateDictionaries();
        load(AppMode::SpanishToPolish);
        ASSERT_EQ(entryOf(*MainDictionary, "casa"), "casa #0: [dom]*1");
        fs::remove(folder_ / unreadable);
        // A folder under this name exists but cannot be read as a file, so the load meets a read
        // error and not the case of a missing file.
        fs::create_directory(folder_ / unreadable);

        EXPECT_THROW(load(AppMode::PolishToSpanish), TDictionaryLoadError);
        // Compares the list objects, not their text: the dictionary must point at the shared list
        // of the new direction even though the load ended in an exception.
        EXPECT_EQ(MainDictionary->Lines, PolishSourceMainLines);
        EXPECT_EQ(MainDictionary->SourceLanguage, kPolishLangIndex);
        EXPECT_EQ(entryOf(*MainDictionary, "dom"), "dom #rz: [casa]*0");
        EXPECT_EQ(entryOf(*PopupMainDictionary, "dom"), "dom #rz: [casa]*0");
        EXPECT_EQ(basesOf(*FormReferences, "kota"), "kot");
        EXPECT_EQ(PriorityDictionary->Lines, PolishSourcePriorityLines);
        EXPECT_EQ(entryOf(*UserDictionary, "dom"), "dom #rz: [casita]*0");
        EXPECT_TRUE(hasSentence("dzień dobry"_e));
        // The folder has to go first, since copy_file does not replace a folder with a file. The
        // next round must then fail because of its own file alone.
        fs::remove(folder_ / unreadable);
        fs::copy_file(kBuiltFolder / unreadable, folder_ / unreadable);
    }
}

TEST_F(Loading, UserDictionaryIsLookedForInTheDataFolder) {
    TempFolder elsewhere;
    writeFile(elsewhere / "mine.su", readFile(folder_ / "esppol.su"));
    fs::create_directory(folder_ / "folder.su");
    struct Case {
        const char* name;
        std::string file;
        std::string entry;
    };
    const Case cases[] = {
        {"a bare name, whatever the current folder", "esppol.su", "casa #0: [domek]*1"},
        {"a full path", (elsewhere / "mine.su").string(), "casa #0: [domek]*1"},
        {"a missing file", "nothing.su", "-"},
        {"no file", "", "-"},
        {"a file that cannot be read", "folder.su", "-"},
    };
    const fs::path current = fs::current_path();
    // This folder holds mine.su but no esppol.su, so the bare name in the first case can be found
    // only through the dictionary folder.
    fs::current_path(elsewhere.path());
    load(AppMode::SpanishToPolish);
    // The cases run in order over one loaded state. The first two fill the user dictionary, so the
    // "-" of the third shows that a failed load empties it and does not leave the old entries
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(LoadUserDictionary(c.file));
        EXPECT_EQ(entryOf(*UserDictionary, "casa"), c.entry);
        EXPECT_EQ(entryOf(*PopupUserDictionary, "casa"), c.entry);
        EXPECT_EQ(UserDictionary->SourceLanguage, kSpanishLangIndex);
    }
    // Restores the process-wide current folder before elsewhere goes out of scope. The EXPECT
    // checks above do not return early, so this line is also reached after a failed one.
    fs::current_path(current);
}

TEST_F(Loading, LoadingBeforeCreationLoadsNothing) {
    // TearDown calls FreeDictionaries again after this test, so freeing twice in a row has to
    // work. With no objects, a full load throws, while loading just the user dictionary returns
    // quietly.
    FreeDictionaries();
    EXPECT_THROW(load(AppMode::SpanishToPolish), TDictionaryLoadError);
    EXPECT_NO_THROW(LoadUserDictionary("esppol.su"));
    EXPECT_EQ(MainDictionary, nullptr);
    EXPECT_EQ(ForeignSourceMainLines, nullptr);
}

TEST(DictionaryFolder, BareNamesNeverComeFromTheCurrentFolder) {
    // Only path text is compared. The name is given without a final slash and comes back with one,
    // ready for a file name to be appended; a full path passes through unchanged, and an empty
    // name stays empty and does not turn into the folder.
    SetDictionaryFolder("/data/velquor");
    EXPECT_EQ(DictionaryFolder(), "/data/velquor/");
    EXPECT_EQ(DictionaryFilePath("esppol.sg"), "/data/velquor/esppol.sg");
    EXPECT_EQ(DictionaryFilePath("/home/u/mine.su"), "/home/u/mine.su");
    EXPECT_EQ(DictionaryFilePath(""), "");
    SetDictionaryFolder("");
    EXPECT_EQ(DictionaryFolder(), AppFolder());
}

TEST(ReadDictionaryFile, KeepsTheLinesAsStored) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
        TLineList lines;
    };
    // The line end is removed, CR included, and empty lines are dropped, so "\n\na\n\n" gives just
    // "a". The rest of a line is left alone: blanks at its ends are not trimmed and the byte F1 is
    // not converted.
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"empty lines", "\n\na\n\n", {"a"}},
        {"an empty file", "", {}},
        {"blanks and high bytes stay", " a\xF1 \n", {" a\xF1 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder / "f.sg", c.text);
        EXPECT_EQ(ReadDictionaryFile((folder / "f.sg").string()), c.lines);
    }
    // A missing file, a folder and an empty name all throw, which keeps them apart from an empty
    // file, whose result is an empty list.
    EXPECT_THROW(ReadDictionaryFile((folder / "missing.sg").string()), TDictionaryLoadError);
    EXPECT_THROW(ReadDictionaryFile(folder.path().string()), TDictionaryLoadError);
    EXPECT_THROW(ReadDictionaryFile(""), TDictionaryLoadError);
}

TEST_F(Loading, EngineAndPopupTwinsSearchOneListAtOnce) {
    // The worker and the user-interface thread each search their own
    // object of a twin pair over one line list, at the same time.
    load(AppMode::SpanishToPolish);
    struct Lookup {
        std::string_view word, entry, form, base;
    };
    const Lookup lookups[] = {
        {"casa", "casa #0: [dom]*1", "gatos", "gato"},
        {"perro", "perro #0: [pies]*1", "perros", "perro"},
        {"zorro", "zorro #0: [lis]*1", "casas", "casa"},
    };
    // Derivations go through the shared tables of simulated entries; one
    // thread alone gives the answer both must give.
    const std::string_view derived[] = {"gatitos", "perrazos", "casitas"};
    // Filled before the worker starts and only read afterwards, so both threads can compare
    // against it without a lock.
    std::vector<std::string> derivedBases;
    for (std::string_view form : derived) derivedBases.push_back(basesOf(*FormReferences, form, true));
    // Run by both threads at once. What it captures by reference is only read; the dictionaries
    // and the list of wrong answers come in as parameters, so each thread has its own. Failures
    // are collected here and checked after the join.
    auto search = [&](TTransSlownikGlowny* main, TTransSlownikGlowny* user,
                      TTransSlownikOdwolan* forms, std::vector<std::string>& wrong) {
        // Many rounds make it likely that the two threads really overlap. Derived forms, listed
        // forms and entries take turns, so the shared tables and the line lists are in use side by
        // side.
        for (int round = 0; round < 300; ++round) {
            for (std::size_t i = 0; i < std::size(derived); ++i)
                if (basesOf(*forms, derived[i], true) != derivedBases[i])
                    wrong.push_back(std::string(derived[i]));
            for (const Lookup& l : lookups) {
                if (entryOf(*main, l.word) != l.entry) wrong.push_back(std::string(l.word));
                if (basesOf(*forms, l.form) != l.base) wrong.push_back(std::string(l.form));
                if (entryOf(*user, "casa") != "casa #0: [domek]*1") wrong.push_back("user");
            }
        }
    };
    std::vector<std::string> workerWrong, popupWrong;
    // std::thread copies its arguments, so std::ref is needed for the worker to write into
    // workerWrong itself.
    std::thread worker(search, MainDictionary, UserDictionary, FormReferences,
                       std::ref(workerWrong));
    search(PopupMainDictionary, PopupUserDictionary, PopupFormReferences, popupWrong);
    // The join must come before workerWrong is read, and before the locals that the lambda refers
    // to go out of scope.
    worker.join();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(workerWrong.empty()) << workerWrong.front();
    EXPECT_TRUE(popupWrong.empty()) << popupWrong.front();
}
