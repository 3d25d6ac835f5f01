#pragma once

// The three literal forms the analysers and generators keep their
// vocabulary in, and the small string routines everything else is written
// with.
//
//   word list  "<morir><dormir>"             membership is a substring test
//   item list  "la,ja,ia"                    an empty item matches everything
//   rule list  "ko=ki,go=gi,lo=li,io=i,o=y"  pattern=replacement, first hit wins
//
// Conventions shared by every routine here:
// - Strings are engine bytes; positions count from 1, as 0 means "none".
// - Inputs are read-only views; results are new strings or out-parameters.
//   An out-parameter may refer to the same string as an input: every routine
//   builds its result before writing it.
// - Case-insensitive means both sides passed through LowerCaseCP1250 and then
//   compared byte by byte.  CaseSensitive defaults to true: rules compare
//   exactly unless a caller says otherwise.
// - Trimming removes the leading and trailing bytes 0x00..0x20.
// - No routine keeps state; all are safe to call from any thread.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "untCharSets.h"
#include "untEngineText.h"

// ---------------------------------------------------------------------------
// Word lists and item lists

// Whether "<" + Word + ">" occurs in List.  StripDigits first removes a
// homonym number ("nie1" is tested as "nie"); IgnoreCase lowers both sides.
// An empty Word matches only a list that holds "<>".
bool IsInWordList(std::string_view word, std::string_view list, bool ignoreCase = false,
                  bool stripDigits = false);

namespace word_lists {
// A word's shape: its first and last byte and its length.  Most keys that
// pass the edge test are still no word of the list, and a shape that no word
// has tells so before any hash or search.  Bit of a shape in a list's shape
// mask; shapes may share a bit, and every length from 255 up counts as 255.
inline constexpr std::size_t kShapeBits = 1024;

constexpr std::size_t ShapeBit(std::size_t front, std::size_t back, std::size_t size) {
    const auto shape = static_cast<std::uint32_t>(front << 16 | back << 8 |
                                                  (size < 255 ? size : std::size_t{255}));
    constexpr int kShift = 32 - std::countr_zero(kShapeBits);
    return (shape * 0x9E3779B1u) >> kShift;
}

// '<' and '>' differ in one bit, which no other byte shares with them.
constexpr bool IsBracket(char ch) { return (static_cast<unsigned char>(ch) | 2u) == '>'; }
constexpr bool HasBracket(std::string_view s) {
    for (char ch : s)
        if (IsBracket(ch)) return true;
    return false;
}
}  // namespace word_lists

// A word list written in the program, with the bytes its words can begin
// and end with, and the shapes of its words, worked out when the program is
// compiled.  Most words a rule asks about are no member of its list, and
// their edge bytes or their shape tell so before the list's reading is
// looked for.  It converts to the list's text, so it goes wherever a word
// list does; a table row holds one as it would hold the list's text.
class TLiteralWordList {
public:
    // The empty list, which holds no word.
    constexpr TLiteralWordList() = default;
    constexpr TLiteralWordList(std::string_view list) : list_(list) {
        // Whatever "<" + key + ">" matches begins after some "<" and ends
        // before some ">".
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if (list[i] == '<') setBit(afterOpen_, list[i + 1]);
            if (list[i + 1] == '>') setBit(beforeClose_, list[i]);
            if (list[i] == '<' && list[i + 1] == '>') holdsEmptyWord_ = true;
        }
        // The words: every run between a "<" and the next ">" with no
        // bracket inside.  A key without a bracket occurs as "<" + key + ">"
        // exactly when it is one of them.
        std::size_t open = list.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == '<') {
                open = i;
            } else if (list[i] == '>') {
                if (open < i && i - open > 1) {
                    const auto bit = word_lists::ShapeBit(static_cast<unsigned char>(list[open + 1]),
                                                          static_cast<unsigned char>(list[i - 1]),
                                                          i - open - 1);
                    shapes_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
                }
                open = list.size();
            }
        }
    }
    constexpr operator std::string_view() const { return list_; }
    constexpr std::string_view Text() const { return list_; }
    // False when "<" + Key + ">" cannot occur in the list (compared
    // exactly); true tells nothing, but for an empty Key: the list holds
    // "<>".
    constexpr bool MayHold(std::string_view key) const {
        if (key.empty()) return holdsEmptyWord_;
        return EdgesMayHold(key) && ShapeMayHold(key);
    }
    // The two halves of MayHold for a Key that is not empty: its first and
    // last byte, the cheap test a caller makes in line; and its shape.
    constexpr bool EdgesMayHold(std::string_view key) const {
        return hasBit(afterOpen_, key.front()) && hasBit(beforeClose_, key.back());
    }
    constexpr bool ShapeMayHold(std::string_view key) const {
        const auto bit = word_lists::ShapeBit(static_cast<unsigned char>(key.front()),
                                              static_cast<unsigned char>(key.back()), key.size());
        if ((shapes_[bit >> 6] >> (bit & 63)) & 1) return true;
        // Of no word's shape: only a key with a bracket, spanning items,
        // may still occur.
        return word_lists::HasBracket(key);
    }

