/*
 * Takes a Polish-to-Spanish utterance through Analyse and checks which stages run, in what order,
 * and whether the words end up with candidates. Each test first sets the work mode through the
 * fixture, then builds its utterance and hangs a recorder on OnPass. The names recorded are
 * compared with the leading part of the list that Passes() gives, so order and stopping point are
 * checked together.
 */
#include "untTranslatorPl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

class PolishDriver : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    void useMode(int mode) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->TrybPracy = static_cast<std::uint8_t>(mode);
        scope_.reset();  // scopes end in the reverse order of their start
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    driver_test::Direction direction_{AppMode::PolishToSpanish};
    // Declared after direction_, so the settings scope is destroyed before the direction is.
    std::unique_ptr<TEngineSettingsScope> scope_;
};

TEST_F(PolishDriver, StagesRunInOrderAndStopBetweenThem) {
    std::vector<std::string> all;
    for (const TAnalysisPass<TWypowiedzeniePl>& stage : TWypowiedzeniePl::Passes()) all.emplace_back(stage.Name);
    // The table below repeats this 64, so adding or removing a stage changes both places.
    ASSERT_EQ(all.size(), 64u);

    struct Case {
        const char* name;
        int mode;
        int allowedTests;
        std::size_t stages;
        bool translated;
    } cases[] = {
        {"whole analysis", WorkMode::ContextualAutomatic, -1, 64, true},
        {"stop after the first stage", WorkMode::ContextualAutomatic, 0, 1, false},
        {"stop after the tenth stage", WorkMode::ContextualAutomatic, 9, 10, false},
        {"word-by-word mode runs no stage", WorkMode::NonContextualAutomatic, -1, 0, true},
        {"test mode chooses no translation", WorkMode::Test13, -1, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useMode(c.mode);
        int asked = 0;
        // The callback answers true once it has been asked allowedTests times; -1 never stops.
        // With 9 it says no nine times and yes the tenth, and ten stages have run by then: the
        // question comes after a stage, so 0 still lets one through.
        TWypowiedzenia list([&] { return c.allowedTests >= 0 && asked++ >= c.allowedTests; }, kPolishLangIndex);
        const std::string text = std::string("Czytam książkę."_e);
        list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
        ASSERT_EQ(list.Count(), 1);
        // The cast relies on SetUp having registered the Polish utterance class.
        auto& utterance = static_cast<TWypowiedzeniePl&>(*list.GetItem(0));
        std::vector<std::string> ran;
        utterance.OnPass = [&](std::string_view stage) { ran.emplace_back(stage); };
        utterance.Analyse();
        EXPECT_EQ(ran, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.stages)));
        for (int i = 0; i < utterance.Words.Count(); ++i) {
            EXPECT_EQ(utterance.Words.WordAt(i).Candidates.Count() > 0, c.translated) << i;
        }
        // Holds in every row, even where no stage ran.
        EXPECT_EQ(utterance.ParticipleCategories.count(), 21u);
    }
}

TEST_F(PolishDriver, EmptyUtteranceRunsNoStage) {
    useMode(WorkMode::ContextualAutomatic);
    TWypowiedzenia list(nullptr, kPolishLangIndex);
    TWypowiedzeniePl utterance(&list);
    int stages = 0;
    utterance.OnPass = [&](std::string_view) { ++stages; };
    utterance.Analyse();
    EXPECT_EQ(stages, 0);
}

}  // namespace
