#pragma once

// The options dialog: the translation page, the text-kind page and the
// Spanish grammar page.  It shows what OptionsDialogLogic decides and
// reports the user's changes to it.

#include <QDialog>

#include "untOpcjeTrans.h"
#include "untQtControls.h"

class TfrmOpcjeTrans : public QDialog {
public:
    TfrmOpcjeTrans(OptionsDialogLogic::AddProfileFunction addProfile,
                   OptionsDialogLogic::EditProfileFunction editProfile, OptionsDialogLogic::MessageFunction message,
                   QWidget* parent = nullptr);

    // Makes the page of PageCode active and shows the dialog modally;
    // returns whether it was confirmed.
    bool ShowPage(int pageCode);

    OptionsDialogLogic& Logic() { return logic_; }
    QtControls& Controls() { return controls_; }

    // After every load of the settings: the pages of the direction.
    void ArrangeTabs();
    // After every change of the interface language: the texts.
    void ApplyLanguage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    // Rows: the profile list is filled again as well.
    void showState(bool rows);
    void clicked(const std::string& button);

    OptionsDialogLogic logic_;
    QtControls controls_;
};
