#pragma once

// Work modes: how thoroughly the engine analyses a sentence and what it
// emits, which modes a product offers and their names in the interface; and
// where the user dictionary of the running direction lies.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// WorkMode numbering:
//   0 contextual, automatic            5 non-contextual, automatic
//   1 analysis sentence by sentence    6 non-contextual, manual
//   2 running correction               7 non-contextual, manual, simplified
//   3 contextual, manual               8..12 semantic and grammatical
//   4 contextual, manual, simplified         interpretations of a sentence
//   13..16 test modes, never offered
// The automatic modes 0 and 5 keep one translation per word, the manual and
// interpretation modes several; the non-contextual modes skip the analysers'
// rule stages.
using WorkMode = std::uint8_t;
inline constexpr WorkMode kWorkModeCount = 17;  // 0..16

// A set of work modes, one bit per mode 0..31.
using WorkModeSet = std::uint32_t;

// The set of the listed modes.
consteval WorkModeSet WorkModesOf(std::initializer_list<unsigned> modes) {
    WorkModeSet set = 0;
    for (unsigned m : modes) set |= 1u << m;
    return set;
}

inline constexpr WorkModeSet NonContextualModes = (1u << 5) | (1u << 6) | (1u << 7);
// The manual and interpretation modes: a word lists every translation it
// has for the user to choose from.
inline constexpr WorkModeSet ListingModes = WorkModesOf({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12});
// The interpretations that keep a word to the senses of its own class.
inline constexpr WorkModeSet SingleSenseModes = WorkModesOf({9, 10, 12});
// The simplified modes: a frequent word offers only its first translation.
inline constexpr WorkModeSet SimplifiedModes = WorkModesOf({4, 7, 10, 12});

// The modes each product (1..12) offers; index 0 is NonContextualModes.
// This product (9) offers 0..12; the other products are not part of it.
inline constexpr std::array<WorkModeSet, 13> AllowedWorkModes = {
    NonContextualModes, 0, 0, 0, 0, 0, 0, 0, 0, (1u << 13) - 1, 0, 0, 0,
};

// Mode is a member of Set; modes above 31 are members of no set.
bool IsWorkModeIn(WorkModeSet set, unsigned mode);

// Mode is at most 31 and offered by product AppId; a product number
// outside 1..12 offers nothing.
bool IsWorkModeAllowed(int appId, unsigned mode);

// One offered mode with its name in the interface language ("&" kept).
struct TTrybRecord {
    WorkMode Mode = 0;
    std::string Name;        // 8-bit text of the interface language
    std::u16string WideName;
};

// Every mode 0..16 that AppId offers, in increasing order, unnamed.
std::vector<TTrybRecord> OfferedWorkModes(int appId);

// Names every record from the text table: row 713 + its mode, in Lang.
void NameWorkModes(std::vector<TTrybRecord>& modes, std::uint8_t lang);

// The work mode a stored "TrybPracy" value gives: its low byte when that is
// below 17 and offered by AppId; 0 for any other value and for a missing one.
WorkMode StoredWorkMode(std::optional<std::int32_t> stored, int appId);

// The user-dictionary file of the running product and direction ("esppol.su"
// in mode 3, "polesp.su" in mode 4) in the program folder.  The bare name
// would be found in whatever folder the program was started from, so it is
// never given without the folder: empty when the direction has no user
// dictionary or the program folder is unknown, which the loader takes for a
// missing file.
std::string GetDictionaryPath();
