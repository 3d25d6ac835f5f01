#include "untTrybyPracy.h"

#include "untTransTeksty.h"
#include "untUtils.h"

namespace {

// Row of the name of work mode 0; mode m is named by row 713 + m.
constexpr int kWorkModeNameId = 713;

}  // namespace

bool IsWorkModeIn(WorkModeSet set, unsigned mode) { return mode <= 31 && (set >> mode & 1u) != 0; }

bool IsWorkModeAllowed(int appId, unsigned mode) {
    if (appId < 1 || appId >= static_cast<int>(AllowedWorkModes.size())) return false;
    return IsWorkModeIn(AllowedWorkModes[static_cast<std::size_t>(appId)], mode);
}

std::vector<TTrybRecord> OfferedWorkModes(int appId) {
    std::vector<TTrybRecord> modes;
    for (WorkMode mode = 0; mode < kWorkModeCount; ++mode)
        if (IsWorkModeAllowed(appId, mode)) modes.push_back({mode, {}, {}});
    return modes;
}

void NameWorkModes(std::vector<TTrybRecord>& modes, std::uint8_t lang) {
    for (TTrybRecord& record : modes) {
        GetText(lang, kWorkModeNameId + record.Mode, record.Name);
        GetTextW(lang, kWorkModeNameId + record.Mode, false, record.WideName);
    }
}

WorkMode StoredWorkMode(std::optional<std::int32_t> stored, int appId) {
    if (!stored) return 0;
    const auto lowByte = static_cast<WorkMode>(static_cast<std::uint32_t>(*stored) & 0xFFu);
    if (lowByte >= kWorkModeCount || !IsWorkModeAllowed(appId, lowByte)) return 0;
    return lowByte;
}

std::string GetDictionaryPath() { return std::string(ModeFiles(AppId, Mode).UserDictionary); }
