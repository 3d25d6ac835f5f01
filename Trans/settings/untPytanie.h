#pragma once

// The layout of the one question and message window: where its label,
// buttons, check box and progress bar go for a text and a mode, and how big
// the window is.  The window applies what this computes.

#include <functional>

enum class QuestionMode : int {
    Ok = 0,                // "OK"; modal; result 6
    YesNo = 1,             // modal; 6 or 7
    YesNoCancel = 2,       // modal; 6, 7 or 2
    Note = 3,              // no buttons; stays on top until the caller closes it; 0
    NoteWithButton = 4,    // one button that calls the caller back; 0
};

inline constexpr int kResultYes = 6, kResultNo = 7, kResultCancel = 2;

struct QuestionRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct QuestionLayout {
    QuestionRect Label;
    bool YesVisible = false, NoVisible = false, CancelVisible = false;
    int YesLeft = 0, NoLeft = 0, CancelLeft = 0, ButtonTop = 0;
    // The button that Escape presses: 0 Yes, 1 No, 2 Cancel, -1 none.
    int CancelButton = -1;
    bool YesIsActive = false;
    bool CheckVisible = false, ProgressVisible = false;
    QuestionRect Check, Progress;
    int ClientWidth = 0, ClientHeight = 0;
    int WindowLeft = 0, WindowTop = 0;
    bool Modal = true;
};

// Design sizes of the window's controls.
inline constexpr int kQuestionLabelLeft = 16, kQuestionLabelTop = 16, kQuestionMaxLabelWidth = 400;
inline constexpr int kQuestionButtonWidth = 97, kQuestionButtonHeight = 23, kQuestionButtonGap = 8;
inline constexpr int kQuestionBottomGap = 6;
inline constexpr int kQuestionCheckHeight = 17, kQuestionProgressHeight = 17, kQuestionCheckWidth = 305;

// MeasureText(width): the size the text takes when it wraps within Width
// (Width 0: on one line).  Frame: the window's frame added to the client
// size (width, height), for centring in Owner.
QuestionLayout ComputeQuestionLayout(QuestionMode mode, bool showDontShowAgain, bool showProgress,
                                     const std::function<QuestionRect(int width)>& measureText,
                                     QuestionRect owner, int frameWidth = 0, int frameHeight = 0);
