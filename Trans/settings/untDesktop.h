#pragma once

// What the settings ask of the desktop they run on, and how they tell the
// user about a failure.  The windows install the real services; until then,
// and in tests, the settings use the stand-ins below, which keep what they
// were told so it can be checked.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "untUtilsTrans.h"

class TDesktop {
public:
    virtual ~TDesktop() = default;

    // The application's title and the icon of the running direction (a
    // resource name such as "TRESPL"); a missing icon leaves the old one.
    virtual void SetApplicationTitle(const std::string& Title) = 0;
    virtual void SetApplicationIcon(const std::string& ResName) = 0;
    // The fonts of hints, icon captions and menus follow the interface font.
    virtual void SetScreenFonts(const TTransFont& Font) = 0;

    // A global hot key of the application window under an identifier;
    // Modifiers are hot-key modifiers (Alt 1, Ctrl 2, Shift 4).  Registering
    // fails when the combination is taken.
    virtual bool RegisterHotKey(int Id, std::uint8_t Modifiers, std::uint16_t Key) = 0;
    virtual void UnregisterHotKey(int Id) = 0;

    // The modifier keys held down now, and Caps Lock.
    virtual TKeyState KeyState() = 0;
    // The keyboard layout that is active now (an opaque identifier).
    virtual std::uint32_t ActiveKeyboardLayout() = 0;
    // The code page in which the system's 8-bit text is read.
    virtual int SystemAnsiCodePage() = 0;
};

// A desktop without windows: it keeps the title, icon and fonts it is given,
// and hot keys in a table of its own, where a combination is taken while any
// identifier holds it.  The code page is that of the process's locale.
class TRecordingDesktop : public TDesktop {
public:
    void SetApplicationTitle(const std::string& Title) override { this->Title = Title; }
    void SetApplicationIcon(const std::string& ResName) override { Icon = ResName; }
    void SetScreenFonts(const TTransFont& Font) override { ScreenFont = Font; }
    bool RegisterHotKey(int Id, std::uint8_t Modifiers, std::uint16_t Key) override;
    void UnregisterHotKey(int Id) override;
    TKeyState KeyState() override { return Keys; }
    std::uint32_t ActiveKeyboardLayout() override { return KeyboardLayout; }
    int SystemAnsiCodePage() override;

    // A combination some other program holds: registering it fails.
    void TakeByOtherProgram(std::uint8_t Modifiers, std::uint16_t Key);
    // Whether Id holds a hot key, and which.
    bool IsRegistered(int Id) const;
    std::pair<std::uint8_t, std::uint16_t> HotKeyOf(int Id) const;

    std::string Title;
    std::string Icon;
    TTransFont ScreenFont;
    TKeyState Keys;                         // what KeyState answers
    std::uint32_t KeyboardLayout = 0x0415;  // what ActiveKeyboardLayout answers

private:
    struct HotKey {
        int Id;
        std::uint8_t Modifiers;
        std::uint16_t Key;
    };
    bool Taken(std::uint8_t modifiers, std::uint16_t key) const;

    std::vector<HotKey> registered_;
    std::set<std::pair<std::uint8_t, std::uint16_t>> takenElsewhere_;
};

// Messages to the user, shown with an OK button (the question window in the
// program).
class TUserMessages {
public:
    virtual ~TUserMessages() = default;
    virtual void ShowMessage(const std::u16string& Text) = 0;
};

// Messages written to standard error, for a program without windows.
class TStderrMessages : public TUserMessages {
public:
    void ShowMessage(const std::u16string& Text) override;
};
