#pragma once

// Interface services the settings share with the windows: the letter-shortcut
// table, fonts with their storage among the settings, and the conversions
// between shift states, hot-key modifiers and shortcut texts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace registry {
class RegistrySession;
class RegistryStore;
}  // namespace registry

// ---- Letter shortcuts -------------------------------------------------------

// One letter of a language that Ctrl+Alt+key types into an edit.  The letters
// are engine bytes in the code page of the row's language.
struct TMapKeyEntry {
    std::string_view Shortcut;  // "Ctrl+Alt+N"
    std::string_view Capital;
    std::string_view Small;
};

// The letter-shortcut row of one language.
struct TMapKeysInfo {
    std::uint8_t Lang;
    bool HasMap;
    bool WideFont;        // letters outside the Central European code page
    bool ConvertSimilar;  // similar-letters conversion (no row of this system)
    std::uint8_t Charset;
    std::uint8_t SimilarCharset;  // charset while similar letters are on
    std::string_view Name;        // "PL", "ES": also the names of its settings
    std::span<const TMapKeyEntry> Entries;
};

// The rows of this system, Polish first.
std::span<const TMapKeysInfo> KeyMapRows();
// The row of Lang (high bit ignored); nullptr for a language without one.
const TMapKeysInfo* KeyMapOfLang(std::uint8_t lang);

// An edit that letter shortcuts type into, as the windows give it.
class TShortcutEdit {
public:
    virtual ~TShortcutEdit() = default;
    // 0: the edit holds text of edit-language slot 0 (the source language),
    // 1: of slot 1 (the target language).
    virtual int Tag() const = 0;
    virtual bool ReadOnly() const = 0;
    // Whether the edit holds wide text (else 8-bit text).
    virtual bool IsWide() const = 0;
    // Replaces the selection, or inserts at the caret.
    virtual void ReplaceSelection(const std::string& Text) = 0;
    virtual void ReplaceSelectionWide(const std::u16string& Text) = 0;
};

// Puts the 8-bit Text into Edit: a wide edit gets it widened in the code
// page of Lang.  Convert is not used.
void InsertTextIntoEdit(const std::string& Text, TShortcutEdit& Edit, std::uint8_t Lang,
                        bool Convert);

// Res := Text: no letter-shortcut row of this system converts similar
// letters.
void ConvertSimilarLetters(const std::string& Text, std::uint8_t Lang, bool Similar,
                           std::string& Res, bool Back);

// ---- Fonts ----------------------------------------------------------------

// Font styles, as bits of TTransFont::Style.
inline constexpr std::uint8_t kFontBold = 1, kFontItalic = 2, kFontUnderline = 4,
                              kFontStrikeOut = 8;
// Colours as the settings store them: 0x00BBGGRR.
inline constexpr std::int32_t kColourBlack = 0x000000, kColourRed = 0x0000FF,
                              kColourTeal = 0x808000;
// The charset a font has until a language gives it one.
inline constexpr std::uint8_t kDefaultCharset = 1;

struct TTransFont {
    std::string Name;
    std::int32_t Size = 0;  // points
    std::uint8_t Style = 0;
    std::int32_t Colour = kColourBlack;
    std::uint8_t Charset = kDefaultCharset;
    bool operator==(const TTransFont&) const = default;
};

// Which attributes a font routine touches.
inline constexpr int kFontName = 1, kFontSize = 2, kFontCharset = 4, kFontStyle = 8,
                     kFontColour = 16;

// Copies the attributes Flags names from Src to Dest; kFontCharset gives Dest
// the charset of Lang's letter-shortcut row instead: its similar-letters
// charset when SimilarLetters is on.  A language without a row leaves the
// charset alone.
void CopyFontAttributes(TTransFont& Dest, const TTransFont& Src, std::uint8_t Lang, int Flags,
                        bool SimilarLetters);

// Reads the attributes Flags names from the values Prefix + "Name", "Size",
// "Charset", "Style" and "Colour" of Key; a value that is missing, or of
// another kind, leaves its attribute as it was.  A stored style is a string
// in which each of the letters B, I, U, S anywhere switches on bold, italic,
// underline or strike-out; the other styles are off.
void ReadFontFromRegistry(const registry::RegistryStore& Hive, std::string_view Key,
                          TTransFont& Font, std::string_view Prefix, int Flags);
// Writes them; false when a write failed.
bool WriteFontToRegistry(registry::RegistrySession& Hive, std::string_view Key,
                         const TTransFont& Font, std::string_view Prefix, int Flags);

// ---- Shift states, hot keys, shortcut texts --------------------------------

// A shift state: Ctrl 4, Alt 2, Shift 1.
inline constexpr std::uint8_t kShiftStateShift = 1, kShiftStateAlt = 2, kShiftStateCtrl = 4;
// The modifiers of a global hot key: Alt 1, Ctrl 2, Shift 4.
inline constexpr std::uint8_t kHotKeyAlt = 1, kHotKeyCtrl = 2, kHotKeyShift = 4;

// The keys held down now, and Caps Lock.
struct TKeyState {
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    bool CapsLock = false;
};

// The shift state of Keys: Ctrl and Alt as held, Shift when exactly one of
// Shift held and Caps Lock on holds (Caps Lock turns Shift round).
std::uint8_t ModifierStateOf(const TKeyState& Keys);

std::uint8_t KeyStateToHotKeyModifiers(std::uint8_t ShiftState);
std::uint8_t HotKeyModifiersToKeyState(std::uint8_t Modifiers);

// The menu text of a key with a shift state: "Shift+", "Ctrl+", "Alt+" in
// that order, then the key's name ("T", "F5", "/", "Space").  Keys are
// virtual-key numbers (letters and digits are their upper-case characters);
// a key without a name gives "".
std::string ShortCutToText(std::uint16_t Key, std::uint8_t ShiftState);
