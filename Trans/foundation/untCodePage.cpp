/*
 * Converts text between engine bytes, UTF-16 and UTF-8, maps the case of UTF-16 text and fills
 * printf-style templates. Towards bytes one merged table serves every kind; towards UTF-16 the
 * kind selects one of four tables, and unless useGiven or IsWindowsNT is set, LocaleLang replaces
 * the kind passed in. WideFormatText renders most arguments as engine bytes first and widens them
 * afterwards, so it rests on both directions. The binary searches need kMergedWideToByte sorted by
 * wide and kCasePairs sorted by lower.
 */
#include "untCodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "untCodePageTables.h"
#include "untUtils.h"

namespace {

using codepage_tables::kMergedWideToByte;

// Every value gets a table: kinds from 8 up fall through to the base table.
const std::array<char16_t, 256>& tableOfKind(std::uint8_t kind) {
    if (kind >= 1 && kind <= 5) return codepage_tables::kWesternTable;
    if (kind == 6) return codepage_tables::kCyrillicTable;
    if (kind == 0 || kind == 7) return codepage_tables::kCentralTable;
    return codepage_tables::kBaseTable;
}

// The merged table read directly for Latin-1 and Latin Extended-A, where
// nearly every non-ASCII character of Polish and Spanish text lies: -1 where
// the table has no byte.
constexpr char16_t kDirectMergedEnd = 0x180;
// Indexed by the character less 0x80, so U+0142 sits at 0xC2. The entries are 16 bits wide so that
// -1 cannot be mistaken for byte 0xFF.
constexpr auto kDirectMerged = [] {
    std::array<std::int16_t, kDirectMergedEnd - 0x80> bytes{};
    bytes.fill(-1);
    for (const auto& row : kMergedWideToByte)
        if (row.wide >= 0x80 && row.wide < kDirectMergedEnd) bytes[row.wide - 0x80] = row.byte;
    return bytes;
}();

// Gives the byte as 0..255, or -1 when there is none. ASCII stands for itself without a look at
// the table.
int mergedByte(char16_t ch) {
    if (ch < 0x80) return ch;
    if (ch < kDirectMergedEnd) return kDirectMerged[ch - 0x80];
    auto it = std::lower_bound(kMergedWideToByte.begin(), kMergedWideToByte.end(), ch,
                               [](const auto& row, char16_t c) { return row.wide < c; });
    // The search stops at the first entry not below ch, which may be a later character, so
    // equality has to be checked.
    if (it != kMergedWideToByte.end() && it->wide == ch) return it->byte;
    return -1;
}

bool isMarkupOrControl(unsigned b) {
    return b < 0x20 || b == '<' || b == '>' || b == '&' || b == '"' || b == '\'';
}

// Lower/upper pairs sorted both ways for lookups in either direction.
struct CaseIndex {
    // A copy of the pairs ordered by upper, for WideLoCaseChar; the source order serves the search
    // by lower in WideUpCaseChar.
    std::array<codepage_tables::LowerUpper, codepage_tables::kCasePairs.size()> byUpper{};
    CaseIndex() {
        byUpper = codepage_tables::kCasePairs;
        std::sort(byUpper.begin(), byUpper.end(),
                  [](const auto& a, const auto& b) { return a.upper < b.upper; });
    }
};

const CaseIndex& caseIndex() {
    // Built on the first call; the language makes that initialisation happen once even if threads
    // race to it.
    static const CaseIndex index;
    return index;
}

// A parsed printf-style specifier: flags, width, precision, conversion.
struct Specifier {
    std::string flags;
    // In both numbers -1 means "not given", which differs from 0: a precision of 0 asks for no
    // decimals, a missing one for the default.
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Fills up to the width and never cuts a longer body. The '-' flag is tested first and so wins
// over '0'. Zeros go in after a sign: "-42" at width 6 becomes "-00042". Text is filled with
// blanks even under '0'.
std::string pad(std::string body, const Specifier& specifier) {
    if (specifier.width < 0 || static_cast<int>(body.size()) >= specifier.width) return body;
    const std::size_t fill = static_cast<std::size_t>(specifier.width) - body.size();
    if (specifier.flags.find('-') != std::string::npos) return body + std::string(fill, ' ');
    if (specifier.flags.find('0') != std::string::npos && specifier.conversion != 's') {
        std::size_t signAt = (!body.empty() && (body[0] == '-' || body[0] == '+')) ? 1 : 0;
        body.insert(signAt, fill, '0');
        return body;
    }
    return std::string(fill, ' ') + body;
}

// Renders one argument as engine bytes. A missing argument, or one of a type the conversion does
// not read, counts as zero for numbers and as empty for text, so a template that does not fit its
// arguments still gives a result.
std::string formatOne(const Specifier& specifier, const FormatArg* arg) {
    auto asInteger = [&]() -> long long {
        if (!arg) return 0;
        if (auto v = std::get_if<long long>(arg)) return *v;
        // Casting a double outside the 64-bit range is undefined behaviour, so such a value, like
        // NaN, becomes 0.
        if (auto v = std::get_if<double>(arg)) return TruncatesToInt64(*v) ? static_cast<long long>(*v) : 0;
        return 0;
    };
    auto asDouble = [&]() -> double {
        if (!arg) return 0;
        if (auto v = std::get_if<double>(arg)) return *v;
        if (auto v = std::get_if<long long>(arg)) return static_cast<double>(*v);
        return 0;
    };
    char buffer[512];
    switch (specifier.conversion) {
        case 'd':
        case 'u': {
            std::snprintf(buffer, sizeof buffer, "%lld", asInteger());
            std::string digits = buffer;
            // For integers the precision is the least number of digits, not counting the sign: -5
            // with precision 3 gives "-005". The width is applied after that.
            if (specifier.precision >= 0) {
                const bool negative = !digits.empty() && digits[0] == '-';
                std::string mag = negative ? digits.substr(1) : digits;
                if (static_cast<int>(mag.size()) < specifier.precision)
                    mag.insert(0, static_cast<std::size_t>(specifier.precision) - mag.size(), '0');
                digits = negative ? "-" + mag : mag;
            }
            return pad(digits, specifier);
        }
        case 'x':
        case 'p':
            // Printed as unsigned, so -1 gives sixteen F's.
            std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(asInteger()));
            return pad(buffer, specifier);
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            // The cap of 64 keeps the result inside the buffer: the largest double has 309 digits
            // before the point, so sign, digits, point and decimals come to 375 characters. 'n'
            // and 'm' print just as 'f' does, without separators or a currency sign.
            const int precision = specifier.precision >= 0 ? std::min(specifier.precision, 64) : 2;
            const char* fmt = specifier.conversion == 'e' ? "%.*E" : specifier.conversion == 'g' ? "%.*G" : "%.*f";
            std::snprintf(buffer, sizeof buffer, fmt, precision, asDouble());
            return pad(buffer, specifier);
        }
        case 's': {
            std::string text;
            if (arg) {
                if (auto v = std::get_if<std::string>(arg))
                    text = *v;
                else if (auto w = std::get_if<std::u16string>(arg))
                    text = WideToAnsi(*w);
                else if (auto i = std::get_if<long long>(arg))
                    text = std::to_string(*i);
            }
            // For text the precision is a greatest length in bytes, and the cut comes before the
            // padding.
            if (specifier.precision >= 0 && static_cast<int>(text.size()) > specifier.precision)
                text.resize(static_cast<std::size_t>(specifier.precision));
            return pad(text, specifier);
        }
        // Each letter of kConversions in WideFormatText has a case above; one added there alone
        // would end here and print nothing.
        default:
            return {};
    }
}

}  // namespace

