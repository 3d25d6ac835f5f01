#pragma once

// A dictionary object over lines given in the test, built the way the
// stored files are (scrambled, sorted by the dictionary's collation).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"

struct TestDictionary {
    // Lines in engine bytes, in any order; Separator ends a line's key.
    TestDictionary(std::uint8_t SourceLang, const std::vector<std::string_view>& EngineLines,
                   char Separator = '_')
        : Dictionary(dkMain, skMainDictionary, SourceLang, SourceLang, Separator, 0, 0, 0, 0, "",
                     CharSet(), CharSet(), CharSet(), CharSet(), CharSet()) {
        CreateScrambler();
        Lines = BuildStoredLines(std::vector<std::string>(EngineLines.begin(), EngineLines.end()),
                                 Dictionary);
        Dictionary.Lines = &Lines;
    }

    TTransSlownik Dictionary;
    TLineList Lines;
};
