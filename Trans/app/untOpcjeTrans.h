#pragma once

// The options dialog, without the window.  In this program it has three
// pages at most: the translation page (the interface language and the
// translation options), the text-kind page (the text profiles the engine
// prefers meanings by, with buttons to add, change and delete the user's
// own, and the automatic text kind) and, for a Spanish source, the Spanish
// grammar page.  The controls are filled from the settings every time the
// dialog is shown and go back into them only when it is confirmed; the
// profile buttons change the profile list at once.

#include <functional>
#include <string>
#include <vector>

#include "untFormControls.h"

class TProfilTekstu;
class TTransUstawienia;

// The dialog's client size and the height of the button panel at its
// bottom.
inline constexpr int kOptionsDialogWidth = 594, kOptionsDialogHeight = 411, kOptionsButtonPanel = 31;
// The page control fills the rest with this border.
inline constexpr int kOptionsPageBorder = 4;

// Page codes of ShowPage.
inline constexpr int kPageTextKind = 2, kPageTranslation = 4, kPageGrammar = 7;

// The help context of the dialog.
inline constexpr int kOptionsHelpContext = 1047;

// What the window measures for the layout of its controls.
struct OptionsMetrics {
    int PageWidth = kOptionsDialogWidth - 2 * kOptionsPageBorder - 8;  // client area of one page
    int PageHeight = 343;
    int LabelHeight = 13;  // of the output-variant label
    int ComboHeight = 21;
    // The width of a label's text on one line.
    std::function<int(const std::u16string&)> TextWidth;
};

class OptionsDialogLogic {
public:
    // The profile dialog: adds a profile, changes the one at a row; each
    // returns the modal result (1 OK).
    using AddProfileFunction = std::function<int()>;
    using EditProfileFunction = std::function<int(int row)>;
    // Shows a message with an OK button over the dialog.
    using MessageFunction = std::function<void(const std::u16string& text)>;

    OptionsDialogLogic(TTransUstawienia& settings, AddProfileFunction addProfile, EditProfileFunction editProfile,
                       MessageFunction showMessage);

    // The pages and controls of the running direction, in the interface
    // language.
    std::vector<ControlLook> Controls(const OptionsMetrics& metrics) const;
    std::u16string Caption() const;

    // The page ShowPage (PageCode) makes active: code 2 the text-kind page, 4
    // the translation page, 7 the grammar page when the source language has
    // one; any other code leaves the page it had.
    std::string PageFor(int pageCode, const std::string& current) const;

    // Fills the controls from the settings (the dialog is about to show).
    void LoadFromSettings();
    // Takes every setting back from its control (the dialog is confirmed).
    void SaveToSettings();

    // The controls' values by name; the window shows them and reports the
    // user's changes through SetValue.
    const ControlValues& Values() const { return values_; }
    void SetValue(const std::string& name, int value);
    bool Enabled(const std::string& name) const;

    // The profile list: its rows and ticks as they stand in the dialog.
    const std::vector<std::u16string>& ProfileRows() const { return profileRows_; }
    const std::vector<bool>& ProfileTicks() const { return ticks_; }
    void SetProfileTick(int row, bool ticked);

    // The profile buttons.
    void AddProfile();
    void ModifyProfile();
    void DeleteProfile();

private:
    void fillProfileList();
    // The ticks of the list by profile, so that a refill keeps them.
    std::vector<std::pair<const TProfilTekstu*, bool>> ticksByProfile() const;
    void refillKeepingTicks(const std::vector<std::pair<const TProfilTekstu*, bool>>& before);
    bool userProfileChosen() const;
    std::vector<std::u16string> outputVariants() const;

    TTransUstawienia& settings_;
    AddProfileFunction addProfile_;
    EditProfileFunction editProfile_;
    MessageFunction showMessage_;
    ControlValues values_;
    std::vector<std::u16string> profileRows_;
    std::vector<bool> ticks_;
    // Set while the controls are filled from the settings: the handlers do
    // not take that for the user's doing.
    bool filling_ = false;
};