private:
    using Bits = std::uint64_t[4];
    static constexpr void setBit(Bits& bits, char ch) {
        const auto b = static_cast<unsigned char>(ch);
        bits[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
    static constexpr bool hasBit(const Bits& bits, char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return (bits[b >> 6] >> (b & 63)) & 1;
    }
    std::string_view list_;
    Bits afterOpen_{};
    Bits beforeClose_{};
    std::uint64_t shapes_[word_lists::kShapeBits / 64]{};
    bool holdsEmptyWord_ = false;
};

namespace word_lists {
template <engine_text::Utf8Literal L>
struct LiteralStorage {
    static constexpr TLiteralWordList value{
        std::string_view(engine_text::Storage<L>::value.bytes, L.length)};
};
}  // namespace word_lists

// "<el><la>"_wl: a literal word list, written in UTF-8 as "..."_e is and
// kept in engine bytes, with its edge bytes worked out at compile time; a
// rule can write its list where it asks it and still have most words ruled
// out at once.
template <engine_text::Utf8Literal L>
consteval const TLiteralWordList& operator""_wl() {
    return word_lists::LiteralStorage<L>::value;
}

// S without its homonym number (trailing digits), keeping at least one
// byte: the key the lists are asked with when digits are stripped.
inline std::string_view WithoutTrailingDigits(std::string_view s) {
    while (s.size() > 1 && IsDigitChar(s.back())) s.remove_suffix(1);
    return s;
}

namespace word_lists {
// Key, not empty and with its edges tested when compared exactly, in List:
// out of line, where its shape is tested before the list's reading is
// looked for.
bool IsInLiteralList(std::string_view key, const TLiteralWordList& list, bool ignoreCase);
}  // namespace word_lists

// IsInWordList on a literal list: a word its edge bytes rule out costs no
// call, and one its shape rules out no look-up of the list.
inline bool IsInWordList(std::string_view word, const TLiteralWordList& list,
                         bool ignoreCase = false, bool stripDigits = false) {
    // An empty word (the lemma of a word that says nothing) is answered by
    // the list alone: stripping digits leaves it empty and lowering leaves
    // the brackets.
    if (word.empty()) return list.MayHold(word);
    // The homonym number goes before the edge is read, and once.
    const std::string_view key = stripDigits ? WithoutTrailingDigits(word) : word;
    if (!ignoreCase && !list.EdgesMayHold(key)) return false;
    return word_lists::IsInLiteralList(key, list, ignoreCase);
}

namespace word_lists {
bool IsBracketedWordInList(std::string_view word, std::string_view item, bool ignoreCase,
                           bool stripDigits);
}  // namespace word_lists

// IsInWordList(Word, "<" + Item + ">", IgnoreCase, StripDigits), without
// building the list.  Most words a rule asks about are longer than its item
// or as long and another word: answered here, without the call, when no
// homonym number is to go.
inline bool IsBracketedWord(std::string_view word, std::string_view item, bool ignoreCase = false,
                            bool stripDigits = false) {
    if (!stripDigits || word.empty() || !IsDigitChar(word.back())) {
        if (word.size() > item.size()) return false;
        if (word.size() == item.size() && !ignoreCase) return word == item;
    }
    return word_lists::IsBracketedWordInList(word, item, ignoreCase, stripDigits);
}

// Whether Item is one of the comma-separated items of List (case-sensitive).
bool IsInCommaList(std::string_view item, std::string_view list);

// An empty affix is always found; one longer than S never.
bool StartsWith(std::string_view s, std::string_view prefix, bool caseSensitive = true);
bool EndsWith(std::string_view s, std::string_view suffix, bool caseSensitive = true);

// Item-list scans: items are tried from the left and the first hit wins; an
// empty item hits every S; an empty list never hits.
bool StartsWithAny(std::string_view s, std::string_view items, bool caseSensitive = true);
bool EndsWithAny(std::string_view s, std::string_view items, bool caseSensitive = true);
// Res := S without the first item that begins (ends) it; Res := S when none.
void RemovePrefixAny(std::string_view s, std::string_view items, bool caseSensitive,
                     std::string& res);
void RemoveSuffixAny(std::string_view s, std::string_view items, bool caseSensitive,
                     std::string& res);

// S ends with Suffix (case-insensitive) and the byte before it exists and is
// in Set.
bool EndsWithAfterSet(std::string_view s, const CharSet& set, std::string_view suffix);
// Some item ends S and the byte before that item exists and is in Set.
bool EndsWithAnyAfterSet(std::string_view s, const CharSet& set, std::string_view items,
                         bool caseSensitive = true);

// ---------------------------------------------------------------------------
// Rule lists.  When no rule hits, the result is false and Res / Value keep
// what they held before the call (callers preset them).

// A rule hits when S ends with its pattern; Res := S without the pattern,
// followed by the replacement as written.  An empty pattern hits every S.
bool ApplySuffixRules(std::string_view s, std::string_view rules, std::string& res,
                      bool caseSensitive = true);
// A rule hits when S begins with its pattern (always case-sensitive);
// Res := replacement followed by S without the pattern.
bool ApplyPrefixRules(std::string_view s, std::string_view rules, std::string& res);
// A rule hits when its pattern equals Key exactly; Value := its replacement.
bool LookupRule(std::string_view key, std::string_view rules, std::string& value);

// The bytes, lowered, that a word's last (AtStart: first) byte must lower
// to for some rule of Rules to hit it; every byte when a pattern is empty.
// A word whose edge is outside the set is hit by no rule, in either case
// mode.
CharSet RuleEdgeBytes(std::string_view rules, bool atStart);
// The same for the items of a comma list (EndsWithAny, StartsWithAny).
CharSet ItemEdgeBytes(std::string_view items, bool atStart);

// Tries ApplyPrefixRules on every N-byte window of S from the right; the
// first window a rule rewrites is replaced in S.  ("o=ó", N = 1 turns the
// last o of a stem into ó.)
bool ReplaceRightmostByRules(std::string_view rules, int n, std::string& s);

// When S ends with Suffix, S := S without Suffix + Rep; tells whether it did.
bool ReplaceSuffix(std::string& s, std::string_view suffix, std::string_view rep,
                   bool caseSensitive = true);

// ---------------------------------------------------------------------------
// Substrings and affixes

// Whether the Length(Sub) bytes of S from Pos equal Sub (fewer when S ends
// sooner).  A position below 1 reads from the first byte.
bool SubstrAt(std::string_view sub, std::string_view s, int pos, bool caseSensitive = true);
// Whether Sub occurs in S.  An empty Sub is never found.
bool ContainsText(std::string_view sub, std::string_view s, bool caseSensitive = true);
// Whether some item occurs in S (empty items never do).
bool ContainsAnyOf(std::string_view s, std::span<const std::string_view> items,
                   bool caseSensitive = true);
bool ContainsAnyOf(std::string_view s, std::initializer_list<std::string_view> items,
                   bool caseSensitive = true);

// The last N bytes (all of S when N exceeds its length, none when N <= 0).
std::string RightStr(std::string_view s, int n);
// S without its last N bytes (empty when N exceeds the length).
std::string DropRight(std::string_view s, int n);
// S without its first N bytes (empty when N exceeds the length).
std::string DropLeft(std::string_view s, int n);

// Prefix is shorter than S and S begins with it (case-sensitive).
bool HasProperPrefix(std::string_view s, std::string_view prefix);
// When HasProperPrefix(S, Prefix): S := Wrap + (S without Prefix) + Wrap.
bool WrapAfterPrefix(std::string& s, std::string_view prefix, std::string_view wrap);

// The last byte, or byte 0 for an empty S.
char LastChar(std::string_view s);
// Position of the last lower-case consonant (b c d f g h j k l m n p r s t w
// x z ś ź ł ż ć ń) of S; 0 when none.
int LastConsonantPos(std::string_view s);

// ---------------------------------------------------------------------------
// Character sets on strings

// 1 <= Pos <= Length(S) and S[Pos] is in Set.
bool CharAtInSet(const CharSet& set, std::string_view s, int pos);
// CharAtInSet(Set, S, Length(S) + Offset): Offset 0 is the last byte.
bool CharFromEndInSet(const CharSet& set, std::string_view s, int offset);
bool ContainsCharOf(std::string_view s, const CharSet& set);
int CountCharsInSet(std::string_view s, const CharSet& set);
// Number of maximal runs of the language's vowels (LangCode 4 Polish, 6
// Spanish; any other code counts 0).
int CountVowelGroups(std::string_view s, std::uint8_t langCode);

void DeleteCharsInSet(std::string& s, const CharSet& set);
std::string RemoveCharsInSet(std::string_view s, const CharSet& set);
std::string TrimLeftSet(std::string_view s, const CharSet& set);
std::string TrimRightSet(std::string_view s, const CharSet& set);
std::string TrimSet(std::string_view s, const CharSet& set);

CharSet SetFromString(std::string_view s);
// The members 1..255 in ascending order (byte 0 is never produced).
std::string StringFromSet(const CharSet& set);

// A value outside 0..255 is never a member.  The char overload reads the
// byte as unsigned, so a letter above 0x7F is looked up correctly.
bool CharInSet(int value, const CharSet& set);
bool CharInSet(char ch, const CharSet& set);

// Each byte of A that occurs in B, once, in A's order (an intersection).
std::string CommonChars(std::string_view a, std::string_view b);
bool HaveCommonChar(std::string_view a, std::string_view b);
// S plus each byte of Add not yet present (a union): appended in Add's order,
// or with Sorted inserted so that an ascending S stays ascending.
std::string MergeChars(std::string_view s, std::string_view add, bool sorted);

// ---------------------------------------------------------------------------
// Editing

// Every occurrence of Old replaced by New.  When Old does not occur in New,
// the search restarts from the beginning after each replacement, so
// replacing two blanks by one collapses every run of blanks; when it does,
// one left-to-right pass.  An empty Old leaves S unchanged.
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText);
// Each item in order, every occurrence removed (case-sensitive).
std::string RemoveAllOf(std::string_view s, std::span<const std::string_view> items);
std::string RemoveAllOf(std::string_view s, std::initializer_list<std::string_view> items);

