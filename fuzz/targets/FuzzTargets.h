#pragma once

// The fuzz targets: each takes one input of bytes through one road of the
// program.  A crash, a sanitizer report, a leak, a hang or a failed
// FuzzCheck is a finding.  libFuzzer runs each as a program of its own
// (fuzz/CMakeLists.txt); the replay test runs the inputs kept under
// tests/data/fuzz/<name>/ through the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using FuzzFunction = int (*)(const std::uint8_t* Data, std::size_t Size);

struct FuzzTarget {
    std::string_view Name;  // also the name of its corpus folders
    FuzzFunction Run;
};

// Every target.
std::span<const FuzzTarget> FuzzTargets();

// An HTML fragment (UTF-8) through the translation worker, Spanish to
// Polish: the scanner, the engine and the write-back text.
int FuzzHtml(const std::uint8_t* Data, std::size_t Size);
// Plain text (UTF-8) through the text road, each direction.
int FuzzTextEs(const std::uint8_t* Data, std::size_t Size);
int FuzzTextPl(const std::uint8_t* Data, std::size_t Size);
// Main-dictionary lines (engine bytes, one per line; the first byte picks
// the direction) parsed, expanded and searched.
int FuzzMainEntry(const std::uint8_t* Data, std::size_t Size);
// Word-form reference lines (engine bytes; the first byte picks the
// direction) parsed and searched, simulated entries included.
int FuzzFormReferences(const std::uint8_t* Data, std::size_t Size);
// A settings file read by the store and loaded, saved and switched by the
// settings.
int FuzzRegistry(const std::uint8_t* Data, std::size_t Size);
// A readable dictionary source through the builder (the first byte picks
// the file's name), and the stored text back.
int FuzzDictBuild(const std::uint8_t* Data, std::size_t Size);

// The browser layer against a scripted browser whose messages the input
// gives.
int FuzzDevTools(const std::uint8_t* Data, std::size_t Size);

// Ends the process with Message on standard error when Condition fails: a
// property the road must keep, whatever the input.
void FuzzCheck(bool Condition, const char* Message);

// The engine started once with the sample dictionaries of the build, a
// settings store of its own (empty), and the direction Mode loaded.
void FuzzDirection(int Mode);

// A folder of this process for files a target writes, emptied on each call.
const char* FuzzScratchFolder();

// The direction Mode set for one input (identity, character sets, the
// dictionary objects' languages); the loaded one is put back afterwards.
class FuzzModeScope {
public:
    explicit FuzzModeScope(int Mode);
    ~FuzzModeScope();
    FuzzModeScope(const FuzzModeScope&) = delete;
    FuzzModeScope& operator=(const FuzzModeScope&) = delete;

private:
    int saved_;
};

// The lines of an input as a stored file's (StoredFileLines), at most
// MaxLines of them.
std::vector<std::string> FuzzLines(std::string_view Text, std::size_t MaxLines);
