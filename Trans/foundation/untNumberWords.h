#pragma once

// Numbers written in digits or in words, as the analysers meet them in a
// text: their value (for agreement and the choice of forms), ordinal words,
// and clock times.  Words are compared exactly, case included.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One number word of a language: {LangCode, word, value}.
struct TLiczbaWartosc {
    std::uint8_t LangCode;
    std::string_view Word;
    std::int64_t Value;
};

// A cardinal word with its ordinal: {LangCode, cardinal, ordinal, value}.
struct TLiczebnikTekst {
    std::uint8_t LangCode;
    std::string_view Cardinal;
    std::string_view Ordinal;
    std::int64_t Value;
};

// Polish rows (LangCode 4) first, then Spanish (6); the first row with the
// language and the word decides.
std::span<const TLiczbaWartosc> NumberWords();
std::span<const TLiczebnikTekst> NumeralWords();

// The value of a number in digits or in words.  Thousands separators, "%"
// and "-" are removed first (so "-3" is 3 and "2-3" is 23); Polish writes
// "1.234,5", every other language "1,234.5".  Digits must form one whole
// number (an exponent is allowed).  Words ("dos mil quinientos" 2500): a
// word of 1000 or more multiplies the words counted since the previous such
// word, smaller ones add up, unknown words are skipped.  -1 when nothing is
// recognised, also for digits that are no valid number or too large for a
// double.
double ParseNumber(std::string_view text, std::uint8_t langCode);

// The sum of the blank-separated ordinal words of Text ("dwudziesty
// pierwszy" 21); -1 when a word is no ordinal of the language, 0 without
// words.
std::int64_t OrdinalWordValue(std::string_view text, std::uint8_t langCode);

// The ordinal of a cardinal word of either language ("trzy" -> "trzeci");
// Word itself when it is none.
std::string OrdinalOfCardinal(std::string_view word);

// "0".."24" (one or two characters), or four or five characters with '.' or
// ':' third from the end ("9.30", "12:45").
bool IsTimeOfDay(std::string_view s);
