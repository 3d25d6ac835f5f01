/*
 * Checks the conversions between one-byte engine text, UTF-16 and UTF-8, and with them
 * wide-character case mapping, text formatting and the language chosen for a locale id. Going from
 * bytes to wide text needs a kind number, because one byte stands for different letters in
 * different languages. The way back takes no kind: one merged table sends each listed character to
 * its byte. Text may also arrive in pieces, in which case the caller carries unfinished UTF-8
 * bytes from one call to the next.
 */
#include "untCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "untCodePageTables.h"
#include "untUtils.h"

namespace {
constexpr std::uint8_t kPolish = 0, kSpanish = 5, kCyrillic = 6;

unsigned char toByte(char16_t ch) { return static_cast<unsigned char>(WideCharToAnsi(ch)); }
}  // namespace

TEST(WideToAnsi, ReadsPolishSpanishAndCyrillicPages) {
    // Different characters may share a byte: Ś and Œ both give 0x8C, ż and ¿ both give 0xBF. Going
    // from wide text to bytes therefore loses the distinction, and only the kind can restore it.
    struct Row {
        char16_t wide;
        int byte;
    } rows[] = {
        {u'ą', 0xB9}, {u'Ś', 0x8C}, {u'Œ', 0x8C}, {u'ñ', 0xF1}, {u'ń', 0xF1}, {u'Ñ', 0xD1},
        {u'ó', 0xF3}, {u'ż', 0xBF}, {u'¿', 0xBF}, {u'º', 0xBA}, {u'ª', 0xAA}, {u'€', 0x80},
        {u'„', 0x84}, {u'Ą', 0xA5}, {u'Я', 0xDF}, {u'ё', 0xB8}, {u'\u2032', 0x27},
        {u'\u2035', 0x60}, {u'\u2038', 0x5E}, {u'a', 'a'}, {u'\n', '\n'}, {u'<', '<'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.wide));
        EXPECT_EQ(toByte(row.wide), row.byte);
    }
}

TEST(WideToAnsi, UnknownCharactersTakeTheirLowByteButNeverMarkup) {
    // Ť is U+0164, so its low byte is 0x64. In the rows below, ľ is U+013E and would become 0x3E,
    // a '>', so a question mark is given instead. The same holds for the low bytes that spell
    // quotes, '&', NUL and a line feed.
    EXPECT_EQ(toByte(u'Ť'), 0x64);  // excluded from the table: low byte 'd'
    EXPECT_EQ(toByte(u'ľ'), '?');   // low byte would be '>'
    EXPECT_EQ(toByte(u'ļ'), '?');   // '<'
    EXPECT_EQ(toByte(u'Ħ'), '?');   // '&'
    EXPECT_EQ(toByte(u'Ģ'), '?');   // '"'
    EXPECT_EQ(toByte(u'\u0127'), '?');  // apostrophe
    EXPECT_EQ(toByte(u'\u0100'), '?');  // NUL
    EXPECT_EQ(toByte(u'\u010A'), '?');  // line feed
    EXPECT_EQ(toByte(u'α'), 0xB1);
    // The byte alone does not tell a listed character from a fallback: α gave 0xB1 above merely
    // because it is U+03B1. WideCharKnown makes that difference visible.
    EXPECT_FALSE(WideCharKnown(u'α'));
    EXPECT_TRUE(WideCharKnown(u'ą'));
    EXPECT_EQ(WideToAnsi(u"Łódź"), std::string("Łódź"_e));
}

