/*
 * Defines the word and case tables at compile time, each entry found by its place in the
 * initialiser. The first template argument is the index of the first entry, so an entry added or
 * dropped in the middle shifts the meaning of those after it. Unused indexes inside a table
 * therefore keep an explicit empty string. Words with diacritics carry the _e suffix, which makes
 * each letter one engine byte.
 */
#include "untDaneJezykowe.h"

// Noun categories in groups of seven after the seven singular cases; 65..67
// belong to numerals, whose case sets depend on the gender and are set by
// the analysis itself.
constexpr TIndexedStrings<1, 75> NounCategoryCaseSets{{
    "1", "2", "3", "4", "5", "6", "7",                                  //  1.. 7
    "A", "", "", "D", "E", "",                                          //  8..13
    "1234567", "1236", "1234567ABCDEF", "14", "147", "147AD", "17",     // 14..20
    "17A", "23", "2346", "236", "2367", "2367ABD", "2367B",             // 21..27
    "236A", "236B", "24", "2A", "2AD", "36", "367",                     // 28..34
    "36AD", "45", "56", "56C", "67", "AD", "BD",                        // 35..41
    "BDF", "BF", "12367", "236BD", "267", "37", "67A",                  // 42..48
    "ABD", "27", "1B", "1BD", "14B", "6A", "B",                         // 49..55
    "C", "F", "146", "16", "236AD", "2356", "24A",                      // 56..62
    "", "5C",                                                           // 63..64
    "", "", "",                                                         // 65..67
    "5B", "5BD", "6AD", "ABCDEF", "35", "356", "", "",                  // 68..75
}};

// Code 181 reads the first entry and 182 the second, "2AD"; 189 is inside the table but allows no
// case.
constexpr TIndexedStrings<181, 9> VerbalNounCaseSets{{
    "147", "2AD", "36", "5", "B", "C", "E", "F", "",  // 181..189
}};

// Persons 3 and 6 share "by", so the ending alone does not tell them apart.
constexpr TIndexedStrings<1, 6> ConditionalEndings{{
    "bym"_e, "byś"_e, "by"_e, "byśmy"_e, "byście"_e, "by"_e,
}};

// Row 3 gives "le" in column 2 and "lo" in column 3.
constexpr TIndexedStringTable<1, 11, 1, 4> SpanishPronounTable{{{
    {{"yo"_e, "me"_e, "me"_e, "mí"_e}},
    {{"tú"_e, "te"_e, "te"_e, "ti"_e}},
    {{"él"_e, "le"_e, "lo"_e, "él"_e}},
    {{"ella"_e, "le"_e, "la"_e, "ella"_e}},
    {{"nosotros"_e, "nos"_e, "nos"_e, "nosotros"_e}},
    {{"nosotras"_e, "nos"_e, "nos"_e, "nosotras"_e}},
    {{"vosotros"_e, "os"_e, "os"_e, "vosotros"_e}},
    {{"vosotras"_e, "os"_e, "os"_e, "vosotras"_e}},
    // Leísmo of the masculine plural: the accusative is "les", as the dative.
    {{"ellos"_e, "les"_e, "les"_e, "ellos"_e}},
    {{"ellas"_e, "les"_e, "las"_e, "ellas"_e}},
    {{"sí"_e, "se"_e, "se"_e, "sí"_e}},
}}};

// Every inflected form has its own rule.
constexpr std::string_view LatinAmericanRewrites =
    "mejicano=mexicano,mejicana=mexicana,mejicanos=mexicanos,mejicanas=mexicanas";
