#pragma once

// The desktop the settings run on, for the program's windows: the
// application's title and the icon of the direction, the fonts of hints and
// menus, the state of the modifier keys; the interface font applied to a
// window; and an edit that takes the letter shortcuts.

#include <QIcon>
#include <QObject>
#include <QPixmap>

#include <cstdint>
#include <string_view>

#include "untDesktop.h"
#include "untUtilsTrans.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

class TQtDesktop : public QObject, public TDesktop {
public:
    // Watches the application's key events; the application must exist.
    TQtDesktop();
    ~TQtDesktop() override;

    void SetApplicationTitle(const std::string& Title) override;
    void SetApplicationIcon(const std::string& ResName) override;
    void SetScreenFonts(const TTransFont& Font) override;
    // This desktop offers no global hot keys (nothing in the program reacts
    // to one): they are kept in the process's own table, where a
    // combination is taken while an identifier holds it.
    bool RegisterHotKey(int Id, std::uint8_t Modifiers, std::uint16_t Key) override;
    void UnregisterHotKey(int Id) override;
    // The modifier keys as the last key event left them (during a key event:
    // as they are for it), and Caps Lock where the platform tells; before
    // the first key event, as the platform reports them now.
    TKeyState KeyState() override;
    std::uint32_t ActiveKeyboardLayout() override;
    int SystemAnsiCodePage() override { return hotKeys_.SystemAnsiCodePage(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRecordingDesktop hotKeys_;
    bool sawKey_ = false;
    TKeyState keys_;
};

// The shift state (Ctrl 4, Alt 2, Shift 1) that holds for a key event: its
// modifiers, with the modifier key that goes down counted and the one that
// goes up not.
std::uint8_t ShiftStateOf(const QKeyEvent& event);
// The virtual-key number of the event's key (letters and digits are their
// characters, the punctuation keys as on a US layout); 0 for a key without
// one.
std::uint16_t VirtualKeyOf(const QKeyEvent& event);

// Gives Widget the interface font's attributes that Flags names (name 1,
// size 2; the character set has no meaning for Unicode text).
void ApplyInterfaceFont(QWidget& widget, int flags);

// The icon of a direction by its resource name ("TRESPL", "TRPLES"); a null
// icon for any other name.
QIcon DirectionIcon(std::string_view resName);
// The product's logo for the about window.
QPixmap ProductLogo();

// Gives Edit the settings' letter shortcuts: Ctrl+Alt+key types a letter of
// the edit's language (its "Tag" property: 0 the source language, 1 the
// target language).  The hook belongs to the edit; a second call does
// nothing.
void HookLetterShortcuts(QLineEdit& edit);
