#pragma once

// Settings tests run against stores in a fresh folder, in mode 3 unless a
// test switches, with a desktop and a message window that keep what they
// were told.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Registry.h"
#include "RegistryFile.h"
#include "TempFolder.h"
#include "untDesktop.h"
#include "untUstawienia.h"
#include "untUtils.h"

inline constexpr const char* kMode3Key = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";
inline constexpr const char* kMode4Key = "SOFTWARE\\Ardenit\\Tolvane\\PolEspInternet";
inline constexpr const char* kProductKey = "SOFTWARE\\Ardenit\\Tolvane";

namespace registry {
inline void PrintTo(const Value& value, std::ostream* os) {
    if (value.kind == ValueKind::Integer)
        *os << value.integer;
    else
        *os << '"' << value.bytes << '"';
}
}  // namespace registry

inline void PrintTo(const TTransFont& font, std::ostream* os) {
    *os << '{' << font.Name << ' ' << font.Size << " style " << int(font.Style) << " colour "
        << font.Colour << " charset " << int(font.Charset) << '}';
}

class RecordingMessages : public TUserMessages {
public:
    void ShowMessage(const std::u16string& Text) override { Shown.push_back(Text); }
    std::vector<std::u16string> Shown;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMode_ = Mode;
        savedInterfaceLang_ = InterfaceLang;
        registry::setRegistryLocations({userFile(), machineFile()});
        SetMode(AppMode::SpanishToPolish);
        InterfaceLang = kPolishLangIndex;
    }
    void TearDown() override {
        registry::resetRegistryLocations();
        SetMode(savedMode_);
        InitCharSets(SourceLang);
        InterfaceLang = savedInterfaceLang_;
    }

    std::filesystem::path userFile() const { return folder_ / "user/registry.reg"; }
    std::filesystem::path machineFile() const { return folder_ / "machine/registry.reg"; }

    // The user's hive as stored now.
    registry::RegistryStore userStore() const {
        return registry::loadRegistryFile(userFile()).store;
    }
    // Replaces the user's hive with Store.
    void storeUserHive(const registry::RegistryStore& store) const {
        ASSERT_TRUE(registry::saveRegistryFile(store, userFile()).ok);
    }
    void storeMachineHive(const registry::RegistryStore& store) const {
        ASSERT_TRUE(registry::saveRegistryFile(store, machineFile()).ok);
    }

    TempFolder folder_;
    int savedMode_ = 3;
    std::uint8_t savedInterfaceLang_ = 0;
};

// A settings object after the program's first step (defaults), with its own
// desktop and messages.
class SettingsTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        settings_ = std::make_unique<TTransUstawienia>(&desktop_, &messages_);
    }
    void TearDown() override {
        settings_.reset();
        SettingsStoreTest::TearDown();
    }
    TTransUstawienia& s() { return *settings_; }
    // Defaults, then the full start-up load.
    void start() {
        s().InitDefaults();
        s().LoadAll(true);
    }

    TRecordingDesktop desktop_;
    RecordingMessages messages_;
    std::unique_ptr<TTransUstawienia> settings_;
};