// Latin-1 and Latin Extended-A are read from a direct table, the rest by a
// search: both must answer as the merged table does, also at the edges of
// the direct range.
TEST(WideToAnsi, EveryCharacterAnswersAsTheMergedTable) {
    const auto& table = codepage_tables::kMergedWideToByte;
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.wide));
        EXPECT_TRUE(WideCharKnown(row.wide));
        EXPECT_EQ(toByte(row.wide), row.byte);
    }
    // The loop over the table cannot notice a lookup that accepts an unlisted character. This one
    // asks about every code unit from 0x80 to 0x21FF, so a wrong yes fails as well as a wrong no.
    for (char16_t ch = 0x80; ch < 0x2200; ++ch) {
        const bool listed = std::any_of(table.begin(), table.end(), [&](const auto& row) { return row.wide == ch; });
        EXPECT_EQ(WideCharKnown(ch), listed) << static_cast<int>(ch);
    }
}

TEST(AnsiToWide, KindsSelectTheirTables) {
    // 0xBA reads as ş even for Spanish, although º is also written as 0xBA. A º sent to bytes and
    // back thus returns as ş.
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xBA), kSpanish, true), u'ş');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xF1), kSpanish, true), u'ñ');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xF1), kPolish, true), u'ń');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xBF), kPolish, true), u'ż');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xBF), kSpanish, true), u'¿');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0x8C), kSpanish, true), u'Œ');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0x8C), kPolish, true), u'Ś');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xFF), kCyrillic, true), u'я');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xAA), kCyrillic, true), u'Ş');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0x8D), kPolish, true), u'\u008D');  // Ť stays out
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xBE), kPolish, true), u'\u00BE');
    // A byte that the tables do not list comes back as the code point of the same number, here
    // U+0083.
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0x83), kSpanish, true), u'\u0083');
    EXPECT_EQ(AnsiCharToWide(static_cast<char>(0xD0), 99, true), u'Đ');  // base table alone
    EXPECT_EQ(AnsiCharToWide('A', kPolish, false), u'A');
    EXPECT_EQ(AnsiToWide("mañana"_e, kSpanish, true), u"mañana");
    EXPECT_EQ(AnsiToWide("Łódź"_e, kPolish, true), u"Łódź");
}

TEST(AnsiToWide, ApostropheRoundTrip) {
    // An apostrophe becomes the prime U+2032 in wide text, and ^ and ` become U+2038 and U+2035.
    // The merged table holds all three, so the plain ASCII signs return on the way back.
    const std::u16string onPage = AnsiToWide("l'eau", kSpanish, true);
    EXPECT_EQ(onPage, u"l\u2032eau");
    EXPECT_EQ(WideToAnsi(onPage), "l'eau");
    EXPECT_EQ(AnsiToWide("^`", kPolish, true), u"\u2038\u2035");
}

// The promise holds from byte to wide and back, not the other way round. 0x8C becomes Ś for Polish
// and Œ for Spanish, and both return to 0x8C.
TEST(AnsiToWide, EveryKnownByteSurvivesTheRoundTrip) {
    for (std::uint8_t kind : {kPolish, kSpanish, kCyrillic}) {
        for (int b = 0x20; b < 256; ++b) {
            const char16_t w = AnsiCharToWide(static_cast<char>(b), kind, true);
            // Such a character has no table row, so its way back would test the low-byte fallback
            // and not the tables.
            if (!WideCharKnown(w) && w >= 0x80) continue;  // passed through as its own code point
            if (b >= 0x80 && w == b && !WideCharKnown(w)) continue;
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " byte " << b);
            EXPECT_EQ(static_cast<unsigned char>(WideCharToAnsi(w)), b);
        }
    }
}

TEST(WideCase, PairsOfTheThreeCodePages) {
    // ÿ is U+00FF but its capital Ÿ is U+0178, so this pair cannot be reached by a fixed distance
    // as ñ and Ñ can.
    EXPECT_EQ(WideUpperCase(u"żółć ñ ÿ я ş"), u"ŻÓŁĆ Ñ Ÿ Я Ş");
    EXPECT_EQ(WideLowerCase(u"ŻÓŁĆ Ñ Ÿ Я Ş"), u"żółć ñ ÿ я ş");
    // ß has no single capital here and stays as it is, so the text keeps its length.
    EXPECT_EQ(WideUpperCase(u"/script ß"), u"/SCRIPT ß");
    EXPECT_EQ(WideCapitalize(u"mADRID", false), u"Madrid");  // second unit is upper: rest lowered
    // The second letter is small, so the later capitals are taken as intended and kept. Passing
    // true, as in the next line, lowers them regardless.
    EXPECT_EQ(WideCapitalize(u"madRID", false), u"MadRID");
    EXPECT_EQ(WideCapitalize(u"madRID", true), u"Madrid");
    EXPECT_EQ(WideCapitalize(u"x", false), u"X");
}

