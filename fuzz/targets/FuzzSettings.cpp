// A settings file as a careless edit, a crash of another program or a
// full disk could leave it: read by the store, then loaded, saved and
// switched by the settings as the program does at start, switch and exit.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "Registry.h"
#include "RegistryFile.h"
#include "untDesktop.h"
#include "untStaleApp.h"
#include "untUstawienia.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kCommitShare = 8;
constexpr std::uint32_t kSettingsShare = 256;  // a multiple of kCommitShare

class CountingMessages : public TUserMessages {
public:
    void ShowMessage(const std::u16string&) override { ++Shown; }
    int Shown = 0;
};

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int FuzzRegistry(const std::uint8_t* Data, std::size_t Size) {
    FuzzDirection(AppMode::SpanishToPolish);
    const std::string text(reinterpret_cast<const char*>(Data), Size);

    // What the store writes it reads back whole.
    const registry::ParsedRegistry parsed = registry::parseRegistryText(text);
    const registry::ParsedRegistry again =
        registry::parseRegistryText(registry::formatRegistryText(parsed.store));
    FuzzCheck(again.skipped.empty(), "a written store reads back without skipped lines");
    FuzzCheck(again.store == parsed.store, "a written store reads back equal");

    // A commit and, more so, the settings' whole load, save and switch cost
    // far more than the reading: they run for a share of the inputs,
    // chosen by the input's bytes so that a kept input runs the same way
    // again.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < Size; ++i) hash = (hash ^ Data[i]) * 16777619u;
    if (hash % kCommitShare != 0) return 0;

    const fs::path folder = FuzzScratchFolder();
    const fs::path user = folder / "registry.reg";
    {
        std::ofstream out(user, std::ios::binary);
        out << text;
    }
    registry::setRegistryLocations({user, folder / "machine.reg"});

    // A session on the file: one value changed and committed, as every
    // save of the program does it.
    {
        std::string why;
        auto session = registry::RegistrySession::open(registry::RegistryRoot::CurrentUser, false, &why);
        FuzzCheck(session.has_value(), "a file of this size and kind opens");
        session->createKey("SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet");
        session->writeInteger("SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet", "TrybPracy", 1);
        FuzzCheck(session->commit().ok, "the change is committed");
        if (!parsed.skipped.empty()) {
            // The folder is new for every input: the first copy is this one.
            FuzzCheck(fileText(user.string() + ".damaged") == text,
                      "the unreadable lines are kept in a damaged copy");
        }
        const registry::LoadedRegistry saved = registry::loadRegistryFile(user);
        FuzzCheck(saved.status == registry::LoadStatus::Loaded && saved.skipped.empty(),
                  "the committed file reads back without skipped lines");
    }

    if (hash % kSettingsShare != 0) return 0;
    // The settings meet the file as the session met it.
    {
        std::ofstream out(user, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::remove(user.string() + ".damaged");
    {
        const FuzzModeScope mode(AppMode::SpanishToPolish);
        TRecordingDesktop desktop;
        CountingMessages messages;
        TTransUstawienia settings(&desktop, &messages);
        settings.DictionaryLoader = [](bool, const std::string&) { return std::vector<std::string>(); };
        // Start, a switch there and back, exit.
        settings.InitDefaults();
        settings.LoadAll(true);
        settings.SwitchDirection();
        settings.SwitchDirection();
        FuzzCheck(settings.SaveAll(), "the settings are saved");

        // No line was dropped without the user being told where it is kept.
        if (!parsed.skipped.empty()) {
            FuzzCheck(messages.Shown == 1, "unreadable lines are shown once");
            // The session's copy was removed: the first copy is the settings'.
            FuzzCheck(fileText(user.string() + ".damaged") == text,
                      "the unreadable lines are kept in a damaged copy");
        }
        const registry::LoadedRegistry saved = registry::loadRegistryFile(user);
        FuzzCheck(saved.status == registry::LoadStatus::Loaded && saved.skipped.empty(),
                  "the saved settings read back without skipped lines");
    }
    return 0;
}
