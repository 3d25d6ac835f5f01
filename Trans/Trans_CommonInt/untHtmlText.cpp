/*
 * Turns HTML character references into characters, escapes text for markup and finds where
 * comments end. DecodeHtmlText walks the source and calls DecodeHtmlReference at every ampersand;
 * a span of 0 means that the ampersand is ordinary text. Named references are looked up in a
 * sorted constant table, numeric ones are computed. The functions keep no state, and broken input
 * is reported through the return value or copied unchanged.
 */
#include "untHtmlText.h"

#include <algorithm>
#include <array>

#include "untCodePage.h"

namespace {

// Names are held without "&" and ";" and are case-sensitive: "Dagger" and "dagger" are different
// characters. A new entry must keep code unit order, in which capitals come before small letters,
// or the binary search will miss names.
struct NamedReference {
    std::u16string_view name;
    char32_t ch;
};

// Sorted by name for binary search.
constexpr NamedReference kNamedReferences[] = {
    {u"AElig", 0x00C6},
    {u"Aacute", 0x00C1},
    {u"Acirc", 0x00C2},
    {u"Agrave", 0x00C0},
    {u"Aring", 0x00C5},
    {u"Atilde", 0x00C3},
    {u"Auml", 0x00C4},
    {u"Ccedil", 0x00C7},
    {u"Dagger", 0x2021},
    {u"ETH", 0x00D0},
    {u"Eacute", 0x00C9},
    {u"Ecirc", 0x00CA},
    {u"Egrave", 0x00C8},
    {u"Euml", 0x00CB},
    {u"Iacute", 0x00CD},
    {u"Icirc", 0x00CE},
    {u"Igrave", 0x00CC},
    {u"Iuml", 0x00CF},
    {u"Ntilde", 0x00D1},
    {u"OElig", 0x0152},
    {u"Oacute", 0x00D3},
    {u"Ocirc", 0x00D4},
    {u"Ograve", 0x00D2},
    {u"Oslash", 0x00D8},
    {u"Otilde", 0x00D5},
    {u"Ouml", 0x00D6},
    {u"Prime", 0x2033},
    {u"Scaron", 0x0160},
    {u"THORN", 0x00DE},
    {u"Uacute", 0x00DA},
    {u"Ucirc", 0x00DB},
    {u"Ugrave", 0x00D9},
    {u"Uuml", 0x00DC},
    {u"Yacute", 0x00DD},
    {u"Yuml", 0x0178},
    {u"aacute", 0x00E1},
    {u"acirc", 0x00E2},
    {u"acute", 0x00B4},
    {u"aelig", 0x00E6},
    {u"agrave", 0x00E0},
    {u"amp", 0x0026},
    {u"apos", 0x0027},
    {u"aring", 0x00E5},
    {u"atilde", 0x00E3},
    {u"auml", 0x00E4},
    {u"bdquo", 0x201E},
    {u"brvbar", 0x00A6},
    {u"bull", 0x2022},
    {u"ccedil", 0x00E7},
    {u"cedil", 0x00B8},
    {u"cent", 0x00A2},
    {u"circ", 0x02C6},
    {u"copy", 0x00A9},
    {u"curren", 0x00A4},
    {u"dagger", 0x2020},
    {u"deg", 0x00B0},
    {u"divide", 0x00F7},
    {u"eacute", 0x00E9},
    {u"ecirc", 0x00EA},
    {u"egrave", 0x00E8},
    {u"emsp", 0x2003},
    {u"ensp", 0x2002},
    {u"eth", 0x00F0},
    {u"euml", 0x00EB},
    {u"euro", 0x20AC},
    {u"fnof", 0x0192},
    {u"frac12", 0x00BD},
    {u"frac14", 0x00BC},
    {u"frac34", 0x00BE},
    {u"gt", 0x003E},
    {u"hellip", 0x2026},
    {u"iacute", 0x00ED},
    {u"icirc", 0x00EE},
    {u"iexcl", 0x00A1},
    {u"igrave", 0x00EC},
    {u"iquest", 0x00BF},
    {u"iuml", 0x00EF},
    {u"laquo", 0x00AB},
    {u"ldquo", 0x201C},
    {u"lrm", 0x200E},
    {u"lsaquo", 0x2039},
    {u"lsquo", 0x2018},
    {u"lt", 0x003C},
    {u"macr", 0x00AF},
    {u"mdash", 0x2014},
    {u"micro", 0x00B5},
    {u"middot", 0x00B7},
    {u"nbsp", 0x00A0},
    {u"ndash", 0x2013},
    {u"not", 0x00AC},
    {u"ntilde", 0x00F1},
    {u"oacute", 0x00F3},
    {u"ocirc", 0x00F4},
    {u"oelig", 0x0153},
    {u"ograve", 0x00F2},
    {u"ordf", 0x00AA},
    {u"ordm", 0x00BA},
    {u"oslash", 0x00F8},
    {u"otilde", 0x00F5},
    {u"ouml", 0x00F6},
    {u"para", 0x00B6},
    {u"permil", 0x2030},
    {u"plusmn", 0x00B1},
    {u"pound", 0x00A3},
    {u"prime", 0x2032},
    {u"quot", 0x0022},
    {u"raquo", 0x00BB},
    {u"rdquo", 0x201D},
    {u"reg", 0x00AE},
    {u"rlm", 0x200F},
    {u"rsaquo", 0x203A},
    {u"rsquo", 0x2019},
    {u"sbquo", 0x201A},
    {u"scaron", 0x0161},
    {u"sect", 0x00A7},
    {u"shy", 0x00AD},
    {u"sup1", 0x00B9},
    {u"sup2", 0x00B2},
    {u"sup3", 0x00B3},
    {u"szlig", 0x00DF},
    {u"thinsp", 0x2009},
    {u"thorn", 0x00FE},
    {u"tilde", 0x02DC},
    {u"times", 0x00D7},
    {u"trade", 0x2122},
    {u"uacute", 0x00FA},
    {u"ucirc", 0x00FB},
    {u"ugrave", 0x00F9},
    {u"uml", 0x00A8},
    {u"uuml", 0x00FC},
    {u"yacute", 0x00FD},
    {u"yen", 0x00A5},
    {u"yuml", 0x00FF},
    {u"zwj", 0x200D},
    {u"zwnj", 0x200C}
};

bool isAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

// Ch is written only on success, so after a result of 0 it still holds what the caller put there.
// The span includes both "&" and ";": "&amp;" returns 5.
std::size_t DecodeHtmlReference(std::u16string_view s, std::size_t pos, char32_t& ch) {
    if (pos >= s.size() || s[pos] != u'&') return 0;
    std::size_t i = pos + 1;
    if (i < s.size() && s[i] == u'#') {
        ++i;
        const bool hex = i < s.size() && (s[i] == u'x' || s[i] == u'X');
        if (hex) ++i;
        const std::size_t digitsAt = i;
        char32_t value = 0;
        // Eight digits at most keep the value within 32 bits, even for hex FFFFFFFF. A ninth digit
        // is left unread, and the test for ";" then rejects the reference.
        while (i < s.size() && i - digitsAt < 8) {
            const char16_t c = s[i];
            int digit = -1;
            if (c >= u'0' && c <= u'9') digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
            if (digit < 0) break;
            // For "&#xE9;" the value goes 14, then 14 * 16 + 9 = 233, the same as for "&#233;".
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            ++i;
        }
        // At least one digit and the closing ";" are required, so "&#;" and "&#65 " stay as text.
        if (i == digitsAt || i >= s.size() || s[i] != u';') return 0;
        // Zero, surrogates and values above the Unicode range are no valid characters. They become
        // the replacement character U+FFFD, but the reference still counts as read.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
        ch = value;
        return i + 1 - pos;
    }
    // The longest name in the table has 6 letters, so the limit of 10 rejects no known name and
    // keeps the scan short after a stray ampersand.
    const std::size_t nameAt = i;
    while (i < s.size() && i - nameAt < 10 && isAsciiAlnum(s[i])) ++i;
    if (i == nameAt || i >= s.size() || s[i] != u';') return 0;
    const std::u16string_view name = s.substr(nameAt, i - nameAt);
    const auto* end = std::end(kNamedReferences);
    const auto* it = std::lower_bound(std::begin(kNamedReferences), end, name,
                                      [](const NamedReference& r, std::u16string_view n) { return r.name < n; });
    // lower_bound gives the first name not less than the one sought, which may be a different
    // name, so equality has to be checked.
    if (it == end || it->name != name) return 0;
    ch = it->ch;
    return i + 1 - pos;
}

std::u16string DecodeHtmlText(std::u16string_view source) {
    std::u16string out;
    // A reference is never shorter than the character it stands for, so the source's length is
    // room enough.
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size();) {
        char32_t ch = 0;
        const std::size_t n = source[i] == u'&' ? DecodeHtmlReference(source, i, ch) : 0;
        if (n == 0) {
            // Only the ampersand of a failed reference is copied here; the characters after it are
            // then read as usual.
            out += source[i++];
        } else {
            AppendUtf16(out, ch);
            // Going on past the whole reference decodes the text just once: "&amp;lt;" becomes
            // "&lt;", not "<".
            i += n;
        }
    }
    return out;
}

std::size_t HtmlCommentEnd(std::u16string_view text, std::size_t from, bool justOpened) {
    constexpr auto npos = std::u16string_view::npos;
    // Stepping back 2 lets the opening dashes also close the comment. In "<!-->" From is 4, "-->"
    // is found at 2 and the result is 5; "<!--->" gives 6. The check on From keeps the subtraction
    // from wrapping below zero.
    const std::size_t dash = text.find(u"-->", justOpened && from >= 2 ? from - 2 : from);
    // This search does not step back, so "<!--!>" does not close itself.
    const std::size_t bang = text.find(u"--!>", from);
    if (dash == npos && bang == npos) return npos;
    // The earlier terminator wins; 3 and 4 are the lengths of "-->" and "--!>".
    if (bang == npos || (dash != npos && dash < bang)) return dash + 3;
    return bang + 4;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b&c"
// gives "a&lt;b&amp;c". Quotes stay raw, so the result suits element text rather than attribute
// values.
std::u16string EscapeHtmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            case u'\u00A0': out += u"&nbsp;"; break;
            default: out += c;
        }
    }
    return out;
}
