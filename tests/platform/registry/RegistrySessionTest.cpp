/*
 * Exercises a registry session from open to commit: changes go into an in-memory store first and
 * reach the hive's file when commit succeeds. The fixture points the user and machine hives at a
 * temporary folder, and tests usually reopen the hive in a new session so that they check the file
 * and not the memory of the session that wrote it. They cover sessions that overlap, commits that
 * fail and are tried again, hives that cannot be read, and damaged lines, whose original text must
 * stay available after a rewrite. The last test leaves the fixture aside and checks how the
 * default locations follow the environment.
 */
#include "Registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "ScopedEnv.h"
#include "TempFolder.h"

using namespace registry;

namespace {

constexpr std::string_view kModeKey = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";
constexpr std::string_view kProductKey = "SOFTWARE\\Ardenit\\Tolvane";

// Points both hives into a fresh folder for one test.
class RegistrySessionTest : public ::testing::Test {
protected:
    // Neither file is created here, so each test starts from missing hives unless it writes one
    // itself.
    void SetUp() override {
        setRegistryLocations({folder_ / "user/registry.reg", folder_ / "machine/registry.reg"});
    }
    // The locations are shared by the whole process. Without the reset, later tests would go on
    // using paths in a folder that belonged to this one.
    void TearDown() override { resetRegistryLocations(); }

    std::filesystem::path userFile() const { return folder_ / "user/registry.reg"; }
    std::filesystem::path machineFile() const { return folder_ / "machine/registry.reg"; }

    // Opens the user hive, for writing unless told otherwise, and moves the session out of the
    // optional. An open that fails is recorded together with the reason that open put in the
    // message.
    static RegistrySession openUser(bool readOnly = false) {
        std::string message;
        auto session = RegistrySession::open(RegistryRoot::CurrentUser, readOnly, &message);
        EXPECT_TRUE(session.has_value()) << message;
        return std::move(*session);
    }

    // Lives as long as the fixture object, which gtest destroys after TearDown, so the paths stay
    // valid until the locations have been reset.
    TempFolder folder_;
};

}  // namespace

TEST_F(RegistrySessionTest, FirstStartSeesAnEmptyHiveAndCreatesNoFile) {
    RegistrySession session = openUser();
    EXPECT_FALSE(session.store().keyExists(kModeKey));
    // A commit without changes succeeds and must not leave an empty file behind, so merely
    // starting the program does not touch the disk.
    EXPECT_TRUE(session.commit().ok);  // nothing to write
    EXPECT_FALSE(std::filesystem::exists(userFile()));
}

TEST_F(RegistrySessionTest, ChangesReachTheFileOnlyOnCommit) {
    RegistrySession session = openUser();
    ASSERT_TRUE(session.createKey(kModeKey));
    ASSERT_TRUE(session.writeInteger(kModeKey, "TrybPracy", 3));
    ASSERT_TRUE(session.writeString(kModeKey, "Plik0", "strona.htm"));
    // The length is given because the data starts with a zero byte; built from the literal alone,
    // the string would be empty.
    ASSERT_TRUE(session.writeBinary(kModeKey, "Okno", std::string("\0\1", 2)));
    // The session's own view shows the pending changes at once, although the file does not exist
    // yet.
    EXPECT_EQ(session.store().readInteger(kModeKey, "TrybPracy"), 3);
    EXPECT_FALSE(std::filesystem::exists(userFile()));

    const SaveOutcome saved = session.commit();
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_FALSE(session.hasChanges());

    // A new session loads from the disk, so these checks prove what the commit wrote.
    const RegistrySession reread = openUser(true);
    EXPECT_EQ(reread.store().readInteger(kModeKey, "TrybPracy"), 3);
    EXPECT_EQ(reread.store().readString(kModeKey, "Plik0"), "strona.htm");
    EXPECT_EQ(reread.store().readBinary(kModeKey, "Okno"), std::string("\0\1", 2));
}

