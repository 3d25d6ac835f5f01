#pragma once

// The text profile dialog: the name of a profile of the user's own and the
// profiles it includes.  It shows what ProfileDialogLogic decides.

#include <QDialog>

#include "untDodajProfil.h"
#include "untQtControls.h"

class TProfileTekstu;

class TfrmDodajProfil : public QDialog {
public:
    TfrmDodajProfil(TProfileTekstu& profiles, QWidget* parent = nullptr);

    // Both return the modal result: 1 OK, 2 Cancel.
    int AddProfile();
    int EditProfile(int row);

    void ApplyLanguage();
    // The name edit takes the letter shortcuts of the settings.
    void HookLetterShortcuts();

    // Escape and the close box cancel.
    void reject() override { done(kModalCancel); }

private:
    int showModal(ProfileDialogState& state);
    void nameChanged();

    ProfileDialogLogic logic_;
    QtControls controls_;
};
