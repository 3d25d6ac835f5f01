/*
 * Computes the window from the text outwards: the label first, then the button row centred under
 * it, the optional row below, the client size and finally the position over the owner. It works
 * only from its arguments and the design sizes, and each step uses the results of the one before,
 * so their order matters.
 */
#include "untPytanie.h"

#include <algorithm>

QuestionLayout ComputeQuestionLayout(QuestionMode mode, bool showDontShowAgain, bool showProgress,
                                     const std::function<QuestionRect(int width)>& measureText,
                                     QuestionRect owner, int frameWidth, int frameHeight) {
    QuestionLayout l;
    // The label takes the width of the text on one line, at most the
    // maximum, and wraps within it; its height follows the wrapped text.
    const QuestionRect oneLine = measureText ? measureText(0) : QuestionRect{};
    // A line of 650 is cut to 400 and measured again for its wrapped height; one of 120 stays 120
    // here and is widened only after measuring.
    const int labelWidth = std::min(oneLine.Width, kQuestionMaxLabelWidth);
    const QuestionRect wrapped = measureText ? measureText(labelWidth) : QuestionRect{};
    l.Label = {kQuestionLabelLeft, kQuestionLabelTop, labelWidth, wrapped.Height};

    const int b = kQuestionButtonWidth;
    int rowWidth;
    switch (mode) {
        case QuestionMode::Ok:
        case QuestionMode::NoteWithButton: rowWidth = b; break;
        // Two buttons take 2 * 97 + 8 = 202; three, in the default case, take 3 * 97 + 2 * 8 =
        // 307.
        case QuestionMode::YesNo: rowWidth = 2 * b + kQuestionButtonGap; break;
        case QuestionMode::Note: rowWidth = 300; break;
        default: rowWidth = 3 * b + 2 * kQuestionButtonGap; break;
    }
    l.Label.Width = std::max(l.Label.Width, 300);
    // Only the row of three, at 307, can exceed the minimum of 300.
    if (l.Label.Width < rowWidth) l.Label.Width = rowWidth;

    // For YesNo with a label of 300, x is 16 + (300 - 202) / 2 = 65, which puts No at 170.
    // Positions of hidden buttons are computed too.
    const int x = l.Label.Left + (l.Label.Width - rowWidth) / 2;
    l.YesLeft = x;
    l.NoLeft = x + b + kQuestionButtonGap;
    l.CancelLeft = x + 2 * b + 2 * kQuestionButtonGap;

    l.YesVisible = mode != QuestionMode::Note;
    l.NoVisible = mode == QuestionMode::YesNo || mode == QuestionMode::YesNoCancel;
    l.CancelVisible = mode == QuestionMode::YesNoCancel;
    l.CancelButton = mode == QuestionMode::YesNo         ? 1
                     : mode == QuestionMode::YesNoCancel ? 2
                     : mode == QuestionMode::Note        ? -1
                                                         : 0;
    l.YesIsActive = mode != QuestionMode::Note;

    l.CheckVisible = showDontShowAgain;
    l.ProgressVisible = showProgress;
    // One top margin above the label and one beneath it: a height of 13 gives 45.
    const int below = 2 * l.Label.Top + l.Label.Height;
    l.Check = {l.Label.Left, below, kQuestionCheckWidth, kQuestionCheckHeight};
    l.Progress = {l.Label.Left, below, l.Label.Width, kQuestionProgressHeight};

    l.ClientWidth = 2 * l.Label.Left + l.Label.Width;
    // With a label height of 13, the check box gives 45 + 17 + 16 + 23 + 8 = 109, and no extra row
    // gives 76.
    if (l.CheckVisible)
        l.ClientHeight = l.Check.Top + l.Check.Height + l.Label.Top + kQuestionButtonHeight + 8;
    else if (l.ProgressVisible)
        l.ClientHeight = l.Progress.Top + l.Progress.Height + l.Label.Top + kQuestionButtonHeight + 8;
    else
        l.ClientHeight = 2 * l.Label.Top + l.Label.Height + kQuestionButtonHeight + 8;
    // The buttons keep their distance to the bottom edge.
    l.ButtonTop = l.ClientHeight - kQuestionBottomGap - kQuestionButtonHeight;

    const int windowWidth = l.ClientWidth + frameWidth;
    const int windowHeight = l.ClientHeight + frameHeight;
    // The result is negative when the window reaches past the left edge of the coordinates;
    // nothing clamps it to the screen.
    l.WindowLeft = owner.Left + (owner.Width - windowWidth) / 2;
    l.WindowTop = owner.Top + (owner.Height - windowHeight) / 2;
    l.Modal = mode != QuestionMode::Note && mode != QuestionMode::NoteWithButton;
    return l;
}
