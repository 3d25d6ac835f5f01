#pragma once

// The Polish front door of word-form generation: a target headword with its
// grammar code ("być *5") and the features wanted in, one form out.  The
// code chooses the generator: a first character '0'..'4' a noun; '!', '$',
// '*', '/', '5', '6', the byte 0x40 or the byte 0xF8 a verb; the whole codes
// "7", "78", "777" and "96" an adjective, "90" a pronoun, "95" a numeral,
// and "70" or "8" the degrees of an adverb.  Whatever cannot be generated
// comes back as the lemma, without its homonym digits.

#include <cstddef>
#include <string>
#include <string_view>

// The nominative of an oblique personal pronoun form ("mnie" -> "ja"); any
// other form unchanged.
std::string ObliqueToNominative(std::string_view form);

// Entry: "lemma *code"; the code ends before its first byte 0x86 or 0x87.
// Case 1..7 (others 1); Number and VerbNumber 2 plural, else 1; Gender and
// VerbGender 0..4 (others 1); VerbForm a PolishVerbForm code; Person 1..6
// or 9 (impersonal), larger values divided by 10 until below 10, then
// anything outside 1..6 read as 3; Degree 0..2 (others 0).
void GeneratePolishForm(std::string_view entry, int caseNo, int number, int gender, int verbGender,
                        int verbNumber, int verbForm, int person, int degree, bool afterPreposition,
                        bool wantAdverb, bool normalisePronoun, std::string& result);

// How many forms GeneratePolishForm keeps per thread, in sets of kKeptWays
// places (untGenCommon.h).
inline constexpr std::size_t kKeptPolishFormCount = 8192;
