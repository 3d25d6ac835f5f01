#pragma once

// Constant tables of Polish and Spanish forms that the analysers of one
// direction and the generators of the other both read.  The tables keep the
// indexes their codes use (categories 1..75, persons 1..6, ...); reading an
// index outside a table gives the empty string, never a stray read.

#include <array>
#include <cstddef>
#include <string_view>

#include "untEngineText.h"

// Strings indexed First..First+N-1; any other index gives "".
template <int First, std::size_t N>
struct TIndexedStrings {
    std::array<std::string_view, N> Items;

    static constexpr int Low = First;
    static constexpr int High = First + static_cast<int>(N) - 1;

    constexpr std::string_view operator[](int index) const {
        return index >= Low && index <= High ? Items[static_cast<std::size_t>(index - Low)]
                                             : std::string_view();
    }
};

// Rows indexed FirstRow.., each a TIndexedStrings; any other row is all "".
template <int FirstRow, std::size_t Rows, int FirstCol, std::size_t Cols>
struct TIndexedStringTable {
    using Row = TIndexedStrings<FirstCol, Cols>;
    std::array<Row, Rows> Items;

    static constexpr int Low = FirstRow;
    static constexpr int High = FirstRow + static_cast<int>(Rows) - 1;

    constexpr const Row& operator[](int row) const {
        return row >= Low && row <= High ? Items[static_cast<std::size_t>(row - Low)] : kEmptyRow;
    }

private:
    static constexpr Row kEmptyRow{};
};

// The cases (a CaseSet) in which a Polish noun of category 1..75 can stand;
// "" for no case.  Categories 65..67 are numerals and have no entry here.
extern const TIndexedStrings<1, 75> NounCategoryCaseSets;

// The cases of the verbal-noun categories 181..189 (given to the neuter).
extern const TIndexedStrings<181, 9> VerbalNounCaseSets;

// The conditional particle with its person ending, by person 1..6:
// "bym", "byś", "by", "byśmy", "byście", "by".
extern const TIndexedStrings<1, 6> ConditionalEndings;

// Spanish personal pronouns by [row 1..11][column 1..4].  Rows 1..10 are the
// person codes given to Polish personal pronouns (masculine and feminine rows
// for the plural persons), row 11 the reflexive.  Columns: 1 subject form,
// 2 dative clitic, 3 accusative clitic, 4 form after a preposition.
extern const TIndexedStringTable<1, 11, 1, 4> SpanishPronounTable;

// The Latin-American spellings with x of the Mexican demonyms, as a rule list
// of whole words ("mejicano=mexicano,...").
extern const std::string_view LatinAmericanRewrites;
