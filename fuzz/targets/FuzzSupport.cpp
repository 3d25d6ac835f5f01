/*
 * Gives the fuzz targets their shared ground: the table of targets, the check that ends the
 * process, one started engine and one folder on disk. The first FuzzDirection call points the
 * settings store into that folder and starts the engine; later calls load data again only for
 * another direction. FuzzModeScope then changes the mode for one input and puts back the mode it
 * found.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Registry.h"
#include "untDictBuild.h"
#include "untCharSets.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"

namespace {

namespace fs = std::filesystem;

fs::path scratchRoot;

void removeScratch() {
    std::error_code ignored;
    if (!scratchRoot.empty()) fs::remove_all(scratchRoot, ignored);
}

// A folder of this process under /dev/shm when there is one (files written
// at every input cost less there), else under TMPDIR.
const fs::path& processFolder() {
    if (!scratchRoot.empty()) return scratchRoot;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    // mkdtemp writes the chosen letters over the X's in place, so the path has to be in a writable
    // buffer.
    std::string pattern = base + "/velquor-fuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("velquor fuzz: mkdtemp");
        std::abort();
    }
    scratchRoot = pattern;
    std::atexit(removeScratch);
    return scratchRoot;
}

// Zero means the engine has not been started; another value is the direction whose data loaded
// last.
int loadedMode = 0;

}  // namespace

std::span<const FuzzTarget> FuzzTargets() {
    static constexpr FuzzTarget kTargets[] = {
        {"html", FuzzHtml},
        {"text_es", FuzzTextEs},
        {"text_pl", FuzzTextPl},
        {"main_entry", FuzzMainEntry},
        {"form_references", FuzzFormReferences},
        {"registry", FuzzRegistry},
        {"dictbuild", FuzzDictBuild},
        {"devtools", FuzzDevTools},
    };
    return kTargets;
}

void FuzzCheck(bool Condition, const char* Message) {
    if (Condition) return;
    std::fprintf(stderr, "velquor fuzz: check failed: %s\n", Message);
    std::abort();
}

void FuzzDirection(int Mode) {
    if (loadedMode == Mode) return;
    if (loadedMode == 0) {
        // The user's own settings are neither read nor written.
        const fs::path store = processFolder() / "store";
        registry::setRegistryLocations({store / "user.reg", store / "machine.reg"});
        StartEngine();
    }
    std::string error;
    FuzzCheck(LoadDirection(Mode, VELQUOR_FUZZ_DATA, false, error), "the sample data loads");
    loadedMode = Mode;
}

const char* FuzzScratchFolder() {
    // Static, so the pointer handed out stays valid after the return; the next call replaces the
    // text and empties the folder.
    static std::string folder;
    const fs::path path = processFolder() / "scratch";
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::create_directories(path, ignored);
    folder = path.string();
    return folder.c_str();
}

FuzzModeScope::FuzzModeScope(int Mode) : saved_(::Mode) {
    // The destructor repeats these three steps in this order with the saved mode, so a step added
    // here is needed there too.
    SetMode(Mode);
    InitCharSets(SourceLang);
    ConfigureDictionaryLanguages();
}

FuzzModeScope::~FuzzModeScope() {
    SetMode(saved_);
    InitCharSets(SourceLang);
    ConfigureDictionaryLanguages();
}

std::vector<std::string> FuzzLines(std::string_view Text, std::size_t MaxLines) {
    std::vector<std::string> lines = StoredFileLines(Text);
    if (lines.size() > MaxLines) lines.resize(MaxLines);
    return lines;
}
