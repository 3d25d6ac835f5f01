#pragma once

// A Polish sentence from plain text: split and looked up as the splitter
// does on the dictionaries loaded, then analysed by the stages up to a
// named one, so a test sees what the stages before it really leave.  The
// Polish utterance class must be registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DriverFixture.h"
#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"
#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"

namespace polish_test {

class AnalysedSentence {
public:
    // Text is readable (UTF-8); one utterance is expected of it.
    explicit AnalysedSentence(std::string_view text) : list_(nullptr, kPolishLangIndex) {
        const std::string engineText = driver_test::engine(std::string(text));
        list_.SplitText(engineText, std::u16string(engineText.begin(), engineText.end()), true, 0);
        EXPECT_EQ(list_.Count(), 1) << text;
        utterance_ = static_cast<TWypowiedzeniePl*>(list_.GetItem(0));
        utterance_->InitCategorySets();
    }

    // Runs the stages in their order up to and including the first one
    // named Last.
    AnalysedSentence& runTo(std::string_view last) {
        for (const TAnalysisPass<TWypowiedzeniePl>& stage : TWypowiedzeniePl::Passes()) {
            (utterance_->*stage.Run)();
            if (stage.Name == last) return *this;
        }
        ADD_FAILURE() << "no stage " << last;
        return *this;
    }

    TWypowiedzeniePl& operator*() { return *utterance_; }
    TWypowiedzeniePl* operator->() { return utterance_; }
    TWypSlowoPl& word(int k) { return utterance_->Words.WordAt(k); }
    // Word K's Text, readable.
    std::string text(int k) { return WideToUtf8(AnsiToWide(word(k).Text, kPolishLangIndex, true)); }
    // Word K's SourceText (the headword or key of its reading), readable.
    std::string source(int k) { return WideToUtf8(AnsiToWide(word(k).SourceText, kPolishLangIndex, true)); }
    // The indexes of the words that start a clause, "0,3".
    std::string clauseStarts() {
        std::string out;
        for (int k = 0; k < utterance_->Words.Count(); ++k) {
            if (!word(k).HasFlag(WordFlag::ClauseStart)) continue;
            out += (out.empty() ? "" : ",") + std::to_string(k);
        }
        return out;
    }
    // The real group of word K; nullptr when it has none.
    TCustomWypGrupa* group(int k) {
        TCustomWypGrupa* g = word(k).GetGroup();
        return utterance_->Words.IsRealGroup(g) ? g : nullptr;
    }
    // "first-last" of word K's group, "-" without one.
    std::string span(int k) {
        const TCustomWypGrupa* g = group(k);
        return g ? std::to_string(g->FirstWord) + "-" + std::to_string(g->LastWord) : "-";
    }

private:
    TWypowiedzenia list_;
    TWypowiedzeniePl* utterance_ = nullptr;
};

// Tests of the Polish stages on the small dictionaries of one folder of
// tests/data, loaded for every test, with the Polish utterance class
// registered.
class PolishFixtureTest : public ::testing::Test {
protected:
    explicit PolishFixtureTest(std::string_view folder)
        : direction_{4, std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / folder} {}
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    driver_test::Direction direction_;
};

// The tests of the stages after the groups, on the small dictionaries of
// tests/data/pl-prepositions (prepositions with their sense keys, nouns
// with the case forms the senses ask for, possessives, pronouns).
class PolishStagesTest : public PolishFixtureTest {
protected:
    PolishStagesTest() : PolishFixtureTest("pl-prepositions") {}
};

// The tests of the clause, subject and function-word stages, on the small
// dictionaries of tests/data/pl-clauses (past and conditional forms,
// pronouns, the homonym keys of the function words, two-word entries of an
// adjective and its noun).  The Polish inflection is there for the keys
// built from generated forms.
class PolishClausesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPolishUtterance();
        CreatePolishInflection();
    }
    void TearDown() override {
        FreePolishInflection();
        RegisterUtteranceClass(kPolishLangIndex, nullptr);
    }

    driver_test::Direction direction_{4, std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-clauses"};
};

// The tests of the stages after the verb forms (negation, "to", the
// passive, courtesy forms, copulas, question words, hidden subjects) on the
// small dictionaries of tests/data/pl-passive, with the settings those
// stages read.
class PolishPassiveStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPolishUtterance();
        use([](TEngineSettings&) {});
    }
    void TearDown() override {
        scope_.reset();
        RegisterUtteranceClass(kPolishLangIndex, nullptr);
    }

    // The default settings changed by Change, for the rest of the test.
    template <class Change>
    void use(Change change) {
        auto settings = std::make_shared<TEngineSettings>();
        change(*settings);
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    driver_test::Direction direction_{
        4, std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-passive"};
    std::unique_ptr<TEngineSettingsScope> scope_;
};

}  // namespace polish_test
