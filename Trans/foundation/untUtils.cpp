/*
 * Provides start-up, locale and program-folder lookups, and access to settings keys. A key is
 * opened by RegOpen, used through the handle's session and finished by RegClose, which commits the
 * changes; RegReadInteger runs that whole cycle for one value. InitFoundation fills the two
 * platform globals before it starts the character sets and the identity.
 */
#include "untUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string_view>

#include "untAllocator.h"
#include "untInitAppTrans.h"

bool IsWindowsNT = true;
std::uint8_t LocaleLang = 0;

// The identifiers are listed singly, so an unlisted regional variant gives 0, which is also the
// Lang of Polish.
std::uint8_t LangOfLocaleId(int localeId) {
    switch (localeId) {
        case 1034: case 2058: case 3082: return 5;
        case 1031: case 2055: case 3079: case 4103: case 5127: return 3;
        case 1036: case 2060: case 3084: return 2;
        case 1040: case 2064: return 4;
        case 1049: return 6;
        default: return 0;
    }
}

std::uint8_t LangOfThreadLocale() {
    // The POSIX locale name stands in for the locale identifier: its language
    // part picks the same Lang as the identifiers of that language would.
    const char* name = nullptr;
    // An unset or empty variable passes the turn to the next one. "es_MX.UTF-8" is then cut to
    // "es" and gives 5, while "C" or "en_US" gives 0.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = std::getenv(var);
        if (name && *name) break;
    }
    if (!name) return 0;
    const std::string_view lang = std::string_view(name).substr(0, 2);
    if (lang == "es") return LangOfLocaleId(3082);
    if (lang == "de") return LangOfLocaleId(1031);
    if (lang == "fr") return LangOfLocaleId(1036);
    if (lang == "it") return LangOfLocaleId(1040);
    if (lang == "ru") return LangOfLocaleId(1049);
    return 0;
}

std::string FolderOfFile(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string_view::npos) return std::string();
    return std::string(file.substr(0, slash + 1));
}

std::string AppFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    return FolderOfFile(program.string());
}

bool IsWin2000OrLater() { return IsWindowsNT; }

bool RegOpen(std::unique_ptr<TRegHandle>& Reg, registry::RegistryRoot RootKey,
             std::string_view Key, bool ReadOnly) {
    if (Reg) RegClose(Reg);
    auto session = registry::RegistrySession::open(RootKey, ReadOnly);
    if (!session) return false;
    // An existing key passes at once, a missing one fails when reading, and createKey is reached
    // only when writing. Reg is filled after this, so a failure leaves it empty.
    if (!session->store().keyExists(Key) && (ReadOnly || !session->createKey(Key))) return false;
    Reg = std::make_unique<TRegHandle>(TRegHandle{std::move(*session), std::string(Key)});
    return true;
}

bool RegClose(std::unique_ptr<TRegHandle>& Reg) {
    if (!Reg) return true;
    const registry::SaveOutcome outcome = Reg->Session.commit();
    // The handle goes whether or not the commit succeeded, so a failed save cannot be repeated
    // through Reg.
    Reg.reset();
    if (!outcome.ok) std::fprintf(stderr, "settings not saved: %s\n", outcome.message.c_str());
    return outcome.ok;
}

bool RegReadInteger(registry::RegistryRoot RootKey, std::string_view Key, std::string_view Name,
                    std::int32_t& Value) {
    std::unique_ptr<TRegHandle> reg;
    if (!RegOpen(reg, RootKey, Key, true)) return false;
    // Has to be read before RegClose, which destroys the session.
    const auto value = reg->Session.store().readInteger(reg->Key, Name);
    RegClose(reg);
    if (!value) return false;
    Value = *value;
    return true;
}

bool ThreadTerminated(const TBaseThread* Thread) { return Thread && Thread->terminated(); }

void InitFoundation() {
    UseLargeMemoryPages();
    IsWindowsNT = true;
    LocaleLang = LangOfThreadLocale();
    InitCharSets(0);
    InitStaleApp();
    InitAppTrans();
}
