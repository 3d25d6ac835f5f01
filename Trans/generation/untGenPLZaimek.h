#pragma once

// Polish noun-like pronouns (personal pronouns, "się", "kto", "co", "nikt",
// "nic", "wszystko", "to" and their forms with the particles -ś, -ż/-że and
// -kolwiek), inflected for case, with the n- forms used after a preposition.
// Adjectival pronouns ("który", "ten" ...) are declined as adjectives.

#include <array>
#include <string>
#include <string_view>

// Slots of one case.
enum PronounSlot : int {
    PlainPronoun = 0,         // the form returned
    SecondPronoun = 1,        // the long or clitic form, never returned
    AfterPrepositionPronoun,  // the form after a preposition
};

// The forms of the last pronoun generated: [case 0..6 nominative..vocative]
// [slot].  Emptied by every GeneratePronounForms, so not re-entrant; the
// translation worker is its one user.
extern std::array<std::array<std::string, 3>, 7> PronounForms;

// Fills PronounForms for Lemma.  A pronoun outside the tables gets only its
// nominative.  Code is not read.
void GeneratePronounForms(std::string_view lemma, std::string_view code);

// The form of Case (1..7; other values read as 1); with AfterPreposition the
// form after a preposition where the pronoun has one.  Empty where the
// pronoun has no form of that case.
std::string GetPronounForm(std::string_view lemma, std::string_view code, int caseNo, bool afterPreposition);
