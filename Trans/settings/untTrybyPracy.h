#pragma once

// Work modes: how thoroughly the engine analyses a sentence and what it
// emits, which modes a product offers and their names in the interface; and
// where the user dictionary of the running direction lies.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "untStaleApp.h"

// The numbering of the work modes, their sets and predicates live with the
// identity (untStaleApp); this unit says which modes a product offers and
// what they are called.

// Mode is at most 31 and offered by product AppId; a product number
// outside 1..12 offers nothing.
bool IsWorkModeAllowed(int appId, unsigned mode);

// One offered mode with its name in the interface language ("&" kept).
struct TTrybRecord {
    WorkMode Mode = WorkMode::ContextualAutomatic;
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

// The user-dictionary file of the running product and direction: the bare
// name ("esppol.su" in mode 3, "polesp.su" in mode 4), which the loader
// looks for in the data folder in use (the program folder unless another
// was chosen), never in the folder the program was started from.  Empty
// when the direction has no user dictionary.
std::string GetDictionaryPath();