// A character without a byte falls back to its low byte, unless that would be markup or a control
// code. If U+013C has no entry, its low byte 0x3C would put a '<' into the text that was never
// there, so '?' is given.
char WideCharToAnsi(char16_t ch) {
    const int b = mergedByte(ch);
    if (b >= 0) return static_cast<char>(b);
    const unsigned low = ch & 0xFFu;
    return isMarkupOrControl(low) ? '?' : static_cast<char>(low);
}

std::string WideToAnsi(std::u16string_view w, int /*kind*/) {
    std::string r;
    WideToAnsiAppend(w, r);
    return r;
}

// Appends exactly one byte per UTF-16 unit, so offsets in the two texts match; a surrogate pair
// counts as two units and gives two bytes.
void WideToAnsiAppend(std::u16string_view w, std::string& out) {
    const std::size_t old = out.size();
    out.resize(old + w.size());
    char* to = out.data() + old;
    // Most page text is ASCII, which stands as it is: only the rest is
    // looked up in the merged table.
    for (char16_t ch : w) *to++ = ch < 0x80 ? static_cast<char>(ch) : WideCharToAnsi(ch);
}

// Tells a real table entry from the fallback of WideCharToAnsi, whose result alone does not show
// which it was.
bool WideCharKnown(char16_t ch) { return mergedByte(ch) >= 0; }

