#pragma once

// The Polish-to-Spanish direction on the small dictionaries of
// tests/data/pl-lookup (main, word forms, priority and user), words looked
// up there as the splitter looks them up, and readable pictures of their
// readings.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTransSlowniki.h"
#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"

namespace pl_lookup_test {

inline const std::filesystem::path kFolder =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-lookup";

// Engine text from a readable test text, and back.
inline std::string e(std::string_view utf8) { return driver_test::engine(std::string(utf8)); }
inline std::string r(std::string_view engine) { return WideToUtf8(AnsiToWide(std::string(engine), 0, true)); }

// Every reading as "headword category weight", joined by " | ".
inline std::string readings(TCustomWypSlowo& w) {
    std::string s;
    for (int i = 0; i < w.Meanings.Count(); ++i) {
        const TZnaczenie& m = w.Meanings.GetItem(i);
        if (i) s += " | ";
        s += r(m.Headword) + " " + std::to_string(m.Category) + " " + std::to_string(m.Weight);
    }
    return s;
}

// The readings a word is left with in a work mode, with the subject
// fields of the active text profiles.
struct TReadingsCase {
    const char* Name;
    const char* Token;
    int Mode;
    std::initializer_list<int> Subjects;
    const char* Readings;
};

class PolishLookup : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPolishUtterance();
        LoadUserDictionary("polesp.su");
        settings(0);
    }
    void TearDown() override {
        lists_.clear();
        scope_.reset();
        RegisterUtteranceClass(kPolishLangIndex, nullptr);
    }

    // The work mode and the subject fields of the active text profiles.
    void settings(int mode, std::initializer_list<int> subjects = {0}) {
        auto s = std::make_shared<TEngineSettings>();
        s->TrybPracy = static_cast<std::uint8_t>(mode);
        s->ActiveCategories.reset();
        for (int c : subjects) s->ActiveCategories.set(static_cast<std::size_t>(c));
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(s);
    }

    // A sentence split into its words and looked up, as the splitter does;
    // no stage has run.  It lives as long as the test.
    TWypowiedzeniePl& sentence(std::string_view readable) {
        TWypowiedzenia& list = *lists_.emplace_back(std::make_unique<TWypowiedzenia>(nullptr, kPolishLangIndex));
        const std::string text = e(readable);
        list.SplitText(text, AnsiToWide(text, 0, true), true, 0);
        TWypowiedzeniePl* u = static_cast<TWypowiedzeniePl*>(list.GetItem(0));
        EXPECT_NE(u, nullptr);
        u->InitCategorySets();
        return *u;
    }
    // The first word of a one-word sentence.
    TWypSlowoPl& word(std::string_view readable) { return sentence(readable).Words.WordAt(0); }

    driver_test::Direction direction_{4, kFolder};
    std::vector<std::unique_ptr<TWypowiedzenia>> lists_;
    std::unique_ptr<TEngineSettingsScope> scope_;
};

}  // namespace pl_lookup_test
