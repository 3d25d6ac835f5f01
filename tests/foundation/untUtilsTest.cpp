/*
 * Checks the platform layer: the program folder, registry access kept in files, worker threads and
 * the language taken from the locale. The registry tests point both hives at files in a temporary
 * folder, then write through RegOpen, the session and RegClose, and read back with RegReadInteger.
 * Written values reach the file only on closing, so the order of these calls matters. The thread
 * and locale tests use no registry state.
 */
#include "untUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ScopedEnv.h"
#include "TempFolder.h"

using registry::RegistryRoot;

namespace {

constexpr std::string_view kModeKey = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";
constexpr std::string_view kProductKey = "SOFTWARE\\Ardenit\\Tolvane";

// Both hives in a fresh folder for one test.
class RegistryAccess : public ::testing::Test {
protected:
    // Must run before any registry call of the test; otherwise the call would go to the default
    // locations instead of the temporary files.
    void SetUp() override {
        registry::setRegistryLocations({userFile(), folder_ / "machine/registry.reg"});
    }
    // Runs before folder_ is destroyed, so the registry no longer points into the temporary folder
    // by then.
    void TearDown() override { registry::resetRegistryLocations(); }

    std::filesystem::path userFile() const { return folder_ / "user/registry.reg"; }
    std::filesystem::path machineFile() const { return folder_ / "machine/registry.reg"; }

    TempFolder folder_;
};

// Runs until told to stop, which lets a test look at a thread that is surely not finished yet.
class WaitingWorker final : public TBaseThread {
public:
    // The thread must end here and not in the base destructor: by then the derived part is gone
    // while execute() could still be running on it.
    ~WaitingWorker() override {
        terminate();
        waitFor();
    }

protected:
    void execute() override {
        while (!terminated()) std::this_thread::yield();
    }
};

}  // namespace

TEST(AppFolder, IsTheFolderOfTheRunningProgram) {
    // The test program is built into the top of the build folder.
    const std::string folder = AppFolder();
    // ASSERT and not EXPECT, because back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The canonical form resolves symbolic links, so two spellings of the same folder compare
    // equal.
    EXPECT_EQ(std::filesystem::canonical(folder),
              std::filesystem::canonical(VELQUOR_BUILD_DIR));
}

// The folder is everything up to and including the last slash, so it can be joined with a file
// name directly. A name without a slash has no folder and gives empty text, not "./".
TEST(AppFolder, FolderOfAFileKeepsOneSeparator) {
    struct Row {
        std::string_view file, folder;
    } rows[] = {
        {"/velquor", "/"},
        {"/usr/lib/velquor/velquor", "/usr/lib/velquor/"},
        {"/a/b/", "/a/b/"},
        {"velquor", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file));
        EXPECT_EQ(FolderOfFile(row.file), row.folder);
    }
}

TEST(Platform, BehavesAsALaterNtSystem) {
    EXPECT_TRUE(IsWindowsNT);
    EXPECT_TRUE(IsWin2000OrLater());
}

// Callers put their default into the variable first and may ignore the result, so a failed read
// must not touch it. Value names ignore case. The stored number is hexadecimal: 0000000c is 12.
TEST_F(RegistryAccess, ReadIntegerLeavesTheValueWhenNothingIsThere) {
    const std::string stored =
        "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet]\n"
        "\"TrybPracy\"=dword:0000000c\n"
        "\"Plik0\"=\"strona.htm\"\n";
    writeFile(userFile(), stored);
    struct Row {
        std::string_view key, name;
        bool found;
        std::int32_t value;
    } rows[] = {
        {kModeKey, "TrybPracy", true, 12},
        {kModeKey, "trybpracy", true, 12},
        {kModeKey, "Missing", false, -5},
        {kModeKey, "Plik0", false, -5},  // a string is no integer
        {"SOFTWARE\\Ardenit\\Tolvane\\PolEspInternet", "TrybPracy", false, -5},
        {"a\\\\b", "TrybPracy", false, -5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::string(row.name));
        // Set anew for each row, so that a value found by an earlier row cannot hide a write on
        // failure.
        std::int32_t value = -5;
        EXPECT_EQ(RegReadInteger(RegistryRoot::CurrentUser, row.key, row.name, value), row.found);
        EXPECT_EQ(value, row.value);
    }
    // Reads write nothing: no key of the other mode, no backup.
    EXPECT_EQ(readFile(userFile()), stored);
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"user", "user/registry.reg"}));
}

