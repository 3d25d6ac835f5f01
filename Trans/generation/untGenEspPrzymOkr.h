#pragma once

// Spanish adjectives and adjective-like determiners: the feminine and the
// plurals of a masculine singular lemma.

#include <array>
#include <string>
#include <string_view>

// The four forms of an adjective, by row: masculine singular, masculine
// plural, feminine singular, feminine plural.
struct SpanishAdjectiveTable {
    std::array<std::string, 4> forms;
};

// The form for Number (2 plural, else singular) and Gender (2 feminine, else
// masculine); the lemma when nothing can be built.
std::string GetSpanishAdjectiveForm(std::string_view lemma, std::string_view code, int number,
                                    int gender);

// Fills Table.  0 on success; nonzero for an empty lemma, an empty code or a
// code that does not begin with '7' or '9' (the pair "88" removed first).
int BuildSpanishAdjectiveForms(std::string_view lemma, std::string_view code,
                               SpanishAdjectiveTable& table);

// A word ending in -n or -s keeps its stress when it gains a syllable in the
// plural: when its last two vowels carry no accent, the earlier one takes
// one ("joven" -> "jóven", written "jóvenes" once the ending is on).
std::string ShiftAccentForPlural(std::string_view word);

