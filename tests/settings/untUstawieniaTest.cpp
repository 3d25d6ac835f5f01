/*
 * Runs the settings object against a registry kept in files and a simulated desktop, and checks
 * what it reads, corrects, writes, announces and registers. A typical test stores a hive, starts
 * the object, changes some fields, saves, and compares the fields or the store read back from
 * disk. The fixture's desktop_ and messages_ are shared by the settings objects a test creates, so
 * putting a new object into settings_ acts as another run of the program over the same files. A
 * hive has to be stored before the load that is to read it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "SettingsFixture.h"
#include "untCodePage.h"
#include "untKod.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiTypy.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"

namespace {

using registry::RegistryStore;
using registry::Value;
using Field = std::function<std::int32_t(const TTransUstawienia&)>;

// A mode-3 key holding the given values.
RegistryStore mode3Hive(std::initializer_list<std::pair<const char*, Value>> values) {
    RegistryStore store;
    // Created even for an empty list: a key without values is loaded with defaults, whereas a
    // missing key would count as a first start and be written.
    store.createKey(kMode3Key);
    for (const auto& [name, value] : values) store.writeValue(kMode3Key, name, value);
    return store;
}

Value num(std::int32_t v) { return Value::ofInteger(v); }
Value str(const char* s) { return Value::ofString(s); }

}  // namespace

// ---- Load rules -------------------------------------------------------------------

TEST_F(SettingsTest, LoadRulesAndClamps) {
    // Out-of-range numbers follow no common rule: Ustedes 4 becomes 0, Sie 9 becomes 4, conversion
    // 3 becomes 1, and a percentage of 250 stays. The work mode is cut to its low byte, so 261
    // gives 5, but the interface language is judged whole, so the same 261 gives 0. A value of
    // another kind counts as missing: the string "0" leaves DrugieZnaczenie at its default 1.
    struct Row {
        const char* name;   // of the case
        const char* value;  // stored under this name
        Value stored;
        // Null in the first row, which stores nothing: its name and number are then ignored and
        // ArchiwumProcent is checked for its default of 100.
        Field field;
        std::int32_t expected;
    } rows[] = {
        {"missing keeps the default", "ArchiwumProcent", num(0), nullptr, 100},
        {"percent is not clamped", "ArchiwumProcent", num(250),
         [](auto& s) { return s.ArchiwumProcent; }, 250},
        {"Ustedes in range", "EsZaimekUstedes", num(3), [](auto& s) { return s.EsZaimekUstedes; },
         3},
        {"Ustedes above 3", "EsZaimekUstedes", num(4), [](auto& s) { return s.EsZaimekUstedes; },
         0},
        {"Ustedes negative", "EsZaimekUstedes", num(-1), [](auto& s) { return s.EsZaimekUstedes; },
         0},
        {"Usted above 1", "EsZaimekUsted", num(2), [](auto& s) { return s.EsZaimekUsted; }, 0},
        {"Sie above 4 becomes 4", "DeuZaimekSie", num(9), [](auto& s) { return s.DeuZaimekSie; },
         4},
        {"Sie in range", "DeuZaimekSie", num(2), [](auto& s) { return s.DeuZaimekSie; }, 2},
        {"conversion above 2 becomes 1", "PolKonwersjaNieznanych", num(3),
         [](auto& s) { return s.PolKonwersjaNieznanych; }, 1},
        {"conversion in range", "PolKonwersjaNieznanych", num(0),
         [](auto& s) { return s.PolKonwersjaNieznanych; }, 0},
        {"output variant negative", "TekstWyjsciowy", num(-3),
         [](auto& s) { return s.TekstWyjsciowy; }, 0},
        {"output variant in range", "TekstWyjsciowy", num(1),
         [](auto& s) { return s.TekstWyjsciowy; }, 1},
        {"work mode offered", "TrybPracy", num(12), [](auto& s) { return s.TrybPracy; }, 12},
        {"test work mode", "TrybPracy", num(13), [](auto& s) { return s.TrybPracy; }, 0},
        {"work mode low byte 44", "TrybPracy", num(300), [](auto& s) { return s.TrybPracy; }, 0},
        {"work mode low byte 17", "TrybPracy", num(273), [](auto& s) { return s.TrybPracy; }, 0},
        {"work mode low byte 5", "TrybPracy", num(261), [](auto& s) { return s.TrybPracy; }, 5},
        {"work mode of another kind", "TrybPracy", str("5"), [](auto& s) { return s.TrybPracy; },
         0},
        {"flag not 0 is on", "ObaSlowniki", num(7), [](auto& s) { return s.ObaSlowniki; }, 1},
        {"flag 0 is off", "DrugieZnaczenie", num(0), [](auto& s) { return s.DrugieZnaczenie; }, 0},
        {"flag of another kind", "DrugieZnaczenie", str("0"),
         [](auto& s) { return s.DrugieZnaczenie; }, 1},
        {"number of another kind", "EsZaimekUstedes", Value::ofBinary("\x02"),
         [](auto& s) { return s.EsZaimekUstedes; }, 0},
        {"dictionary window below 3", "SlownikWOknie", num(2),
         [](auto& s) { return s.SlownikWOknie; }, 2},
        {"dictionary window 3 refused", "SlownikWOknie", num(3),
         [](auto& s) { return s.SlownikWOknie; }, 0},
        {"graphic icons never read", "IkonyGraficzne", num(1),
         [](auto& s) { return s.IkonyGraficzne; }, 0},
        {"font switch never read", "CzcionkaW2K", num(0), [](auto& s) { return s.CzcionkaW2K; }, 1},
        {"transcription always 0", "RuTranskrypcja", num(1),
         [](auto& s) { return s.RuTranskrypcja; }, 0},
        {"shortcut tab always 1", "ES_TabNr", num(7),
         [](auto& s) { return s.KeyboardMaps[1].TabNr; }, 1},
        {"shortcuts of a row off", "ES", num(0), [](auto& s) { return s.KeyboardMaps[1].Enabled; },
         0},
        {"hot key number", "HotKey", num(0x70), [](auto& s) { return s.HotKey; }, 0x70},
        {"interface language English", "JezykInterfejsu", num(1),
         [](auto& s) { return s.JezykInterfejsu; }, 0},
        {"interface language Spanish", "JezykInterfejsu", num(5),
         [](auto& s) { return s.JezykInterfejsu; }, 5},
        {"interface language above 7", "JezykInterfejsu", num(261),
         [](auto& s) { return s.JezykInterfejsu; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        storeUserHive(row.field ? mode3Hive({{row.value, row.stored}}) : mode3Hive({}));
        // A fresh object for each row, or a field set by the row before could pass for one just
        // read. The new object is built before the assignment destroys the old one, so the two
        // exist together for a moment.
        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        // Defaults come before the load because a value that is missing, or stored in another
        // kind, keeps what is already in the field.
        s().InitDefaults();
        s().LoadFromRegistry(true);
        const Field field = row.field ? row.field : [](auto& s) { return s.ArchiwumProcent; };
        EXPECT_EQ(field(s()), row.expected);
    }
}

TEST_F(SettingsTest, ValueOfAnotherKindIsPassedOverAndTheRestIsRead) {
    // Stored under a name read early, a string must not stop the values after
    // it from being read, nor let the next save put defaults in their place.
    storeUserHive(mode3Hive({{"TrybPracy", str("9")},
                             {"JezykInterfejsu", str("x")},
                             {"ObaSlowniki", num(1)},
                             {"DrugieZnaczenie", num(0)},
                             {"EsZaimekUstedes", num(2)},
                             {"HotKeyTlumacz", num(1)}}));
    start();
    // The string "9" is not converted to a number: the mode stays at its default.
    EXPECT_EQ(s().TrybPracy, 0);
    EXPECT_EQ(s().JezykInterfejsu, kPolishLangIndex);
    EXPECT_EQ(s().ObaSlowniki, 1);
    EXPECT_EQ(s().DrugieZnaczenie, 0);
    EXPECT_EQ(s().EsZaimekUstedes, 2);
    EXPECT_EQ(s().HotKeyTlumacz, 1);

    ASSERT_TRUE(s().SaveAll());
    const RegistryStore stored = userStore();
    // The default is 1, so a stored 0 proves that the save wrote the value loaded and not the
    // default.
    EXPECT_EQ(stored.readInteger(kMode3Key, "DrugieZnaczenie"), 0);
    EXPECT_EQ(stored.readInteger(kMode3Key, "EsZaimekUstedes"), 2);
}

TEST_F(SettingsTest, BoundsAreTakenOnlyAllFourTogether) {
    // The four bounds of a window form one group. With Height missing or stored as a string, Left
    // stays at -1 although 10 is in the store. The dictionary window is a group of its own, so
    // SlLeft becomes 5 while the main window keeps its defaults.
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, Value>> values;
        std::int32_t left, height, slLeft;
    } rows[] = {
        {"three of four", {{"Left", num(10)}, {"Top", num(20)}, {"Width", num(300)}}, -1, -1, 0},
        {"all four",
         {{"Left", num(10)}, {"Top", num(20)}, {"Width", num(300)}, {"Height", num(400)}},
         10,
         400,
         0},
        {"one of another kind",
         {{"Left", num(10)}, {"Top", num(20)}, {"Width", num(300)}, {"Height", str("400")}},
         -1,
         -1,
         0},
        {"dictionary window",
         {{"SlLeft", num(5)}, {"SlTop", num(6)}, {"SlWidth", num(7)}, {"SlHeight", num(8)}},
         -1,
         -1,
         5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RegistryStore store = mode3Hive({});
        for (const auto& [name, value] : row.values) store.writeValue(kMode3Key, name, value);
        storeUserHive(store);
        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        s().InitDefaults();
        s().LoadFromRegistry(true);
        EXPECT_EQ(s().Left, row.left);
        EXPECT_EQ(s().Height, row.height);
        EXPECT_EQ(s().SlLeft, row.slLeft);
    }
}

TEST_F(SettingsTest, InterfaceLanguageFallsBackToTheProductKeys) {
    // The search goes from the mode key to the user's product key and then to the machine's, and
    // the first value found ends it, even a bad one: 1 in the mode key gives 0 although both
    // product keys hold 5. A stored 0 counts as found too, so the machine's 5 is not reached.
    struct Row {
        const char* name;
        std::optional<std::int32_t> modeKey, userProduct, machineProduct;
        std::uint8_t expected;
    } rows[] = {
        {"none anywhere", {}, {}, {}, 0},
        {"machine only", {}, {}, 5, 5},
        {"user product before machine", {}, 0, 5, 0},
        {"mode key first", 5, 0, 0, 5},
        {"invalid in mode key", 1, 5, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RegistryStore user = mode3Hive({});
        if (row.modeKey) user.writeInteger(kMode3Key, "JezykInterfejsu", *row.modeKey);
        // Both product keys exist in each case, so it is the missing value, not a missing key,
        // that sends the search on.
        user.createKey(kProductKey);
        if (row.userProduct) user.writeInteger(kProductKey, "JezykInterfejsu", *row.userProduct);
        storeUserHive(user);
        RegistryStore machine;
        machine.createKey(kProductKey);
        if (row.machineProduct)
            machine.writeInteger(kProductKey, "JezykInterfejsu", *row.machineProduct);
        storeMachineHive(machine);

        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        s().InitDefaults();
        // The language is known after InitDefaults alone, before the load proper, and the global
        // InterfaceLang has to agree with the field both times.
        EXPECT_EQ(s().JezykInterfejsu, row.expected);
        EXPECT_EQ(InterfaceLang, row.expected);
        // Cleared so that the checks after the load cannot be met by the value InitDefaults left
        // in the field.
        s().JezykInterfejsu = 0;
        s().LoadFromRegistry(true);
        EXPECT_EQ(s().JezykInterfejsu, row.expected);
        EXPECT_EQ(InterfaceLang, row.expected);
    }
}

TEST_F(SettingsTest, LetterShortcutsAndFontsAreReadBack) {
    storeUserHive(mode3Hive({{"PL4", str("Ctrl+Alt+K")},
                             {"PL99", str("Ctrl+Alt+Q")},
                             {"CzcionkaSlownikaName", str("Tahoma")},
                             {"CzcionkaSlownikaSize", num(14)},
                             {"NieznaneCzcionkaStyle", str("xUyB")},
                             {"NieznaneCzcionkaColour", num(0x00FF00)}}));
    start();
    // PL99 lies outside the nine shortcuts of a row and must neither be stored nor lengthen the
    // list. Value names count from 1 and the list from 0, so PL4 lands at index 3.
    ASSERT_EQ(s().KeyboardMaps[0].Shortcuts.size(), 9u);
    EXPECT_EQ(s().KeyboardMaps[0].Shortcuts[3], "Ctrl+Alt+K");
    EXPECT_EQ(s().KeyboardMaps[0].Shortcuts[4], "Ctrl+Alt+N");
    // Name and size come from the store; style, colour and charset were not stored and keep their
    // defaults.
    EXPECT_EQ(s().CzcionkaSlownika, (TTransFont{"Tahoma", 14, 0, kColourBlack, kDefaultCharset}));
    // Style letters may stand in any order and unknown ones are skipped: "xUyB" gives bold and
    // underline.
    EXPECT_EQ(s().NieznaneCzcionka.Style, kFontBold | kFontUnderline);
    EXPECT_EQ(s().NieznaneCzcionka.Colour, 0x00FF00);
    EXPECT_EQ(s().NieznaneCzcionka.Name, "Arial");
}

TEST_F(SettingsTest, RecentFilesSkipEmptyAndMissingEntries) {
    storeUserHive(mode3Hive(
        {{"Plik0", str("a.htm")}, {"Plik1", str("")}, {"Plik3", str("d.htm")}, {"Plik2", num(3)}}));
    start();
    // Plik1 is empty and Plik2 is a number, so both are passed over and d.htm moves up from place
    // 3 to place 1 of the list.
    EXPECT_EQ(s().RecentFiles, (std::vector<std::string>{"a.htm", "d.htm"}));
    ASSERT_TRUE(s().SaveAll());
    const RegistryStore stored = userStore();
    // The save writes the closed-up list and blanks the places behind it. Had Plik3 kept its old
    // text, d.htm would be listed twice at the next start.
    EXPECT_EQ(stored.readString(kMode3Key, "Plik1"), "d.htm");
    EXPECT_EQ(stored.readString(kMode3Key, "Plik2"), "");
    EXPECT_EQ(stored.readString(kMode3Key, "Plik3"), "");
}

// ---- First start and saving ------------------------------------------------------

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAndReadsThemBack) {
    // The user's store has no mode key yet, which makes this a first start: the defaults are
    // written, and the checks below look at both the file and the object.
    start();
    const RegistryStore stored = userStore();
    ASSERT_TRUE(stored.keyExists(kMode3Key));
    struct Row {
        const char* name;
        std::int32_t value;
    } numbers[] = {{"TrybPracy", 0},
                   {"JezykInterfejsu", 0},
                   {"AutozapisPreferencji", 1},
                   {"ArchiwumProcent", 100},
                   {"DeuZaimekSie", 4},
                   {"Left", -1},
                   {"MainRatio", 50},
                   {"HotKey", 'T'},
                   {"HotKeyModifier", 2},
                   {"PL", 1},
                   {"ES_TabNr", 1},
                   {"CzcionkaInterfejsuSize", 8},
                   {"WieloznaczneCzcionkaColour", kColourTeal},
                   {"PolKonwersjaNieznanych", 1},
                   {"RuPodmiotMeski", 1},
                   {"CzcionkaW2K", 1},
                   {"RuTranskrypcja", 0}};
    for (const Row& row : numbers) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stored.readInteger(kMode3Key, row.name), row.value);
    }
    EXPECT_EQ(stored.readString(kMode3Key, "DomyslneRozszerzenie"), "_pl");
    EXPECT_EQ(stored.readString(kMode3Key, "CzcionkaEdycjiName"), "Arial");
    EXPECT_EQ(stored.readString(kMode3Key, "ES9"), "Ctrl+Alt+/");
    EXPECT_EQ(stored.readString(kMode3Key, "Plik0"), "");

    // The built-in profiles, each with its own code as its only member as yet.
    EXPECT_TRUE(stored.keyExists(std::string(kMode3Key) + "\\Profil45"));
    // The built-in profiles are numbered 0 to 45, so 45 is the last key and Profil46 would be one
    // too many.
    EXPECT_FALSE(stored.keyExists(std::string(kMode3Key) + "\\Profil46"));
    EXPECT_EQ(stored.readInteger(std::string(kMode3Key) + "\\Profil25", "Kod"), 25);
    EXPECT_EQ(stored.readInteger(std::string(kMode3Key) + "\\Profil25", "Zawiera0"), 25);

    // Read back, the profiles have their fixed sets and names.
    ASSERT_EQ(s().Profiles.Count(), 46);
    // The store gave profile 25 itself as a member, yet in memory it also includes 42 and 48: the
    // load completes the fixed sets of built-in profiles instead of relying on the stored list.
    const TProfilTekstu& medicine = *s().Profiles.GetItem(25);
    EXPECT_EQ(medicine.Name, "medycyna");
    EXPECT_EQ(medicine.Included, TCategorySet().set(25).set(42).set(48));
    EXPECT_EQ(s().Profiles.GetItem(38)->Included, TCategorySet().set(38).set(55));
}

TEST_F(SettingsTest, SecondStartReadsWhatTheFirstSaved) {
    start();
    // DrugieZnaczenie is 1 by default, so the 0 read back later can only have come through the
    // store.
    s().DrugieZnaczenie = 0;
    s().EsZaimekUstedes = 2;
    s().TrybPracy = WorkMode::NonContextualManualSimplified;
    s().RecentFiles = {"x.htm"};
    s().CzcionkaEdycji.Name = "Courier";
    s().KeyboardMaps[1].Shortcuts[3] = "Ctrl+Alt+M";
    s().Profiles.GetItem(25)->Selected = true;
    // A profile added by the user goes behind the 46 built-in ones and is therefore found at index
    // 46 after the restart.
    s().Profiles.Add("moje", 61);
    ASSERT_TRUE(s().SaveAll());

    // The second run: nothing is carried over in memory, so what the checks below find was read
    // from the file.
    settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
    start();
    EXPECT_EQ(s().DrugieZnaczenie, 0);
    EXPECT_EQ(s().EsZaimekUstedes, 2);
    EXPECT_EQ(s().TrybPracy, 7);
    EXPECT_EQ(s().RecentFiles, (std::vector<std::string>{"x.htm"}));
    EXPECT_EQ(s().CzcionkaEdycji.Name, "Courier");
    EXPECT_EQ(s().KeyboardMaps[1].Shortcuts[3], "Ctrl+Alt+M");
    ASSERT_EQ(s().Profiles.Count(), 47);
    EXPECT_TRUE(s().Profiles.GetItem(25)->Selected);
    EXPECT_EQ(s().Profiles.GetItem(46)->Name, "moje");
}

TEST_F(SettingsTest, WithoutAutosaveOnlyWindowRecentFilesAndTheSwitchAreWritten) {
    // The first start puts a full set of defaults into the store, which gives the later checks old
    // values to find: DrugieZnaczenie 1 and profile 3 not selected.
    start();
    const RegistryStore before = userStore();
    s().AutozapisPreferencji = 0;
    s().DrugieZnaczenie = 0;
    s().Left = 40;
    s().SlListaSlowWidth = 120;
    s().RecentFiles = {"a.htm"};
    s().Profiles.GetItem(3)->Selected = true;
    ASSERT_TRUE(s().SaveAll());

    const RegistryStore after = userStore();
    // The switch itself has to be written even when it turns saving off. The store still held 1
    // from the first start, and the next run would otherwise read autosave as on.
    EXPECT_EQ(after.readInteger(kMode3Key, "AutozapisPreferencji"), 0);
    EXPECT_EQ(after.readInteger(kMode3Key, "Left"), 40);
    EXPECT_EQ(after.readInteger(kMode3Key, "SlListaSlowWidth"), 120);
    EXPECT_EQ(after.readString(kMode3Key, "Plik0"), "a.htm");
    // Changed to 0 in memory, but the store keeps the 1 of the first start, as it does for the
    // profile's selection below.
    EXPECT_EQ(after.readInteger(kMode3Key, "DrugieZnaczenie"), 1);
    EXPECT_EQ(after.readInteger(std::string(kMode3Key) + "\\Profil3", "Wybrany"), 0);

    // And without remembering the window, not even its bounds.
    s().ZapamietujPolozenieOkna = 0;
    s().Left = 50;
    ASSERT_TRUE(s().SaveAll());
    // Still the 40 of the save before, although the field now holds 50.
    EXPECT_EQ(userStore().readInteger(kMode3Key, "Left"), 40);
}

TEST_F(SettingsTest, FailedSaveLeavesTheStoreAsItWasAndSaysSo) {
    start();
    // The raw bytes are compared rather than single values, so that even a partly written store
    // would be noticed.
    const std::string before = readFile(userFile());
    s().DrugieZnaczenie = 0;
    // Emptying the list makes the refused save differ from the file in many keys, not just in one
    // value.
    s().Profiles.Clear();
    // The store cannot be replaced: a folder stands where the old one would
    // be kept.
    std::filesystem::create_directories(registry::backupPathOf(userFile()) / "occupied");
    // The folder in the backup's place has an entry of its own, so a plain remove cannot clear it
    // out of the way either.
    testing::internal::CaptureStderr();
    const bool saved = s().SaveAll();
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_NE(diagnostics.find("settings not saved"), std::string::npos);
    EXPECT_EQ(readFile(userFile()), before);
}

TEST_F(SettingsTest, AReadOnlyStoreIsLeftAloneAndTheSaveSaysItWasNotWritten) {
    start();
    const std::string before = readFile(userFile());
    // On a POSIX system a rename over a file needs write permission on the folder, not on the
    // file. The file's own permissions would therefore not stop a store that is replaced by
    // renaming, and the save has to respect them itself.
    std::filesystem::permissions(userFile(), std::filesystem::perms::owner_read);
    s().DrugieZnaczenie = 0;
    testing::internal::CaptureStderr();
    const bool saved = s().SaveAll();
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_NE(diagnostics.find("settings not saved"), std::string::npos) << diagnostics;
    EXPECT_NE(diagnostics.find("read-only"), std::string::npos) << diagnostics;
    EXPECT_EQ(readFile(userFile()), before);
    // The save may not lift the protection either, not even to give up afterwards.
    EXPECT_EQ(std::filesystem::status(userFile()).permissions(), std::filesystem::perms::owner_read);
}

TEST_F(SettingsTest, ADamagedStoreLosesNoValueWithoutTellingTheUser) {
    // A key header cut short hid every value under it: the first start
    // wrote the direction's defaults, the next save replaced the only
    // backup, and nothing was said.
    const std::string damaged =
        "[SOFTWARE\\Ardenit\\Tolvane\\EspPolIntern\n"
        "\"TrybPracy\"=dword:00000003\n"
        "\"DrugieZnaczenie\"=dword:00000000\n";
    // The header has no closing bracket, so the two values below it belong to no key.
    writeFile(userFile(), damaged);
    testing::internal::CaptureStderr();
    start();
    // One message carries what the user needs: the file, the line with its problem, and the name
    // of the copy that keeps the damaged text.
    ASSERT_EQ(messages_.Shown.size(), 1u);
    const std::string shown = WideToUtf8(messages_.Shown[0]);
    EXPECT_NE(shown.find(userFile().string()), std::string::npos) << shown;
    EXPECT_NE(shown.find("line 1: broken key header"), std::string::npos) << shown;
    EXPECT_NE(shown.find(userFile().string() + ".damaged"), std::string::npos) << shown;
    // The values on the damaged lines took their defaults.
    EXPECT_EQ(s().DrugieZnaczenie, 1);
    // Told once: neither a switch nor a later save says it again.
    s().SwitchDirection();
    s().SwitchDirection();
    // Unlike with a read-only file, this save succeeds and can replace the damaged store with a
    // sound one.
    EXPECT_TRUE(s().SaveAll());
    EXPECT_EQ(messages_.Shown.size(), 1u);

    // Two more starts and exits: the lines are still where the message said.
    for (int run = 0; run < 2; ++run) {
        // New objects have no memory of the message already shown. The count stays at 1 because
        // the store they read is no longer damaged, and messages_ goes on counting across the
        // runs.
        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        start();
        EXPECT_TRUE(s().SaveAll());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages_.Shown.size(), 1u);
    // The copy must be byte for byte the original text, even after several saves that each put a
    // newer backup beside the store.
    EXPECT_EQ(readFile(userFile().string() + ".damaged"), damaged);
}

TEST_F(SettingsTest, DamageThatNoSaveCanDropIsToldOnce) {
    // A read-only file keeps its damaged lines, so every load meets them
    // again: the user is told at the first, not at each switch.
    const std::string damaged =
        "[SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet]\n"
        "\"TrybPracy\"=dword:00000003\n"
        "[SOFTWARE\\Ardenit\\Tolvane\\PolEspIntern\n";
    // The first key is intact here and the broken header stands on the last line.
    writeFile(userFile(), damaged);
    std::filesystem::permissions(userFile(), std::filesystem::perms::owner_read);
    testing::internal::CaptureStderr();
    start();
    // The same damaged file is met again by each switch, and an even number of them ends in the
    // direction it began with.
    for (int i = 0; i < 4; ++i) s().SwitchDirection();
    // The save fails because of the permissions, so the damage stays in the file and only the
    // object can remember that the user was told.
    EXPECT_FALSE(s().SaveAll());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages_.Shown.size(), 1u);
    EXPECT_EQ(readFile(userFile()), damaged);
}

TEST_F(SettingsTest, UnreadableStoreIsNeitherReadNorOverwritten) {
    std::filesystem::create_directories(userFile());  // a folder where the file should be
    // Defaults and load are called one by one instead of through start(), so that just the load
    // runs under the capture.
    s().InitDefaults();
    testing::internal::CaptureStderr();
    s().LoadAll(true);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find("settings not read"), std::string::npos);
    // An unreadable store must not be mistaken for a missing one: a first start would try to write
    // its defaults here.
    EXPECT_TRUE(std::filesystem::is_directory(userFile()));
    EXPECT_EQ(s().Profiles.Count(), 46);  // the built-in profiles all the same
    EXPECT_EQ(s().ArchiwumProcent, 100);
}

// ---- Observers, dictionaries and the direction switch ------------------------------

TEST_F(SettingsTest, ObserversRunInRegistrationOrder) {
    std::vector<std::string> calls;
    for (const char* name : {"a", "b", "c"}) {
        // The name is copied because the loop variable is gone by the time a handler runs. The
        // list is shared by reference, so all three kinds of handler leave their calls in one
        // sequence.
        s().AddLoadedHandler([&calls, name] { calls.push_back(std::string("load ") + name); });
        s().AddSavingHandler([&calls, name] { calls.push_back(std::string("save ") + name); });
        s().AddLanguageHandler([&calls, name] { calls.push_back(std::string("lang ") + name); });
    }
    // A start runs the loaded handlers first and then the language handlers, so a language handler
    // may count on the settings having been read.
    start();
    s().SaveAll();
    s().SetInterfaceLanguage(kSpanishLangIndex);
    s().SetInterfaceLanguage(kSpanishLangIndex);  // no change: no handler
    // Twelve calls: six from the start, three from the save and three from the first language
    // change. The repeated call adds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"load a", "load b", "load c", "lang a", "lang b",
                                               "lang c", "save a", "save b", "save c", "lang a",
                                               "lang b", "lang c"}));
}

TEST_F(SettingsTest, InterfaceLanguageRenamesProfilesModesAndCachedTexts) {
    start();
    s().Profiles.Add("&moje", 61);
    // Raised here by hand to show that the change of language takes the request back.
    s().LanguageChangeRequested = true;
    s().SetInterfaceLanguage(kSpanishLangIndex);
    EXPECT_FALSE(s().LanguageChangeRequested);
    EXPECT_EQ(InterfaceLang, kSpanishLangIndex);
    EXPECT_EQ(s().Profiles.GetItem(25)->Name, "medicina");
    // Built-in profiles are renamed by the language, medycyna to medicina, but a name the user
    // gave is kept as typed, including its ampersand.
    EXPECT_EQ(s().Profiles.GetItem(46)->Name, "&moje");  // the user's name stays
    EXPECT_EQ(s().WorkModes[5].WideName, u"sin contexto automático");
    // The cache holds each text in a wide and an 8-bit form, and a change of language has to
    // refresh both.
    EXPECT_EQ(s().CachedTextW(22), u"&No");
    EXPECT_EQ(s().CachedText(22), "&No");
    EXPECT_EQ(s().LanguageName(kPolishLangIndex), u"polaco");
    EXPECT_EQ(s().LanguageNameLocative(kSpanishLangIndex), u"español");
    // An id beyond the table gives an empty text, not an access outside the cache.
    EXPECT_EQ(s().CachedTextW(9999), u"");
}

TEST_F(SettingsTest, DictionaryLoadGetsTheSettingAndTheUserDictionary) {
    std::vector<std::pair<bool, std::string>> loads;
    s().DictionaryLoader = [&](bool both, const std::string& file) {
        // The loader replaces the reading of real files and notes its arguments. The empty list it
        // returns means that nothing was passed over, hence no message below.
        loads.push_back({both, file});
        return std::vector<std::string>();
    };
    storeUserHive(mode3Hive({{"ObaSlowniki", num(1)}}));
    start();
    ASSERT_EQ(loads.size(), 1u);
    // The stored ObaSlowniki of 1 arrives as the flag for both directions, and once the load has
    // succeeded it is also what BothDirectionsLoaded reports.
    EXPECT_TRUE(loads[0].first);
    EXPECT_EQ(loads[0].second, GetDictionaryPath());
    EXPECT_TRUE(s().BothDirectionsLoaded);
    EXPECT_TRUE(messages_.Shown.empty());
}

TEST_F(SettingsTest, WhatTheDictionaryLoadPassedOverIsShownInOneMessage) {
    s().DictionaryLoader = [](bool, const std::string&) {
        return std::vector<std::string>{"/d/esppol.sg: cannot be opened", "/d/esp.so: holds no entries"};
    };
    start();
    // The entries are joined by line breaks, so two problems still make one message and not two in
    // a row.
    EXPECT_EQ(messages_.Shown,
              std::vector<std::u16string>{u"/d/esppol.sg: cannot be opened\n/d/esp.so: holds no entries"});
    // The start goes on.
    EXPECT_EQ(s().Profiles.Count(), 46);
}

TEST_F(SettingsTest, FailedDictionaryLoadIsReportedAndTheStartGoesOn) {
    struct Row {
        const char* name;
        std::uint8_t interfaceLang;
        // Running out of memory has a text of its own, 128; other failures share 129. The row that
        // throws a plain 7 needs a handler that takes more than std::exception.
        std::function<void()> failure;
        int textId;
    } rows[] = {
        {"out of memory", kPolishLangIndex, [] { throw std::bad_alloc(); }, 128},
        {"any other error", kPolishLangIndex, [] { throw std::runtime_error("x"); }, 129},
        {"something not an exception", kPolishLangIndex, [] { throw 7; }, 129},
        {"in Spanish", kSpanishLangIndex, [] { throw std::bad_alloc(); }, 128},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ObaSlowniki is stored as 1 on purpose: a successful load would set BothDirectionsLoaded,
        // so the false checked below can come only from the failure.
        storeUserHive(
            mode3Hive({{"JezykInterfejsu", num(row.interfaceLang)}, {"ObaSlowniki", num(1)}}));
        // The message list belongs to the fixture and outlives the settings object, so each row
        // has to start with an empty one.
        messages_.Shown.clear();
        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        bool loaded = false;
        s().AddLoadedHandler([&] { loaded = true; });
        s().DictionaryLoader = [&](bool, const std::string&) {
            row.failure();
            return std::vector<std::string>();
        };
        start();
        // The message is the interface language's text, widened in its own
        // code page.
        EXPECT_EQ(messages_.Shown,
                  (std::vector<std::u16string>{GetTextW(row.interfaceLang, row.textId)}));
        EXPECT_FALSE(s().BothDirectionsLoaded);
        // The loaded handlers run even after a failed load, since the rest of the program waits
        // for them to go on.
        EXPECT_TRUE(loaded);
        EXPECT_EQ(s().Profiles.Count(), 46);
    }
}

TEST_F(SettingsTest, SwitchDirectionCarriesTheOptionsIntoTheOtherKey) {
    // The mode-4 key exists with profiles and files of its own.
    RegistryStore store = mode3Hive({{"DrugieZnaczenie", num(1)}, {"Plik0", str("es.htm")}});
    const std::string mode4Profile = std::string(kMode4Key) + "\\Profil25";
    store.createKey(kMode4Key);
    store.writeString(kMode4Key, "Plik0", "pl.htm");
    store.writeString(kMode4Key, "DomyslneRozszerzenie", "_es");
    // The other key holds 1, so if the switch took its options from there the 0 set in memory
    // below would be lost.
    store.writeInteger(kMode4Key, "DrugieZnaczenie", 1);
    for (int i = 0; i < 46; ++i)
        store.createKey(std::string(kMode4Key) + "\\Profil" + std::to_string(i));
    store.writeInteger(mode4Profile, "Wybrany", 1);
    storeUserHive(store);

    std::vector<std::string> loads;
    s().DictionaryLoader = [&](bool, const std::string& file) {
        loads.push_back(file);
        return std::vector<std::string>();
    };
    start();
    // At this point just the Spanish to Polish direction has been loaded.
    EXPECT_FALSE(s().BothDirectionsLoaded);
    s().DrugieZnaczenie = 0;
    s().DirectionChangeRequested = true;
    s().SwitchDirection();

    EXPECT_EQ(Mode, 4);
    EXPECT_EQ(SourceLang, kPolishLangIndex);
    EXPECT_FALSE(s().DirectionChangeRequested);
    // The switch loaded the missing direction with that direction's own user dictionary, so the
    // two loads together cover both.
    EXPECT_TRUE(s().BothDirectionsLoaded);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], GetDictionaryPath());
    EXPECT_NE(loads[0], loads[1]);
    // Options stay as they were in memory; files, extension and profiles come
    // from the new key.
    EXPECT_EQ(s().DrugieZnaczenie, 0);
    EXPECT_EQ(s().RecentFiles, (std::vector<std::string>{"pl.htm"}));
    EXPECT_EQ(s().DomyslneRozszerzenie, "_es");
    EXPECT_TRUE(s().Profiles.GetItem(25)->Selected);
    // The profile keys of the other direction were created without member values, apart from one
    // selection, and the built-in set is still complete.
    EXPECT_EQ(s().Profiles.GetItem(25)->Included, TCategorySet().set(25).set(42).set(48));
    EXPECT_EQ(s().EditLanguages,
              (std::array<std::uint8_t, 2>{kPolishLangIndex, kSpanishLangIndex}));
    EXPECT_EQ(desktop_.Title, "Brennic");  // the main window's to change
    EXPECT_EQ(desktop_.Icon, "TRPLES");
    // The old key got the change before the switch, the new one at exit.
    EXPECT_EQ(userStore().readInteger(kMode3Key, "DrugieZnaczenie"), 0);
    // The new key still has its old 1: a switch saves into the key it leaves and does not touch
    // the options of the one it enters. The save that follows brings the 0 there.
    EXPECT_EQ(userStore().readInteger(kMode4Key, "DrugieZnaczenie"), 1);
    ASSERT_TRUE(s().SaveAll());
    EXPECT_EQ(userStore().readInteger(kMode4Key, "DrugieZnaczenie"), 0);

    s().SwitchDirection();
    EXPECT_EQ(Mode, 3);
    // The files and the selection belong to each direction: back in mode 3 its own file list
    // returns, and the selection made under the mode-4 key does not come along.
    EXPECT_EQ(s().RecentFiles, (std::vector<std::string>{"es.htm"}));
    EXPECT_FALSE(s().Profiles.GetItem(25)->Selected);
}

TEST_F(SettingsTest, SwitchIntoAMissingKeyCreatesItFromMemory) {
    start();
    s().EsZaimekUstedes = 3;
    s().Profiles.GetItem(8)->Selected = true;
    // The store has no mode-4 key, so there is nothing to read: the key is written from the fields
    // in memory, and the profile selection stays instead of being replaced.
    s().SwitchDirection();
    const RegistryStore stored = userStore();
    ASSERT_TRUE(stored.keyExists(kMode4Key));
    EXPECT_EQ(stored.readInteger(kMode4Key, "EsZaimekUstedes"), 3);
    EXPECT_TRUE(s().Profiles.GetItem(8)->Selected);
    EXPECT_EQ(s().Profiles.Count(), 46);
}

// ---- Defaults, title, hot keys -------------------------------------------------------

TEST_F(SettingsTest, DefaultsOfTheProgram) {
    // No start here: the checks cover what the object holds before the values of its mode key are
    // loaded.
    s().InitDefaults();
    EXPECT_EQ(desktop_.Title, "Brennic");
    EXPECT_EQ(desktop_.Icon, "TRESPL");
    EXPECT_EQ(s().Profiles.Count(), 46);
    // In the built-in part of the list the code of a profile equals its index.
    EXPECT_EQ(s().Profiles.GetItem(45)->Code, 45);
    EXPECT_EQ(s().WorkModes.size(), 13u);
    EXPECT_EQ(s().CachedTextW(129), GetTextW(kPolishLangIndex, 129));
    EXPECT_EQ(s().DomyslneRozszerzenie, "_pl");
    EXPECT_EQ(s().CzcionkaInterfejsu, (TTransFont{"Arial", 8, 0, kColourBlack, kDefaultCharset}));
    // The word list has no font of its own by default and starts with that of the interface.
    EXPECT_EQ(s().CzcionkaListySlow, s().CzcionkaInterfejsu);
    EXPECT_EQ(s().NieprzetlumaczoneCzcionka.Colour, kColourRed);
    EXPECT_EQ(s().KeyboardMaps[1].Shortcuts[7], "Ctrl+Alt+1");
    EXPECT_EQ(s().Left, -1);
    EXPECT_EQ(s().AutozapisTimeMin, 10);
}

TEST_F(SettingsTest, StoredHotKeyIsRegisteredAndReleasedAtTheEnd) {
    storeUserHive(mode3Hive({{"HotKeyWlaczony", num(1)}, {"HotKey", num('Q')}}));
    start();
    EXPECT_TRUE(desktop_.IsRegistered(kHotKeyId));
    // The modifier was not stored, so the default, Ctrl, goes with the stored letter Q.
    EXPECT_EQ(desktop_.HotKeyOf(kHotKeyId),
              (std::pair<std::uint8_t, std::uint16_t>{kHotKeyCtrl, 'Q'}));
    // The destructor has to give the combination back, or the desktop would keep it taken after
    // the settings are gone.
    settings_.reset();
    EXPECT_FALSE(desktop_.IsRegistered(kHotKeyId));
}

TEST_F(SettingsTest, ChangingTheHotKey) {
    start();
    s().SetHotKeyEnabled(true);
    // Set up before the changes, so that the second row meets a combination that cannot be
    // registered.
    desktop_.TakeByOtherProgram(kHotKeyAlt, 'X');
    // The rows build on each other. The combination already in use must be accepted although it is
    // registered, by this program itself. After the refused Alt+X the earlier Ctrl+T has to be in
    // force still, and only then does the third row replace it.
    struct Row {
        const char* name;
        std::uint16_t key;
        // Given as shift state flags but registered with hot key flags, which are a separate set
        // of constants: ChangeHotKey has to translate between them.
        std::uint8_t shift;
        bool accepted;
        std::pair<std::uint8_t, std::uint16_t> registered;
    } rows[] = {
        {"the hot key itself", 'T', kShiftStateCtrl, true, {kHotKeyCtrl, 'T'}},
        {"taken by another program", 'X', kShiftStateAlt, false, {kHotKeyCtrl, 'T'}},
        {"free combination",
         'Y',
         kShiftStateCtrl | kShiftStateShift,
         true,
         {kHotKeyCtrl | kHotKeyShift, 'Y'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(s().ChangeHotKey(row.key, row.shift), row.accepted);
        EXPECT_EQ(desktop_.HotKeyOf(kHotKeyId), row.registered);
        // Nothing may stay registered under the test id, whether the change was accepted or
        // refused, or the combination would remain taken.
        EXPECT_FALSE(desktop_.IsRegistered(kTestHotKeyId));
    }
    EXPECT_EQ(s().HotKeyToText('Y', kShiftStateCtrl | kShiftStateShift), "Shift+Ctrl+Y");
    s().SetHotKeyEnabled(false);
    EXPECT_FALSE(desktop_.IsRegistered(kHotKeyId));
    // Switched off, a change is stored and not registered.
    EXPECT_TRUE(s().ChangeHotKey('Z', kShiftStateAlt));
    EXPECT_FALSE(desktop_.IsRegistered(kHotKeyId));
    // The new key and modifier are kept in the fields all the same, ready for when the hot key is
    // switched on again.
    EXPECT_EQ(s().HotKey, 'Z');
    EXPECT_EQ(s().HotKeyModifier, kHotKeyAlt);
}

TEST_F(SettingsTest, WorkModeAndKeyboardLayout) {
    start();
    for (int mode : {12, 13, 40, 5}) s().SetWorkMode(static_cast<std::uint8_t>(mode));
    EXPECT_EQ(s().TrybPracy, 5);
    desktop_.KeyboardLayout = 0x0C0A;
    // Switching the lock off does not take over the desktop's current layout; switching it on
    // copies that layout into the settings.
    s().SetLockKeyboardLayout(false);
    EXPECT_NE(s().KeyboardLayout, 0x0C0Au);
    s().SetLockKeyboardLayout(true);
    EXPECT_EQ(s().KeyboardLayout, 0x0C0Au);
    EXPECT_EQ(s().BlokujUkladKlawiatury, 1);
}

TEST_F(SettingsTest, SimilarLettersChangeTheScreenFontsCharset) {
    storeUserHive(mode3Hive({{"JezykInterfejsu", num(5)}}));
    start();
    // With Spanish as the interface language the screen font starts with charset 0. The switch
    // below changes the charset to 238 at once, without a save or another start.
    EXPECT_EQ(desktop_.ScreenFont.Charset, 0);
    EXPECT_EQ(desktop_.ScreenFont.Name, "Arial");
    s().SetSimilarLetters(true);
    EXPECT_EQ(desktop_.ScreenFont.Charset, 238);
}

TEST(Settings, GlobalObjectIsCreatedOnceAndFreed) {
    // A plain test without the fixture: it works on the global pointer, which earlier tests must
    // have left null.
    ASSERT_EQ(Settings, nullptr);
    CreateSettings();
    TTransUstawienia* first = Settings;
    CreateSettings();
    // A second call keeps the existing object. Replacing it would leave pointers taken earlier,
    // such as first, pointing at a freed one.
    EXPECT_EQ(Settings, first);
    FreeSettings();
    EXPECT_EQ(Settings, nullptr);
    // Freeing again with the pointer already null must do nothing.
    FreeSettings();
}

// ---- Letter shortcuts ------------------------------------------------------------------

namespace {
// An edit control that collects what is typed into it. Text for an 8-bit edit is stored byte by
// byte as code units, with no code page involved, so that a test can compare the exact bytes sent.
class FakeEdit : public TShortcutEdit {
public:
    FakeEdit(int tag, bool wide, bool readOnly) : tag_(tag), wide_(wide), readOnly_(readOnly) {}
    int Tag() const override { return tag_; }
    bool ReadOnly() const override { return readOnly_; }
    bool IsWide() const override { return wide_; }
    void ReplaceSelection(const std::string& Text) override { Typed += WideOf(Text); }
    void ReplaceSelectionWide(const std::u16string& Text) override { Typed += Text; }
    std::u16string Typed;

private:
    static std::u16string WideOf(const std::string& bytes) {
        std::u16string wide;
        // The step through unsigned char matters where char is signed: 0xF1 would otherwise be
        // extended to 0xFFF1 instead of 0x00F1.
        for (char c : bytes) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
        return wide;
    }
    int tag_;
    bool wide_, readOnly_;
};
}  // namespace

TEST_F(SettingsTest, LetterShortcutsTypeTheLettersOfTheEditsLanguage) {
    // The direction is set before the start, since it decides which language each edit belongs to:
    // tag 0 is the Polish source and tag 1 the Spanish target.
    SetMode(AppMode::PolishToSpanish);  // the target language, slot 1, is Spanish
    start();
    struct Row {
        const char* name;
        // The tag picks the language slot of the edit. There are two, 0 and 1, so an edit with tag
        // 2 has no language and gets no letters.
        int tag;
        bool wide, readOnly;
        // A key code, not a character: 0xBF in the question mark row is the key pressed, and that
        // it equals the code of the letter typed is chance.
        std::uint16_t key;
        // The four flags are Ctrl, Alt, Shift and Caps Lock. Shift and Caps Lock cancel each
        // other, so N with both gives the small ñ, and with either one alone the capital.
        TKeyState keys;
        std::u16string typed;  // the 8-bit bytes of a narrow edit as code units
    } rows[] = {
        {"small letter", 1, true, false, 'N', {true, true, false, false}, u"ñ"},
        {"capital with Shift", 1, true, false, 'N', {true, true, true, false}, u"Ñ"},
        {"capital with Caps Lock", 1, true, false, 'N', {true, true, false, true}, u"Ñ"},
        {"Shift under Caps Lock", 1, true, false, 'N', {true, true, true, true}, u"ñ"},
        {"inverted question mark", 1, true, false, 0xBF, {true, true, false, false}, u"¿"},
        {"no entry", 1, true, false, 'Q', {true, true, false, false}, u""},
        {"Ctrl alone", 1, true, false, 'N', {true, false, false, false}, u""},
        {"Polish edit", 0, true, false, 'L', {true, true, false, false}, u"ł"},
        {"Polish edit, Spanish letter", 0, true, false, 'I', {true, true, false, false}, u""},
        {"8-bit edit gets the byte", 1, false, false, 'N', {true, true, false, false}, u"\u00F1"},
        {"8-bit Polish edit gets the byte",
         0,
         false,
         false,
         'A',
         {true, true, false, false},
         u"\u00B9"},
        {"read-only edit", 1, true, true, 'N', {true, true, false, false}, u""},
        {"edit without a language", 2, true, false, 'N', {true, true, false, false}, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeEdit edit(row.tag, row.wide, row.readOnly);
        desktop_.Keys = row.keys;
        std::uint16_t key = row.key;
        // Key down types the letter, key press then drops the character of the combination, and
        // key up ends the sequence. The calls have to come in this order, as they do from a real
        // keyboard.
        s().EditKeyDown(&edit, key, 0);
        char16_t pressed = u'x';
        s().EditKeyPress(&edit, pressed);
        s().EditKeyUp(&edit, key, 0);
        EXPECT_EQ(edit.Typed, row.typed);
        // The character of the combination itself goes only when a letter
        // took its place.
        EXPECT_EQ(pressed, row.typed.empty() ? u'x' : u'\0');
        // Cleared again by the end of the sequence; left set, it would swallow the character of
        // the next ordinary key.
        EXPECT_FALSE(s().ShortcutHandled);
        // The key code is passed by reference and must come back unchanged, even when a letter was
        // typed.
        EXPECT_EQ(key, row.key);
    }
}

TEST_F(SettingsTest, LetterShortcutsFollowTheUsersSettings) {
    SetMode(AppMode::PolishToSpanish);
    start();
    desktop_.Keys = {true, true, false, false};
    FakeEdit edit(1, true, false);
    // Index 3 of the Spanish row is the shortcut for ñ, moved here from N to M.
    s().KeyboardMaps[1].Shortcuts[3] = "Ctrl+Alt+M";
    std::uint16_t key = 'M';
    s().EditKeyDown(&edit, key, 0);
    key = 'N';
    s().EditKeyDown(&edit, key, 0);
    // A single ñ after two key strokes: M typed it, and the old combination with N no longer does
    // anything.
    EXPECT_EQ(edit.Typed, u"ñ");

    s().KeyboardMaps[1].Enabled = false;
    key = 'M';
    s().EditKeyDown(&edit, key, 0);
    // A row that is switched off types nothing through the key events, so the text has not grown.
    EXPECT_EQ(edit.Typed, u"ñ");
    // Called directly and for any language, the shortcut works although its row is switched off.
    EXPECT_TRUE(s().HandleCharShortcut(edit, false, true, key));  // any language
    EXPECT_EQ(edit.Typed, u"ññ");
    s().EditKeyDown(nullptr, key, 0);  // no edit: nothing
}

TEST_F(SettingsTest, EveryValueIsReadBackIntoTheFieldItWasWrittenFrom) {
    start();
    const RegistryStore first = userStore();
    const std::vector<std::string> names = first.valueNames(kMode3Key);
    // Values that are never taken as read.
    const std::set<std::string> notTaken = {"JezykInterfejsu", "IkonyGraficzne", "CzcionkaW2K",
                                            "RuPodmiotMeski",  "RuTranskrypcja", "PL_TabNr",
                                            "ES_TabNr"};
    // Each round changes the values whose position has one bit set, so any
    // two values mixed up are told apart in some round: one changed, the
    // other not.
    for (unsigned bit = 0; (1u << bit) < names.size(); ++bit) {
        // Positions 5 and 3 are 101 and 011 in binary: round 0 changes both, round 1 just the 3
        // and round 2 just the 5, so a mix-up of the two shows in rounds 1 and 2.
        SCOPED_TRACE(bit);
        // Each round begins with the untouched first store, so that changes from earlier rounds do
        // not pile up.
        RegistryStore changed = first;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Recent files close up round empty entries: all four change.
            const bool recentFile = names[i].starts_with("Plik");
            if (!(recentFile || (i & (1u << bit))) || notTaken.count(names[i])) continue;
            const Value& value = *first.findValue(kMode3Key, names[i]);
            // Integers move between 0 and 1 because a larger number might be corrected on loading
            // and would then come back different without any mix-up.
            if (value.kind == registry::ValueKind::Integer)
                changed.writeInteger(kMode3Key, names[i], value.integer == 0 ? 1 : 0);
            else  // a style string holds only style letters
                changed.writeString(kMode3Key, names[i],
                                    value.bytes + (names[i].ends_with("Style") ? "B" : "x"));
        }
        storeUserHive(changed);

        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
        start();
        // The values go from the file into the fields and back again. One read into the wrong
        // field would be saved under another name and differ in the comparison.
        ASSERT_TRUE(s().SaveAll());
        const RegistryStore second = userStore();
        // The save must neither add a value nor lose one.
        ASSERT_EQ(second.valueNames(kMode3Key), names);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const RegistryStore& expected = notTaken.count(name) ? first : changed;
            EXPECT_EQ(*second.findValue(kMode3Key, name), *expected.findValue(kMode3Key, name));
        }
    }
}

TEST_F(SettingsTest, LoadsTheDictionariesOnceTheyExist) {
    // The scrambler is created before the dictionaries and freed after them.
    CreateScrambler();
    CreateDictionaries();
    SetDictionaryFolder(folder_.path().string());  // no data files: every list empty
    // No loader is set in this test, so the start works on the global dictionary objects
    // themselves, and the two checks below see the languages it gave them.
    start();
    // Loading set the objects up for the running direction.
    EXPECT_EQ(MainDictionary->SourceLanguage, kSpanishLangIndex);
    EXPECT_EQ(UserDictionary->TargetLanguage, kPolishLangIndex);
    // Without a main dictionary nothing would be translated: the user is
    // told, once, with the file the load looked for.
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_NE(WideToUtf8(messages_.Shown[0]).find((folder_ / "esppol.sg").string()),
              std::string::npos)
        << WideToUtf8(messages_.Shown[0]);
    // The folder and the dictionary objects are global and outlast the fixture, so they are put
    // away here before another test runs.
    SetDictionaryFolder("");
    FreeDictionaries();
    FreeScrambler();
}
