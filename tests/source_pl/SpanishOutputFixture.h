#pragma once

// A Polish sentence on the small dictionaries of tests/data/spanish-output,
// with the groups and marks that the earlier stages would have given it set
// by hand, for the stages that shape the Spanish output.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTranslatorPl.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace spanish_output_test {

inline const std::filesystem::path kFolder =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "spanish-output";

class SpanishOutput : public ::testing::Test {
public:
    driver_test::Direction direction_{AppMode::PolishToSpanish, kFolder};
    TWypowiedzenia list_{nullptr, kPolishLangIndex};
    TWypowiedzeniePl u_{&list_};

    // The blank-separated words of Text (engine text), each looked up as
    // the splitter would.
    TWypowiedzeniePl& sentence(std::string_view text) {
        u_.Words.Clear();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            u_.Words.AddToken(text.substr(start, end - start), start ? " " : "", "", u"",
                              start == 0, 0, 0, WordFlags{});
            start = end + 1;
        }
        return u_;
    }

    // A phrase group of the words First..Last; its index.
    int phrase(int first, int last) {
        const int g = u_.Words.AddGroup(first, GroupLevel::Phrase);
        u_.Words.GroupAt(g).SetLastWord(last);
        return g;
    }

    // A phrase group of First..Last headed by Head.
    TCustomWypGrupa& headedPhrase(int first, int last, int head) {
        TCustomWypGrupa& group = u_.Words.GroupAt(phrase(first, last));
        u_.SetGroupHead(head);
        return group;
    }

    TWypSlowoPl& word(int i) { return u_.Words.WordAt(i); }
    TCustomWypGrupa& groupOfWord(int i) { return *u_.Words.WordAt(i).GetGroup(); }

    // The output texts of the words after Generate, joined as emitted.
    std::string outputText() {
        std::string text;
        for (int i = 0; i < u_.Words.Count(); ++i) text += u_.Words.WordAt(i).GetOutputText();
        return text;
    }
};

}  // namespace spanish_output_test
