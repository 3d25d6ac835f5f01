#pragma once

// Polish numerals: cardinals ("dwa", "pięć", "dwadzieścia pięć", "kilka"),
// collectives ("czworo") and two-word ordinals and fractions ("dwudziesty
// pierwszy", "jedna trzecia"), inflected for case and gender.  There is no
// paradigm object: every call rebuilds the unit's tables and reads one
// entry, so this is not re-entrant; the translation worker is its one user.

#include <array>
#include <string>
#include <string_view>

// The forms of the last numeral generated: [case row 0..5 nominative ..
// locative][Gender 0..4][variant 0..1].  Only the gender being generated is
// filled; variant 0 is the form read, variant 1 an alternative.
extern std::array<std::array<std::array<std::string, 2>, 5>, 6> NumeralForms;
// The gender being generated (0..4).
extern int NumeralGender;

// The form of Case (1..6; the vocative and other values read as the
// nominative), Number 1..2 and Gender 0..4 (others read as 1; "dwaj",
// "trzej" and "czterej" are always masculine personal).  The lemma itself
// for an empty lemma; a word no rule fits is returned unchanged.
std::string GetNumeralForm(std::string_view lemma, std::string_view code, int caseNo, int number, int gender);