char16_t AnsiCharToWide(char ch, std::uint8_t kind, bool useGiven) {
    const std::uint8_t effective = (useGiven || IsWindowsNT) ? kind : LocaleLang;
    return tableOfKind(effective)[static_cast<unsigned char>(ch)];
}

std::u16string AnsiToWide(std::string_view s, std::uint8_t kind, bool useGiven) {
    std::u16string r;
    AnsiToWideAppend(s, kind, useGiven, r);
    return r;
}

// The table is chosen once for the whole text, and each byte gives exactly one unit after what out
// already holds.
void AnsiToWideAppend(std::string_view s, std::uint8_t kind, bool useGiven, std::u16string& out) {
    const std::uint8_t effective = (useGiven || IsWindowsNT) ? kind : LocaleLang;
    const auto& table = tableOfKind(effective);
    const std::size_t old = out.size();
    out.resize(old + s.size());
    char16_t* to = out.data() + old;
    for (char c : s) *to++ = table[static_cast<unsigned char>(c)];
}

char16_t WideUpCaseChar(char16_t ch) {
    if (ch >= u'a' && ch <= u'z') return static_cast<char16_t>(ch - 0x20);
    if (ch < 0x80) return ch;
    const auto& pairs = codepage_tables::kCasePairs;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), ch,
                               [](const auto& row, char16_t c) { return row.lower < c; });
    // Without an exact match the character has no upper form here and is returned as it is.
    return (it != pairs.end() && it->lower == ch) ? it->upper : ch;
}

char16_t WideLoCaseChar(char16_t ch) {
    if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 0x20);
    if (ch < 0x80) return ch;
    // Needs the order by upper; searching kCasePairs itself would miss entries, as that one is
    // ordered by lower.
    const auto& pairs = caseIndex().byUpper;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), ch,
                               [](const auto& row, char16_t c) { return row.upper < c; });
    return (it != pairs.end() && it->upper == ch) ? it->lower : ch;
}

std::u16string WideUpperCase(std::u16string_view w) {
    std::u16string r(w);
    for (auto& c : r) c = WideUpCaseChar(c);
    return r;
}

std::u16string WideLowerCase(std::u16string_view w) {
    std::u16string r(w);
    for (auto& c : r) c = WideLoCaseChar(c);
    return r;
}

// Unlike Capitalize, either condition alone lowers the rest. With lowerRest false, "NASA" becomes
// "Nasa" and "mcDonald" becomes "McDonald"; with it true, the latter becomes "Mcdonald".
std::u16string WideCapitalize(std::u16string_view w, bool lowerRest) {
    if (w.size() < 2) return WideUpperCase(w);
    std::u16string r(1, WideUpCaseChar(w[0]));
    if (lowerRest || WideLoCaseChar(w[1]) != w[1])
        r += WideLowerCase(w.substr(1));
    else
        r += w.substr(1);
    return r;
}

