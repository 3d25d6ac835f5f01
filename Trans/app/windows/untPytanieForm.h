#pragma once

// The one message and question window: an OK message, a Yes/No or
// Yes/No/Cancel question, or a note that stays on top while the caller
// works (with or without one button that calls the caller back).

#include <QDialog>

#include <functional>
#include <string>

#include "untDesktop.h"
#include "untPytanie.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TfrmPytanie : public QDialog, public TUserMessages {
    Q_OBJECT
public:
    explicit TfrmPytanie(QWidget* parent = nullptr);

    // Alignment: 0 left, 1 right, 2 centre.  Returns the modal result for
    // the modal modes (6 Yes or OK, 7 No, 2 Cancel) and 0 for the notes.
    int Ask(QWidget* owner, const std::u16string& text, QuestionMode mode, int alignment = 2,
            bool showDontShowAgain = false, bool showProgress = false);
    // The settings' failures and other messages, mode OK.
    void ShowMessage(const std::u16string& Text) override;
    // Captions in the interface language.
    void ApplyTexts();

    std::function<void()> ButtonEvent;
    bool DontShowAgain() const;
    const QuestionLayout& LastLayout() const { return layout_; }

protected:
    // Escape presses the cancel button of the mode; a note without a
    // button has none.
    void reject() override;
    // The caller's close: a note hides; a modal question answers as its
    // cancel button would.
    void closeEvent(QCloseEvent* event) override;

private:
    void buttonCallback();

    QLabel* lblPytanie;
    QPushButton* btnTak;
    QPushButton* btnNie;
    QPushButton* btnAnuluj;
    QCheckBox* chbNiePokazuj;
    QProgressBar* prbPostep;
    QuestionLayout layout_;
    QMetaObject::Connection callback_;
};
