#pragma once

// The text profile dialog, without the window: the user creates a profile
// of his own, or changes the name and the included profiles of one.  The
// changes go into the settings' profile list at once and reach the store
// with its next save.

#include <functional>
#include <string>
#include <vector>

#include "untFormControls.h"

class TProfileTekstu;

// What the dialog shows and the user changes: the name, and one row per
// profile of the list with its tick.
struct ProfileDialogState {
    std::u16string Name;
    std::vector<std::u16string> Rows;
    std::vector<bool> Ticks;
};

// The modal results of the dialog.
inline constexpr int kModalOk = 1, kModalCancel = 2;

// The dialog's client size.
inline constexpr int kProfileDialogWidth = 401, kProfileDialogHeight = 294;

class ProfileDialogLogic {
public:
    // Shows the dialog modally over State, which the user changes; returns
    // the modal result.
    using ShowModal = std::function<int(ProfileDialogState& state)>;

    explicit ProfileDialogLogic(TProfileTekstu& profiles) : profiles_(profiles) {}

    // A new profile: an empty name, every profile listed, none ticked.  On
    // OK it is appended with the next user code and includes the codes of
    // the rows ticked.
    int AddProfile(const ShowModal& show);
    // The profile at Row: its name, and ticked the rows whose code it
    // includes (its own among them).  On OK it takes the name and includes
    // its own code and those of the rows ticked.  A row outside the list
    // answers Cancel without showing anything.
    int EditProfile(int row, const ShowModal& show);

    // OK needs a name.
    static bool OkEnabled(const std::u16string& name) { return !name.empty(); }
    // The code a new profile gets: the first user code, or one above the
    // last profile's when that is already a user code.
    int NextCode() const;

    // The controls in the interface language.
    static std::vector<ControlLook> Controls();
    static std::u16string Caption();
    // 1 when the name is text of the target language, else 0 (the edit's
    // letter shortcuts type the letters of the interface language).
    static int NameEditTag();

private:
    std::vector<std::u16string> rowNames() const;

    TProfileTekstu& profiles_;
};