// Copies plain text and replaces each specifier, which runs from '%' to the next conversion letter
// whatever stands between. A literal percent sign must therefore be doubled: in "100% sure" the "%
// s" is taken as a specifier and uses up an argument.
std::u16string WideFormatText(std::u16string_view fmt, const std::vector<FormatArg>& args,
                              bool useGiven, std::uint8_t kind) {
    constexpr std::u16string_view kConversions = u"defgmnpsux";
    std::u16string out;
    std::size_t argIndex = 0;
    auto nextArg = [&]() -> const FormatArg* {
        return argIndex < args.size() ? &args[argIndex++] : nullptr;
    };
    std::size_t pos = 0;
    while (pos < fmt.size()) {
        const std::size_t pct = fmt.find(u'%', pos);
        if (pct == std::u16string_view::npos) {
            out += fmt.substr(pos);
            break;
        }
        if (pct + 1 < fmt.size() && fmt[pct + 1] == u'%') {
            // The copied stretch includes the first percent sign, and pos then skips the second.
            out += fmt.substr(pos, pct + 1 - pos);
            pos = pct + 2;
            continue;
        }
        out += fmt.substr(pos, pct - pos);
        std::size_t end = pct + 1;
        // Letters are compared in lower case, so "%D" works as "%d".
        while (end < fmt.size() && kConversions.find(WideLoCaseChar(fmt[end])) == std::u16string_view::npos)
            ++end;
        if (end >= fmt.size()) {  // no conversion letter: keep the text as written
            out += fmt.substr(pct);
            break;
        }
        const std::u16string_view specifierText = fmt.substr(pct, end - pct + 1);
        const FormatArg* current = nextArg();
        // A bare "%s" copies UTF-16 text directly. Going through formatOne would squeeze it into
        // engine bytes and lose characters that have no byte.
        if (specifierText == u"%s" && current && std::holds_alternative<std::u16string>(*current)) {
            out += std::get<std::u16string>(*current);
        } else {
            Specifier specifier;
            specifier.conversion = static_cast<char>(WideLoCaseChar(fmt[end]));
            std::size_t i = 1;
            auto readNumber = [&](int& target) {
                // A '*' takes the number from the current argument and moves the value on to the
                // next one: "%*d" with 5 and 42 gives 42 at width 5. The bound size() - 1 keeps
                // the conversion letter out of the scan.
                if (i < specifierText.size() - 1 && specifierText[i] == u'*') {
                    const FormatArg* a = current;
                    current = nextArg();
                    target = (a && std::holds_alternative<long long>(*a))
                                 ? static_cast<int>(std::clamp<long long>(std::get<long long>(*a), 0, 256))
                                 : 0;
                    ++i;
                    return;
                }
                int value = -1;
                while (i < specifierText.size() - 1 && specifierText[i] >= u'0' && specifierText[i] <= u'9') {
                    // Capping at every digit keeps the value at 256 or less, so the next step
                    // cannot overflow however many digits follow.
                    value = std::min((value < 0 ? 0 : value) * 10 + (specifierText[i] - u'0'), 256);
                    ++i;
                }
                target = value;
            };
            // A leading zero is taken here as a flag, so "%05d" reads as flag '0' and width 5, and
            // 42 prints as "00042".
            while (i < specifierText.size() - 1 && (specifierText[i] == u'-' || specifierText[i] == u'0' ||
                                               specifierText[i] == u'+' || specifierText[i] == u' ')) {
                specifier.flags += static_cast<char>(specifierText[i]);
                ++i;
            }
            readNumber(specifier.width);
            if (i < specifierText.size() - 1 && specifierText[i] == u'.') {
                ++i;
                readNumber(specifier.precision);
                // A point without digits means precision 0, not the default of two decimals.
                if (specifier.precision < 0) specifier.precision = 0;
            }
            // The padding was counted in bytes and still holds, as each byte widens to one unit.
            out += AnsiToWide(formatOne(specifier, current), kind, useGiven);
        }
        pos = end + 1;
    }
    return out;
}