// Deletes every span opened by a byte of OpenSet up to and including its
// closing partner (to the end of S without one).  Brackets do not nest.
void RemoveBracketed(std::string& s, const CharSet& openSet);
// Without ToDelimiter: S cut at the first Marker.  With it: every Marker
// and the bytes after it up to the next blank removed.
std::string RemoveFromMarker(std::string_view s, std::string_view marker, bool toDelimiter);
// The same with any byte of Set as the marker.
std::string RemoveFromSetChar(std::string_view s, const CharSet& set, bool toDelimiter);
// ')' '>' ']' '}' for '(' '<' '[' '{'; a blank for any other byte.
char ClosingBracket(char ch);

// Trailing digits removed while more than one byte remains ("banco2" ->
// "banco", "12" -> "1").
std::string StripTrailingDigits(std::string_view s);

// ---------------------------------------------------------------------------
// Splitting and scanning.  Pos is 1-based; the scanners return whether Pos
// still lies within S.  Pos <= 0 returns false and leaves Pos.

bool SkipWhileInSet(std::string_view s, int& pos, const CharSet& set, bool backward = false);
bool SkipUntilInSet(std::string_view s, int& pos, const CharSet& set, bool backward = false);
bool SkipToAndOverSet(std::string_view s, int& pos, const CharSet& set, bool backward = false);

