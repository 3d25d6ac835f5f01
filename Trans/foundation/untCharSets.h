#pragma once

// The program's own notion of letter, case, vowel and consonant over engine
// bytes (code page 1250 letters, with the Spanish letters sharing their byte
// values), its case mapping, capitalisation patterns and accent folding.
// The C library's locale is never used on engine text.

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

using CharSet = std::bitset<256>;

inline constexpr std::size_t ByteIndex(char ch) { return static_cast<unsigned char>(ch); }

extern CharSet Letters;
extern CharSet UpperLetters;
extern CharSet LowerLetters;
extern CharSet Vowels;
extern CharSet Consonants;

// The five sets as one byte of class bits per byte value, built with them:
// testing a byte is then a single load, in every letter scan.
enum CharClassBit : std::uint8_t {
    kLetterClass = 1,
    kUpperClass = 2,
    kLowerClass = 4,
    kVowelClass = 8,
    kConsonantClass = 16,
};
extern std::array<std::uint8_t, 256> CharClasses;

inline bool InCharClass(char ch, CharClassBit bit) { return (CharClasses[ByteIndex(ch)] & bit) != 0; }

// Bounds of the range in which a floating-point quantity may be truncated
// to a 64-bit integer (see TruncatesToInt64).
extern double Int64HighAsDouble;
extern double Int64LowAsDouble;

// (Re)builds the five sets, their class table and the two bounds; the result is the same for
// Polish and Spanish.  Runs single-threaded (start-up, direction switch).
void InitCharSets(std::uint8_t lang);

// True when Value can be truncated to a 64-bit integer without overflow:
// finite, >= -2^63 and < 2^63.  The stored upper bound rounds to 2^63, so
// comparing against it alone would let 2^63 through.
bool TruncatesToInt64(double value);

// The case mapping as byte tables, so that mapping one byte is a load
// wherever it is inlined.
extern const std::array<std::uint8_t, 256> UpperCaseTableCP1250;
extern const std::array<std::uint8_t, 256> LowerCaseTableCP1250;

inline char UpCaseCharCP1250(char ch) {
    return static_cast<char>(UpperCaseTableCP1250[ByteIndex(ch)]);
}
inline char LoCaseCharCP1250(char ch) {
    return static_cast<char>(LowerCaseTableCP1250[ByteIndex(ch)]);
}
std::string UpperCaseCP1250(std::string_view s);
std::string LowerCaseCP1250(std::string_view s);
std::string LowerFirst(std::string_view s);
std::string Capitalize(std::string_view s, bool lowerRest);
std::string TitleCase(std::string_view s, bool lowerFirst);

// Capitalisation pattern: 0 all capitals, 1 capitalised, 2 all lower case
// (or no letters), 3 every word capitalised, 4 mixed.
std::uint8_t CaseKind(std::string_view s);
std::string ApplyCaseKind(std::string_view s, std::uint8_t kind);
std::uint8_t CaseKindOfFlags(bool capital, bool allCaps, bool title);
bool CaseKindIn(std::string_view s, std::initializer_list<std::uint8_t> kinds);
std::string ConcatKeepCaps(std::string_view a, std::string_view b);

inline bool IsLetterChar(char ch) { return InCharClass(ch, kLetterClass); }
inline bool IsLowerLetter(char ch) { return InCharClass(ch, kLowerClass); }
inline bool IsUpperLetter(char ch) { return InCharClass(ch, kUpperClass); }
inline bool IsVowelChar(char ch) { return InCharClass(ch, kVowelClass); }
inline bool IsConsonantChar(char ch) { return InCharClass(ch, kConsonantClass); }
inline bool IsDigitChar(char ch) { return ch >= '0' && ch <= '9'; }
inline bool IsLetterOrDigit(char ch) { return IsLetterChar(ch) || IsDigitChar(ch); }
inline bool IsCommaOrHyphen(char ch) { return ch == ',' || ch == '-'; }
inline bool IsWordChar(char ch) { return IsLetterOrDigit(ch) || IsCommaOrHyphen(ch); }
inline bool StartsLower(std::string_view s) { return !s.empty() && IsLowerLetter(s.front()); }
inline bool StartsUpper(std::string_view s) { return !s.empty() && IsUpperLetter(s.front()); }

// Replaces accented letters by plain ASCII letters (case kept, length kept).
// Flag has no effect for Polish (0) or Spanish (5).
std::string FoldAccents(std::string_view s, std::uint8_t lang, bool flag = false);
char AccentVowel(char ch);
// Plain byte equality for the languages of this system; inline, as the
// rules ask it of nearly every word and most words differ in length.
inline bool SameWordFolded(std::string_view a, std::string_view b, std::uint8_t /*lang*/,
                           bool /*flag*/, bool /*useFold*/) {
    return a == b;
}