std::string ToInternalEncoding(std::string_view s, std::uint8_t) { return std::string(s); }
std::string FromInternalEncoding(std::string_view s, std::uint8_t) { return std::string(s); }

std::u16string Utf8ToWide(std::string_view s) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this room is enough.
    out.reserve(s.size());
    Utf8ToWideAppend(s, true, out);
    return out;
}

// Appends the decoded text and returns the number of bytes used. With atEnd false up to three
// bytes may be left over; the caller has to put them in front of the next piece and pass atEnd
// with the last one. In a piece of 10 bytes stop is 7, so a lead byte at 6 still finds its three
// followers at 7 to 9.
std::size_t Utf8ToWideAppend(std::string_view s, bool atEnd, std::u16string& out) {
    // A sequence is read from its lead byte and at most three more: one that
    // begins that close to the end of a piece waits for the next piece.
    const std::size_t stop = atEnd ? s.size() : (s.size() > 3 ? s.size() - 3 : 0);
    std::size_t i = 0;
    while (i < stop) {
        // A stretch of ASCII, most of any text, is copied unit for unit.
        std::size_t ascii = i;
        while (ascii < stop && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
        if (ascii > i) {
            const std::size_t old = out.size();
            out.resize(old + (ascii - i));
            char16_t* to = out.data() + old;
            for (; i < ascii; ++i) *to++ = static_cast<char16_t>(s[i]);
            continue;
        }
        const auto lead = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // The stretch above took every ASCII byte: this one leads a sequence.
        int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // A stray continuation byte, or one from 0xF8 up, gives one U+FFFD and is passed over
        // alone.
        if (extra < 0) {
            ++i;
        } else {
            // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or
            // three followers. For C5 82 that is 5, then 5 * 64 + 2 = 0x142.
            cp = lead & (0x3F >> extra);
            std::size_t j = i + 1;
            bool ok = true;
            for (int k = 0; k < extra; ++k, ++j) {
                if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
            }
            // An overlong form ("\xC0\xBC" for '<') is no character: read
            // as one, it would let a blank or a mark slip past a check of
            // the bytes.
            static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
            if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                // A complete sequence with a forbidden value is skipped whole. After a broken one
                // only the lead byte is skipped, so the byte that broke it is read again: C5
                // followed by 'A' gives U+FFFD and then 'A'.
                i = ok ? j : i + 1;
            } else {
                i = j;
            }
        }
        AppendUtf16(out, cp);
    }
    return i;
}

// U+1F600 less 0x10000 is 0xF600, which splits into 0x3D and 0x200 and gives D83D DE00. The value
// must not exceed 0x10FFFF; there is no check here.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

std::string WideToUtf8(std::u16string_view w) {
    // A unit gives at most three bytes, a surrogate pair four: the bytes are
    // written into room for the most and the rest cut off at the end.
    std::string out(w.size() * 3, '\0');
    char* to = out.data();
    for (std::size_t i = 0; i < w.size(); ++i) {
        char32_t cp = w[i];
        if (cp < 0x80) {
            *to++ = static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            // Undoes the split of AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Half a pair on its own has no valid UTF-8 form, so U+FFFD is written for it.
            cp = 0xFFFD;
        }
        if (cp < 0x800) {
            *to++ = static_cast<char>(0xC0 | (cp >> 6));
            *to++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (cp >> 12));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (cp >> 18));
            *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    // Text of mostly ASCII would otherwise keep three times its room.
    if (out.capacity() > 2 * out.size() + 64) out.shrink_to_fit();
    return out;
}
