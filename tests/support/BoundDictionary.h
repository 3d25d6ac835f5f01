#pragma once

// A dictionary object of any class over lines given in the test or read
// from a readable fixture, stored the way the files are (scrambled, sorted
// by the object's own keys and collation); and a plain main-format
// dictionary object over lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"

template <class Dictionary>
struct BoundDictionary {
    template <class... Args>
    explicit BoundDictionary(const std::vector<std::string>& EngineLines, Args&&... args)
        : Dict(std::forward<Args>(args)...) {
        CreateScrambler();
        Lines = BuildStoredLines(EngineLines, Dict);
        Dict.Lines = &Lines;
    }

    // Every line unscrambled, in stored order.
    std::vector<std::string> Text() const { return UnscrambleStoredLines(Lines, Dict); }

    Dictionary Dict;
    TLineList Lines;
};

// A TTransSlownik of the main kind over lines in engine bytes, in any
// order; Separator ends a line's key.
struct TestDictionary : BoundDictionary<TTransSlownik> {
    TestDictionary(std::uint8_t SourceLang, const std::vector<std::string_view>& EngineLines,
                   char Separator = '_')
        : BoundDictionary(std::vector<std::string>(EngineLines.begin(), EngineLines.end()), dkMain,
                          skMainDictionary, SourceLang, SourceLang, Separator, 0, 0, 0, 0, "", CharSet(),
                          CharSet(), CharSet(), CharSet(), CharSet()) {}

    TTransSlownik& Dictionary = Dict;
};

// The engine lines of a readable fixture under tests/data/dictionaries.
inline std::vector<std::string> FixtureLines(std::string_view Name) {
    const std::filesystem::path path =
        std::filesystem::path(VELQUOR_TEST_DATA) / "dictionaries" / std::string(Name);
    std::string text, error;
    EXPECT_TRUE(ReadWholeFile(path.string(), text, error)) << error;
    std::vector<std::string> lines;
    TDictBuildError buildError;
    EXPECT_TRUE(ReadableToEngineLines(text, lines, buildError))
        << Name << ":" << buildError.Line << ": " << buildError.Message;
    return lines;
}

// The engine lines of a sample dictionary source under data/.
inline std::vector<std::string> SampleDataLines(std::string_view File) {
    return FixtureLines("../../../data/" + std::string(File));
}

inline std::vector<std::string> EngineLines(std::initializer_list<std::string_view> Lines) {
    return std::vector<std::string>(Lines.begin(), Lines.end());
}
