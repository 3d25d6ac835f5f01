#pragma once

// The about window and the hidden window it opens when its logo is
// clicked with the right modifier keys held.

#include <QDialog>

#include "untFun.h"
#include "untInfo.h"
#include "untQtControls.h"

// The hidden window: the allocator's figures, or the dedication.
class TfrmFun : public QDialog {
public:
    explicit TfrmFun(QWidget* parent = nullptr);
    // Fills the text for Mode and shows the window modally.
    void ShowMode(HiddenWindowMode mode);
    void ApplyFont();
    // Fills the text without showing the window.
    void Fill(HiddenWindowMode mode);

private:
    QtControls controls_;
};

class TfrmInfo : public QDialog {
public:
    TfrmInfo(TfrmFun& hidden, QWidget* parent = nullptr);
    AboutWindowLogic& Logic() { return logic_; }
    void ApplyFont();

protected:
    void showEvent(QShowEvent* event) override;
    // Sees the key events of every control of the window first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void logoClicked();

    TfrmFun& hidden_;
    AboutWindowLogic logic_;
    QtControls controls_;
};
