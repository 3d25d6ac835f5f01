/*
 * Keeps fixed tables of Spanish and Polish word endings, and of two Spanish prefixes, and answers
 * which of them could turn an unlisted word into a listed stem. The constexpr rows are turned
 * once, at the first question, into TSymulowaneDane records, which are also indexed by the first
 * or last byte of the words they can hit. A search fetches the candidates for a word's edge byte,
 * cuts the stem itself, asks SimulationApplies about that stem, and then has ApplySimulatedData
 * write the record's effects into its options. Row order is kept all the way through, because an
 * earlier row is the preferred reading. The tables are read-only after they are built, so the
 * spans and pointers given out stay valid until the program ends.
 */
#include "untSymulowaneDane.h"

#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "untEngineText.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

// The reference classes a record accepts: single class bytes (0 ends the
// list; no class is 0), or one range of them.
struct ClassList {
    // Unused places stay 0 and are skipped by classSet, so a list may be shorter than six; Spanish
    // row 8 fills all six.
    std::array<std::uint8_t, 6> Bytes{};
    // Both ends of the range are included, and First is read only when Last is not 0.
    std::uint8_t First = 0;
    std::uint8_t Last = 0;  // 0: no range
};

// The casts let a row mix characters and numbers, as Of('Q', 0x5C) does: without them the braces
// would refuse a narrowing conversion of a function parameter.
template <typename... B>
constexpr ClassList Of(B... bytes) {
    static_assert(sizeof...(B) <= 6);
    return ClassList{{static_cast<std::uint8_t>(bytes)...}, 0, 0};
}
// A range ending in 0 would count as no range at all, so last has to be at least 1.
constexpr ClassList Range(int first, int last) {
    return ClassList{{}, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last)};
}
// Starts at 1 because 0 is no class; the upper end 0xFF is why classSet counts in an int.
constexpr ClassList kAnyClass = Range(0x01, 0xFF);

// Word feature numbers a record gives; 0 ends the list (no record gives
// feature 0).
using FeatureList = std::array<std::uint8_t, 2>;

// Every Spanish suffix row cuts its stem with a rule list; only the
// superlatives carry a note (the Polish word put before the translation).
struct SpanishRow {
    // Pairs of ending and replacement, separated by commas: "ante=ar" makes "hablar" of
    // "hablante". Nothing after the equals sign means that the ending is only removed, as in
    // "mente=".
    std::string_view SuffixRules;
    // Classes the stem may have for this row. Rows with overlapping endings are told apart by it:
    // "ísimo=o" asks for class '3', "ísimo=e" for '=', '>' or '?'.
    ClassList Classes;
    std::uint8_t NewClass;
    // -1 leaves the gender in the options alone. 0 is a value of its own, which rows 40 to 43 do
    // write, so it cannot stand for "none" here.
    int MeaningGender;
    // The trailing blank in "bardzo " belongs to the note and is passed on as it stands.
    std::string_view NoteC;
    FeatureList Flags;
};

