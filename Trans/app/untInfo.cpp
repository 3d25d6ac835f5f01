/*
 * Assembles the about window's texts and control layout, and turns the modifier keys held into a
 * choice of hidden window. The text is built as 8-bit Polish from the product name, the running
 * direction's title, the version and fixed notices, and Controls widens it for its label.
 * Separately, KeyEvent stores a mode that LogoClicked hands out and clears, so the key event has
 * to come before the click.
 */
#include "untInfo.h"

#include <cstdio>

#include "untEngineText.h"
#include "untStaleApp.h"
#include "untUtils.h"
#include "untUtilsTrans.h"

namespace {

// The maker's notices, in Polish whatever the interface language: the
// about text is the product's own page, not an interface text.
constexpr std::string_view kRightsNotice = "Prawa autorskie © Ardenit. Wszelkie prawa zastrzeżone."_e;
constexpr std::string_view kCredits =
    "Słowniki i reguły tłumaczenia: zespół językoznawców Ardenit.\n"
    "Program: zespół programistów Ardenit."_e;
// Two lines of the small print under the line.
constexpr char16_t kLegalNotice[] =
    u"Program chroniony prawem autorskim. Kopiowanie bez zgody właściciela praw jest zabronione.";

constexpr int kProductNameColumn = 1;

// The callers pass one argument list for both patterns: a pattern with two %d ignores the trailing
// release, as printf formatting allows. A line longer than 127 characters is cut, not overrun.
std::string format(const char* pattern, const std::string& title, int major, int minor, int release) {
    char line[128];
    std::snprintf(line, sizeof line, pattern, title.c_str(), major, minor, release);
    return line;
}

}  // namespace

std::string AboutText() {
    std::string text(ProductNames(AppId, kProductNameColumn));
    text += "\n\n";
    const std::string title(ModeTitles(AppId, Mode));
    // Two blanks before "wersja"; the release number only when there is one.
    text += AppExtra != 0 ? format("%s  wersja %d.%d.%d", title, VersionMajor, VersionMinor, AppExtra)
                          : format("%s  wersja %d.%d", title, VersionMajor, VersionMinor, 0);
    text += "\n\n";
    text += kRightsNotice;
    text += "\n\n";
    text += kCredits;
    text += "\n\n";
    return text;
}

std::u16string AboutLegalNotice() { return kLegalNotice; }

void AboutWindowLogic::KeyEvent(std::uint8_t shiftState) {
    constexpr std::uint8_t kAltShift = kShiftStateAlt | kShiftStateShift;
    // The comparisons are exact. With Ctrl 4, Alt 2 and Shift 1, a state of 7 gives the dedication
    // and 3 the statistics; another bit on top, or a key released before the click, falls through
    // to None.
    if (shiftState == (kShiftStateCtrl | kAltShift))
        mode_ = HiddenWindowMode::Dedication;
    else if (shiftState == kAltShift)
        mode_ = HiddenWindowMode::MemoryStatistics;
    else
        mode_ = HiddenWindowMode::None;
}

HiddenWindowMode AboutWindowLogic::LogoClicked() {
    const HiddenWindowMode mode = mode_;
    mode_ = HiddenWindowMode::None;
    return mode;
}

std::u16string AboutWindowLogic::Caption() { return u"Informacje"; }

// AboutText is 8-bit, so it is widened with the Polish index whatever the interface language; the
// legal notice is already wide.
std::vector<ControlLook> AboutWindowLogic::Controls() {
    return {
        {"imgLogo", ControlKind::Image, "", {8, 8, 60, 209}},
        {"Bevel1", ControlKind::Bevel, "", {8, 216, 385, 10}},
        {"lblOstrzezenie", ControlKind::Label, "", {8, 230, 249, 27}, true, AboutLegalNotice()},
        {"lblInfo", ControlKind::Label, "", {80, 8, 309, 211}, true, AnsiToWide(AboutText(), kPolishLangIndex, false)},
        {"btnOK", ControlKind::Button, "", {269, 234, 123, 23}, true, u"OK"},
    };
}