TEST(WideFormatText, Specifiers) {
    EXPECT_EQ(WideFormatText(u"100%% %s", {std::u16string(u"żółw")}, true, kPolish), u"100% żółw");
    EXPECT_EQ(WideFormatText(u"%s -> %s", {std::u16string(u"Español"), std::u16string(u"Polski")},
                             true, kPolish),
              u"Español -> Polski");
    // A byte-string argument is converted by the kind passed last: 0xF1 becomes ñ for Spanish and
    // would become ń for Polish.
    EXPECT_EQ(WideFormatText(u"%s", {std::string("mañana"_e)}, true, kSpanish), u"mañana");
    EXPECT_EQ(WideFormatText(u"%5s|", {std::string("ab")}, true, kSpanish), u"   ab|");
    // The four forms are no width, padding on the left, padding on the right and padding with
    // zeros.
    EXPECT_EQ(WideFormatText(u"%d/%3d/%-3d|%03d", {7LL, 8LL, 9LL, 5LL}, true, kPolish),
              u"7/  8/9  |005");
    // The star takes its width from the arguments first: 4 is the width and 2 the number, which
    // gives three blanks and the digit.
    EXPECT_EQ(WideFormatText(u"%*d", {4LL, 2LL}, true, kPolish), u"   2");
    EXPECT_EQ(WideFormatText(u"%.2f", {3.14159}, true, kPolish), u"3.14");
    // Hex digits come out as capitals, unlike those of printf's %x.
    EXPECT_EQ(WideFormatText(u"%x", {255LL}, true, kPolish), u"FF");
    EXPECT_EQ(WideFormatText(u"%d and %d", {1LL}, true, kPolish), u"1 and 0");  // missing argument
    EXPECT_EQ(WideFormatText(u"50%", {}, true, kPolish), u"50%");  // no conversion letter
    EXPECT_EQ(WideFormatText(u"plain", {}, true, kPolish), u"plain");
}

TEST(Utf8, RoundTripAndBrokenInput) {
    const std::u16string w = u"żółw mañana 𝄞";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(w)), w);
    EXPECT_EQ(Utf8ToWide("a\xC3"), u"a\uFFFD");
    // The literal is split because a hex escape runs on through every hex digit, and b is one.
    EXPECT_EQ(Utf8ToWide("\xFF" "b"), u"\uFFFDb");
    EXPECT_EQ(ToInternalEncoding("abc", kPolish), "abc");
    EXPECT_EQ(FromInternalEncoding("abc", kSpanish), "abc");
}

