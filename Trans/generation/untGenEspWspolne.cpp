/*
 * Cleans Spanish headwords and grammar codes, and separates the fixed leading words of a headword
 * from the last word, which is the one inflected.
 */
#include "untGenEspWspolne.h"

#include "untWordLists.h"

namespace {

CharSet blankBytes() {
    CharSet set;
    for (int b = 0x00; b <= 0x20; ++b) set.set(static_cast<std::size_t>(b));
    return set;
}

}  // namespace

std::string TrimSpanishText(std::string_view s) {
    static const CharSet kBlankBytes = blankBytes();
    return TrimSet(s, kBlankBytes);
}

SpanishLemmaParts SplitSpanishLemma(std::string_view lemma) {
    SpanishLemmaParts parts;
    // Trimming comes first: otherwise a trailing blank would be the last one found and leave an
    // empty word.
    std::string word = TrimSpanishText(lemma);
    const std::size_t blank = word.rfind(' ');
    if (blank != std::string::npos) {
        parts.prefix = word.substr(0, blank + 1);
        word.erase(0, blank + 1);
    }
    parts.word = StripTrailingDigits(word);
    return parts;
}

std::string PrepareSpanishNominalCode(std::string_view code) {
    return ReplaceAll(TrimSpanishText(code), "88", "");
}
