/*
 * Checks that a registry tree survives being written as text and read back, and that a save which
 * goes wrong leaves the existing file whole. The RegistryText tests pass a RegistryStore through
 * formatRegistryText and parseRegistryText; the parser returns the store it could build together
 * with the lines it skipped. The RegistryFile tests go through saveRegistryFile and
 * loadRegistryFile inside a TempFolder, and many compare the whole folder listing, so a stray
 * temporary or backup file fails them. sampleStore supplies common content, and FileSizeLimit
 * alters a limit of the whole process, so it is held around a single save.
 */
#include "RegistryFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <thread>

#include "TempFolder.h"

using namespace registry;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModeKey = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";

// Holds a value of each kind the text format knows, with bytes that need care: quotes and
// backslashes in the string, a newline byte and 0xff in the binary. The order of the writes
// matters, because WritesOneLinePerHeaderAndValue expects the values in this order and not sorted
// by name. The sub key has no values, so it must survive as a bare header.
RegistryStore sampleStore() {
    RegistryStore store;
    store.createKey(kModeKey);
    store.writeInteger(kModeKey, "TrybPracy", 3);
    store.writeInteger(kModeKey, "Left", -1);
    store.writeString(kModeKey, "Plik0", "C:\\strona \"nowa\".htm");
    store.writeBinary(kModeKey, "Okno", std::string("\x01\x0a\xff", 3));
    store.createKey(std::string(kModeKey) + "\\Profil0");
    return store;
}

// Lowers the largest file this process may write for as long as it lives,
// so a write fails part-way as on a full disk.
class FileSizeLimit {
public:
    // Lowers the soft limit and leaves the hard one as it was, so an unprivileged process may
    // raise it again afterwards. The signal is ignored before the limit drops, because the default
    // action of SIGXFSZ ends the process; once ignored, an oversized write returns an error that
    // the code under test can handle.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write, not the process
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit goes back up first, so at no moment is the low
    // limit in force with the old signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

TEST(RegistryText, WritesOneLinePerHeaderAndValue) {
    // An integer is written as its 32-bit pattern in eight hex digits, so -1 becomes ffffffff. A
    // quote or backslash inside a string gains a backslash, while binary bytes, even a newline,
    // become two hex digits each. The sub key follows its parent's values under its full path.
    EXPECT_EQ(formatRegistryText(sampleStore()),
              "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet]\n"
              "\"TrybPracy\"=dword:00000003\n"
              "\"Left\"=dword:ffffffff\n"
              "\"Plik0\"=\"C:\\\\strona \\\"nowa\\\".htm\"\n"
              "\"Okno\"=hex:01,0a,ff\n"
              "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet\\Profil0]\n");
}

TEST(RegistryText, RoundTripKeepsEveryByte) {
    RegistryStore store;
    // The brackets, the percent sign, the byte above 0x7F and the control byte would all be
    // trouble in a plain header. RejectsEachBrokenShape shows that a bare [50%] is refused, so the
    // writer has to escape such names for the reader to accept them.
    const std::string oddKey = std::string("SOFTWARE\\[50%]\\Zwyk\xB3y\x01") + "\\x";
    store.createKey(oddKey);
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
    // The name takes bytes 1 to 40, which include control characters, the newline and the quote
    // (34). The data takes all 256 byte values, among them the zero byte, so neither side may
    // treat the string as zero-terminated.
    store.writeString(oddKey, allBytes.substr(1, 40), allBytes);
    store.writeBinary(oddKey, "all", allBytes);
    // An empty value name is legal and must come back as such, as must empty string and binary
    // data.
    store.writeString(oddKey, "", "");
    store.writeBinary(oddKey, "empty", "");
    store.writeInteger(oddKey, "min", INT32_MIN);
    store.writeInteger(oddKey, "max", INT32_MAX);
    // A key without values or sub keys exists in the text as a header alone; losing it would make
    // the final comparison fail.
    store.createKey("EmptyLeaf");

    const std::string text = formatRegistryText(store);
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative, so the range check needs the
        // unsigned value. Apart from line ends the text must be printable ASCII, whatever bytes
        // the store holds.
        const auto byte = static_cast<unsigned char>(ch);
        EXPECT_TRUE(ch == '\n' || (byte >= 0x20 && byte < 0x7F)) << int(byte);
    }
    const ParsedRegistry parsed = parseRegistryText(text);
    EXPECT_TRUE(parsed.skipped.empty());
    EXPECT_TRUE(parsed.store == store);
}