// The rows are tried in this order and the first listed stem wins, so where
// two rows read one ending (-iente of an -er and of an -ir verb, -ísimo of
// an adjective in -o, -e or -a) the earlier row is the preferred reading.
constexpr SpanishRow kSpanishSuffixRows[] = {
    /*  1 */ {"ante=ar,iente=ier,ente=er,anti=ar,ienti=ier,enti=er"_e, Of('P'), 181, -1, "", {}},
    /*  2 */ {"iente=er,ente=ir,ienti=er,enti=ir"_e, Of('P'), 181, -1, "", {}},
    /*  3 */ {"iente=ir,ienti=ir"_e, Of('P'), 181, -1, "", {}},
    /*  4 */ {"antes=ar,ientes=ier,entes=er"_e, Of('P'), 182, -1, "", {}},
    /*  5 */ {"ientes=er,entes=ir"_e, Of('P'), 182, -1, "", {}},
    /*  6 */ {"ientes=ir"_e, Of('P'), 182, -1, "", {}},
    /*  7 */ {"amente=a"_e, Of('7', '8', '=', '>'), 250, -1, "", {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /*  8 */ {"mente="_e, Of('7', '8', '9', '=', '>', '?'), 250, -1, "", {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /*  9 */ {"mente=e"_e, Of('7', '8', '9', '=', '>', '?'), 250, -1, "", {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /* 10 */ {"quísimo=co,güísimo=guo,ísimo=o"_e, Of('3'), 51, -1, "bardzo "_e, {}},
    /* 11 */ {"ísimo=e"_e, Of('=', '>', '?'), 51, -1, "bardzo "_e, {}},
    /* 12 */ {"ísimo=a"_e, Of('=', '>', '?'), 51, -1, "bardzo "_e, {}},
    /* 13 */ {"ísimo="_e, Of('=', '>', '?'), 51, -1, "bardzo "_e, {}},
    /* 14 */ {"quísima=co,güísima=guo,ísima=o"_e, Of('3'), 55, -1, "bardzo "_e, {}},
    /* 15 */ {"ísima=e"_e, Of('=', '>', '?'), 55, -1, "bardzo "_e, {}},
    /* 16 */ {"ísima=a"_e, Of('=', '>', '?'), 55, -1, "bardzo "_e, {}},
    /* 17 */ {"ísima="_e, Of('=', '>', '?'), 55, -1, "bardzo "_e, {}},
    /* 18 */ {"quísimos=co,güísimos=guo,ísimos=o"_e, Of('3'), 53, -1, "bardzo "_e, {}},
    /* 19 */ {"ísimos=e"_e, Of('=', '>', '?'), 53, -1, "bardzo "_e, {}},
    /* 20 */ {"ísimos=a"_e, Of('=', '>', '?'), 53, -1, "bardzo "_e, {}},
    /* 21 */ {"ísimos="_e, Of('=', '>', '?'), 53, -1, "bardzo "_e, {}},
    /* 22 */ {"quísimas=co,güísimas=guo,ísimas=o"_e, Of('3'), 57, -1, "bardzo "_e, {}},
    /* 23 */ {"ísimas=e"_e, Of('=', '>', '?'), 57, -1, "bardzo "_e, {}},
    /* 24 */ {"ísimas=a"_e, Of('=', '>', '?'), 57, -1, "bardzo "_e, {}},
    /* 25 */ {"ísimas="_e, Of('=', '>', '?'), 57, -1, "bardzo "_e, {}},
    /* 26 */ {"quísimamente=co,güísimamente=guo,ísimamente=o"_e, Of('3'), 250, -1, "najbardziej "_e, {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /* 27 */ {"ísimamente=e"_e, Of('=', '>', '?'), 250, -1, "najbardziej "_e, {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /* 28 */ {"ísimamente=a"_e, Of('=', '>', '?'), 250, -1, "najbardziej "_e, {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /* 29 */ {"ísimamente="_e, Of('=', '>', '?'), 250, -1, "najbardziej "_e, {WordFlag::AdverbWanted, WordFlag::DerivedFromAdjective}},
    /* 30 */ {"imiento=ir,miento=r"_e, Of('P'), 1, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 31 */ {"imiento=er"_e, Of('P'), 1, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 32 */ {"imientos=ir,mientos=r"_e, Of('P'), 3, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 33 */ {"imientos=er"_e, Of('P'), 3, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 34 */ {"ción=r"_e, Of('P'), 5, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 35 */ {"ciones=r"_e, Of('P'), 7, -1, "", {WordFlag::PeriphrasisVerbalNoun, WordFlag::DerivedFromVerb}},
    /* 36 */ {"dor=r"_e, Of('P'), 1, 1, "", {WordFlag::PeriphrasisActiveParticiple, WordFlag::DerivedFromVerb}},
    /* 37 */ {"dores=r"_e, Of('P'), 3, 1, "", {WordFlag::PeriphrasisActiveParticiple, WordFlag::DerivedFromVerb}},
    /* 38 */ {"dora=r"_e, Of('P'), 5, 1, "", {WordFlag::PeriphrasisActiveParticiple, WordFlag::DerivedFromVerb}},
    /* 39 */ {"doras=r"_e, Of('P'), 7, 1, "", {WordFlag::PeriphrasisActiveParticiple, WordFlag::DerivedFromVerb}},
    /* 40 */ {"quita=ca,guita=ga,ita=a"_e, Of(0x05, 0x06, 0x0B), 0, 0, "", {WordFlag::PeriphrasisMaly}},
    /* 41 */ {"quitas=ca,guitas=ga,itas=a"_e, Of(0x05, 0x06, 0x0B), 7, 0, "", {WordFlag::PeriphrasisMaly}},
    /* 42 */ {"quito=co,guito=go,ito=o"_e, Of(0x01, 0x02, 0x0B, 0x0C), 0, 0, "", {WordFlag::PeriphrasisMaly}},
    /* 43 */ {"quitos=co,guitos=go,itos=o"_e, Of(0x01, 0x02, 0x0B, 0x0C), 3, 0, "", {WordFlag::PeriphrasisMaly}},
};

// A prefix row has neither classes nor a new class of its own: spanishPrefixTable accepts any
// class for it and leaves the other fields at the record's defaults.
struct PrefixRow {
    std::string_view PrefixRules;
    std::string_view NoteA;
};

// "anti-" has a rule beside "anti" because removing "anti" alone from a hyphenated word would
// leave a stem that begins with the hyphen.
constexpr PrefixRow kSpanishPrefixRows[] = {
    /* 1 */ {"anti-=,anti="_e, "anty"_e},
    /* 2 */ {"re="_e, "ponownie "_e},
};

// A Polish row cuts its stem with a rule list, or removes one ending and
// appends what the listed form ends in ("zrobiłby" -> "zrobił").
struct PolishRow {
    // Bits that must all be set in the search's Flags before the row may be used; 0 asks for none.
    // Rows 31 and 33 use it to accept any class, where rows 30 and 32 without a mask accept a
    // range.
    std::uint16_t Mask;
    // A row fills either this or Ending, never both: edgeBytes looks at the rules first and would
    // not index a word by Ending when rules are present.
    std::string_view SuffixRules;
    std::string_view Ending;
    // Put on after Ending is removed: row 15 takes "łeś" off "byłeś" and adds "łem", giving
    // "byłem". When empty, the listed form is simply what is left, as for "sz" in row 22.
    std::string_view Append;
    // The same ending may stand in several rows with different classes, such as "sz" in rows 22
    // and 25; the class of the listed stem then decides which NewClass is given.
    ClassList Classes;
    std::uint8_t NewClass;
    int MeaningGender;
    FeatureList Flags;
};

// In search order; the first row whose stem is listed wins.
constexpr PolishRow kPolishSuffixRows[] = {
    /*   1 */ {0, "", "łby"_e, "ł"_e, Of('r'), 127, -1, {}},
    /*   2 */ {0, "", "łaby"_e, "ła"_e, Of('s'), 128, -1, {}},
    /*   3 */ {0, "", "łoby"_e, "ła"_e, Of('s'), 129, -1, {}},
    /*   4 */ {0, "", "łbym"_e, "ł"_e, Of('r'), 123, -1, {}},
    /*   5 */ {0, "", "łabym"_e, "ła"_e, Of('s'), 124, -1, {}},
    /*   6 */ {0, "", "łbyś"_e, "ł"_e, Of('r'), 125, -1, {}},
    /*   7 */ {0, "", "łabyś"_e, "ła"_e, Of('s'), 126, -1, {}},
    /*   8 */ {0, "", "libyśmy"_e, "li"_e, Of('y'), 130, -1, {}},
    /*   9 */ {0, "", "łybyśmy"_e, "ła"_e, Of('s'), 131, -1, {}},
    /*  10 */ {0, "", "libyście"_e, "li"_e, Of('y'), 132, -1, {}},
    /*  11 */ {0, "", "łybyście"_e, "ła"_e, Of('s'), 133, -1, {}},
    /*  12 */ {0, "", "liby"_e, "li"_e, Of('y'), 134, -1, {}},
    /*  13 */ {0, "", "łyby"_e, "ła"_e, Of('s'), 135, -1, {}},
    /*  14 */ {0, "", "łam"_e, "ła"_e, Of('s'), 111, -1, {}},
    /*  15 */ {0, "", "łeś"_e, "łem"_e, Of('n'), 112, -1, {}},
    /*  16 */ {0, "", "łaś"_e, "ła"_e, Of('s'), 113, -1, {}},
    /*  17 */ {0, "", "ło"_e, "ła"_e, Of('s'), 116, -1, {}},
    /*  18 */ {0, "", "liśmy"_e, "li"_e, Of('y'), 117, -1, {}},
    /*  19 */ {0, "", "łyśmy"_e, "ła"_e, Of('s'), 118, -1, {}},
    /*  20 */ {0, "", "liście"_e, "li"_e, Of('y'), 119, -1, {}},
    /*  21 */ {0, "", "łyście"_e, "ła"_e, Of('s'), 120, -1, {}},
    /*  22 */ {0, "", "sz"_e, "", Of('g'), 102, -1, {}},
    /*  23 */ {0, "", "my"_e, "", Of('g'), 104, -1, {}},
    /*  24 */ {0, "", "cie"_e, "", Of('g'), 105, -1, {}},
    /*  25 */ {0, "", "sz"_e, "", Of(0x8A), 137, -1, {}},
    /*  26 */ {0, "", "my"_e, "", Of(0x8A), 139, -1, {}},
    /*  27 */ {0, "", "cie"_e, "", Of(0x8A), 140, -1, {}},
    /*  28 */ {0, "", "my"_e, "", Of('k'), 108, -1, {}},
    /*  29 */ {0, "", "cie"_e, "", Of('k'), 109, -1, {}},
    /*  30 */ {0, "", "że"_e, "", Range('d', 0x95), 0, -1, {}},
    /*  31 */ {0x0100, "", "że"_e, "", kAnyClass, 0, -1, {}},
    /*  32 */ {0, "", "ż"_e, "", Range('e', 'z'), 0, -1, {}},
    /*  33 */ {0x0200, "", "ż"_e, "", kAnyClass, 0, -1, {}},
    /*  34 */ {0, "", "ący"_e, "ąc"_e, Of(0x8E), 161, -1, {}},
    /*  35 */ {0, "", "ąca"_e, "ąc"_e, Of(0x8E), 162, -1, {}},
    /*  36 */ {0, "", "ące"_e, "ąc"_e, Of(0x8E), 163, -1, {}},
    /*  37 */ {0, "", "ącego"_e, "ąc"_e, Of(0x8E), 164, -1, {}},
    /*  38 */ {0, "", "ącej"_e, "ąc"_e, Of(0x8E), 165, -1, {}},
    /*  39 */ {0, "", "ącemu"_e, "ąc"_e, Of(0x8E), 166, -1, {}},
    /*  40 */ {0, "", "ącą"_e, "ąc"_e, Of(0x8E), 167, -1, {}},
    /*  41 */ {0, "", "ącym"_e, "ąc"_e, Of(0x8E), 168, -1, {}},
    /*  42 */ {0, "", "ących"_e, "ąc"_e, Of(0x8E), 169, -1, {}},
    /*  43 */ {0, "", "ącymi"_e, "ąc"_e, Of(0x8E), 170, -1, {}},
    /*  44 */ {0, "", "ący"_e, "ą"_e, Of(0x8D), 161, -1, {}},
    /*  45 */ {0, "", "ąca"_e, "ą"_e, Of(0x8D), 162, -1, {}},
    /*  46 */ {0, "", "ące"_e, "ą"_e, Of(0x8D), 163, -1, {}},
    /*  47 */ {0, "", "ącego"_e, "ą"_e, Of(0x8D), 164, -1, {}},
    /*  48 */ {0, "", "ącej"_e, "ą"_e, Of(0x8D), 165, -1, {}},
    /*  49 */ {0, "", "ącemu"_e, "ą"_e, Of(0x8D), 166, -1, {}},
    /*  50 */ {0, "", "ącą"_e, "ą"_e, Of(0x8D), 167, -1, {}},
    /*  51 */ {0, "", "ącym"_e, "ą"_e, Of(0x8D), 168, -1, {}},
    /*  52 */ {0, "", "ących"_e, "ą"_e, Of(0x8D), 169, -1, {}},
    /*  53 */ {0, "", "ącymi"_e, "ą"_e, Of(0x8D), 170, -1, {}},
    /*  54 */ {0, "", "na"_e, "ny"_e, Of(0x96), 152, -1, {}},
    /*  55 */ {0, "", "ta"_e, "ty"_e, Of(0x96), 152, -1, {}},
    /*  56 */ {0, "", "ne"_e, "ny"_e, Of(0x96), 153, -1, {}},
    /*  57 */ {0, "", "te"_e, "ty"_e, Of(0x96), 153, -1, {}},
    /*  58 */ {0, "", "nego"_e, "ny"_e, Of(0x96), 154, -1, {}},
    /*  59 */ {0, "", "tego"_e, "ty"_e, Of(0x96), 154, -1, {}},
    /*  60 */ {0, "", "nej"_e, "ny"_e, Of(0x96), 155, -1, {}},
    /*  61 */ {0, "", "tej"_e, "ty"_e, Of(0x96), 155, -1, {}},
    /*  62 */ {0, "", "nemu"_e, "ny"_e, Of(0x96), 156, -1, {}},
    /*  63 */ {0, "", "temu"_e, "ty"_e, Of(0x96), 156, -1, {}},
    /*  64 */ {0, "", "ną"_e, "ny"_e, Of(0x96), 157, -1, {}},
    /*  65 */ {0, "", "tą"_e, "ty"_e, Of(0x96), 157, -1, {}},
    /*  66 */ {0, "", "nym"_e, "ny"_e, Of(0x96), 158, -1, {}},
    /*  67 */ {0, "", "tym"_e, "ty"_e, Of(0x96), 158, -1, {}},
    /*  68 */ {0, "", "nych"_e, "ny"_e, Of(0x96), 159, -1, {}},
    /*  69 */ {0, "", "tych"_e, "ty"_e, Of(0x96), 159, -1, {}},
    /*  70 */ {0, "", "nymi"_e, "ny"_e, Of(0x96), 160, -1, {}},
    /*  71 */ {0, "", "tymi"_e, "ty"_e, Of(0x96), 160, -1, {}},
    /*  72 */ {0, "", "ami"_e, "om"_e, Of('8'), 12, -1, {}},
    /*  73 */ {0, "", "ach"_e, "om"_e, Of('8'), 57, -1, {}},
    /*  74 */ {0, "", "ym"_e, "y"_e, Of('Q', 0x5C), 88, -1, {}},
    /*  75 */ {0, "", "im"_e, "i"_e, Of('Q', 0x5C), 88, -1, {}},
    /*  76 */ {0, "", "ych"_e, "y"_e, Of('Q', 0x5C), 89, -1, {}},
    /*  77 */ {0, "", "ich"_e, "i"_e, Of('Q', 0x5C), 89, -1, {}},
    /*  78 */ {0, "", "ymi"_e, "y"_e, Of('Q', 0x5C), 90, -1, {}},
    /*  79 */ {0, "", "imi"_e, "i"_e, Of('Q', 0x5C), 90, -1, {}},
    /*  80 */ {0, "", "iego"_e, "i"_e, Of('Q', 0x5C), 84, -1, {}},
    /*  81 */ {0, "", "lego"_e, "li"_e, Of('Q', 0x5C), 84, -1, {}},
    /*  82 */ {0, "", "ego"_e, "y"_e, Of('Q', 0x5C), 84, -1, {}},
    /*  83 */ {0, "", "iemu"_e, "i"_e, Of('Q', 0x5C), 86, -1, {}},
    /*  84 */ {0, "", "lemu"_e, "li"_e, Of('Q', 0x5C), 86, -1, {}},
    /*  85 */ {0, "", "emu"_e, "y"_e, Of('Q', 0x5C), 86, -1, {}},
    /*  86 */ {0, "", "iej"_e, "i"_e, Of('Q', 0x5C), 85, -1, {}},
    /*  87 */ {0, "", "lej"_e, "li"_e, Of('Q', 0x5C), 85, -1, {}},
    /*  88 */ {0, "", "ej"_e, "y"_e, Of('Q', 0x5C), 85, -1, {}},
    /*  89 */ {0, "", "cia"_e, "cie"_e, Of(0xB5), 182, -1, {}},
    /*  90 */ {0, "", "nia"_e, "nie"_e, Of(0xB5), 182, -1, {}},
    /*  91 */ {0, "", "ciu"_e, "cie"_e, Of(0xB5), 183, -1, {}},
    /*  92 */ {0, "", "niu"_e, "nie"_e, Of(0xB5), 183, -1, {}},
    /*  93 */ {0, "", "ciem"_e, "cie"_e, Of(0xB5), 184, -1, {}},
    /*  94 */ {0, "", "niem"_e, "nie"_e, Of(0xB5), 184, -1, {}},
    /*  95 */ {0, "", "ciom"_e, "cie"_e, Of(0xB5), 186, -1, {}},
    /*  96 */ {0, "", "niom"_e, "nie"_e, Of(0xB5), 186, -1, {}},
    /*  97 */ {0, "", "ciami"_e, "cie"_e, Of(0xB5), 187, -1, {}},
    /*  98 */ {0, "", "niami"_e, "nie"_e, Of(0xB5), 187, -1, {}},
    /*  99 */ {0, "", "ciach"_e, "cie"_e, Of(0xB5), 188, -1, {}},
    /* 100 */ {0, "", "niach"_e, "nie"_e, Of(0xB5), 188, -1, {}},
    /* 101 */ {0, "ość=i"_e, "", "", Range('M', 'c'), 17, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 102 */ {0, "ość=y"_e, "", "", Range('M', 'c'), 17, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 103 */ {0, "ości=i"_e, "", "", Range('M', 'c'), 26, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 104 */ {0, "ości=y"_e, "", "", Range('M', 'c'), 26, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 105 */ {0, "ością=i"_e, "", "", Range('M', 'c'), 5, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 106 */ {0, "ością=y"_e, "", "", Range('M', 'c'), 5, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 107 */ {0, "ościom=i"_e, "", "", Range('M', 'c'), 56, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 108 */ {0, "ościom=y"_e, "", "", Range('M', 'c'), 56, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 109 */ {0, "ościami=i"_e, "", "", Range('M', 'c'), 12, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 110 */ {0, "ościami=y"_e, "", "", Range('M', 'c'), 12, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 111 */ {0, "ościach=i"_e, "", "", Range('M', 'c'), 57, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
    /* 112 */ {0, "ościach=y"_e, "", "", Range('M', 'c'), 57, 3, {WordFlag::PeriphrasisQualityNoun, WordFlag::DerivedFromAdjective}},
};

// Records are asked for by their row number (GetSimulationRecord), so a row put in or taken out
// renumbers all that follow. These checks catch a changed count but not two rows that changed
// places.
static_assert(std::size(kSpanishSuffixRows) == 43);
static_assert(std::size(kSpanishPrefixRows) == 2);
static_assert(std::size(kPolishSuffixRows) == 112);

// Stems that the emphatic -że (0x0100) and -ż (0x0200) may follow although
// they are short or not verbs.
constexpr std::uint16_t kShortStemMask = 0x0100;
// Each of the two masks has two uses: as a bit the search must have set, and as the sign by which
// SimulationApplies picks the test of the stem.
constexpr std::uint16_t kFunctionWordMask = 0x0200;
// Needed only for stems of up to three bytes, since longer ones pass SimulationApplies without
// being looked up.
constexpr std::string_view kShortStems =
    "<mój><pan><ich><jej><ten><tym><ta><tej><tę><tą><to><ci><te>"_e;
// Asked whatever the length of the stem: "zawszeż" loses its "ż" in row 33, and "zawsze" is found
// here.
constexpr std::string_view kFunctionWords =
    "<zawsze><albo><dlaczego><trzeba><tobie><czyli><żeby>"_e;

// The single bytes and the range are joined into one set, so that a class is later tested by one
// bit. Class 0 gets into no set, because zeros in the list are filler.
CharSet classSet(const ClassList& classes) {
    CharSet set;
    for (std::uint8_t b : classes.Bytes)
        if (b != 0) set.set(b);
    // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the loop over
    // kAnyClass would never end.
    if (classes.Last != 0)
        for (int b = classes.First; b <= classes.Last; ++b) set.set(static_cast<std::size_t>(b));
    return set;
}

// Zeros are filler, and a number beyond the size of the set is dropped instead of being handed to
// set.
WordFlags featureSet(const FeatureList& features) {
    WordFlags flags;
    for (std::uint8_t f : features)
        if (f != 0 && f < flags.size()) flags.set(f);
    return flags;
}

// Record I - 1 comes from row I, which GetSimulationRecord relies on. Fields that a Spanish row
// lacks, such as Mask and Ending, keep the record's defaults, so these records ask for no search
// flags.
std::vector<TSymulowaneDane> spanishSuffixTable() {
    std::vector<TSymulowaneDane> table;
    for (const SpanishRow& row : kSpanishSuffixRows) {
        // The reference holds only until the next emplace_back, which may move the records; each
        // turn of the loop takes a new one.
        TSymulowaneDane& rec = table.emplace_back();
        rec.SuffixRules = row.SuffixRules;
        rec.ClassSet = classSet(row.Classes);
        rec.NewClass = row.NewClass;
        rec.MeaningGender = row.MeaningGender;
        rec.NoteC = row.NoteC;
        rec.Flags = featureSet(row.Flags);
    }
    return table;
}

std::vector<TSymulowaneDane> spanishPrefixTable() {
    std::vector<TSymulowaneDane> table;
    for (const PrefixRow& row : kSpanishPrefixRows) {
        TSymulowaneDane& rec = table.emplace_back();
        // Prefix rules share the field of the suffix rules. Nothing in the record tells them
        // apart, so whoever reads it has to know from the kind of table at which end of the word
        // to cut.
        rec.SuffixRules = row.PrefixRules;
        rec.ClassSet = classSet(kAnyClass);
        rec.NoteA = row.NoteA;
    }
    return table;
}

// Unlike the Spanish rows, these carry a mask and may cut by Ending and Append; the row's empty
// fields are copied too, and edgeBytes takes emptiness to mean that the other way of cutting
// applies.
std::vector<TSymulowaneDane> polishSuffixTable() {
    std::vector<TSymulowaneDane> table;
    for (const PolishRow& row : kPolishSuffixRows) {
        TSymulowaneDane& rec = table.emplace_back();
        rec.Mask = row.Mask;
        rec.SuffixRules = row.SuffixRules;
        rec.Ending = row.Ending;
        rec.Append = row.Append;
        rec.ClassSet = classSet(row.Classes);
        rec.NewClass = row.NewClass;
        rec.MeaningGender = row.MeaningGender;
        rec.Flags = featureSet(row.Flags);
    }
    return table;
}

// The lowered edge bytes of the words a record can cut a stem from, read
// as stemOf in the form-reference dictionary reads the record.
CharSet edgeBytes(const TSymulowaneDane& rec, bool atStart) {
    // The order of these tests has to stay that of stemOf. If the two read a record differently,
    // it would be filed under the wrong bytes, and words it could cut would never be offered to
    // it.
    if (!rec.SuffixRules.empty()) return RuleEdgeBytes(rec.SuffixRules, atStart);
    if (!rec.Endings.empty()) return ItemEdgeBytes(rec.Endings, atStart);
    // A single ending gives a single byte: "łbym" files its record under 'm'. A record with no
    // rules and no endings gives an empty set and so is a candidate for no word.
    CharSet edges;
    if (!rec.Ending.empty())
        edges.set(ByteIndex(LoCaseCharCP1250(atStart ? rec.Ending.front() : rec.Ending.back())));
    return edges;
}

// A table with, per edge byte, the records that can hit a word with that
// edge.  The tables never change, so each is indexed once.
class IndexedTable {
public:
    // With atStart the index goes by the first byte of a word, otherwise by the last.
    IndexedTable(std::vector<TSymulowaneDane> records, bool atStart)
        : records_(std::move(records)) {
        // The set bits are read 64 at a time: most records have one.
        const CharSet low64(~std::uint64_t{0});
        // The member is walked, not the parameter, which has been moved from; the index stores
        // addresses of these very elements. As records are visited in table order, each list in
        // byEdge_ is in search order as well.
        for (const TSymulowaneDane& rec : records_) {
            const CharSet edges = edgeBytes(rec, atStart);
            for (std::size_t base = 0; base < edges.size(); base += 64) {
                // The mask is needed because to_ullong throws when a bit above the lowest 64 is
                // set.
                std::uint64_t bits = ((edges >> base) & low64).to_ullong();
                // Each step clears the lowest set bit. For 'm', byte 109, base is 64 and the bit
                // is number 45, so the record goes to place 109.
                for (; bits != 0; bits &= bits - 1)
                    byEdge_[base + static_cast<std::size_t>(std::countr_zero(bits))].push_back(&rec);
            }
        }
    }
    // A copy would keep pointers into the records of the object it was copied from. Declaring
    // these also leaves the class without a move.
    IndexedTable(const IndexedTable&) = delete;
    IndexedTable& operator=(const IndexedTable&) = delete;

    std::span<const TSymulowaneDane> records() const { return records_; }
    // The byte is looked up as given, while the index was filled with lowered bytes, so the caller
    // lowers it first. A byte that no record ends or begins with gives an empty span.
    std::span<const TSymulowaneDane* const> at(char edge) const {
        return byEdge_[ByteIndex(edge)];
    }

private:
    // Const because byEdge_ points into it: a record added later could move all the others and
    // leave those pointers dangling.
    const std::vector<TSymulowaneDane> records_;
    std::array<std::vector<const TSymulowaneDane*>, 256> byEdge_;
};

// Every search reads a table: one guard for all of them.
struct Tables {
    // The flag has to suit the kind of table: false files suffix records by a word's last byte,
    // true files prefix records by its first.
    IndexedTable spanishSuffix{spanishSuffixTable(), false};
    IndexedTable spanishPrefix{spanishPrefixTable(), true};
    IndexedTable polishSuffix{polishSuffixTable(), false};
};

// The pairs answered here have to agree with SimulationModes. Any other pair, such as a Polish
// prefix, gives nullptr, which the callers turn into an empty span.
const IndexedTable* table(std::uint8_t lang, SimulationKind kind) {
    // The first call builds all three tables, whatever language it asks for; the language makes
    // threads that arrive meanwhile wait until they are complete.
    static const Tables tables;
    if (lang == kSpanishLangIndex && kind == simSuffix) return &tables.spanishSuffix;
    if (lang == kSpanishLangIndex && kind == simPrefix) return &tables.spanishPrefix;
    if (lang == kPolishLangIndex && kind == simSuffix) return &tables.polishSuffix;
    return nullptr;
}

// The line break goes between notes only, never before the first or after the last: "ponownie "
// followed by "bardzo " becomes "ponownie \r\nbardzo ".
void addLine(std::string& lines, std::string_view line) {
    if (!lines.empty()) lines += "\r\n";
    lines += line;
}

}  // namespace

// One bit for each kind that has a table, at the position of the kind's number; 0 means that the
// language has none and need not be searched this way.
std::uint8_t SimulationModes(std::uint8_t Lang) {
    if (Lang == kPolishLangIndex) return 1 << simSuffix;
    if (Lang == kSpanishLangIndex) return (1 << simSuffix) | (1 << simPrefix);
    return 0;
}

// A language or kind without a table gives an empty span, so a caller can loop over the result
// without a test.
std::span<const TSymulowaneDane> SimulationTable(std::uint8_t Lang, SimulationKind Kind) {
    const IndexedTable* records = table(Lang, Kind);
    if (!records) return {};
    return records->records();
}

// Edge is the lowered last byte of the word for suffixes, the lowered first byte for prefixes. The
// answer only narrows the search: a candidate shares that one byte with the word, and its whole
// ending and the class of its stem are still to be checked.
std::span<const TSymulowaneDane* const> SimulationCandidates(std::uint8_t Lang,
                                                             SimulationKind Kind, char Edge) {
    const IndexedTable* records = table(Lang, Kind);
    if (!records) return {};
    return records->at(Edge);
}

// Also the highest Index that GetSimulationRecord accepts; 0 when there is no table.
int SimulationTableSize(std::uint8_t Lang, SimulationKind Kind) {
    return static_cast<int>(SimulationTable(Lang, Kind).size());
}

// Index counts from 1, like the row numbers in the tables: for Spanish suffixes 1 to 43 give a
// record, while 0 and 44 give nullptr. Without a table every Index does.
const TSymulowaneDane* GetSimulationRecord(std::uint8_t Lang, SimulationKind Kind, int Index) {
    const std::span<const TSymulowaneDane> records = SimulationTable(Lang, Kind);
    if (Index < 1 || Index > static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<std::size_t>(Index - 1)];
}

// Stem is what is left after the record's cut. "tenże" cut by row 31 leaves "ten", which is not
// longer than three bytes, so the list of short stems decides.
bool SimulationApplies(std::uint8_t Lang, std::string_view Stem, const TSymulowaneDane& Rec,
                       const TZnajdzOpcje& Opts) {
    // Comparing with the whole mask demands every bit of it, not just one; a mask of 0 passes with
    // any flags.
    if ((Opts.Flags & Rec.Mask) != Rec.Mask) return false;
    if (Lang != kPolishLangIndex) return true;
    // The emphatic particle follows a longer stem or one of a few short
    // pronouns ("tenże"); its short form only a handful of function words.
    if (Rec.Mask & kShortStemMask) return Stem.size() > 3 || IsInWordList(Stem, kShortStems, true);
    // Reached only without the short-stem bit: a record with both bits would be judged by the
    // first test alone.
    if (Rec.Mask & kFunctionWordMask) return IsInWordList(Stem, kFunctionWords, true);
    return true;
}

// Can be called for several records in turn on the same options: gender, case and degree are
// replaced by the later record, while notes, flags and match bits add up. NewClass is not carried
// over here, so the caller has to take it from the record.
void ApplySimulatedData(TZnajdzOpcje& Opts, const TSymulowaneDane& Rec, int Bit) {
    if (Rec.MeaningGender >= 0) Opts.MeaningGender = Rec.MeaningGender;
    // Case and degree use 0 for "not given", unlike the gender above, where 0 is written.
    if (Rec.ForcedCase > 0) Opts.ForcedCase = Rec.ForcedCase;
    if (Rec.ForcedDegree > 0) Opts.ForcedDegree = Rec.ForcedDegree;
    if (!Rec.NoteA.empty()) addLine(Opts.NotesA, Rec.NoteA);
    if (!Rec.NoteB.empty()) addLine(Opts.NotesB, Rec.NoteB);
    // NoteC goes to the same text as NoteA and after it, so the order of these lines is the order
    // of the notes.
    if (!Rec.NoteC.empty()) addLine(Opts.NotesA, Rec.NoteC);
    Opts.ExtraFlags |= Rec.Flags;
    // A Bit outside 0 to 7, such as -1, records no match, as MatchInfo has only eight bits; 3 adds
    // 0x08 and keeps the bits already there.
    if (Bit >= 0 && Bit <= 7)
        Opts.MatchInfo = static_cast<std::uint8_t>(Opts.MatchInfo | (1u << Bit));
}