// Skips delimiters from Start, moves Stop to the next delimiter and gives
// the trimmed bytes between; the caller continues from Stop.
void NextToken(std::string_view s, int& start, int& stop, const CharSet& delims,
               std::string& token);
// The second run of non-delimiters ('' when there is none).  With blank and
// '*' it takes the grammar code out of "lemma *code".
std::string SecondToken(std::string_view s, const CharSet& delims);
// S trimmed, then cut before its first byte in Set.
std::string TextBeforeSet(std::string_view s, const CharSet& set);
// Res := S from From up to the next byte in Set, which Inclusive keeps.
void CopyUntilSet(std::string_view s, const CharSet& set, int from, bool inclusive,
                  std::string& res);

// At the first Sep: Left before it, Right from it (SepToLeft: Sep ends Left).
// Without Sep: Left := S, Right := ''.
void SplitAt(std::string_view s, std::string_view sep, std::string& left, std::string& right,
             bool sepToLeft = false);
// Left := the first Pos - 1 bytes, Right := the rest (PosToLeft: the byte at
// Pos goes to Left).
void SplitAtPos(std::string_view s, int pos, std::string& left, std::string& right,
                bool posToLeft = false);
// At the first " *": Left before it, Right from the star (SkipStar: after
// it).  "być *5" gives być and 5.
void SplitAtBlankStar(std::string_view s, std::string& left, std::string& right, bool skipStar);

inline bool InRange(std::int64_t value, std::int64_t lo, std::int64_t hi) {
    return lo <= value && value <= hi;
}
inline int StepIndex(int i, bool move, bool backward) {
    return !move ? i : (backward ? i - 1 : i + 1);
}