TEST(RegistryText, SkipsMalformedLinesAndKeepsTheOthers) {
    const std::string text = readFile(std::string(VELQUOR_TEST_DATA) + "/registry/malformed-lines.reg");
    const ParsedRegistry parsed = parseRegistryText(text);

    // Line numbers count from 1. Comparing the whole list catches a good line wrongly dropped as
    // well as a bad one let through.
    std::vector<std::size_t> skipped;
    for (const SkippedLine& line : parsed.skipped) skipped.push_back(line.number);
    // 4 bad dword, 5 unclosed string, 7 junk, 10 one-digit byte, 11 key with
    // an empty component, 12 a value that belonged to that key.
    EXPECT_EQ(skipped, (std::vector<std::size_t>{4, 5, 7, 10, 11, 12}));
    // Eight valid digits followed by a stray letter: the reader refuses the whole line instead of
    // taking the valid start, which is why Left is absent below.
    EXPECT_EQ(parsed.skipped.at(0).text, "\"Left\"=dword:12345678z");

    const RegistryStore& store = parsed.store;
    EXPECT_EQ(store.readInteger(kModeKey, "TrybPracy"), 3);
    EXPECT_EQ(store.readString(kModeKey, "Nazwa"), "Zwyk\xB3y \"tekst\"");
    EXPECT_EQ(store.readBinary(kModeKey, "Okno"), std::string("\x01\x0a\xff", 3));
    EXPECT_EQ(store.readBinary(kModeKey, "Pusty"), "");
    EXPECT_FALSE(store.valueExists(kModeKey, "Left"));
    EXPECT_FALSE(store.valueExists(kModeKey, "Plik0"));
    EXPECT_FALSE(store.valueExists(kModeKey, "Zle"));
    EXPECT_EQ(store.readInteger("SOFTWARE\\Ardenit\\Tolvane", "JezykInterfejsu"), 5);
    EXPECT_EQ(store.readInteger("SOFTWARE\\Ardenit\\Tolvane", "Ujemny"), -1);
    // The value under the refused header must not slip into the key that was open before it; that
    // would plant a setting where nobody wrote it.
    EXPECT_FALSE(store.valueExists("SOFTWARE\\Ardenit\\Tolvane", "Lost"));
    EXPECT_EQ(store.subKeyNames("SOFTWARE"), std::vector<std::string>{"Ardenit"});
}

TEST(RegistryText, RejectsEachBrokenShape) {
    // The shapes are, in order: no digits, nine digits, a sign; text after the closing quote, an
    // unknown escape, a \x escape with one digit; a non-hex digit, a trailing comma, a wrong
    // separator; spaces around the equals sign, an unquoted name, no equals sign; no data, an
    // unclosed name and a raw tab inside a string.
    const std::string_view lines[] = {
        "\"A\"=dword:",          "\"A\"=dword:123456789",  "\"A\"=dword:-1",
        "\"A\"=\"x\"y",          "\"A\"=\"bad \\q escape\"", "\"A\"=\"\\x4\"",
        "\"A\"=hex:0g",          "\"A\"=hex:01,",           "\"A\"=hex:01;02",
        "\"A\" = dword:00000001", "A=dword:00000001",       "\"A\"dword:00000001",
        "\"A\"=",                "\"unclosed=dword:1",     "\"A\"=\"tab\tinside\"",
    };
    for (std::string_view line : lines) {
        SCOPED_TRACE(std::string(line));
        // The valid header puts the broken line at number 2 and gives it a key to land in, so an
        // empty value list proves that the line itself was refused.
        const ParsedRegistry parsed = parseRegistryText("[K]\n" + std::string(line) + "\n");
        ASSERT_EQ(parsed.skipped.size(), 1u);
        EXPECT_EQ(parsed.skipped[0].number, 2u);
        EXPECT_TRUE(parsed.store.valueNames("K").empty());
    }
    for (std::string_view header : {"[", "[]", "[K", "[a\\\\b]", "[50%]", "[%zz]", "[a]b]"}) {
        SCOPED_TRACE(std::string(header));
        const ParsedRegistry parsed = parseRegistryText(std::string(header) + "\n\"A\"=dword:1\n");
        // The second skipped line is the value: it is well formed, as dword takes fewer than eight
        // digits too, but it has no key to belong to once its header is refused. No key may be
        // created from part of a broken header either.
        EXPECT_EQ(parsed.skipped.size(), 2u);
        EXPECT_TRUE(parsed.store.subKeyNames("").empty());
    }
}

TEST(RegistryText, ReadsWindowsLineEndsCommentsAndALastLineWithoutEnd) {
    // The input mixes a comment, an empty line, CRLF line ends, leading spaces and a last line
    // without a line end. A carriage return left on a line would make the strict value syntax
    // refuse it.
    const ParsedRegistry parsed =
        parseRegistryText("; comment\r\n\r\n[K]\r\n\"A\"=dword:0000000a\r\n  \"B\"=\"b\"");
    EXPECT_TRUE(parsed.skipped.empty());
    EXPECT_EQ(parsed.store.readInteger("K", "A"), 10);
    EXPECT_EQ(parsed.store.readString("K", "B"), "b");
}