TEST(Utf8, WideToUtf8WritesEveryLengthAndMendsLoneSurrogates) {
    // The bytes are written into room reserved before the text is read: a
    // text of the longest forms only, or one ending in a lone half, shows
    // whether that room and the cut at the end are right.
    struct Case {
        const char* name;
        std::u16string wide;
        const char* bytes;
    };
    // A single unit needs at most three bytes, while a pair of two units needs four, so the euro
    // row grows the most: three units become nine bytes. Each lone half turns into U+FFFD, written
    // EF BF BD. The halves are built from numbers because a literal may not name a surrogate.
    const Case cases[] = {
        {"empty", u"", ""},
        {"the edges of each length", u"\u007F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"three-byte forms only", u"\u20AC\u20AC\u20AC", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {"a pair", u"a\U0001F600", "a\xF0\x9F\x98\x80"},
        {"a high half at the end", std::u16string(u"a") + char16_t(0xD83D), "a\xEF\xBF\xBD"},
        {"a low half alone", std::u16string(1, char16_t(0xDE00)) + u"b", "\xEF\xBF\xBD" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideToUtf8(c.wide), c.bytes);
    }
}

TEST(CodePage, AppendsAddWhatTheCopiesGive) {
    const std::string text(std::string_view("Zażółć, mañana."_e));
    for (std::uint8_t kind : {kPolish, kSpanish}) {
        // The buffer starts with a character, so a function that overwrote it instead of appending
        // would fail.
        std::u16string out = u"<";
        AnsiToWideAppend(text, kind, true, out);
        EXPECT_EQ(out, u"<" + AnsiToWide(text, kind, true));
    }
    const std::u16string wide = u"Zażółć, mañana \u0416 \U0001F600";
    std::string out = "<";
    WideToAnsiAppend(wide, out);
    EXPECT_EQ(out, "<" + WideToAnsi(wide));
}

TEST(Utf8, OverlongFormsAreNoCharacters) {
    // Read as the character they spell, they let a blank, a '<' or a '/'
    // past every check made on the bytes.
    struct Case {
        const char* name;
        const char* bytes;
        std::u16string wide;
    };
    // C0 A0 carries the bits of 0x20, a blank, though one byte is enough for it. Each overlong
    // form is consumed whole and gives one U+FFFD, not one per byte. The last row holds the lowest
    // character allowed at each length, so a check that is too strict fails too.
    const Case cases[] = {
        {"a blank in two bytes", "a\xC0\xA0" "b", u"a\uFFFDb"},
        {"'<' in two bytes", "\xC0\xBC", u"\uFFFD"},
        {"'/' in three bytes", "\xE0\x80\xAF", u"\uFFFD"},
        {"U+07FF in three bytes", "\xE0\x9F\xBF", u"\uFFFD"},
        {"U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD"},
        {"the shortest forms stay", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\U00010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToWide(c.bytes), c.wide);
    }
}

TEST(Locale, LangOfLocaleIds) {
    // The low ten bits of a locale id name the language and the rest the region: 1034, 2058 and
    // 3082 all end in 0x0A and give 5. An id of 0 gives 0, the same as 1045.
    struct Row {
        int id;
        int lang;
    } rows[] = {{1034, 5}, {2058, 5}, {3082, 5}, {1031, 3}, {5127, 3}, {1036, 2}, {3084, 2},
                {1040, 4}, {2064, 4}, {1049, 6}, {1045, 0}, {0, 0}};
    for (const auto& row : rows) EXPECT_EQ(LangOfLocaleId(row.id), row.lang) << row.id;
}

TEST(CodePage, Utf8InPiecesConvertsAsTheWholeText) {
    // Sequences of every length, and broken ones (a lead byte without its
    // continuation, a stray continuation, an encoded surrogate).
    const std::string text =
        "a\xC5\x82\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80" "b\xC5" "c\x82\xED\xA0\x80\xF0\x9F\x98" "d\xE2\x82";
    const std::u16string whole = Utf8ToWide(text);
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
        SCOPED_TRACE(piece);
        std::u16string out;
        std::string pending;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            pending += text.substr(at, piece);
            const bool last = at + piece >= text.size();
            // The call returns how many bytes it used, and those are dropped, while an unfinished
            // sequence waits for the next piece. With pieces of two bytes, "a" is used and C5 is
            // kept, then C5 82 gives ł and C3 is kept.
            pending.erase(0, Utf8ToWideAppend(pending, last, out));
        }
        // The last call must use up everything: the text ends in E2 82, which can no longer be
        // completed and has to be turned into a replacement instead of waiting.
        EXPECT_TRUE(pending.empty());
        EXPECT_EQ(out, whole);
    }
}
