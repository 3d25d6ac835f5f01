/*
 * Checks the sizes, positions and visible buttons that ComputeQuestionLayout works out for a
 * question window, without creating a window. The text is measured through a function passed in,
 * which textOf imitates with fixed word and line sizes, so the expected numbers do not depend on
 * fonts.
 */
#include "untPytanie.h"

#include <gtest/gtest.h>

namespace {

// A text of Words words of 40 pixels, 13 pixels a line, wrapping at Width.
std::function<QuestionRect(int)> textOf(int words, int lines = 1) {
    // A width of zero or less means no wrapping. Otherwise the row count is rounded up: 30 words
    // at width 400 go 10 to a row, so 3 rows and a height of 39. At least one word goes on a row,
    // which also avoids a division by zero for widths under 40.
    return [=](int width) {
        const int oneLine = words * 40;
        if (width <= 0 || width >= oneLine) return QuestionRect{0, 0, oneLine, 13 * lines};
        const int perLine = std::max(1, width / 40);
        return QuestionRect{0, 0, perLine * 40, 13 * (((words + perLine - 1) / perLine) + lines - 1)};
    };
}

const QuestionRect kScreen{0, 0, 1000, 800};

}  // namespace

TEST(QuestionLayout, OkWithAShortTextIsThreeHundredWideWithTheButtonCentred) {
    const auto l = ComputeQuestionLayout(QuestionMode::Ok, false, false, textOf(1), kScreen);
    EXPECT_EQ(l.Label.Width, 300);
    EXPECT_EQ(l.ClientWidth, 332);
    // 16 + (300 - 97) / 2 with integer division, the button being 97 wide.
    EXPECT_EQ(l.YesLeft, 117);
    EXPECT_TRUE(l.YesVisible);
    EXPECT_FALSE(l.NoVisible);
    EXPECT_EQ(l.CancelButton, 0);
    EXPECT_EQ(l.ClientHeight, 16 + 13 + 16 + 23 + 8);
    // Counted from the bottom edge: 76 - 6 - 23 = 47, not the 45 that adding up from the top would
    // give.
    EXPECT_EQ(l.ButtonTop, l.ClientHeight - 6 - 23);
    EXPECT_EQ(l.WindowLeft, (1000 - 332) / 2);
    EXPECT_TRUE(l.Modal);
}

TEST(QuestionLayout, ThreeButtonsWidenTheLabelToTheirRow) {
    const auto l = ComputeQuestionLayout(QuestionMode::YesNoCancel, false, false, textOf(1), kScreen);
    // Three buttons of 97 and two gaps of 8 make 307, more than the usual 300.
    EXPECT_EQ(l.Label.Width, 307);
    EXPECT_EQ(l.YesLeft, 16);
    EXPECT_EQ(l.NoLeft, 16 + 97 + 8);
    EXPECT_EQ(l.CancelLeft, 16 + 2 * 97 + 16);
    EXPECT_TRUE(l.CancelVisible);
    EXPECT_EQ(l.CancelButton, 2);

    const auto yesNo = ComputeQuestionLayout(QuestionMode::YesNo, false, false, textOf(1), kScreen);
    // The index follows the last visible button: 0 for Ok alone, 1 for Yes and No, 2 for all
    // three, and -1 for a note without buttons.
    EXPECT_EQ(yesNo.CancelButton, 1);
    EXPECT_EQ(yesNo.YesLeft, 16 + (300 - 202) / 2);
}

TEST(QuestionLayout, ANoteHasNoButtonAndDoesNotWait) {
    const auto l = ComputeQuestionLayout(QuestionMode::Note, false, false, textOf(2), kScreen);
    EXPECT_FALSE(l.YesVisible || l.NoVisible || l.CancelVisible);
    EXPECT_FALSE(l.YesIsActive);
    EXPECT_EQ(l.CancelButton, -1);
    EXPECT_FALSE(l.Modal);
    EXPECT_EQ(l.ClientHeight, 16 + 13 + 16 + 23 + 8);  // the same height rule without buttons
    EXPECT_FALSE(ComputeQuestionLayout(QuestionMode::NoteWithButton, false, false, textOf(2), kScreen).Modal);
}

TEST(QuestionLayout, LongAndSeveralLineTextsGrowTheHeightNotTheWidth) {
    const auto l = ComputeQuestionLayout(QuestionMode::Ok, false, false, textOf(30), kScreen);
    // On one row the text would take 1200, so the label stops at 400 and wraps.
    EXPECT_EQ(l.Label.Width, 400);
    EXPECT_EQ(l.ClientWidth, 432);
    EXPECT_EQ(l.Label.Height, 13 * 3);  // 30 words, 10 to a line
    const auto lines = ComputeQuestionLayout(QuestionMode::Ok, false, false, textOf(1, 3), kScreen);
    EXPECT_EQ(lines.Label.Height, 39);
}

TEST(QuestionLayout, CheckBoxAndProgressGoBelowTheLabel) {
    const auto l = ComputeQuestionLayout(QuestionMode::Ok, true, false, textOf(1), {100, 50, 400, 300}, 10, 30);
    EXPECT_TRUE(l.CheckVisible);
    EXPECT_EQ(l.Check.Top, 2 * 16 + 13);
    EXPECT_EQ(l.ClientHeight, l.Check.Top + 17 + 16 + 23 + 8);
    // The last two arguments are added to the client size before centring, and the screen's own
    // origin is added after: 100 + (400 - 342) / 2 = 129.
    EXPECT_EQ(l.WindowLeft, 100 + (400 - (332 + 10)) / 2);
    EXPECT_EQ(l.WindowTop, 50 + (300 - (l.ClientHeight + 30)) / 2);
    const auto p = ComputeQuestionLayout(QuestionMode::Ok, false, true, textOf(1), kScreen);
    EXPECT_EQ(p.Progress.Width, p.Label.Width);
    // The progress bar adds the same 17 + 16 to the height as the check box does.
    EXPECT_EQ(p.ClientHeight, p.Progress.Top + 17 + 16 + 23 + 8);
}