TEST(RegistryText, ManyValuesAndKeysAreReadInTimeLinearInTheirNumber) {
    // Each value and each key used to be looked for down the list of its
    // siblings: a damaged file of a few megabytes took hours to read.
    std::string text = "[K]\n";
    // With 100000 values, a search down the siblings for each new one would cost about 5 billion
    // comparisons (100000 × 100000 / 2), which a linear read avoids.
    constexpr int kValues = 100000, kKeys = 20000;
    for (int i = 0; i < kValues; ++i) text += "\"V" + std::to_string(i) + "\"=dword:00000001\n";
    for (int i = 0; i < kKeys; ++i) text += "[K\\S" + std::to_string(i) + "]\n";
    // Shared ownership lets the promise outlive this test: if the wait below gives up, the
    // detached thread still has a valid object to set. The text is captured by copy for the same
    // reason.
    auto done = std::make_shared<std::promise<std::size_t>>();
    auto result = done->get_future();
    // Detached, so that a read that takes far too long fails the test
    // instead of holding it up.
    std::thread([text, done] {
        const ParsedRegistry parsed = parseRegistryText(text);
        done->set_value(parsed.store.valueNames("K").size() + parsed.store.subKeyNames("K").size());
    }).detach();
    // An ASSERT and not an EXPECT, because on a timeout the get below would block until the thread
    // finished.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(result.get(), static_cast<std::size_t>(kValues + kKeys));
}

// Key and value names match without regard to case, so [k] reopens K and "a" replaces "A",
// changing its kind from integer to string. The spelling met first is the one that stays.
TEST(RegistryText, ALaterLineForTheSameValueWins) {
    const ParsedRegistry parsed =
        parseRegistryText("[K]\n\"A\"=dword:1\n[k]\n\"a\"=\"two\"\n");
    EXPECT_EQ(parsed.store.readString("K", "A"), "two");
    EXPECT_EQ(parsed.store.valueNames("K"), std::vector<std::string>{"A"});
}

// A file that does not exist is the normal first start, so it has a status of its own and yields a
// usable empty store.
TEST(RegistryFile, MissingFileIsAnEmptyStore) {
    TempFolder folder;
    const LoadedRegistry loaded = loadRegistryFile(folder / "none.reg");
    EXPECT_EQ(loaded.status, LoadStatus::Missing);
    EXPECT_TRUE(loaded.store == RegistryStore());
}

// Something exists at the path but cannot be read. It must not be reported as Missing, or a caller
// could take the settings for empty and save over them.
TEST(RegistryFile, AFolderInPlaceOfTheFileIsUnreadable) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "registry.reg");
    const LoadedRegistry loaded = loadRegistryFile(folder / "registry.reg");
    EXPECT_EQ(loaded.status, LoadStatus::Unreadable);
    EXPECT_NE(loaded.message.find("registry.reg"), std::string::npos);
}

TEST(RegistryFile, SaveCreatesTheFolderAndLoadsBackEqual) {
    TempFolder folder;
    const auto file = folder / "velquor/registry.reg";
    const SaveOutcome saved = saveRegistryFile(sampleStore(), file);
    ASSERT_TRUE(saved.ok) << saved.message;
    const LoadedRegistry loaded = loadRegistryFile(file);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_TRUE(loaded.skipped.empty());
    EXPECT_TRUE(loaded.store == sampleStore());
    // The listing shows that a first save makes no backup, as there was no old file to keep, and
    // leaves no temporary file behind.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"velquor", "velquor/registry.reg"}));
}

TEST(RegistryFile, RewriteKeepsTheOldFileAsBackup) {
    TempFolder folder;
    const auto file = folder / "registry.reg";
    const std::string old = "[K]\n\"A\"=dword:1\nbroken line the rewrite drops\n";
    writeFile(file, old);
    ASSERT_TRUE(saveRegistryFile(sampleStore(), file).ok);
    // The backup holds the old bytes as they were, including the line the parser would drop. One
    // made by formatting the parsed store would have lost it.
    EXPECT_EQ(readFile(backupPathOf(file)), old);
    EXPECT_EQ(readFile(file), formatRegistryText(sampleStore()));
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"registry.reg", "registry.reg.bak"}));
}

