#pragma once

// The about window, without the window: the product name, the title of the
// running direction with the version, and the maker's notices; and the
// modifier keys that, held while the logo is clicked, open the hidden
// window.

#include <cstdint>
#include <string>
#include <vector>

#include "untFormControls.h"

// The about window's client size.
inline constexpr int kAboutWidth = 396, kAboutHeight = 260;

// What the hidden window shows.
enum class HiddenWindowMode : int {
    None = 0,
    Dedication = 1,
    MemoryStatistics = 2,
};

// The about text: the product name, a blank line, the title of the
// direction with "wersja" and the version, a blank line, the rights notice
// and the credits.  8-bit Polish text.
std::string AboutText();
// The notice under the line at the window's foot.
std::u16string AboutLegalNotice();

class AboutWindowLogic {
public:
    // The window is shown: no keys count from before.
    void Shown() { mode_ = HiddenWindowMode::None; }
    // A key went down or up with ShiftState (Ctrl 4, Alt 2, Shift 1)
    // held: exactly Ctrl + Alt + Shift chooses the dedication, exactly Alt +
    // Shift the memory statistics, anything else nothing.
    void KeyEvent(std::uint8_t shiftState);
    // The logo was clicked: the mode to open the hidden window in (None:
    // nothing opens); every click uses the keys up.
    HiddenWindowMode LogoClicked();
    HiddenWindowMode Remembered() const { return mode_; }

    static std::vector<ControlLook> Controls();
    // "Informacje" in every interface language.
    static std::u16string Caption();

private:
    HiddenWindowMode mode_ = HiddenWindowMode::None;
};
