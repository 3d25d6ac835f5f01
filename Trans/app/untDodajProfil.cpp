/*
 * Runs the adding and changing of text profiles around a dialog that the caller supplies as a
 * function. AddProfile and EditProfile fill a ProfileDialogState from the profile list, hand it to
 * that function and write the state back only after OK with a name. Row i of the state stands for
 * profile i of the list, so the list must keep its order while the dialog is open.
 */
#include "untDodajProfil.h"

#include "untProfileTekstu.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

std::u16string text(int id) { return GetTextW(InterfaceLang, id, false); }

// A cached button caption; the tests run without settings too.
std::u16string cached(int id) { return Settings ? Settings->CachedTextW(id) : text(id); }

constexpr int kBottomPanelHeight = 39;

}  // namespace

std::vector<std::u16string> ProfileDialogLogic::rowNames() const {
    std::vector<std::u16string> rows;
    for (int i = 0; i < profiles_.Count(); ++i)
        rows.push_back(AnsiToWide(profiles_.GetItem(i)->Name, InterfaceLang, false));
    return rows;
}

// Only the last profile's code is looked at, so the result is unique as long as user codes rise
// along the list. A list that ends in a built-in profile starts at kFirstUserProfileCode.
int ProfileDialogLogic::NextCode() const {
    const int count = profiles_.Count();
    if (count == 0) return kFirstUserProfileCode;
    const int last = profiles_.GetItem(count - 1)->Code;
    return last >= kFirstUserProfileCode ? last + 1 : kFirstUserProfileCode;
}

int ProfileDialogLogic::AddProfile(const ShowModal& show) {
    ProfileDialogState state;
    state.Rows = rowNames();
    state.Ticks.assign(state.Rows.size(), false);
    // Without a function to show the dialog, the answer is Cancel and the list stays as it is.
    const int result = show ? show(state) : kModalCancel;
    if (result != kModalOk || !OkEnabled(state.Name)) return result;

    const int code = NextCode();
    const int added = profiles_.AddWide(state.Name, code);
    TProfilTekstu& profile = *profiles_.GetItem(added);
    // Rows was taken before the new profile was appended, so the new one is not among them. Both
    // sizes are checked because the dialog may have changed Ticks.
    for (std::size_t row = 0; row < state.Ticks.size() && row < state.Rows.size(); ++row) {
        if (!state.Ticks[row]) continue;
        const int included = profiles_.GetItem(static_cast<int>(row))->Code;
        // Included is indexed by code, not by row, and a code that is no category code must not be
        // used as an index.
        if (IsCategoryCode(included)) profile.Included.set(static_cast<std::size_t>(included));
    }
    return result;
}

int ProfileDialogLogic::EditProfile(int row, const ShowModal& show) {
    if (row < 0 || row >= profiles_.Count()) return kModalCancel;
    TProfilTekstu* edited = profiles_.GetItem(row);
    ProfileDialogState state;
    state.Name = AnsiToWide(edited->Name, InterfaceLang, false);
    state.Rows = rowNames();
    for (int i = 0; i < profiles_.Count(); ++i) {
        const int code = profiles_.GetItem(i)->Code;
        // Exactly one tick is pushed per profile, with false for a code that cannot be included,
        // so ticks and rows stay in step.
        state.Ticks.push_back(IsCategoryCode(code) && edited->Included.test(static_cast<std::size_t>(code)));
    }
    const int result = show ? show(state) : kModalCancel;
    if (result != kModalOk || !OkEnabled(state.Name)) return result;

    edited->Name = WideToAnsi(state.Name, 1);
    edited->Included.reset();
    // The set is rebuilt from nothing, so the profile's own code is put back first and stays even
    // if its row was unticked.
    if (IsCategoryCode(edited->Code)) edited->Included.set(static_cast<std::size_t>(edited->Code));
    for (std::size_t i = 0; i < state.Ticks.size() && i < state.Rows.size(); ++i) {
        if (!state.Ticks[i]) continue;
        const int code = profiles_.GetItem(static_cast<int>(i))->Code;
        if (IsCategoryCode(code)) edited->Included.set(static_cast<std::size_t>(code));
    }
    return result;
}

std::u16string ProfileDialogLogic::Caption() { return text(1151); }

int ProfileDialogLogic::NameEditTag() { return InterfaceLang == TargetLang ? 1 : 0; }

std::vector<ControlLook> ProfileDialogLogic::Controls() {
    // The panel starts at 294 - 39 = 255, just below the list, which ends at 55 + 196 = 251; the
    // buttons start at 267.
    const int panelTop = kProfileDialogHeight - kBottomPanelHeight;
    return {
        {"lblProfilNazwa", ControlKind::Label, "", {4, 10, 0, 0}, true, text(1152)},
        {"edtProfilNazwa", ControlKind::Edit, "", {86, 6, 311, 21}},
        {"lblProfilObejmuje", ControlKind::Label, "", {4, 36, 0, 0}, true, text(1153)},
        {"lsbProfile", ControlKind::CheckListBox, "", {4, 55, 393, 196}, true, {}, {}, 2},
        // The line that parts the buttons from the list.
        {"bvlProfil", ControlKind::Bevel, "", {0, panelTop, kProfileDialogWidth, 2}},
        // "Add" also when a profile is changed.
        {"btnOK", ControlKind::Button, "", {237, panelTop + 12, 77, 23}, true, cached(26)},
        {"btnAnuluj", ControlKind::Button, "", {321, panelTop + 12, 77, 23}, true, cached(23)},
    };
}