TEST_F(RegistryAccess, ClosingAReadOnlyKeySucceedsQuietly) {
    writeFile(userFile(), "[K]\n");
    std::unique_ptr<TRegHandle> reg;
    ASSERT_TRUE(RegOpen(reg, RegistryRoot::CurrentUser, "K", true));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(RegClose(reg));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RegistryAccess, ReadingAMissingHiveCreatesNoFile) {
    std::int32_t value = 3;
    EXPECT_FALSE(RegReadInteger(RegistryRoot::CurrentUser, kModeKey, "TrybPracy", value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{});
}

// RegReadInteger looks only in the hive it is given. Falling back to the machine hive is a second
// call made by the caller.
TEST_F(RegistryAccess, MachineHiveIsReadAsFallBack) {
    writeFile(machineFile(), "[SOFTWARE\\Ardenit\\Tolvane]\n\"JezykInterfejsu\"=dword:00000005\n");
    std::int32_t lang = 0;
    EXPECT_FALSE(RegReadInteger(RegistryRoot::CurrentUser, kProductKey, "JezykInterfejsu", lang));
    EXPECT_TRUE(RegReadInteger(RegistryRoot::LocalMachine, kProductKey, "JezykInterfejsu", lang));
    EXPECT_EQ(lang, 5);
    std::unique_ptr<TRegHandle> reg;
    // The last argument is the read-only flag. The machine hive refuses to open for writing, and
    // the handle then stays empty.
    EXPECT_FALSE(RegOpen(reg, RegistryRoot::LocalMachine, kProductKey, false));
    EXPECT_EQ(reg, nullptr);
}

TEST_F(RegistryAccess, OpenForWritingCreatesTheKeyAndCloseSavesIt) {
    std::unique_ptr<TRegHandle> reg;
    // Opening read-only needs an existing key; opening for writing creates it.
    EXPECT_FALSE(RegOpen(reg, RegistryRoot::CurrentUser, kModeKey, true));
    EXPECT_EQ(reg, nullptr);
    ASSERT_TRUE(RegOpen(reg, RegistryRoot::CurrentUser, kModeKey, false));
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->Session.writeInteger(reg->Key, "TrybPracy", 4));
    // The value lives only in the session so far; RegClose is what writes the hive file and
    // empties the handle.
    EXPECT_FALSE(std::filesystem::exists(userFile()));
    EXPECT_TRUE(RegClose(reg));
    EXPECT_EQ(reg, nullptr);
    std::int32_t mode = 0;
    EXPECT_TRUE(RegReadInteger(RegistryRoot::CurrentUser, kModeKey, "TrybPracy", mode));
    EXPECT_EQ(mode, 4);
    EXPECT_TRUE(RegClose(reg));  // nothing open
}

TEST_F(RegistryAccess, OpeningAgainClosesAndSavesTheHeldKey) {
    std::unique_ptr<TRegHandle> reg;
    ASSERT_TRUE(RegOpen(reg, RegistryRoot::CurrentUser, kModeKey, false));
    reg->Session.writeInteger(reg->Key, "Left", 10);
    // The product key was never created by name. It exists as the parent of the mode key, so this
    // succeeds only if the held key was saved before the new one was opened.
    ASSERT_TRUE(RegOpen(reg, RegistryRoot::CurrentUser, kProductKey, true));
    EXPECT_EQ(reg->Session.store().readInteger(kModeKey, "Left"), 10);
    RegClose(reg);
}

TEST_F(RegistryAccess, FailedCloseSaysSoAndKeepsTheFile) {
    writeFile(userFile(), "[K]\n\"A\"=dword:00000001\n");
    std::unique_ptr<TRegHandle> reg;
    ASSERT_TRUE(RegOpen(reg, RegistryRoot::CurrentUser, "K", false));
    reg->Session.writeInteger("K", "A", 2);
    // The file's folder becomes unwritable to the store: a folder takes the
    // place of the file.
    std::filesystem::remove(userFile());
    // The inner folder keeps the directory from being empty, so a saved file cannot simply take
    // its place.
    std::filesystem::create_directories(userFile() / "x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegClose(reg));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("registry.reg"), std::string::npos);
    // The handle is released even though saving failed, so the pending value is lost and closing
    // again does not retry.
    EXPECT_EQ(reg, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(userFile()));
}

// A null thread counts as not stopped. The request is visible as soon as terminate() returns, but
// finished() is sure only after waitFor(). The worker's destructor then repeats both calls, so
// they must tolerate a thread that has already ended.
TEST(ThreadTerminated, ReadsTheStopRequest) {
    EXPECT_FALSE(ThreadTerminated(nullptr));
    WaitingWorker worker;
    worker.resume();
    EXPECT_FALSE(ThreadTerminated(&worker));
    worker.terminate();
    EXPECT_TRUE(ThreadTerminated(&worker));
    worker.waitFor();
    EXPECT_TRUE(worker.finished());
}

// In a Windows locale number the low ten bits name the language and the rest the region. 1034,
// 2058 and 3082 share the low part 10, Spanish, and all give 5. Languages without a kind of their
// own, such as English 1033, give 0 like Polish.
TEST(LangOfThreadLocale, MapsLocalesToCodePageKinds) {
    struct Row {
        int id;
        std::uint8_t lang;
    } ids[] = {{1034, 5}, {2058, 5}, {3082, 5}, {1031, 3}, {5127, 3}, {1036, 2}, {3084, 2},
               {1040, 4}, {2064, 4}, {1049, 6}, {1045, 0}, {1033, 0}, {0, 0},    {-1, 0}};
    for (const Row& row : ids) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(LangOfLocaleId(row.id), row.lang);
    }
    struct Env {
        const char* all;
        const char* lang;
        std::uint8_t result;
    } envs[] = {{nullptr, "es_ES.UTF-8", 5}, {"de_AT", "es_ES", 3}, {"", "ru_RU", 6},
                {nullptr, "pl_PL.UTF-8", 0}, {nullptr, nullptr, 0}, {nullptr, "C", 0}};
    // Cleared because this variable ranks between LC_ALL and LANG, and a setting on the
    // developer's machine would override the LANG rows.
    ScopedEnv messages("LC_MESSAGES", nullptr);
    for (const Env& env : envs) {
        // Null stands for an unset variable and must be replaced, since a std::string cannot be
        // built from it. An empty LC_ALL counts as unset too, so the "ru_RU" row falls through to
        // LANG.
        SCOPED_TRACE(std::string(env.all ? env.all : "-") + " " + (env.lang ? env.lang : "-"));
        ScopedEnv all("LC_ALL", env.all);
        ScopedEnv lang("LANG", env.lang);
        EXPECT_EQ(LangOfThreadLocale(), env.result);
    }
}
