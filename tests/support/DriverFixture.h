#pragma once

// The small dictionaries of tests/data/drivers (built next to the tests),
// loaded for one direction, and a readable picture of a word list.

#include <filesystem>
#include <string>

#include "untCharSets.h"
#include "untCodePage.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransWypTypy.h"

namespace driver_test {

inline const std::filesystem::path kFolder =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "drivers";

// The direction of Mode (an AppMode) with the fixture dictionaries of Folder
// loaded, for the life of the object.
class Direction {
public:
    explicit Direction(int mode, const std::filesystem::path& folder = kFolder) {
        CreateScrambler();
        CreateDictionaries();
        SetMode(mode);
        InitCharSets(SourceLang);
        SetDictionaryFolder(folder.string());
        LoadDictionaries(false, "");
    }
    ~Direction() {
        FreeDictionaries();
        SetDictionaryFolder("");
        SetMode(AppMode::SpanishToPolish);
        InitCharSets(SourceLang);
    }
    Direction(const Direction&) = delete;
    Direction& operator=(const Direction&) = delete;
};

// "Leading", then every word as Before[Text]After.
inline std::string picture(TCustomWypSlowa& words) {
    std::string text = words.Leading;
    for (int i = 0; i < words.Count(); ++i) {
        const TPrzedPo& spacing = words.GetSpacing(i);
        text += spacing.Before + "[" + words.GetWord(i).Text + "]" + spacing.After;
    }
    return text + words.Trailing;
}

// Test texts are written readably; the engine works on its 8-bit form.
inline std::string engine(const std::string& utf8) { return WideToAnsi(Utf8ToWide(utf8)); }
// Spanish engine text back in UTF-8, for comparing with readable texts.
inline std::string readable(const std::string& text) { return WideToUtf8(AnsiToWide(text, 5, true)); }

// Adds Text's words, split at blanks, to Words as the splitter would add
// them: a blank before every word but the first, the first one starting the
// sentence.
inline void AddWordsSplitAtBlanks(TCustomWypSlowa& words, const std::string& text) {
    std::size_t start = 0;
    int n = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        words.AddToken(text.substr(start, end - start), n ? " " : "", "", u"", n == 0, 0, 0, WordFlags{});
        ++n;
        start = end + 1;
    }
}

}  // namespace driver_test
