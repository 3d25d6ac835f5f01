#pragma once

// The Spanish front door of word-form generation: a target headword with its
// paradigm code and the features wanted in, one form out.

#include <cstddef>
#include <string>
#include <string_view>

// Kind 1 definite, 2 indefinite; Number 2 plural, else singular; Gender 1
// masculine, 2 feminine.  Empty for Kind or Gender outside 1..2 and for the
// indefinite plural.
std::string GetSpanishArticle(int kind, int number, int gender);

// The form of Lemma that Code selects: a code beginning with '0'..'3' is a
// noun, '4'..'6' a verb (VerbTense a SpanishVerbForm code), '7' or the code
// "96" an adjective; anything else, "90" included, leaves the lemma.  The
// code is read up to its first byte 0x86 or 0x87, one leading '*' dropped.
// Case, AfterPreposition and TransitivityCode do not change a Spanish form.
// Whatever cannot be generated comes back as the lemma.
std::string GenerateSpanishForm(std::string_view lemma, std::string_view code, int gender,
                                int number, int grammaticalCase, int verbPerson, int verbTense,
                                int verbGender, int verbNumber, bool negated,
                                bool afterPreposition, int transitivityCode);

// How many forms GenerateSpanishForm keeps per thread, in sets of kKeptWays
// places (untGenCommon.h).
inline constexpr std::size_t kKeptSpanishFormCount = 4096;
