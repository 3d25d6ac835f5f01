#pragma once

// Spanish nouns: the singular and plural of a lemma whose gender its code
// carries ('1' masculine, '2' feminine, "3", "12" and "123" either, '0' a
// noun given in the plural; "10", "100", "20", "200" keep the singular in the
// plural).

#include <array>
#include <string>
#include <string_view>

namespace SpanishNounRow {
enum : int { msing, mplur, fsing, fplur, mfsing, mfplur, Count };
}

inline constexpr int SpanishNounVariantCount = 3;

struct SpanishNounTable {
    // [row][variant - 1]; only variant 1 is ever chosen.
    std::array<std::array<std::string, SpanishNounVariantCount>, SpanishNounRow::Count> forms;
    int gender = 3;  // 1 masculine, 2 feminine, 3 either
};

// The form for Number (2 plural, else singular); the lemma when nothing can
// be built, and for the singular of a noun coded '0' (it is plural already).
std::string GetSpanishNounForm(std::string_view lemma, std::string_view code, int number);

// Fills Table.  0 on success; nonzero for an empty lemma, an empty code or a
// code that does not begin with '0'..'3' (the pair "88" removed first).
int BuildSpanishNounForms(std::string_view lemma, std::string_view code, SpanishNounTable& table);