TEST(RegistryFile, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "registry.reg";
    const std::string old = "[K]\n\"A\"=dword:00000001\n";
    writeFile(file, old);

    RegistryStore big = sampleStore();
    // As text these 64 KiB take roughly three times as much, far over the 4096 bytes allowed
    // below, whereas the old file to be backed up has 23 bytes.
    big.writeBinary(kModeKey, "Big", std::string(64 * 1024, 'x'));
    SaveOutcome saved;
    {
        FileSizeLimit limit(4096);  // room for the backup, not for the new text
        saved = saveRegistryFile(big, file);
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("registry.reg"), std::string::npos);
    EXPECT_EQ(readFile(file), old);
    // The backup made before the failure is gone as well: a failed save leaves the folder as it
    // found it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"registry.reg"});
}

TEST(RegistryFile, FailedBackupLeavesTheOldFileInPlace) {
    TempFolder folder;
    const auto file = folder / "registry.reg";
    writeFile(file, "[K]\n\"A\"=dword:00000001\n");
    // A folder where the backup belongs cannot be replaced by a file.
    std::filesystem::create_directories(backupPathOf(file) / "occupied");
    // The backup comes before the replacement, so when it cannot be made the save has to stop
    // while the old file is still in place.
    const SaveOutcome saved = saveRegistryFile(sampleStore(), file);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(readFile(file), "[K]\n\"A\"=dword:00000001\n");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"registry.reg", "registry.reg.bak",
                                                          "registry.reg.bak/occupied"}));
}

TEST(RegistryFile, SettingsALoadWouldRefuseAreNotWritten) {
    // Written, a file over the reader's limit could be neither read nor
    // saved again until removed by hand.
    TempFolder folder;
    const auto file = folder / "registry.reg";
    const std::string old = "[K]\n\"A\"=dword:00000001\n";
    writeFile(file, old);
    // 6 MiB of binary becomes about 18 MiB of text, over the 16 MiB limit; the 5 MiB used further
    // down becomes about 15 MiB and fits.
    RegistryStore big = sampleStore();
    // A binary byte takes three characters of text.
    big.writeBinary(kModeKey, "Big", std::string(6u << 20, 'x'));
    const SaveOutcome saved = saveRegistryFile(big, file);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("not written"), std::string::npos) << saved.message;
    EXPECT_NE(saved.message.find("16 MiB"), std::string::npos) << saved.message;
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"registry.reg"});

    // What is written is what a load reads.
    RegistryStore large = sampleStore();
    large.writeBinary(kModeKey, "Big", std::string(5u << 20, 'x'));
    ASSERT_TRUE(saveRegistryFile(large, file).ok);
    const LoadedRegistry loaded = loadRegistryFile(file);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded) << loaded.message;
    EXPECT_TRUE(loaded.store == large);
}

TEST(RegistryFile, AReadOnlyFileIsLeftAloneAndTheSaveSaysSo) {
    // The rename of a new file over it replaced it, with other permissions.
    TempFolder folder;
    const auto file = folder / "registry.reg";
    const std::string old = "[K]\n\"A\"=dword:00000001\n";
    writeFile(file, old);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    // A rename needs write permission on the folder, not on the file it replaces, so the system
    // would let it through. The save has to look at the file's own mode to refuse.
    const SaveOutcome saved = saveRegistryFile(sampleStore(), file);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("read-only"), std::string::npos) << saved.message;
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"registry.reg"});
}

TEST(RegistryFile, TheNewFileKeepsThePermissionsOfTheOld) {
    TempFolder folder;
    const auto file = folder / "registry.reg";
    writeFile(file, "[K]\n");
    // This is mode 0640. The group bit differs from the owner-only mode given to a first file, so
    // the check can tell a kept mode from a default one.
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, shared);
    ASSERT_TRUE(saveRegistryFile(sampleStore(), file).ok);
    EXPECT_EQ(fs::status(file).permissions(), shared);
    // A first file is the user's alone.
    const auto first = folder / "first.reg";
    ASSERT_TRUE(saveRegistryFile(sampleStore(), first).ok);
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(RegistryFile, ALinkedFileIsReplacedWhereItLives) {
    TempFolder folder;
    const auto real = folder / "dotfiles/registry.reg";
    writeFile(real, "[K]\n");
    std::filesystem::create_symlink(real, folder / "registry.reg");
    // The save has to follow the link and replace its target. Renaming onto the link's own path
    // would turn the link into a plain file and leave the real one out of date; the backup
    // likewise belongs beside the real file.
    ASSERT_TRUE(saveRegistryFile(sampleStore(), folder / "registry.reg").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "registry.reg"));
    EXPECT_EQ(readFile(real), formatRegistryText(sampleStore()));
    EXPECT_EQ(readFile(backupPathOf(real)), "[K]\n");
}