TEST_F(RegistrySessionTest, MissingValuesLeaveTheReaderAlone) {
    writeFile(userFile(), "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet]\n\"Left\"=dword:00000010\n");
    const RegistrySession session = openUser(true);
    // This is the pattern for reading a setting with a default: an absent value gives an empty
    // optional and the variable keeps its 77, while the value that exists replaces it with 16 (hex
    // 10).
    std::int32_t value = 77;
    if (auto v = session.store().readInteger(kModeKey, "Top")) value = *v;
    EXPECT_EQ(value, 77);
    if (auto v = session.store().readInteger(kModeKey, "Left")) value = *v;
    EXPECT_EQ(value, 16);
}

TEST_F(RegistrySessionTest, ReplacingProfileSubKeysIsOneReplacement) {
    // Deleting the old profile keys and writing the new ones happens in one
    // commit: the file shows either all old or all new profiles.
    {
        RegistrySession session = openUser();
        for (int i = 0; i < 3; ++i) {
            const std::string key = std::string(kModeKey) + "\\Profil" + std::to_string(i);
            session.createKey(key);
            session.writeInteger(key, "Kod", i);
        }
        ASSERT_TRUE(session.commit().ok);
    }
    // Taken before the second session opens. The file must still equal this text just before the
    // commit, and the backup must equal it afterwards.
    const std::string before = readFile(userFile());
    RegistrySession session = openUser();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(session.deleteKey(std::string(kModeKey) + "\\Profil" + std::to_string(i)));
    // Profil0 is deleted and then created again within one commit, so the changes must take effect
    // in the order they were made; with the deletion applied last, the new profile would be lost.
    session.createKey(std::string(kModeKey) + "\\Profil0");
    session.writeInteger(std::string(kModeKey) + "\\Profil0", "Kod", 61);
    EXPECT_EQ(readFile(userFile()), before);
    ASSERT_TRUE(session.commit().ok);

    const RegistrySession reread = openUser(true);
    // Profil1 and Profil2 are gone from the file as well: a commit carries out deletions and does
    // not just add to what is there.
    EXPECT_EQ(reread.store().subKeyNames(kModeKey), std::vector<std::string>{"Profil0"});
    EXPECT_EQ(reread.store().readInteger(std::string(kModeKey) + "\\Profil0", "Kod"), 61);
    EXPECT_EQ(readFile(backupPathOf(userFile())), before);
}

// Both sessions open before either commits, so the second holds a view without the first one's
// changes. Its commit must apply its own changes to the file as it now stands; writing out its old
// view would erase A.
TEST_F(RegistrySessionTest, TwoSessionsKeepEachOthersChanges) {
    RegistrySession first = openUser();
    RegistrySession second = openUser();
    first.createKey(kModeKey);
    first.writeInteger(kModeKey, "A", 1);
    second.createKey(kProductKey);
    second.writeInteger(kProductKey, "JezykInterfejsu", 5);
    // A refused write must not be kept as a pending change either. The mode key does exist in the
    // file by the time second commits, so replaying this write would turn A into 2.
    second.writeInteger(kModeKey, "A", 2);  // not in second's view: fails
    ASSERT_TRUE(first.commit().ok);
    ASSERT_TRUE(second.commit().ok);

    const RegistrySession reread = openUser(true);
    EXPECT_EQ(reread.store().readInteger(kModeKey, "A"), 1);
    EXPECT_EQ(reread.store().readInteger(kProductKey, "JezykInterfejsu"), 5);
    EXPECT_EQ(second.store().readInteger(kModeKey, "A"), 1);  // refreshed by its commit
}

TEST_F(RegistrySessionTest, FailedCommitKeepsTheFileAndThePendingChanges) {
    writeFile(userFile(), "[K]\n\"A\"=dword:00000001\n");
    RegistrySession session = openUser();
    // This pending change is made once; the second commit further down has to write it without its
    // being repeated.
    session.writeInteger("K", "A", 2);
    // The hive's file turns into a folder: it can be neither read nor
    // replaced.
    std::filesystem::remove(userFile());
    std::filesystem::create_directories(userFile() / "x");
    const SaveOutcome saved = session.commit();
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.message.empty());
    // After a failed commit the session still holds its changes and shows them in its view, so the
    // caller can try again or discard them.
    EXPECT_TRUE(session.hasChanges());
    EXPECT_EQ(session.store().readInteger("K", "A"), 2);

    std::filesystem::remove_all(userFile());
    writeFile(userFile(), "[K]\n\"A\"=dword:00000001\n");
    // With a readable file back in place, the same session commits the same change, and the fresh
    // session below finds 2 in the file.
    ASSERT_TRUE(session.commit().ok);
    EXPECT_EQ(openUser(true).store().readInteger("K", "A"), 2);
}

