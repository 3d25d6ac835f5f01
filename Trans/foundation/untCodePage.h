#pragma once

// Conversion between the browser's and the windows' UTF-16 text and the
// engine's 8-bit text, and a few routines on wide strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The code-page kind is a Lang value: 0 Polish (Central European table),
// 5 Spanish (Western table), 6 Cyrillic.

// One byte per UTF-16 unit by the merged 1250/1252/1251 table.  A character
// outside the table becomes the low 8 bits of its code point, except that a
// control byte or one of < > & " ' becomes '?', so page text never turns
// into markup.  Kind is ignored.
char WideCharToAnsi(char16_t ch);
std::string WideToAnsi(std::u16string_view w, int kind = 1);
// Appends what WideToAnsi gives for W to Out.
void WideToAnsiAppend(std::u16string_view w, std::string& out);

// True when the merged table knows the character, that is, when it survives
// a trip through the engine's 8-bit form.
bool WideCharKnown(char16_t ch);

char16_t AnsiCharToWide(char ch, std::uint8_t kind, bool useGiven);
std::u16string AnsiToWide(std::string_view s, std::uint8_t kind, bool useGiven);
// Appends what AnsiToWide gives for S to Out.
void AnsiToWideAppend(std::string_view s, std::uint8_t kind, bool useGiven, std::u16string& out);

char16_t WideUpCaseChar(char16_t ch);
char16_t WideLoCaseChar(char16_t ch);
std::u16string WideUpperCase(std::u16string_view w);
std::u16string WideLowerCase(std::u16string_view w);
std::u16string WideCapitalize(std::u16string_view w, bool lowerRest);

// One argument of WideFormatText: wide text, engine text, an integer or a
// floating-point number.
using FormatArg = std::variant<std::u16string, std::string, long long, double>;

// Formats Fmt ("%s -> %s", "%d%%") with Args.  A "%s" given a wide argument
// passes it through unchanged; every other specifier is formatted as 8-bit
// text and converted with AnsiToWide(result, Kind, UseGiven).  A missing
// argument formats as 0 or empty text; an unterminated specifier is copied as it is.
std::u16string WideFormatText(std::u16string_view fmt, const std::vector<FormatArg>& args,
                              bool useGiven, std::uint8_t kind);

// The engine's 8-bit form is the page's form for Polish and Spanish.
std::string ToInternalEncoding(std::string_view s, std::uint8_t lang);
std::string FromInternalEncoding(std::string_view s, std::uint8_t lang);

// UTF-8 <-> UTF-16 for files, standard streams and tests.  Broken UTF-8
// sequences become U+FFFD.
std::u16string Utf8ToWide(std::string_view s);
// Appends the UTF-16 form of S to Out as Utf8ToWide converts it, for a text
// that comes in pieces: unless AtEnd, a sequence that begins within the
// last three bytes is left for the next piece.  The bytes converted.
std::size_t Utf8ToWideAppend(std::string_view s, bool atEnd, std::u16string& out);
std::string WideToUtf8(std::u16string_view w);
// Appends a code point as one or two UTF-16 units.
void AppendUtf16(std::u16string& out, char32_t cp);
