#pragma once

// The per-language order the dictionary files are sorted in.  Polish
// letters with diacritics are letters of their own; in Spanish CH, LL and Ñ
// are letters of their own; case, accents and punctuation only break ties.
// The dictionary builder and the search call the same CompareWords, and its
// tie-breaks are part of the file format.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "untCharSets.h"

// Selects the collation and the per-language letter tables: 0 plain byte
// order, 4 Polish, 6 Spanish.  Tables indexed by it have rows 0..10; the
// rows of other languages are empty.
using LangCode = std::uint8_t;

inline constexpr LangCode kLangCodeBytes = 0;
inline constexpr LangCode kLangCodePolish = 4;
inline constexpr LangCode kLangCodeSpanish = 6;
inline constexpr std::size_t kLangCodeCount = 11;

// The collation order, one byte per letter, digits first.  In the Spanish
// row the bytes of Ć and Ł stand for the digraphs CH and LL.
extern const std::array<std::string_view, kLangCodeCount> SortAlphabets;
// The bytes (after upper-casing) that take part in the comparison; every
// other byte is skipped and only counts in the tie-breaks.
extern const std::array<std::string_view, kLangCodeCount> CollationLetters;

// Bits of the Flags argument of CompareWords.  Other bits are accepted and
// have no effect.
inline constexpr std::uint16_t kCompareLowerFirstOfA = 0x01;  // ignored with 0x02
inline constexpr std::uint16_t kCompareIgnoreCaseOfA = 0x02;  // A lowered, equal to B lowered
inline constexpr std::uint16_t kCompareFoldSpanish = 0x08;    // Á É Í Ñ Ó Ú Ü count as plain

// Negative when A sorts before B, 0 when they are equal for the collation,
// positive when A sorts after B: -1, 0 or 1, except that two words equal up
// to the first skipped byte, at the same place, give that byte's
// difference.  The empty string sorts after every other string.  Letters
// decide first; then case (the capital first, at the first letter whose
// case differs); then accents (the unaccented form first, then the form
// whose first accent comes later, then the smaller accent index); then
// skipped bytes (the form whose first one comes later, or never, first;
// then the shorter form).  Without flags 1 and 2 it is a total order for
// every code: antisymmetric and transitive, so files sort and search by
// it.  Flags 1 and 2 relax A only (the key being searched).  A code
// without an alphabet of its own (anything but 4 and 6) compares in plain
// byte order.
int CompareWords(std::string_view a, std::string_view b, LangCode langCode, std::uint16_t flags);

// CompareWords in two steps, for a search that compares one key with many
// words: each word is prepared once (Spanish digraphs made single letters,
// accents folded under flag 8, the key lowered as flags 1 and 2 ask), and
// every comparison then reads the prepared forms.
struct TComparedKey {
    std::string Raw;     // the key as given
    std::string Folded;  // as PrepareComparedRow prepares a word
    std::string Final;   // Folded lowered as flags 1 and 2 ask
    LangCode Code = kLangCodeBytes;
    std::uint16_t Flags = 0;
    // The bits of Flags that the forms and the comparisons of the key read:
    // 2 and 8, and 1 where it lowers a letter without 2.  One word under
    // two flags words of equal ComparedFlags compares every word alike.
    std::uint16_t ComparedFlags = 0;
    // Raised each time the key is given another word or code: what a search
    // worked out for the word it holds stays right while this stands.
    std::uint64_t Words = 0;
};
// True when Key, as it stood, held Word under langCode already and compares
// every word under the new flags as it did (their changes leave its forms
// and the flags a comparison reads as they were); false when it was
// prepared afresh.
bool PrepareComparedKey(std::string_view Word, LangCode langCode, std::uint16_t flags,
                        TComparedKey& Key);
// The ComparedFlags that Key, prepared again for the word it holds under
// Flags, would have: preparing it is needed only to compare.  Neither
// joining digraphs nor folding accents changes the case of a letter, so
// whether flag 1 lowers the first one is the same for every folded form of
// one word.  Inline: a search asks it before each relaxed pass.
inline std::uint16_t ComparedFlagsUnder(const TComparedKey& Key, std::uint16_t flags) {
    const bool lowersFirst = (flags & kCompareLowerFirstOfA) != 0 &&
                             (flags & kCompareIgnoreCaseOfA) == 0 && !Key.Folded.empty() &&
                             LoCaseCharCP1250(Key.Folded[0]) != Key.Folded[0];
    return static_cast<std::uint16_t>((flags & (kCompareIgnoreCaseOfA | kCompareFoldSpanish)) |
                                      (lowersFirst ? kCompareLowerFirstOfA : 0));
}
// The form of B that CompareWordsPrepared reads under LangCode and Flags;
// only flag 8 changes it.
void PrepareComparedRow(std::string_view Word, LangCode langCode, std::uint16_t flags,
                        std::string& Prepared);
// CompareWords(A.Raw, B, A.Code, A.Flags), with PreparedB prepared from B
// under A's code and flags.
int CompareWordsPrepared(const TComparedKey& a, std::string_view b, std::string_view preparedB);

// The sign of CompareWordsPrepared for a key whose form is FinalA
// (TComparedKey::Final) against a word prepared as PreparedB, when their
// letters decide it: the first letters that differ once folded, both words
// going on with letters up to there, or one word ending where the other goes
// on with a letter.  0 when the letters leave it open (a byte that is no
// letter, a leading hyphen, equal letters throughout, an empty word), or the
// code compares in byte order.
int LetterOrder(std::string_view finalA, std::string_view preparedB, LangCode langCode);

// The first letters of a prepared key, as far as they order it against
// other words without reading further: each letter's rank after accent
// folding, the first kLeadingLetters letters up to the first byte that is
// no letter, packed in 6 bits each from the highest, and a bit of its own
// when the key ends after them.  0 when the first byte is no letter that
// decides anything (or the code compares in byte order).  FinalA is the
// form CompareWordsPrepared compares (TComparedKey::Final).
inline constexpr int kLeadingLetters = 5;
std::uint32_t LeadingSignature(std::string_view finalA, LangCode langCode);
// A signature that decides less: without the bit of the key's end when it
// has it, otherwise without its last letter; 0 for a signature of one
// letter.
std::uint32_t ShorterLeadingSignature(std::uint32_t signature);
// LetterOrder for every key of Signature, as far as the letters of the
// signature decide it; 0 when they leave it open.  Signature is not 0.
int LeadingOrder(std::uint32_t signature, std::string_view preparedB, LangCode langCode);

// CompareWords with LangCodeOfLang(Lang); 0 for a Lang outside 0..7.
int CompareWordsLang(std::string_view a, std::string_view b, std::uint8_t lang,
                     std::uint16_t flags);

// A flags word from six Booleans: bits 1, 2, 4, 8, 16 and 32 in argument
// order.
// Inline: every relaxed pass of a search packs its flags.
constexpr std::uint16_t PackCompareFlags(bool p1, bool p2, bool p3, bool p4, bool p5, bool p6) {
    return static_cast<std::uint16_t>((p1 ? 0x01 : 0) | (p2 ? 0x02 : 0) | (p3 ? 0x04 : 0) |
                                      (p4 ? 0x08 : 0) | (p5 ? 0x10 : 0) | (p6 ? 0x20 : 0));
}
