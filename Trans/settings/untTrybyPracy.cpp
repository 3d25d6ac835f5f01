/*
 * Filters the work modes by product, names them from the text table and checks a mode read from
 * the store. Listing and restoring both go through IsWorkModeAllowed, so a stored mode is accepted
 * only when OfferedWorkModes would list it too.
 */
#include "untTrybyPracy.h"

#include "untTransTeksty.h"
#include "untUtils.h"

namespace {

// Row of the name of work mode 0; mode m is named by row 713 + m.
constexpr int kWorkModeNameId = 713;

}  // namespace

bool IsWorkModeAllowed(int appId, unsigned mode) {
    if (appId < 1 || appId >= static_cast<int>(AllowedWorkModes.size())) return false;
    return IsWorkModeIn(AllowedWorkModes[static_cast<std::size_t>(appId)], mode);
}

std::vector<TTrybRecord> OfferedWorkModes(int appId) {
    std::vector<TTrybRecord> modes;
    for (unsigned mode = 0; mode < kWorkModeCount; ++mode)
        if (IsWorkModeAllowed(appId, mode)) modes.push_back({static_cast<WorkMode>(mode), {}, {}});
    return modes;
}

void NameWorkModes(std::vector<TTrybRecord>& modes, std::uint8_t lang) {
    for (TTrybRecord& record : modes) {
        GetText(lang, kWorkModeNameId + record.Mode, record.Name);
        GetTextW(lang, kWorkModeNameId + record.Mode, false, record.WideName);
    }
}

WorkMode StoredWorkMode(std::optional<std::int32_t> stored, int appId) {
    if (!stored) return WorkMode::ContextualAutomatic;
    // Only the low byte counts: a stored 0x103 is tried as mode 3, while -1 gives 255, which fails
    // the range test and becomes ContextualAutomatic.
    const unsigned lowByte = static_cast<std::uint32_t>(*stored) & 0xFFu;
    if (lowByte >= kWorkModeCount || !IsWorkModeAllowed(appId, lowByte)) return WorkMode::ContextualAutomatic;
    return static_cast<WorkMode>(lowByte);
}

std::string GetDictionaryPath() { return std::string(ModeFiles(AppId, Mode).UserDictionary); }