TEST_F(RegistrySessionTest, DiscardForgetsPendingChanges) {
    RegistrySession session = openUser();
    session.createKey(kModeKey);
    // Discarding also takes the change out of the session's view, so the key created above is no
    // longer seen.
    session.discard();
    EXPECT_FALSE(session.hasChanges());
    EXPECT_FALSE(session.store().keyExists(kModeKey));
}

TEST_F(RegistrySessionTest, ReadOnlySessionsRefuseChanges) {
    RegistrySession session = openUser(true);
    // A refused change returns false and leaves nothing pending, so the commit below succeeds
    // without creating a file.
    EXPECT_FALSE(session.createKey(kModeKey));
    EXPECT_FALSE(session.writeInteger(kModeKey, "A", 1));
    EXPECT_FALSE(session.hasChanges());
    EXPECT_TRUE(session.commit().ok);  // nothing to write
    EXPECT_FALSE(std::filesystem::exists(userFile()));
}

TEST_F(RegistrySessionTest, MachineHiveIsReadOnlyFallBack) {
    writeFile(machineFile(), "[SOFTWARE\\Ardenit\\Tolvane]\n\"JezykInterfejsu\"=dword:00000005\n");
    std::string message;
    // The refusal comes at the open, not at a later write, and with a message. The same hive then
    // opens read-only.
    EXPECT_FALSE(RegistrySession::open(RegistryRoot::LocalMachine, false, &message));
    EXPECT_FALSE(message.empty());
    const auto machine = RegistrySession::open(RegistryRoot::LocalMachine, true);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->store().readInteger(kProductKey, "JezykInterfejsu"), 5);
}

TEST_F(RegistrySessionTest, UnreadableHiveFailsToOpen) {
    // A folder stands where the file should be. Unlike a missing file, which opens as an empty
    // hive, this must fail and name the file.
    std::filesystem::create_directories(userFile());
    std::string message;
    EXPECT_FALSE(RegistrySession::open(RegistryRoot::CurrentUser, true, &message));
    EXPECT_NE(message.find("registry.reg"), std::string::npos);
}

TEST_F(RegistrySessionTest, ANamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    // Opening a pipe for reading waits for a writer: the program hung at
    // start.  Neither the hive nor its lock file may be one.
    struct Case {
        const char* name;
        std::filesystem::path pipe;
        // Says whether the attempt goes on to a commit. The hive's pipe is expected to stop the
        // open itself, while the lock file's case makes a change and commits.
        bool commit;
    };
    const Case cases[] = {
        {"the hive", userFile(), false},
        {"the lock file", std::filesystem::path(userFile().string() + ".lock"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(userFile().parent_path());
        ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0600), 0);
        // Runs on a thread of its own so that a blocked open can be noticed. The destructor of a
        // future from std::async waits for its task, so giving up without freeing the task would
        // hang the test.
        auto attempt = std::async(std::launch::async, [&] {
            std::string message;
            auto session = RegistrySession::open(RegistryRoot::CurrentUser, false, &message);
            // If the hive's pipe were opened after all, the message would be empty here and the
            // check for "not a regular file" would fail.
            if (!session || !c.commit) return message;
            session->createKey(kModeKey);
            return session->commit().message;
        });
        if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Give the waiting open its writer, so that the test can end.
            const int fd = ::open(c.pipe.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << "the open waited on the pipe";
        }
        const std::string message = attempt.get();
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::is_regular_file(userFile()));
        // Removes the pipe before the next round, so the lock file's case meets an absent hive and
        // not the first case's pipe.
        std::filesystem::remove(c.pipe);
    }
}

