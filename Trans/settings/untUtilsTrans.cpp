/*
 * Translates between the settings' compact codes and what the windows show or store: letters typed
 * by shortcut, fonts, modifier bits and shortcut texts. Constant tables hold the pairings, and
 * functions working in opposite directions read the same table, so a style or modifier added to a
 * row is known to both at once. Nothing is remembered between calls; results go into the caller's
 * font, edit or string, or come back as values and pointers into the tables.
 */
#include "untUtilsTrans.h"

#include "Registry.h"
#include "untUtils.h"

namespace {

// Ctrl+Alt with the letter's unaccented key: the same key on every keyboard
// layout.  Ź sits on X because Z is taken by Ż; Ü on J and the inverted marks
// on 1 and / for want of a letter that suggests them.
constexpr TMapKeyEntry kPolishKeys[] = {
    {"Ctrl+Alt+A", "Ą"_e, "ą"_e}, {"Ctrl+Alt+C", "Ć"_e, "ć"_e}, {"Ctrl+Alt+E", "Ę"_e, "ę"_e},
    {"Ctrl+Alt+L", "Ł"_e, "ł"_e}, {"Ctrl+Alt+N", "Ń"_e, "ń"_e}, {"Ctrl+Alt+O", "Ó"_e, "ó"_e},
    {"Ctrl+Alt+S", "Ś"_e, "ś"_e}, {"Ctrl+Alt+X", "Ź"_e, "ź"_e}, {"Ctrl+Alt+Z", "Ż"_e, "ż"_e},
};
// The inverted marks have no upper and lower case, so both of their columns hold the same
// character and Shift makes no difference to them.
constexpr TMapKeyEntry kSpanishKeys[] = {
    {"Ctrl+Alt+A", "Á"_e, "á"_e}, {"Ctrl+Alt+E", "É"_e, "é"_e}, {"Ctrl+Alt+I", "Í"_e, "í"_e},
    {"Ctrl+Alt+N", "Ñ"_e, "ñ"_e}, {"Ctrl+Alt+O", "Ó"_e, "ó"_e}, {"Ctrl+Alt+U", "Ú"_e, "ú"_e},
    {"Ctrl+Alt+J", "Ü"_e, "ü"_e}, {"Ctrl+Alt+1", "¡"_e, "¡"_e}, {"Ctrl+Alt+/", "¿"_e, "¿"_e},
};

// Charsets: 0 Western, 238 Central European.  Spanish with similar letters
// shows its letters in a Central European font.
constexpr TMapKeysInfo kKeyMapRows[] = {
    {kPolishLangIndex, true, false, false, 238, 238, "PL", kPolishKeys},
    {kSpanishLangIndex, true, true, false, 0, 238, "ES", kSpanishKeys},
};

// Pairs a stored letter with its style bit. Reading and writing both walk these pairs, so bold
// with underline (1 + 4 = 5) is stored as "BU" and comes back as 5.
struct StyleLetter {
    char Letter;
    std::uint8_t Style;
};
// In the order a style is written.
constexpr StyleLetter kStyleLetters[] = {
    {'B', kFontBold}, {'I', kFontItalic}, {'U', kFontUnderline}, {'S', kFontStrikeOut}};

// Joins prefix and attribute without a separator: "Edit" and "Size" give "EditSize". An empty
// prefix leaves the bare attribute name, so two fonts under one key need different prefixes.
std::string ValueName(std::string_view prefix, std::string_view attribute) {
    std::string name(prefix);
    name += attribute;
    return name;
}

// The same modifier in a shift state and among hot-key modifiers.
struct ModifierBit {
    std::uint8_t ShiftState;
    std::uint8_t HotKey;
};
// The two encodings use the same three bit values for different modifiers (Shift is 1 in a shift
// state but 4 in a hot key), so a value must never be passed from one to the other unconverted.
constexpr ModifierBit kModifierBits[] = {
    {kShiftStateCtrl, kHotKeyCtrl}, {kShiftStateAlt, kHotKeyAlt}, {kShiftStateShift, kHotKeyShift}};

struct KeyName {
    std::uint16_t Key;
    std::string_view Name;
};
// Names of the keys that are neither letters, digits nor function keys; the
// punctuation keys are named as on a US layout.
constexpr KeyName kKeyNames[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"},
    {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"}, {0x25, "Left"},
    {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
    {0xBA, ";"},    {0xBB, "="},     {0xBC, ","},     {0xBD, "-"},    {0xBE, "."},
    {0xBF, "/"},    {0xC0, "`"},     {0xDB, "["},     {0xDC, "\\"},   {0xDD, "]"},
    {0xDE, "'"},
};
constexpr std::uint16_t kFirstFunctionKey = 0x70;  // F1
// With 24 keys from 0x70 on, the last is 0x87, F24.
constexpr int kFunctionKeyCount = 24;

// Expects a virtual-key number, not a typed character: a lower-case 'p' has the code 0x70 and
// would be named F1.
std::string KeyNameOf(std::uint16_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    // The offset is counted from zero and the names from one: 0x74 - 0x70 + 1 gives "F5".
    if (key >= kFirstFunctionKey && key < kFirstFunctionKey + kFunctionKeyCount)
        return "F" + std::to_string(key - kFirstFunctionKey + 1);
    for (const KeyName& row : kKeyNames)
        if (row.Key == key) return std::string(row.Name);
    // The empty name is the sign for an unknown key that ShortCutToText tests for.
    return {};
}

}  // namespace

std::span<const TMapKeysInfo> KeyMapRows() { return kKeyMapRows; }

// The high bit is masked off before comparing, so a language number with 0x80 added finds the same
// row. The pointer leads into the constant table: it stays valid and is not the caller's to free.
const TMapKeysInfo* KeyMapOfLang(std::uint8_t lang) {
    for (const TMapKeysInfo& row : kKeyMapRows)
        if (row.Lang == (lang & 0x7F)) return &row;
    return nullptr;
}

void InsertTextIntoEdit(const std::string& Text, TShortcutEdit& Edit, std::uint8_t Lang,
                        bool /*Convert*/) {
    // Lang matters only to a wide edit. An 8-bit edit receives the bytes unchanged, so they must
    // already be in the code page it displays.
    if (Edit.IsWide())
        Edit.ReplaceSelectionWide(AnsiToWide(Text, Lang, false));
    else
        Edit.ReplaceSelection(Text);
}

void ConvertSimilarLetters(const std::string& Text, std::uint8_t /*Lang*/, bool /*Similar*/,
                           std::string& Res, bool /*Back*/) {
    // No letter-shortcut row of this system has look-alike letters to map.
    Res = Text;
}

void CopyFontAttributes(TTransFont& Dest, const TTransFont& Src, std::uint8_t Lang, int Flags,
                        bool SimilarLetters) {
    if (Flags & kFontName) Dest.Name = Src.Name;
    if (Flags & kFontSize) Dest.Size = Src.Size;
    if (Flags & kFontStyle) Dest.Style = Src.Style;
    if (Flags & kFontColour) Dest.Colour = Src.Colour;
    // Src.Charset is never read. For Spanish the result is 0, or 238 with similar letters on; for
    // Polish it is 238 either way.
    if (Flags & kFontCharset)
        if (const TMapKeysInfo* row = KeyMapOfLang(Lang))
            Dest.Charset = SimilarLetters ? row->SimilarCharset : row->Charset;
}

void ReadFontFromRegistry(const registry::RegistryStore& Hive, std::string_view Key,
                          TTransFont& Font, std::string_view Prefix, int Flags) {
    if (Flags & kFontName)
        if (auto name = Hive.readString(Key, ValueName(Prefix, "Name"))) Font.Name = *name;
    if (Flags & kFontSize)
        if (auto size = Hive.readInteger(Key, ValueName(Prefix, "Size"))) Font.Size = *size;
    // The stored integer is cut to its low eight bits: 494 would be read as 238.
    if (Flags & kFontCharset)
        if (auto charset = Hive.readInteger(Key, ValueName(Prefix, "Charset")))
            Font.Charset = static_cast<std::uint8_t>(*charset);
    if (Flags & kFontStyle)
        if (auto style = Hive.readString(Key, ValueName(Prefix, "Style"))) {
            // Cleared only once a string has been read, so a missing value keeps the old style
            // while an empty one switches every style off.
            Font.Style = 0;
            for (const StyleLetter& letter : kStyleLetters)
                if (style->find(letter.Letter) != std::string::npos) Font.Style |= letter.Style;
        }
    if (Flags & kFontColour)
        if (auto colour = Hive.readInteger(Key, ValueName(Prefix, "Colour"))) Font.Colour = *colour;
}

// Writing stops at the first failure, and the values written before it stay: after a false result
// the key can hold a mixture of new and old attributes.
bool WriteFontToRegistry(registry::RegistrySession& Hive, std::string_view Key,
                         const TTransFont& Font, std::string_view Prefix, int Flags) {
    if ((Flags & kFontName) && !Hive.writeString(Key, ValueName(Prefix, "Name"), Font.Name))
        return false;
    if ((Flags & kFontSize) && !Hive.writeInteger(Key, ValueName(Prefix, "Size"), Font.Size))
        return false;
    if ((Flags & kFontCharset) &&
        !Hive.writeInteger(Key, ValueName(Prefix, "Charset"), Font.Charset))
        return false;
    if (Flags & kFontStyle) {
        // A font without styles is written as an empty string rather than skipped; otherwise a
        // style stored earlier would survive and return at the next reading.
        std::string style;
        for (const StyleLetter& letter : kStyleLetters)
            if (Font.Style & letter.Style) style += letter.Letter;
        if (!Hive.writeString(Key, ValueName(Prefix, "Style"), style)) return false;
    }
    if ((Flags & kFontColour) && !Hive.writeInteger(Key, ValueName(Prefix, "Colour"), Font.Colour))
        return false;
    return true;
}

std::uint8_t ModifierStateOf(const TKeyState& Keys) {
    std::uint8_t state = 0;
    if (Keys.Ctrl) state |= kShiftStateCtrl;
    if (Keys.Alt) state |= kShiftStateAlt;
    // Comparing the two flags for inequality is an exclusive or: Shift held while Caps Lock is on
    // leaves the bit clear.
    if (Keys.Shift != Keys.CapsLock) state |= kShiftStateShift;
    return state;
}

// Bits outside the table are dropped. Ctrl with Shift is 4 + 1 = 5 here and becomes 2 + 4 = 6.
std::uint8_t KeyStateToHotKeyModifiers(std::uint8_t ShiftState) {
    std::uint8_t modifiers = 0;
    for (const ModifierBit& bit : kModifierBits)
        if (ShiftState & bit.ShiftState) modifiers |= bit.HotKey;
    return modifiers;
}

// Undoes KeyStateToHotKeyModifiers for the three known modifiers: 6 becomes 5 again.
std::uint8_t HotKeyModifiersToKeyState(std::uint8_t Modifiers) {
    std::uint8_t state = 0;
    for (const ModifierBit& bit : kModifierBits)
        if (Modifiers & bit.HotKey) state |= bit.ShiftState;
    return state;
}

std::string ShortCutToText(std::uint16_t Key, std::uint8_t ShiftState) {
    const std::string name = KeyNameOf(Key);
    // Tested before any modifier is added, so that an unnamed key gives an empty text and not a
    // dangling "Ctrl+".
    if (name.empty()) return {};
    std::string text;
    if (ShiftState & kShiftStateShift) text += "Shift+";
    if (ShiftState & kShiftStateCtrl) text += "Ctrl+";
    if (ShiftState & kShiftStateAlt) text += "Alt+";
    return text + name;
}
