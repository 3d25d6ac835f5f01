/*
 * Checks the settings helpers against tables of inputs and expected results: shortcut text, shift
 * states turned into hot-key modifiers and back, selective copying of font attributes, fonts kept
 * in the registry store, and the key maps of two languages. The conversions are plain calls on
 * values, while the font test goes through a session, whose key has to be created before a font
 * can be written and read back.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "untUtilsTrans.h"

// Modifiers come out in the fixed order Shift, Ctrl, Alt, whatever order the flags are combined
// in. Function keys count up from 0x70, so 0x87 is 0x70 + 23, F24. A key without a name gives an
// empty text even with a modifier held, so no bare "Alt+" comes out.
TEST(ShortCutToText, NamesKeysWithTheirModifiers) {
    struct Row {
        std::uint16_t key;
        std::uint8_t shift;
        const char* text;
    } rows[] = {
        {'T', kShiftStateCtrl, "Ctrl+T"},
        {'N', kShiftStateCtrl | kShiftStateAlt, "Ctrl+Alt+N"},
        {'N', kShiftStateCtrl | kShiftStateAlt | kShiftStateShift, "Shift+Ctrl+Alt+N"},
        {'1', kShiftStateCtrl | kShiftStateAlt, "Ctrl+Alt+1"},
        {0xBF, kShiftStateCtrl | kShiftStateAlt, "Ctrl+Alt+/"},
        {0x70, 0, "F1"},
        {0x87, kShiftStateAlt, "Alt+F24"},
        {0x88, kShiftStateAlt, ""},  // no name: no text
        {0x20, kShiftStateShift, "Shift+Space"},
        {'a', kShiftStateCtrl, ""},  // keys are upper-case characters
        {0, kShiftStateCtrl, ""},
        {0xFFFF, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ShortCutToText(row.key, row.shift), row.text);
    }
}

TEST(HotKeyModifiers, AreTheInverseOfShiftStates) {
    EXPECT_EQ(KeyStateToHotKeyModifiers(kShiftStateCtrl), kHotKeyCtrl);
    EXPECT_EQ(KeyStateToHotKeyModifiers(kShiftStateAlt), kHotKeyAlt);
    EXPECT_EQ(KeyStateToHotKeyModifiers(kShiftStateShift), kHotKeyShift);
    // Values 0 to 7 also cover combined states, which the single-flag checks above would miss.
    for (std::uint8_t state = 0; state < 8; ++state) {
        SCOPED_TRACE(int(state));
        EXPECT_EQ(HotKeyModifiersToKeyState(KeyStateToHotKeyModifiers(state)), state);
    }
}

TEST(CopyFontAttributes, CopiesWhatTheFlagsName) {
    // The source's charset 77 appears in no expected row: the charset is chosen from the language,
    // and where the language has no row, as with 3, the destination keeps its own 1.
    const TTransFont src{"Tahoma", 11, kFontBold, kColourRed, 77};
    struct Row {
        const char* name;
        int flags;
        std::uint8_t lang;
        bool similar;
        TTransFont expected;
    } rows[] = {
        {"name and size", kFontName | kFontSize, 0, false, {"Tahoma", 11, 0, 0, 1}},
        {"Spanish charset", 7, kSpanishLangIndex, false, {"Tahoma", 11, 0, 0, 0}},
        {"Spanish with similar letters", 7, kSpanishLangIndex, true, {"Tahoma", 11, 0, 0, 238}},
        {"Polish charset", kFontCharset, kPolishLangIndex, false, {"Arial", 8, 0, 0, 238}},
        {"high bit of the language ignored", kFontCharset, 0x85, false, {"Arial", 8, 0, 0, 0}},
        {"language without a row", kFontCharset, 3, false, {"Arial", 8, 0, 0, 1}},
        {"style and colour",
         kFontStyle | kFontColour,
         0,
         false,
         {"Arial", 8, kFontBold, kColourRed, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TTransFont dest{"Arial", 8, 0, 0, 1};
        CopyFontAttributes(dest, src, row.lang, row.flags, row.similar);
        EXPECT_EQ(dest, row.expected);
    }
}

TEST_F(SettingsStoreTest, FontsRoundTripThroughTheStore) {
    const TTransFont font{"Courier New", 9, kFontBold | kFontStrikeOut | kFontItalic, 0x123456,
                          238};
    auto session = registry::RegistrySession::open(registry::RegistryRoot::CurrentUser, false);
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->createKey(kMode3Key));
    ASSERT_TRUE(WriteFontToRegistry(*session, kMode3Key, font, "F", 31));
    // Styles are stored as letters in a fixed order, not in the order the flags were combined
    // above; the value's name is the prefix "F" followed by "Style".
    EXPECT_EQ(session->store().readString(kMode3Key, "FStyle"), "BIS");

    TTransFont read;
    ReadFontFromRegistry(session->store(), kMode3Key, read, "F", 31);
    EXPECT_EQ(read, font);

    // Only the attributes asked for, and only values that exist.
    TTransFont partial{"Arial", 8, kFontUnderline, 0, 1};
    ReadFontFromRegistry(session->store(), kMode3Key, partial, "F", kFontName | kFontColour);
    EXPECT_EQ(partial, (TTransFont{"Courier New", 8, kFontUnderline, 0x123456, 1}));
    // Nothing was written under the prefix "G", so missing values must leave the font as it was
    // instead of resetting it.
    TTransFont untouched{"Arial", 8, kFontUnderline, 0, 1};
    ReadFontFromRegistry(session->store(), kMode3Key, untouched, "G", 31);
    EXPECT_EQ(untouched, (TTransFont{"Arial", 8, kFontUnderline, 0, 1}));
    // A write into a key that is not there fails.
    EXPECT_FALSE(WriteFontToRegistry(*session, "NoSuchKey", font, "F", 1));
}

TEST(KeyMapRows, HoldTheLettersOfBothLanguages) {
    const TMapKeysInfo* polish = KeyMapOfLang(kPolishLangIndex);
    const TMapKeysInfo* spanish = KeyMapOfLang(kSpanishLangIndex);
    ASSERT_TRUE(polish && spanish);
    EXPECT_EQ(KeyMapOfLang(3), nullptr);
    EXPECT_EQ(polish->Name, "PL");
    EXPECT_EQ(spanish->Name, "ES");
    ASSERT_EQ(spanish->Entries.size(), 9u);
    EXPECT_EQ(spanish->Entries[3].Shortcut, "Ctrl+Alt+N");
    // Letters are kept as single bytes, so the expected one is built from its code; in UTF-8 it
    // would take two bytes and fail the size checks below.
    EXPECT_EQ(spanish->Entries[3].Small, std::string(1, static_cast<char>(0xF1)));
    EXPECT_EQ(polish->Entries[0].Small, std::string(1, static_cast<char>(0xB9)));
    for (const TMapKeysInfo& row : KeyMapRows())
        for (const TMapKeyEntry& entry : row.Entries) {
            SCOPED_TRACE(entry.Shortcut);
            EXPECT_EQ(entry.Capital.size(), 1u);
            EXPECT_EQ(entry.Small.size(), 1u);
            EXPECT_EQ(entry.Shortcut.substr(0, 9), "Ctrl+Alt+");
        }
}