TEST_F(RegistrySessionTest, SkippedLinesAreReportedAndDroppedOnlyByARewrite) {
    writeFile(userFile(), "[K]\n\"A\"=dword:00000001\ngarbage\n");
    RegistrySession session = openUser();
    ASSERT_EQ(session.skippedLines().size(), 1u);
    EXPECT_EQ(session.skippedLines()[0].number, 3u);
    // Gives the commit something to write. The damaged line then disappears from the hive, while
    // the backup and the .damaged copy named in the log still have it.
    session.writeInteger("K", "B", 2);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(session.commit().ok);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("registry.reg:3: broken value line near \"garbage\", dropped (kept in " +
                       userFile().string() + ".damaged)"),
              std::string::npos)
        << log;
    EXPECT_EQ(readFile(userFile()), "[K]\n\"A\"=dword:00000001\n\"B\"=dword:00000002\n");
    EXPECT_EQ(readFile(backupPathOf(userFile())), "[K]\n\"A\"=dword:00000001\ngarbage\n");
}

TEST_F(RegistrySessionTest, DroppedLinesStayInACopyThatNoLaterSaveOverwrites) {
    // The backup is the file before the last save: two saves after the
    // damage, the damaged lines were in neither file.
    const std::string damaged = "[SOFTWARE\\Ardenit\\Tolvane\\EspPolIntern\n\"TrybPracy\"=dword:00000003\n";
    writeFile(userFile(), damaged);
    const std::filesystem::path copy = userFile().string() + ".damaged";
    {
        RegistrySession session = openUser();
        // Two lines are lost through one fault: the header lacks its closing bracket, and the
        // value below it has no key to go to.
        EXPECT_EQ(session.skippedLines().size(), 2u);
        const std::string report = session.damageReport();
        EXPECT_NE(report.find("line 1: broken key header"), std::string::npos) << report;
        EXPECT_NE(report.find("line 2: value under a broken key header"), std::string::npos) << report;
        EXPECT_NE(report.find(copy.string()), std::string::npos) << report;
    }
    // The first save drops the damage and the later ones replace the backup with undamaged text.
    // After three rounds the .damaged copy is what still holds the original lines.
    for (int save = 0; save < 3; ++save) {
        RegistrySession session = openUser();
        ASSERT_TRUE(session.createKey(kModeKey));
        ASSERT_TRUE(session.writeInteger(kModeKey, "Zapis", save));
        testing::internal::CaptureStderr();
        ASSERT_TRUE(session.commit().ok);
        // The text is thrown away, but the capture has to be ended: gtest allows one at a time,
        // and the next round starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(openUser(true).damageReport(), "");
    }
    EXPECT_EQ(readFile(copy), damaged);

    // Another damage later gets a copy of its own; the same damage met
    // again (a save that failed after the copy was made) does not.
    const std::string again = "[K]\nbroken\n";
    // Round 0 finds .damaged taken by other content and makes .damaged.1. Round 1 brings back the
    // same bytes, which are already kept there, so no .damaged.2 may appear.
    for (int attempt = 0; attempt < 2; ++attempt) {
        writeFile(userFile(), again);
        RegistrySession session = openUser();
        session.writeInteger("K", "A", 1);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(session.commit().ok);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(readFile(copy), damaged);
    EXPECT_EQ(readFile(userFile().string() + ".damaged.1"), again);
    EXPECT_FALSE(std::filesystem::exists(userFile().string() + ".damaged.2"));
}

TEST(RegistryLocations, FollowTheEnvironment) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(defaultRegistryLocations().currentUser, "/cfg/velquor/registry.reg");
    }
    {
        // The XDG rules tell programs to ignore a relative path in this variable, so the location
        // falls back to .config under HOME.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(defaultRegistryLocations().currentUser, "/home/u/.config/velquor/registry.reg");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_TRUE(defaultRegistryLocations().currentUser.empty());
        // Goes back to the default locations while neither variable offers a folder, so the open
        // below has no path to use and must fail with a message.
        resetRegistryLocations();
        std::string message;
        EXPECT_FALSE(RegistrySession::open(RegistryRoot::CurrentUser, true, &message));
        EXPECT_FALSE(message.empty());
    }
    EXPECT_EQ(defaultRegistryLocations().localMachine, "/etc/xdg/velquor/registry.reg");
}
