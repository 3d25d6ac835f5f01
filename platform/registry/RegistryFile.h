#pragma once

// The store as a text file, one line per key header or value:
//
//   [SOFTWARE\Ardenit\Tolvane\EspPolInternet]
//   "TrybPracy"=dword:00000003
//   "Plik0"="C:\\strona \"nowa\".htm\xF3"
//   "Okno"=hex:01,0a,ff
//
// Names and strings are bytes: '\\' and '"' are escaped with a backslash,
// other bytes below 0x20 or from 0x7F up as \xHH, so the file is plain ASCII
// whatever code page the strings are in.  In key headers '%', '[', ']' and
// the same bytes are written %HH.  Blank lines and lines starting with ';'
// are ignored.  A line that does not parse is skipped and reported, and so
// is every value line after a broken key header (it would otherwise land
// in the wrong key).
//
// Writes replace the file atomically: the new text goes to a temporary file
// beside it, which is flushed to disk and renamed over the old one, after
// the old one was copied to "<name>.bak" (for a symbolic link, beside the
// file it points to).  A failure at any step leaves the
// old file as it was and no temporary file behind.  The lines a rewrite
// would drop are first kept in a damaged copy (keepDamagedCopy), which,
// unlike "<name>.bak", no later save replaces.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RegistryStore.h"

namespace registry {

struct SkippedLine {
    std::size_t number;  // from 1
    std::string text;    // the start of the line, control bytes as '?'
    std::string reason;
};

struct ParsedRegistry {
    RegistryStore store;
    std::vector<SkippedLine> skipped;
};

ParsedRegistry parseRegistryText(std::string_view text);
std::string formatRegistryText(const RegistryStore& store);

enum class LoadStatus {
    Loaded,     // the file was read (lines may have been skipped)
    Missing,    // no file: an empty store
    Unreadable  // exists but cannot be read, or is implausibly large
};

struct LoadedRegistry {
    LoadStatus status = LoadStatus::Missing;
    RegistryStore store;
    std::vector<SkippedLine> skipped;
    std::string message;  // why it is unreadable
};

LoadedRegistry loadRegistryFile(const std::filesystem::path& file);

struct SaveOutcome {
    bool ok = false;
    std::string message;  // what failed, with the path
};

// Creates the file's folder when missing.  Refuses, leaving the file as it
// is, a text larger than a load would read (16 MiB) and a file that is
// read-only; the new file keeps the old one's permissions.
SaveOutcome saveRegistryFile(const RegistryStore& store, const std::filesystem::path& file);

// The file an earlier version is copied to before the file is replaced.
std::filesystem::path backupPathOf(const std::filesystem::path& file);

// A file with lines that cannot be read keeps them, before a save drops
// them, in a copy of its own that no later save overwrites:
// "<name>.damaged", else "<name>.damaged.1", ... (the first name not taken).
// A file whose text the last copy holds already is not copied again.
//
// The copy File's present text goes (or went) to.
std::filesystem::path damagedCopyPathOf(const std::filesystem::path& file);
// Copies File there; the copy's path, or nullopt with the reason in message.
std::optional<std::filesystem::path> keepDamagedCopy(const std::filesystem::path& file,
                                                     std::string& message);
// The message for the user about the lines of File that could not be read:
// which they are, and where they are kept.
std::string describeSkippedLines(const std::filesystem::path& file,
                                 const std::vector<SkippedLine>& skipped);

}  // namespace registry
