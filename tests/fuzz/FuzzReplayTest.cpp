// Every input a fuzz target once failed on, kept under tests/data/fuzz/<target>/,
// runs through its target again: a crash or a sanitizer report ends this
// test program, a failed check of the target too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "TempFolder.h"

// It stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent
// lookup; a failed case then shows the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.Name; }

namespace {

namespace fs = std::filesystem;

const fs::path kKept = fs::path(VELQUOR_TEST_DATA) / "fuzz";

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, KeptInputsRunClean) {
    const FuzzTarget& target = GetParam();
    const fs::path folder = kKept / std::string(target.Name);
    // A target without a folder is reported as skipped, so it stays distinct from one whose inputs
    // all passed.
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no inputs kept for " << target.Name;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    // directory_iterator gives its entries in no specified order; sorted, the inputs run in the
    // same order each time.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = readFile(input);
        // For a zero-length file data() is still a valid pointer, passed with size 0. EXPECT lets
        // the remaining inputs run after one fails.
        EXPECT_EQ(target.Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// KeptInputsRunClean starts from the targets, so it would never open a folder whose name matches
// none of them, such as a misspelt one.
TEST(FuzzReplay, EveryFolderOfKeptInputsNamesATarget) {
    if (!fs::is_directory(kKept)) return;
    for (const auto& entry : fs::directory_iterator(kKept)) {
        const std::string name = entry.path().filename().string();
        const auto targets = FuzzTargets();
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                                [&](const FuzzTarget& t) { return t.Name == name; }))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzReplay, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
