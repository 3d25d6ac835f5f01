#pragma once

// What the Spanish noun, adjective and verb builders share: the way a
// headword is cut into the fixed words in front and the one word that is
// inflected.

#include <string>
#include <string_view>

// A headword cut for inflection: "tener en cuenta" keeps "tener en " fixed
// and inflects only "cuenta".
struct SpanishLemmaParts {
    std::string prefix;  // everything up to the last blank, the blank included
    std::string word;    // the last word, without its homonym digits
};

// Removes the leading and trailing bytes 0x00..0x20.
std::string TrimSpanishText(std::string_view s);

// The headword trimmed, split at its last blank, the last word stripped of
// trailing digits ("banco2" -> "banco").
SpanishLemmaParts SplitSpanishLemma(std::string_view lemma);

// The code of a noun or adjective trimmed and without the pair "88", a mark
// that says nothing about inflection ("788" is read as "7").
std::string PrepareSpanishNominalCode(std::string_view code);
