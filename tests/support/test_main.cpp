// Test programs start the foundation the way the program does, before any
// test runs.  Each test program gets folders of its own for the user's
// settings and data, so no test reads or writes the real ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "untUtils.h"

// Allocations that system libraries keep for the life of the process are
// not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
    std::string scratch = (std::filesystem::temp_directory_path() / "velquor-test-XXXXXX").string();
    const bool haveScratch = ::mkdtemp(scratch.data()) != nullptr;
    if (haveScratch) {
        ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
    }
    InitFoundation();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (haveScratch) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return result;
}
