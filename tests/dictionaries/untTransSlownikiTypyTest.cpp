/*
 * Checks dictionary search in two ways: against small tables whose rows were worked out by hand,
 * and against slower searches that keep nothing between probes. Separator-joined lines become a
 * bound line list, InitFindOptions or InitFindOptionsEx fills the options, and the search writes
 * its answer into those options, a row argument and the dictionary's Cursor. Since a search
 * rewrites its options, independent searches start from options filled afresh. Dictionaries that
 * are compared share one line list by pointer, so a line rewritten through one is seen by the
 * other, while a change of language has to be made on both. When lines are replaced without
 * StoreLine, ForgetDictionaryKeys comes before the next search.
 */
#include "untTransSlownikiTypy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BoundDictionary.h"
#include "untCollation.h"
#include "untTransSlownikiInne.h"
#include "untUtils.h"

namespace {

// A Spanish-source dictionary small enough to read.  In Spanish order:
//   0 abad  1 camión  2-4 casa (three lines)  5 casa de campo  6 cuna
//   7 chico  8 Madrid  9 McDonald  10 niño  11 perro  12 zumo
// (CH sorts after C, so "chico" follows "cuna").
const std::vector<std::string_view> kSpanishLines = {
    "zumo_sok"_e,         "perro_pies"_e,  "casa_dom"_e,       "casa de campo_dacza"_e,
    "casa_kamienica"_e,   "abad_opat"_e,   "chico_chłopiec"_e, "cuna_kołyska"_e,
    "Madrid_Madryt"_e,    "camión_ciężarówka"_e, "casa_chata"_e, "McDonald_McDonald"_e,
    "niño_dziecko"_e,
};

// Must equal the number of entries in kSpanishLines. It also serves as the first row past the end,
// so 12 is the last row that holds a line.
constexpr int kSpanishCount = 13;

// Polish order: lyk, łyk, zebra, żaba (Ł after L, Ż after Z).
const std::vector<std::string_view> kPolishLines = {
    "żaba_rana"_e, "zebra_cebra"_e, "łyk_trago"_e, "lyk_x"_e,
};

// One search with its expected outcome. The tables fill it by position, so a field added or moved
// here shifts the meaning of each row written below.
struct FindCase {
    const char* name;
    std::string_view key;
    // What the caller tells the search. Two of these options are also outputs, because Find
    // rewrites CapitalisedWord and AllCapsWord, and so the expected values have fields of their
    // own further down.
    bool sentenceStart, capitalised, allCaps;
    // Relaxation bits for the comparison: 0 is strict, and 0x2 lets "camion" find "camión". The
    // value 0xF sets the four low bits together.
    std::uint16_t flags;
    bool found;
    int index;                // checked when found
    // May be given for a miss too: "MCDONALD" is not found, yet the key is left as "McDonald", the
    // line it was compared with.
    std::string_view outKey;  // checked when not empty
    bool outCapitalised, outAllCaps;
};

// Runs one case on options filled from nothing, so cases of a table do not influence each other
// through them. Row and case results are compared on a hit only, which makes the 0 in the rows of
// misses mere filler.
void expectFind(TTransSlownik& dictionary, const FindCase& c) {
    SCOPED_TRACE(c.name);
    TZnajdzOpcje opts;
    // The two false arguments are UseVariants and UseCaseVariants, both kept off in these cases.
    InitFindOptionsEx(c.key, c.sentenceStart, c.capitalised, c.allCaps, c.flags, false, false,
                      opts);
    EXPECT_EQ(dictionary.Find(opts), c.found);
    if (c.found) {
        EXPECT_EQ(opts.Index, c.index);
        // The dictionary keeps its own position beside the options, and after a hit the two have
        // to name the same row.
        EXPECT_EQ(dictionary.Cursor, c.index);
        EXPECT_EQ(opts.CapitalisedWord, c.outCapitalised);
        EXPECT_EQ(opts.AllCapsWord, c.outAllCaps);
    }
    if (!c.outKey.empty()) {
        EXPECT_EQ(opts.Key, c.outKey);
    }
}

}  // namespace

// The expected rows follow the numbered order given above kSpanishLines. Being equal in the
// comparison and being accepted are separate steps: "MADRID" is accepted for "Madrid", whereas
// "MCDONALD" meets "McDonald" and is still refused. At a sentence start a capital is expected
// there, so "Perro" comes back with CapitalisedWord false even when the caller had set it.
TEST(TTransSlownik, FindsExactKeysAndTheirCaseAndAccentVariants) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    // Stops the test at once if a line was lost or added while loading, since the row numbers
    // below would then mean nothing.
    ASSERT_EQ(t.Dictionary.Count(), kSpanishCount);
    const FindCase cases[] = {
        {"first line", "abad", false, false, false, 0, true, 0, "abad", false, false},
        {"last line", "zumo", false, false, false, 0, true, 12, "zumo", false, false},
        {"three equal keys answer the first", "casa", false, false, false, 0, true, 2, "casa",
         false, false},
        {"digraph sorts after its first letter", "chico", false, false, false, 0, true, 7, "", false,
         false},
        {"multi-word key", "casa de campo", false, false, false, 0, true, 5, "", false, false},
        {"between two lines", "gato", false, false, false, 0, false, 0, "", false, false},
        {"before the first line", "aaa", false, false, false, 0, false, 0, "", false, false},
        {"after the last line", "zzz", false, false, false, 0, false, 0, "", false, false},
        {"prefix of a key", "cas", false, false, false, 0, false, 0, "", false, false},
        {"capitalised without a switch", "Perro", false, false, false, 0, false, 0, "", false,
         false},
        {"capitalised word, lower-case entry", "Perro", false, true, false, 0, true, 11, "perro",
         true, false},
        {"capitalised word at a sentence start", "Perro", true, true, false, 0, true, 11, "perro",
         false, false},
        {"sentence start alone", "Perro", true, false, false, 0, true, 11, "perro", false, false},
        {"capitals, lower-case entry", "PERRO", false, false, true, 0, true, 11, "perro", false,
         true},
        {"capitals, capitalised entry", "MADRID", false, false, true, 0, true, 8, "Madrid", false,
         true},
        {"capitals meet another mixture of cases", "MCDONALD", false, false, true, 0, false, 0,
         "McDonald", false, false},
        {"capitals without a switch", "MADRID", false, false, false, 0, false, 0, "", false, false},
        {"unaccented without relaxation", "camion", false, false, false, 0, false, 0, "", false,
         false},
        {"unaccented with the accent relaxation", "camion", false, false, false, 0x2, true, 1,
         "camión"_e, false, false},
        {"n for ñ with the accent relaxation", "nino", false, false, false, 0x2, true, 10,
         "niño"_e, false, false},
        {"capitalised and unaccented", "Camion", false, true, false, 0x2, true, 1, "camión"_e, true,
         false},
    };
    for (const FindCase& c : cases) expectFind(t.Dictionary, c);
}

// In Polish the letter ż is not treated as a z with an accent, so "zaba" misses "żaba" with all
// four relaxation bits set, unlike "nino" and "niño" in Spanish. Dropping the capital still works:
// "Żaba" finds row 3.
TEST(TTransSlownik, PolishKeysSortByPolishLettersAndGetNoFoldedRetry) {
    TestDictionary t(kPolishLangIndex, kPolishLines);
    const FindCase cases[] = {
        {"plain l", "lyk", false, false, false, 0, true, 0, "", false, false},
        {"ł after l", "łyk"_e, false, false, false, 0, true, 1, "", false, false},
        {"ż after z", "żaba"_e, false, false, false, 0, true, 3, "", false, false},
        {"capitalised ż", "Żaba"_e, false, true, false, 0, true, 3, "żaba"_e, true, false},
        {"z for ż even with every relaxation", "zaba", false, false, false, 0xF, false, 0, "", false,
         false},
    };
    for (const FindCase& c : cases) expectFind(t.Dictionary, c);
}

// On a hit the searched text is split in two: "perro", the mark and "xyz" give the key "perro" and
// a tail of four characters, the mark included. A miss leaves Tail as the caller had it.
TEST(TTransSlownik, TailAfterTheMarkIsKeptApartOnAHitOnly) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    // The mark becomes a string of its own first, because adding a char to a literal would move a
    // pointer instead of joining text.
    const std::string tail = std::string(1, kSearchTailMark) + "xyz";

    TZnajdzOpcje opts;
    InitFindOptions("perro" + tail, false, opts);
    ASSERT_TRUE(t.Dictionary.Find(opts));
    EXPECT_EQ(opts.Index, 11);
    EXPECT_EQ(opts.Tail, tail);
    EXPECT_EQ(opts.Key, "perro");

    InitFindOptions("gato" + tail, false, opts);
    // Set after the options are filled, because filling them clears Tail and the check below would
    // then prove nothing.
    opts.Tail = "before";
    EXPECT_FALSE(t.Dictionary.Find(opts));
    EXPECT_EQ(opts.Tail, "before");
}

// With no fillers the three rows 0 to 2 have their middle at 1, the second "mesa", so the search
// must step back to 0. With two fillers before and none after, five rows have their middle at 2,
// already the first "mesa". With none before and two after, the middle is the third one.
TEST(TTransSlownik, EqualKeysAnswerTheFirstWhereverTheHalvingMeetsThem) {
    // Fillers before and after move the row the halving meets first.
    for (int before = 0; before < 6; ++before)
        for (int after = 0; after < 6; ++after) {
            SCOPED_TRACE(testing::Message() << before << " before, " << after << " after");
            std::vector<std::string> storage;
            // Gives keys such as "aa" to "af" before "mesa" and "ta" to "tf" after it. They are
            // distinct, so "mesa" is the only key that occurs more than once.
            auto filler = [](char first, int i) {
                std::string line = "??_x";
                line[0] = first;
                line[1] = static_cast<char>('a' + i);
                return line;
            };
            for (int i = 0; i < before; ++i) storage.push_back(filler('a', i));
            for (int i = 0; i < 3; ++i) storage.push_back(std::string("mesa_").append(std::to_string(i)));
            for (int i = 0; i < after; ++i) storage.push_back(filler('t', i));
            // These views point into storage, so they are made after the last push_back: a vector
            // that grows moves its strings and would leave earlier views dangling.
            const std::vector<std::string_view> lines(storage.begin(), storage.end());
            TestDictionary t(kSpanishLangIndex, lines);
            // Not a row, so a search that reports success without writing its answer fails the
            // check below.
            int index = -7;
            EXPECT_TRUE(t.Dictionary.FindWord("mesa", index));
            // The fillers in front take rows 0 to before - 1, which puts the first "mesa" at row
            // before. Reading back "mesa_0" also checks that lines with equal keys stand in the
            // order they were given.
            EXPECT_EQ(index, before);
            EXPECT_EQ(t.Dictionary.ReadLine(index), "mesa_0");
        }
}

// With one row there is nothing left to halve, so a key that does not compare equal goes straight
// to the relaxed passes, and these have no neighbour to step to on either side.
TEST(TTransSlownik, OneLineDictionaryRunsTheRelaxedPassesAtOnce) {
    TestDictionary t(kSpanishLangIndex, {"perro_pies"});
    expectFind(t.Dictionary, {"capitalised", "Perro", false, true, false, 0, true, 0, "perro",
                              true, false});
    // Capitals together with 0xF open the strict and the relaxed stage with their case passes, and
    // each has to come to an end on the single row.
    expectFind(t.Dictionary, {"missing", "gato", false, true, true, 0xF, false, 0, "", false,
                              false});
}

// The neighbour walks of the relaxed passes once compared the key with the
// line before without taking that result, and never ended when the key lay
// between two lines.
TEST(TTransSlownik, NeighbourWalkEndsWhenTheKeyLiesBetweenTwoLines) {
    // The keys differ in the last letter and leave a gap at b. "Casb" sorts before row 1 and after
    // row 0, so a walk going back from row 1 sees the result change sign and has to stop there.
    // "Cas" sorts before row 0 and tests the end of the list instead. A failure can show as a test
    // that does not return.
    TestDictionary t(kSpanishLangIndex, {"casa_x", "casc_y", "casd_z"});
    for (std::string_view key : {"Casb", "CASB", "Casbb", "Cas"}) {
        SCOPED_TRACE(key);
        TZnajdzOpcje opts;
        InitFindOptionsEx(key, true, true, true, 0xF, false, false, opts);
        EXPECT_FALSE(t.Dictionary.Find(opts));
    }
}

// The three ways to have nothing to find: no list bound, a list without lines, and a key without
// letters on a filled list. Each has to answer by writing its results, not by leaving the caller's
// old values in place.
TEST(TTransSlownik, EmptyOrUnboundDictionaryAndEmptyKeyFindNothing) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    TTransSlownik unbound(dkMain, skMainDictionary, kSpanishLangIndex, kPolishLangIndex, '_', 0, 0,
                          0, 0, "", CharSet(), CharSet(), CharSet(), CharSet(), CharSet());
    // Declared before the dictionary that will point to it, so it is destroyed after that
    // dictionary.
    TLineList empty;
    TestDictionary bound(kSpanishLangIndex, {});
    bound.Dictionary.Lines = &empty;

    struct Case {
        const char* name;
        TTransSlownik* dictionary;
        std::string_view key;
    };
    const Case cases[] = {{"unbound", &unbound, "casa"},
                          {"empty list", &bound.Dictionary, "casa"},
                          {"empty key", &t.Dictionary, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZnajdzOpcje opts;
        InitFindOptions(c.key, false, opts);
        // Filling the options keeps Index, so 99 survives until Find and shows whether an early
        // return still resets it to 0.
        opts.Index = 99;
        EXPECT_FALSE(c.dictionary->Find(opts));
        EXPECT_EQ(opts.Index, 0);
        int index = 99;
        InitFindOptions(c.key, false, opts);
        // Limited to the dictionaries without rows. What FindNearest makes of an empty key on a
        // filled list is not pinned down here.
        if (c.dictionary->Count() == 0) {
            EXPECT_FALSE(c.dictionary->FindNearest(opts, index));
            EXPECT_EQ(index, -1);
        }
        std::string key = "stale";
        // Called in each case, but compared only where row 0 does not exist. In the filled list
        // row 0 has the key "abad".
        c.dictionary->GetKey(0, key);
        if (c.dictionary->Count() == 0) {
            EXPECT_EQ(key, "");
        }
    }
}

// Asking for a row that does not exist gives empty text, and the caller's string is emptied as
// well, which the "stale" start value brings to light.
TEST(TTransSlownik, RowsOutsideTheListGiveEmptyKeysAndLines) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    // The rows -1 and 13 lie directly outside the two ends and catch an error of one in the range
    // check. The other two lie far away.
    for (int row : {-1, kSpanishCount, kSpanishCount + 100, -1000}) {
        SCOPED_TRACE(row);
        std::string key = "stale";
        t.Dictionary.GetKey(row, key);
        EXPECT_EQ(key, "");
        EXPECT_EQ(t.Dictionary.ReadLine(row), "");
    }
    std::string key;
    // The last row and row 0 are the ends that still count as inside. GetKey gives the part before
    // the separator, ReadLine the whole line.
    t.Dictionary.GetKey(kSpanishCount - 1, key);
    EXPECT_EQ(key, "zumo");
    EXPECT_EQ(t.Dictionary.ReadLine(0), "abad_opat");
}

// Both searches answer in two parts. True means that a line has exactly this key. False with a row
// means that the line there has a longer key beginning with this one, so "casa de" gives false and
// 5 for "casa de campo". False with -1 means that no line begins with it, and adding words to the
// key is pointless.
TEST(TTransSlownik, NearestAndPrefixSearchesWalkMultiWordEntries) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    struct Case {
        const char* name;
        std::string_view key;
        bool found;
        int index;
    };
    const Case nearest[] = {
        {"whole key", "casa", true, 2},
        {"begins a longer entry", "casa de", false, 5},
        {"nothing begins with it", "gato", false, -1},
        {"after the last line", "zzz", false, -1},
        {"capitalised, begins a longer entry", "Casa de", false, 5},
    };
    for (const Case& c : nearest) {
        SCOPED_TRACE(c.name);
        TZnajdzOpcje opts;
        // Sets the capitalised switch from the first letter, and only for C, which is enough for
        // "Casa de". A new row that starts with another capital would be searched without the
        // switch.
        InitFindOptionsEx(c.key, false, c.key[0] == 'C', false, 0, false, false, opts);
        int index = 99;
        EXPECT_EQ(t.Dictionary.FindNearest(opts, index), c.found);
        EXPECT_EQ(index, c.index);
    }

    // The field from is where the walk starts. FindPrefixEntry takes it through its row argument
    // and overwrites the same argument with the answer, so "casa de campo" from 2 comes back as 5.
    // A start outside the list is refused instead of being moved inside: "casa" from -1 gives -1
    // although row 2 holds it.
    const struct PrefixCase {
        const char* name;
        std::string_view key;
        int from;
        bool found;
        int index;
    } prefix[] = {
        {"equal line ahead", "casa de campo", 2, true, 5},
        {"longer line ahead", "casa de", 2, false, 5},
        {"punctuation around the key", "casa de,", 2, false, 5},
        {"quoted key", "\"casa de\"", 2, false, 5},
        {"nothing begins with it", "cosa", 2, false, -1},
        {"past every line", "zzz", 0, false, -1},
        {"start below the list", "casa", -1, false, -1},
        {"start past the list", "casa", kSpanishCount, false, -1},
    };
    for (const PrefixCase& c : prefix) {
        SCOPED_TRACE(c.name);
        TZnajdzOpcje opts;
        InitFindOptions(c.key, false, opts);
        int index = c.from;
        EXPECT_EQ(t.Dictionary.FindPrefixEntry(opts, index), c.found);
        EXPECT_EQ(index, c.index);
    }
}

// Shows how the calls fit together for a multi-word lookup. "casa" gives row 2. "casa de" is only
// the beginning of row 5, so longest stays 2. "casa de campo" matches row 5 whole and longest
// becomes 5. With "grande" added nothing fits, the loop ends, and 5 is the answer.
TEST(TTransSlownik, LongestEntryIsFoundByGrowingTheKeyWordByWord) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    TZnajdzOpcje opts;
    InitFindOptions("casa", false, opts);
    int index = -1;
    ASSERT_TRUE(t.Dictionary.FindNearest(opts, index));
    int longest = index;
    for (std::string_view grown : {"casa de", "casa de campo", "casa de campo grande"}) {
        // Only the key changes between steps. The row stays in index, so each walk goes on from
        // where the last one stopped and does not start again at the top.
        opts.Key = grown;
        const bool whole = t.Dictionary.FindPrefixEntry(opts, index);
        // Once no line begins with the grown key, none can begin with a still longer one. Going on
        // would also hand -1 to the next walk as its start, which is refused.
        if (index < 0) break;
        if (whole) longest = index;
    }
    EXPECT_EQ(t.Dictionary.ReadLine(longest), "casa de campo_dacza");
}

// Options are reused from search to search, so whatever one search leaves behind must be gone
// before the next. Each result is first given a value that differs from its cleared one. Index is
// the exception and keeps its 42.
TEST(TTransSlownik, InitialisingOptionsClearsEveryResultButTheIndex) {
    TZnajdzOpcje opts;
    opts.Index = 42;
    opts.Tail = opts.VariantText = opts.GivenKey = opts.NotesA = opts.NotesB = "old";
    opts.MatchInfo = 5;
    // The cleared values are not alike: the case and the gender go to -1, the degree to 0. The
    // start value 3 differs from both.
    opts.ForcedCase = opts.MeaningGender = opts.ForcedDegree = 3;
    opts.ExtraFlags.set(WordFlag::Article);
    opts.Key = "casa";
    // The key passed in is the options' own Key, so the text is source and target at once and has
    // to survive being assigned to itself.
    InitFindOptionsEx(opts.Key, true, true, false, 0x3, true, true, opts);
    EXPECT_EQ(opts.Key, "casa");
    EXPECT_EQ(opts.Index, 42);
    EXPECT_TRUE(opts.SentenceStart && opts.CapitalisedWord && !opts.AllCapsWord);
    EXPECT_EQ(opts.Flags, 0x3);
    EXPECT_TRUE(opts.UseVariants && opts.UseCaseVariants);
    // The joined text is empty only if each of the five strings is, so one comparison covers them.
    EXPECT_EQ(opts.Tail + opts.VariantText + opts.GivenKey + opts.NotesA + opts.NotesB, "");
    EXPECT_EQ(opts.MatchInfo, 0);
    EXPECT_EQ(opts.ForcedCase, -1);
    EXPECT_EQ(opts.MeaningGender, -1);
    EXPECT_EQ(opts.ForcedDegree, 0);
    EXPECT_TRUE(opts.ExtraFlags.none());

    // The short form must switch off what the long form switched on. The options still carry the
    // settings from above, so a switch it leaves alone would show.
    InitFindOptions("perro", false, opts);
    EXPECT_FALSE(opts.SentenceStart || opts.CapitalisedWord || opts.AllCapsWord ||
                 opts.UseVariants || opts.UseCaseVariants);
    EXPECT_EQ(opts.Flags, 0);

    // A key cut from the options' own key, short and long enough to live
    // outside the string.
    opts.Key = "la casa";
    // The first three characters, "la" and the blank, are cut off, and the view still points into
    // the string about to be overwritten.
    InitFindOptions(std::string_view(opts.Key).substr(3), false, opts);
    EXPECT_EQ(opts.Key, "casa");
    opts.Key = "el perro de san roque no tiene rabo";
    // Skips "el" and its blank and takes 18 characters, the length of "perro de san roque". The
    // source has 35 characters, and the part wanted must be moved before anything overwrites or
    // frees it.
    InitFindOptions(std::string_view(opts.Key).substr(3, 18), false, opts);
    EXPECT_EQ(opts.Key, "perro de san roque");
}

// The two extractions work on the line passed in, so neither dictionary has a list bound. Without
// a separator the text counts as value and the key is empty, the opposite of KeyBeforeSeparator in
// mode 0.
TEST(TTransSlownik, KeysAndValuesAreCutAtTheSeparator) {
    CharSet brackets;
    brackets.set('(');
    TTransSlownik plain(dkMain, skMainDictionary, kSpanishLangIndex, kPolishLangIndex, '_', 0, 0,
                        0, 0, "", CharSet(), CharSet(), CharSet(), CharSet(), CharSet());
    // Differs from plain only in the second character set. With '(' in it, the key of "casa (f)
    // _dom" ends before the bracket and then loses its blank, giving "casa", while the value is
    // still what follows the separator.
    TTransSlownik bracketed(dkMain, skMainDictionary, kSpanishLangIndex, kPolishLangIndex, '_', 0,
                            0, 0, 0, "", CharSet(), brackets, CharSet(), CharSet(), CharSet());
    struct Case {
        const char* name;
        TTransSlownik* dictionary;
        std::string_view line, key, value;
    };
    const Case cases[] = {
        {"plain", &plain, "casa_dom", "casa", "dom"},
        {"blanks around the key", &plain, "  casa  _dom", "casa", "dom"},
        {"only the first separator", &plain, "a_b_c", "a", "b_c"},
        {"no separator", &plain, "casa dom", "", "casa dom"},
        {"empty line", &plain, "", "", ""},
        {"cut at a bracket mark", &bracketed, "casa (f) _dom", "casa", "dom"},
        {"bracket mark first", &bracketed, "(f)_dom", "", "dom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = "stale", value = "stale";
        c.dictionary->ExtractKey(c.line, key);
        c.dictionary->ExtractValue(c.line, value);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
    }
}

// The mode matters only when the line has no separator: 0 takes the whole line, 1 the first word
// and 2 nothing. In mode 1 a line that begins with a blank would have an empty first word, so " a
// b" gives the whole trimmed text "a b".
TEST(KeyBeforeSeparator, CutsByModeAndCleansWithTheSets) {
    CharSet brackets, deleted;
    brackets.set('(');
    deleted.set('[');
    deleted.set(']');
    struct Case {
        const char* name;
        std::string_view line;
        int mode;
        // Characters in this set are dropped one by one and the text between them stays, so "[a]b"
        // becomes "ab". The bracket set instead removes the span a mark opens, contents included,
        // so "a (x) b" becomes "a b".
        const CharSet* deleteSet;
        const CharSet* bracketSet;
        std::string_view key;
    };
    // Declared before the table because its rows hold pointers to the sets and do not copy them.
    const CharSet none;
    const Case cases[] = {
        {"before the separator, trimmed", " a b _c", 1, &none, &none, "a b"},
        {"mode 0 without separator: whole line", " a b ", 0, &none, &none, "a b"},
        {"mode 1 without separator: first word", "a b c", 1, &none, &none, "a"},
        {"mode 1, blank first: whole line", " a b", 1, &none, &none, "a b"},
        {"mode 1, one word", "abc", 1, &none, &none, "abc"},
        {"other mode without separator", "a b", 2, &none, &none, ""},
        {"deleted chars", "[a]b _c", 1, &deleted, &none, "ab"},
        {"bracketed span removed, blanks collapsed", "a (x) b_c", 1, &none, &brackets, "a b"},
        {"unclosed span runs to the end", "a (x b_c", 1, &none, &brackets, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = "stale";
        KeyBeforeSeparator(c.line, '_', c.mode, *c.deleteSet, *c.bracketSet, key);
        EXPECT_EQ(key, c.key);
    }
}

// In mode 1 this is the other half of KeyBeforeSeparator: for "a b c" without a separator that one
// gives "a" and this one "b c". With a single word the key takes all of it and the value is empty.
TEST(KeyAfterSeparator, TakesTheRestByMode) {
    struct Case {
        const char* name;
        std::string_view line;
        int mode;
        // Drops the blanks at the front of the value only: "a=  b,c" gives "  b,c" without it and
        // "b,c" with it.
        bool skipBlanks;
        std::string_view value;
    };
    const Case cases[] = {
        {"after the separator", "a=  b,c", 2, false, "  b,c"},
        {"blanks skipped", "a=  b,c", 2, true, "b,c"},
        {"only the first separator", "a=b=c", 2, false, "b=c"},
        {"mode 1 without separator: after the first blank", "a b c", 1, false, "b c"},
        {"mode 1 without separator or blank", "abc", 1, false, ""},
        {"other mode without separator", "a b", 2, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value = "stale";
        KeyAfterSeparator(c.line, '=', c.mode, value, c.skipBlanks);
        EXPECT_EQ(value, c.value);
    }
}

// The order of the lines belongs to the source language, so SetSourceLanguage changes the
// collation along with the language code. The target is set last, to another language, so the
// Polish collation checked afterwards shows that the target leaves it alone.
TEST(TTransSlownik, LanguagesSetTheirCollationCodes) {
    TestDictionary t(kSpanishLangIndex, {});
    EXPECT_EQ(t.Dictionary.SourceLangCode, kLangCodeSpanish);
    EXPECT_EQ(t.Dictionary.CollationCode, kLangCodeSpanish);
    EXPECT_EQ(t.Dictionary.CachedRow, -1);
    t.Dictionary.SetSourceLanguage(kPolishLangIndex);
    t.Dictionary.SetTargetLanguage(kSpanishLangIndex);
    EXPECT_EQ(t.Dictionary.SourceLangCode, kLangCodePolish);
    EXPECT_EQ(t.Dictionary.CollationCode, kLangCodePolish);
    EXPECT_EQ(t.Dictionary.TargetLangCode, kLangCodeSpanish);
}

// Switching over saves the bound list and switching back restores that very pointer, not a copy.
// Calling either switch a second time must change nothing, or the saved list would be lost.
TEST(TTransSlownik, AlternativeListStandsInAndGivesTheBoundListBack) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    // Pretends that a row was read from the bound list. A row number means nothing in another
    // list, so the switch has to put this back to -1, the value a new dictionary starts with.
    t.Dictionary.CachedRow = 4;
    t.Dictionary.UseAlternativeList(true);
    EXPECT_EQ(t.Dictionary.Count(), 0);
    EXPECT_EQ(t.Dictionary.CachedRow, -1);
    t.Dictionary.UseAlternativeList(true);  // twice keeps the bound list saved
    int index = 0;
    EXPECT_FALSE(t.Dictionary.FindWord("casa", index));
    t.Dictionary.UseAlternativeList(false);
    EXPECT_EQ(t.Dictionary.Lines, &t.Lines);
    EXPECT_TRUE(t.Dictionary.FindWord("casa", index));
    t.Dictionary.UseAlternativeList(false);
    EXPECT_EQ(t.Dictionary.Lines, &t.Lines);
}

// The line list is shared and only read, while the position and the other search state belong to
// each object. One object to a thread is therefore the arrangement tested here, not one object
// used by two threads.
TEST(TTransSlownik, TwoObjectsOverOneListSearchFromTwoThreads) {
    TestDictionary engine(kSpanishLangIndex, kSpanishLines);
    TTransSlownik popup(dkMain, skMainDictionary, kSpanishLangIndex, kPolishLangIndex, '_', 0, 0,
                        0, 0, "", CharSet(), CharSet(), CharSet(), CharSet(), CharSet());
    // Borrowed from the first dictionary, which is declared earlier and so outlives this one.
    popup.Lines = &engine.Lines;

    const std::pair<std::string_view, int> words[] = {{"abad", 0}, {"casa", 2}, {"chico", 7},
                                                      {"zumo", 12}, {"perro", 11}};
    // Both threads add to it, hence atomic. Mistakes are counted and compared once at the end, so
    // the worker makes no test expectations of its own.
    std::atomic<int> wrong{0};
    auto search = [&](TTransSlownik& dictionary, int offset) {
        for (int round = 0; round < 400; ++round) {
            // With offsets 0 and 2 the threads begin at "abad" and "chico" and stay two words
            // apart in the same round, so what one object finds would be a wrong answer for the
            // other.
            const auto& [word, row] = words[(round + offset) % std::size(words)];
            int index = -1;
            if (!dictionary.FindWord(word, index) || index != row) ++wrong;
        }
    };
    // std::thread copies its arguments, so the dictionary goes in through std::ref. The search
    // then runs on the object itself.
    std::thread worker(search, std::ref(engine.Dictionary), 0);
    search(popup, 2);
    // Comes before the count is read and before the dictionaries the worker uses go out of scope.
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A search may keep keys from one call to the next, so the test changes the lines in three ways
// and checks that the old keys are gone each time: one line through StoreLine, the whole list by
// pointer, and the contents behind an unchanged pointer.
TEST(TTransSlownik, SearchesReadTheLinesAsTheyStandNow) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    int row = -1;
    ASSERT_TRUE(t.Dictionary.FindWord("perro", row));
    EXPECT_EQ(row, 11);

    // A line rewritten with another key (still in its place in the order).
    StoreLine(t.Dictionary, 11, "pesca_rybołówstwo"_e);
    // The old key is asked for first. It was found just before, so a kept answer or key would
    // still claim row 11.
    EXPECT_FALSE(t.Dictionary.FindWord("perro", row));
    ASSERT_TRUE(t.Dictionary.FindWord("pesca", row));
    EXPECT_EQ(row, 11);

    // Another list of the same length bound in its place.
    std::vector<std::string> others;
    for (std::string_view line : kPolishLines) others.emplace_back(line);
    while (others.size() < t.Lines.size()) others.push_back("zz" + std::to_string(others.size()) + "_x");
    // Padded to the length of the first list, so a change of length cannot give away that another
    // list is bound.
    TLineList other = BuildStoredLines(others, t.Dictionary);
    t.Dictionary.Lines = &other;
    EXPECT_FALSE(t.Dictionary.FindWord("pesca", row));
    EXPECT_TRUE(t.Dictionary.FindWord("zebra", row));

    // The same list refilled in place, as the loader tells it.
    std::copy(t.Lines.begin(), t.Lines.end(), other.begin());
    // The pointer and the length are the same as before the copy, so nothing about the list tells
    // of the change and it has to be announced.
    ForgetDictionaryKeys();
    EXPECT_FALSE(t.Dictionary.FindWord("zebra", row));
    // The copy was taken from t.Lines, where row 11 had been rewritten to "pesca" at the start of
    // this test.
    EXPECT_TRUE(t.Dictionary.FindWord("pesca", row));
}

// No right answers are listed here: the first search sets the standard and the second has to agree
// with it in each result, even if it is answered from memory.
TEST(TTransSlownik, ARepeatedSearchAnswersAsTheFirst) {
    TestDictionary t(kSpanishLangIndex, kSpanishLines);
    const std::string tailed = std::string("casa") + kSearchTailMark + "2";
    struct Search {
        std::string_view key;
        bool sentenceStart, capitalised, allCaps;
        std::uint16_t flags;
    };
    const Search searches[] = {
        {"casa", false, false, false, 0},           // the first of equal keys
        {"Perro", true, false, false, 0},           // found lower-cased
        {"PERRO", false, false, true, 0},           // found in capitals
        {"nino", false, false, false, 0x3},         // found without its accent
        {"camion", false, false, false, 0},         // an equal line that fails the variant test
        {"gato", false, false, false, 0},           // a miss between two lines
        {tailed, false, false, false, 0},           // a tail kept apart
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(s.key);
        TZnajdzOpcje first, again;
        InitFindOptionsEx(s.key, s.sentenceStart, s.capitalised, s.allCaps, s.flags, false, false,
                          first);
        // Copied before the first search runs, because Find changes the key, the tail and the case
        // switches in the options it is given.
        again = first;
        const bool found = t.Dictionary.Find(first);
        const int cursor = t.Dictionary.Cursor;
        // An answer taken from memory must still place the cursor. If it did not, -5 would remain.
        t.Dictionary.Cursor = -5;
        EXPECT_EQ(t.Dictionary.Find(again), found);
        EXPECT_EQ(t.Dictionary.Cursor, cursor);
        EXPECT_EQ(again.Index, first.Index);
        EXPECT_EQ(again.Key, first.Key);
        EXPECT_EQ(again.Tail, first.Tail);
        EXPECT_EQ(again.CapitalisedWord, first.CapitalisedWord);
        EXPECT_EQ(again.AllCapsWord, first.AllCapsWord);
    }
}

namespace {

// Cuts no key ahead and keeps nothing: every probe reads its line and
// prepares its key again, as a search did before keys were kept.
class UnkeptKeysDictionary : public TTransSlownik {
public:
    // Uses one language as source and target and leaves the list unbound. The caller sets Lines,
    // as a rule to the list of the dictionary it is compared with.
    explicit UnkeptKeysDictionary(std::uint8_t Lang = kSpanishLangIndex, char Separator = '_')
        : TTransSlownik(dkMain, skMainDictionary, Lang, Lang, Separator, 0, 0, 0, 0, "",
                        CharSet(), CharSet(), CharSet(), CharSet(), CharSet()) {}

private:
    // The one difference from the class under test. The rest is inherited, so a difference in
    // answers points to what is kept and not to the search itself.
    bool KeysDependOnLinesOnly() const override { return false; }
};

// Gathers what a caller can observe from a set of searches into one value, so two dictionaries are
// compared with a single expectation and a field added here is compared as well.
struct Answer {
    bool found, nearestFound, prefixFound;
    int index, cursor, nearest, prefix;
    std::string key;
    bool capitalised, allCaps;
    // The prefix walk from every row: (found, the row it stopped on).
    std::vector<std::pair<bool, int>> walks;
    bool operator==(const Answer&) const = default;
};

// What Find and FindNearest answer (the prefix walk from the first row
// would read the whole list at every search).
Answer searchAnswerOf(TTransSlownik& dictionary, std::string_view key, bool sentenceStart,
                      bool allCaps, std::uint16_t flags) {
    // The braces set the numbers and switches to zero. The prefix fields stay so when only Find
    // and FindNearest are asked, and two such answers still compare equal.
    Answer a{};
    TZnajdzOpcje opts;
    InitFindOptionsEx(key, sentenceStart, false, allCaps, flags, false, false, opts);
    a.found = dictionary.Find(opts);
    a.index = opts.Index;
    // Taken before FindNearest runs, so that it is the position Find left. The key is noted after
    // a miss too, which makes the leftovers of a failed search part of the comparison.
    a.cursor = dictionary.Cursor;
    a.key = opts.Key;
    a.capitalised = opts.CapitalisedWord;
    a.allCaps = opts.AllCapsWord;
    // Filled again because Find has rewritten them. FindNearest would otherwise search for the key
    // that was found and not for the word asked.
    InitFindOptionsEx(key, sentenceStart, false, allCaps, flags, false, false, opts);
    a.nearestFound = dictionary.FindNearest(opts, a.nearest);
    return a;
}

Answer answerOf(TTransSlownik& dictionary, std::string_view key, bool sentenceStart, bool allCaps,
                std::uint16_t flags) {
    Answer a = searchAnswerOf(dictionary, key, sentenceStart, allCaps, flags);
    TZnajdzOpcje opts;
    InitFindOptionsEx(key, sentenceStart, false, allCaps, flags, false, false, opts);
    a.prefix = 0;
    a.prefixFound = dictionary.FindPrefixEntry(opts, a.prefix);
    // Runs up to and including Count(), so a start one past the last row is among the walks
    // compared.
    for (int from = 0; from <= dictionary.Count(); ++from) {
        // A copy of the loop variable, because the walk overwrites its row argument, with -1 on a
        // failure, and the loop would lose its place.
        int row = from;
        const bool found = dictionary.FindPrefixEntry(opts, row);
        a.walks.emplace_back(found, row);
    }
    return a;
}

}  // namespace

// The keys a search keeps, and their forms prepared for the comparison
// (digraphs made letters, accents folded), answer as reading every line
// afresh does: on the first search and the repeated one, once the same
// lines are searched under the other language's collation and back, and
// once a line is rewritten with another key.
TEST(TTransSlownik, KeptAndPreparedKeysAnswerAsFreshlyReadOnes) {
    // Chosen around the places where prepared keys could go wrong: words in ch and ll beside words
    // in plain c and l, capitalised entries among small ones, and pairs such as "él" and "el" that
    // an accent alone tells apart.
    const std::vector<std::string_view> lines = {
        "chico_chłopiec"_e, "Chile_Chile"_e,     "cuna_kołyska"_e,  "llama_płomień"_e,
        "lugar_miejsce"_e,  "Llanes_Llanes"_e,   "ñandú_nandu"_e,   "nudo_węzeł"_e,
        "él_on"_e,          "el_ten"_e,          "canción_piosenka"_e, "cancion_x"_e,
        "calle mayor_ulica główna"_e, "calle_ulica"_e, "callo_odcisk"_e,
        "camión_ciężarówka"_e,
    };
    TestDictionary kept(kSpanishLangIndex, lines);
    UnkeptKeysDictionary fresh;
    // One list for both, so the line rewritten below changes for both at the same moment.
    fresh.Lines = &kept.Lines;

    // Includes digraphs in unusual case such as "cHico" and "lLama", keys that only begin an
    // entry, and "chico" with punctuation in front or behind.
    const std::vector<std::string_view> keys = {
        "chico", "Chico", "CHICO", "chica", "cHico", "Chile", "CHILE", "llama", "Llama", "LLAMA",
        "lLama", "lugar", "llanes", "nandu", "ñandu"_e, "Ñandú"_e, "el", "El", "él"_e, "EL",
        "cancion", "CANCIÓN"_e, "calle", "Calle", "calle may", "calle mayor", "callo", "camion",
        "ca", "c", "zzz", "-chico", "chico.",
    };
    auto expectSame = [&](const char* stage) {
        SCOPED_TRACE(stage);
        // The second round asks each question again after all the others, when keys and answers
        // may already be kept.
        for (int round = 0; round < 2; ++round)
            for (std::string_view key : keys)
                for (std::uint16_t flags : {0x0, 0x3, 0xF})
                    for (int mode = 0; mode < 3; ++mode) {
                        // Mode 0 is a plain search, 1 a sentence start and 2 a word in capitals.
                        SCOPED_TRACE(std::string(key) + " flags " + std::to_string(flags) +
                                     " mode " + std::to_string(mode));
                        EXPECT_EQ(answerOf(kept.Dictionary, key, mode == 1, mode == 2, flags),
                                  answerOf(fresh, key, mode == 1, mode == 2, flags));
                    }
    };
    expectSame("Spanish");
    // The lines are not sorted again for Polish, so the halving may go astray. That does no harm
    // here, because agreement of the two is compared and not the rows themselves.
    kept.Dictionary.SetSourceLanguage(kPolishLangIndex);
    fresh.SetSourceLanguage(kPolishLangIndex);
    expectSame("Polish over the same lines");
    // Going back shows that keys prepared under Polish are not used for Spanish comparisons.
    kept.Dictionary.SetSourceLanguage(kSpanishLangIndex);
    fresh.SetSourceLanguage(kSpanishLangIndex);
    expectSame("Spanish again");
    // The line of "chico" rewritten with another key.
    int row = -1;
    // The row is looked up rather than written as a number, since the loaded order differs from
    // the order in which the lines are listed.
    ASSERT_TRUE(kept.Dictionary.FindWord("chico", row));
    StoreLine(kept.Dictionary, row, "chillón_krzykacz"_e);
    expectSame("a line rewritten");
}

// A word searched again at once under other options (plain, then with the
// case and accent relaxations) answers from the halving of the search
// before: in every order of the options, with a prefix walk of the same or
// another word, a search of another word, a line rewritten or the other
// collation in between, each search answers as one that reads every line
// afresh.
TEST(TTransSlownik, AWordSearchedAgainUnderOtherOptionsAnswersAsAFreshSearch) {
    // Tries five settings as first and second search, 25 ordered pairs, for each of 18 words and
    // six things done in between. That makes 2,700 sequences, and in each of them what the first
    // search kept has to serve or be dropped correctly.
    TestDictionary kept(kSpanishLangIndex, kSpanishLines);
    UnkeptKeysDictionary fresh;
    fresh.Lines = &kept.Lines;
    struct Options {
        bool sentenceStart, allCaps;
        std::uint16_t flags;
    };
    // The third entry has bits above the four low ones too, so a search that remembers its options
    // must not confuse 0x367 with its low part 0x7.
    const Options options[] = {{false, false, 0}, {true, false, 0x3}, {false, true, 0x367},
                               {false, false, 0xF}, {true, true, 0}};
    const std::string tailed = std::string("casa") + kSearchTailMark + "2";
    const std::vector<std::string_view> words = {
        "casa", "Casa", "CASA", tailed, "camion", "Camión"_e, "NINO", "nino", "gato", "Madrid",
        "madrid", "casa de campo", "casa de", "a", "zzz", "chico", "Chico", "cuna",
    };
    // The loop below counts from the first name to the last, so a new step belongs between them
    // and needs its own case in the switch.
    enum Between { kNothing, kSameWalk, kOtherWalk, kOtherSearch, kRewrite, kCollation };
    auto expectAlike = [&](std::string_view word, const Options& o) {
        SCOPED_TRACE(testing::Message() << std::string(word) << " sentence start "
                                        << o.sentenceStart << " all caps " << o.allCaps
                                        << " flags " << o.flags);
        EXPECT_EQ(searchAnswerOf(kept.Dictionary, word, o.sentenceStart, o.allCaps, o.flags),
                  searchAnswerOf(fresh, word, o.sentenceStart, o.allCaps, o.flags));
    };
    // The answer is thrown away. The walk matters for what it may leave behind in the dictionary,
    // and it is therefore run on the one that keeps something.
    auto walk = [](TTransSlownik& dictionary, std::string_view word) {
        TZnajdzOpcje opts;
        InitFindOptions(word, false, opts);
        int row = 0;
        dictionary.FindPrefixEntry(opts, row);
    };
    for (int between = kNothing; between <= kCollation; ++between) {
        SCOPED_TRACE(testing::Message() << "between " << between);
        for (std::string_view word : words) {
            for (const Options& first : options) {
                for (const Options& second : options) {
                    // Puts the word into whatever the dictionary keeps. The step in between then
                    // disturbs that state before the second search uses it.
                    expectAlike(word, first);
                    switch (between) {
                        case kSameWalk:
                            walk(kept.Dictionary, word);
                            break;
                        case kOtherWalk:
                            walk(kept.Dictionary, "perro");
                            break;
                        case kOtherSearch:
                            expectAlike("perro", first);
                            break;
                        case kRewrite: {
                            // The last line of "casa" gets another key, in
                            // its place in the order, and then its own back.
                            const std::string line = kept.Dictionary.ReadLine(4);
                            // "casa de" belongs after "casa" in row 3 and before "casa de campo"
                            // in row 5, so the list stays in order while the line is changed.
                            StoreLine(kept.Dictionary, 4, "casa de_x");
                            expectAlike(word, second);
                            // Restored before the second search at the end of the loop and before
                            // the next pair of options, which count on the original lines.
                            StoreLine(kept.Dictionary, 4, line);
                            break;
                        }
                        case kCollation:
                            kept.Dictionary.SetSourceLanguage(kPolishLangIndex);
                            // The dictionaries share lines but not the language, so both are
                            // switched, and both are switched back below.
                            fresh.SetSourceLanguage(kPolishLangIndex);
                            expectAlike(word, second);
                            kept.Dictionary.SetSourceLanguage(kSpanishLangIndex);
                            fresh.SetSourceLanguage(kSpanishLangIndex);
                            break;
                        default:
                            break;
                    }
                    // Reached after each of the steps. After a rewrite or a change of collation it
                    // checks that the way back was noticed as well as the way there.
                    expectAlike(word, second);
                }
            }
        }
    }
}

// The memory of answers is bounded: many more distinct searches than it
// keeps, each asked twice at once and again after the memory has started
// afresh, still answer as a dictionary that keeps nothing, tails and keys
// read back whole, and a line rewritten with another key is not answered
// from memory.
TEST(TTransSlownik, AnswersRememberedPastTheMemoryBoundAnswerAsFreshOnes) {
    TestDictionary kept(kSpanishLangIndex, kSpanishLines);
    UnkeptKeysDictionary fresh;
    fresh.Lines = &kept.Lines;
    // Numbers up to 5 give the bare stems, some of which are in the dictionary. From 6 on the
    // number is added, so the keys are distinct. Each fifth key has a tail: 5 gives "Madrid", the
    // mark and "t5", and 10 gives "zumo10", the mark and "t10".
    auto keyOf = [](int i) {
        static const std::string_view stems[] = {"casa", "perro", "nino", "cam", "zumo", "Madrid"};
        std::string key(stems[i % 6]);
        if (i >= 6) key += std::to_string(i);
        if (i % 5 == 0) key += std::string(1, kSearchTailMark) + "t" + std::to_string(i);
        return key;
    };
    auto expectSame = [&](int i) {
        const std::string key = keyOf(i);
        TZnajdzOpcje a, b;
        // The case switch repeats every 3 numbers and the relaxation every 2, so both fit the
        // cycle of 6 stems. A given number asks exactly the same question each time, which an
        // answer from memory requires.
        InitFindOptionsEx(key, i % 3 == 1, false, i % 3 == 2, i % 2 ? 0x3 : 0, false, false, a);
        b = a;
        const bool found = kept.Dictionary.Find(a);
        // A failed ASSERT leaves this lambda and not the test, so the loops below go on with the
        // next key.
        ASSERT_EQ(found, fresh.Find(b)) << key;
        ASSERT_EQ(kept.Dictionary.Cursor, fresh.Cursor) << key;
        ASSERT_EQ(a.Index, b.Index) << key;
        ASSERT_EQ(a.Key, b.Key) << key;
        ASSERT_EQ(a.Tail, b.Tail) << key;
        ASSERT_EQ(a.CapitalisedWord, b.CapitalisedWord) << key;
        ASSERT_EQ(a.AllCapsWord, b.AllCapsWord) << key;
    };
    // Well past the 65,536 answers the memory keeps.
    constexpr int kSearches = 100000;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kSearches; ++i) {
            expectSame(i);
            // The same question at once again, when its answer is the newest one kept. The call
            // after it goes back seven keys, with six other questions in between.
            expectSame(i);
            if (i >= 7) expectSame(i - 7);
        }
    // Each of the first twelve numbers has been asked several times by now, among them 1, which is
    // "perro". Its line is changed, so an answer given from memory would disagree with the fresh
    // search.
    int row = -1;
    ASSERT_TRUE(kept.Dictionary.FindWord("perro", row));
    StoreLine(kept.Dictionary, row, "perrito_piesek"_e);
    for (int i = 0; i < 12; ++i) expectSame(i);
}

namespace {

// The search as plain code: every probe reads its row's key and compares
// it whole, with nothing kept from one comparison to the next.
struct PlainAnswer {
    bool found;
    int index, cursor;
    std::string key;
    bool capitalised, allCaps;
    bool operator==(const PlainAnswer&) const = default;
};

// Halves the rows until the word compares equal or one row is left. For "chico" in kSpanishLines
// it probes rows 6, 9, 8 and then 7, where it finds it. On the last row it tries looser
// comparisons on the neighbours. An equal row still has to pass MatchesVariant, so found may be
// false while row and key are filled in.
PlainAnswer plainSearch(TTransSlownik& d, std::string_view word, bool sentenceStart, bool allCaps,
                        std::uint16_t relaxations) {
    const int count = d.Count();
    TZnajdzOpcje opts;
    InitFindOptionsEx(word, sentenceStart, false, allCaps, relaxations, false, false, opts);
    // Negative means that the word sorts before the row, positive after it. The key is read again
    // at each call, which is slow on purpose and leaves nothing that could be out of date.
    auto cmp = [&](int row, std::uint16_t flags) {
        std::string rowKey;
        d.GetKey(row, rowKey);
        return CompareWords(word, rowKey, d.CollationCode, flags);
    };
    int lo = 0, hi = count - 1, cursor = 0, c = 1;
    std::string key;
    for (;;) {
        // Rounds down, so the middle lies below hi while two rows remain, and either branch at the
        // bottom makes the range smaller.
        cursor = lo + (hi - lo) / 2;
        c = cmp(cursor, kBaseCompareFlags);
        if (c == 0) {
            while (cursor > 0 && cmp(cursor - 1, kBaseCompareFlags) == 0) --cursor;
            break;
        }
        // The single row left is where the word would belong. The looser passes start there,
        // because a spelling that differs in case or accent should sort close by.
        if (lo == hi) {
            const bool anyCase = allCaps || sentenceStart;
            // Stage 1 loosens only the case and stage 2 adds the caller's relaxations, so a
            // stricter match wins over a looser one. Within a stage pass 1 changes nothing about
            // case, pass 2 is for a sentence start or capitals, and pass 3 for capitals. Pass 1 is
            // left out of stage 1, where it would repeat the comparison that has just failed.
            for (int stage = 1; stage <= 2 && c != 0; ++stage) {
                if (stage == 2 && relaxations == 0) break;
                for (int pass = 1; pass <= 3 && c != 0; ++pass) {
                    if ((pass == 1 && stage != 2) || (pass == 2 && !anyCase) ||
                        (pass == 3 && !allCaps))
                        continue;
                    const auto r = static_cast<std::uint16_t>(stage == 2 ? relaxations : 0);
                    const auto flags = static_cast<std::uint16_t>(
                        kBaseCompareFlags | PackCompareFlags(pass == 2, pass == 3, r & 1, r & 2,
                                                             r & 4, r & 8));
                    // Starts from wherever the pass before left the cursor, not from the row the
                    // halving ended on.
                    c = cmp(cursor, flags);
                    while (cursor > 0 && c < 0) {
                        // The neighbour's result is taken even when the cursor does not move, and
                        // that ends the walk. For "casb" at row 1 of casa, casc, casd the result
                        // is negative, then positive at row 0. The forward walk looks at row 2,
                        // gets a negative result and stops as well.
                        c = cmp(cursor - 1, flags);
                        if (c <= 0) --cursor;
                    }
                    while (cursor + 1 < count && c > 0) {
                        c = cmp(cursor + 1, flags);
                        if (c >= 0) ++cursor;
                    }
                    if (c == 0) {
                        // A capital is reported only where it says something, so not at a sentence
                        // start. A hit in pass 1 clears both switches, because only accents had to
                        // be loosened.
                        opts.CapitalisedWord = pass == 2 && !sentenceStart;
                        opts.AllCapsWord = pass == 3;
                    }
                }
            }
        }
        if (c == 0) break;
        // No pass matched on the last row. The row where the word would belong is given as both
        // index and cursor.
        if (lo >= hi) return {false, lo, lo, "", false, false};
        if (c < 0)
            hi = cursor;
        else
            lo = cursor + 1;
    }
    d.GetKey(cursor, key);
    // Braces evaluate from left to right, so the two switches are read after MatchesVariant has
    // had the options.
    return {d.MatchesVariant(word, key, opts, 1), cursor, cursor, key, opts.CapitalisedWord,
            opts.AllCapsWord};
}

}  // namespace

// With its keys kept, their prepared forms, its memory of answers and the
// orders one search keeps from pass to pass (a small first letter lowered
// compares as before; in Polish the relaxed passes compare as the first
// ones), a search answers as the plain one, on lines in order and on lines
// out of order (where the walks of the relaxed passes go their own way).
TEST(TTransSlownik, SearchesAnswerAsComparingEveryProbeAfreshDoes) {
    // The answers are compared with those of the plain search and not with fixed rows, so neither
    // list needs to suit the order of both languages. Entries such as "casa" and "Casa" differ in
    // case alone and make the walks choose between equal neighbours.
    const std::vector<std::string_view> sorted = {
        "abad_opat"_e,   "camión_ciężarówka"_e, "casa_dom"_e,   "Casa_x"_e, "chico_chłopiec"_e,
        "cuna_kołyska"_e, "llama_płomień"_e,    "Madrid_Madryt"_e, "niño_dziecko"_e,
        "perro_pies"_e,  "PERRO_x"_e,           "zumo_sok"_e,
    };
    const std::vector<std::string_view> shuffled = {
        "perro_pies"_e, "abad_opat"_e, "niño_dziecko"_e, "Casa_x"_e, "zumo_sok"_e,
        "camión_ciężarówka"_e, "cuna_kołyska"_e, "casa_dom"_e, "llama_płomień"_e,
        "Madrid_Madryt"_e, "chico_chłopiec"_e, "PERRO_x"_e,
    };
    const std::vector<std::string_view> words = {
        "casa", "Casa", "CASA", "camion", "Camion", "CAMION", "nino", "Nino", "NIÑO"_e, "perro",
        "Perro", "PERRO", "llama", "Llama", "madrid", "MADRID", "chico", "Chico", "gato", "Zz",
        "a", "ZUMO", "cuna", "Cuna",
    };
    for (const std::uint8_t lang : {kSpanishLangIndex, kPolishLangIndex}) {
        for (const auto* lines : {&sorted, &shuffled}) {
            // Each list is bound as it stands; the loader would sort it.
            TestDictionary t(lang, {});
            t.Lines.clear();
            for (std::string_view line : *lines) {
                std::string stored;
                // Lines are held in the form ScrambleLine produces for this dictionary, so the
                // readable text cannot be put in the list directly.
                ScrambleLine(line, t.Dictionary, stored);
                t.Lines.push_back(stored);
            }
            // The list was filled without going through the dictionary, so anything kept so far
            // has to be dropped before the first search.
            ForgetDictionaryKeys();
            for (std::string_view word : words)
                // Under 0x4 the second stage's passes compare as the first's.
                for (std::uint16_t relax : {0x0, 0x2, 0x3, 0x4, 0xF})
                    for (int mode = 0; mode < 3; ++mode) {
                        SCOPED_TRACE(std::string(word) + " relax " + std::to_string(relax) +
                                     " mode " + std::to_string(mode) + " lang " +
                                     std::to_string(lang));
                        TZnajdzOpcje opts;
                        InitFindOptionsEx(word, mode == 1, false, mode == 2, relax, false, false,
                                          opts);
                        PlainAnswer got{};
                        got.found = t.Dictionary.Find(opts);
                        got.index = opts.Index;
                        // Read before plainSearch runs on the same dictionary object.
                        got.cursor = t.Dictionary.Cursor;
                        // The key and the case switches count only on a hit. After a miss the two
                        // searches may leave different remains, while index and cursor still have
                        // to agree.
                        got.key = got.found ? opts.Key : "";
                        got.capitalised = got.found && opts.CapitalisedWord;
                        got.allCaps = got.found && opts.AllCapsWord;
                        PlainAnswer want =
                            plainSearch(t.Dictionary, word, mode == 1, mode == 2, relax);
                        // A refused variant comes back from plainSearch with its key filled in, so
                        // the remains are cleared here in the same way as above.
                        if (!want.found) {
                            want.key.clear();
                            want.capitalised = want.allCaps = false;
                        }
                        EXPECT_EQ(got, want);
                    }
        }
    }
}

namespace {

// The texts a search meets for Key: the key in other cases, cut short and
// grown by a letter, without its accents.
std::vector<std::string> keyVariants(const std::string& key, std::uint8_t lang) {
    // For "perro" this gives "perro", "PERRO", "Perro", "perros", "perro" again, as it has no
    // accent to lose, and "perr". The text is in CP1250 with one byte to a letter, so cutting the
    // last byte removes one whole letter.
    std::vector<std::string> variants = {key, UpperCaseCP1250(key), Capitalize(key, false),
                                         key + "s", FoldAccents(key, lang, false)};
    // A key of one letter is not shortened, which would leave an empty search.
    if (key.size() > 1) variants.push_back(key.substr(0, key.size() - 1));
    return variants;
}

}  // namespace

// The halving starts where the first letters of the key leave it; over the
// sample dictionaries, sorted as stored and shuffled (where the halving goes
// its own way), every key and its variants answer as a dictionary that
// keeps nothing, also once a line is rewritten with another key.
TEST(TTransSlownik, SearchesOverTheSampleDictionariesAnswerAsFreshOnes) {
    struct Row {
        const char* file;
        std::uint8_t lang;
        char separator;
        int every;  // every how many keys are searched
    };
    for (const Row row : {Row{"esppol.sg.txt", kSpanishLangIndex, '_', 2},
                          Row{"polesp.sg.txt", kPolishLangIndex, '_', 2},
                          Row{"esp.so.txt", kSpanishLangIndex, '\\', 29},
                          Row{"pol.so.txt", kPolishLangIndex, '\\', 53}}) {
        const std::vector<std::string> lines = SampleDataLines(row.file);
        // Takes the row's language as both source and target, as the dictionary it is compared
        // with does. Language and separator have to match on both sides, or the keys would be cut
        // or ordered differently.
        BoundDictionary<TTransSlownik> kept(lines, dkMain, skMainDictionary, row.lang, row.lang,
                                            row.separator, 0, 0, 0, 0, "", CharSet(), CharSet(),
                                            CharSet(), CharSet(), CharSet());
        UnkeptKeysDictionary fresh(row.lang, row.separator);
        fresh.Lines = &kept.Lines;
        // Copies of the keys, taken while the list is still as loaded. All three stages then ask
        // the same questions, although the rows change underneath.
        std::vector<std::string> keys;
        std::string key;
        for (int i = 0; i < kept.Dict.Count(); i += row.every) {
            kept.Dict.GetKey(i, key);
            keys.push_back(key);
        }
        // Each variant under one of the options a search is made with, in
        // turn.
        auto expectSame = [&](const char* stage) {
            // Starts at 0 in each stage, so a variant meets the same options in all of them. Turns
            // 0 to 2 are strict in modes 0 to 2 and turns 3 to 5 repeat the modes with 0xF. The
            // cycle of six is as long as the list of variants of a key with two or more letters.
            int turn = 0;
            for (const std::string& k : keys)
                for (const std::string& variant : keyVariants(k, row.lang)) {
                    const int mode = turn % 3;
                    const std::uint16_t flags = (turn / 3) % 2 == 0 ? 0x0 : 0xF;
                    ++turn;
                    SCOPED_TRACE(std::string(row.file) + " " + stage + ": " + variant +
                                 " flags " + std::to_string(flags) + " mode " +
                                 std::to_string(mode));
                    // The first difference ends the stage, which keeps one mistake from being
                    // reported for each key that follows.
                    ASSERT_EQ(searchAnswerOf(kept.Dict, variant, mode == 1, mode == 2, flags),
                              searchAnswerOf(fresh, variant, mode == 1, mode == 2, flags));
                }
        };
        expectSame("sorted");
        // Puts the first line into the middle as well, so its key now occurs twice, far apart, and
        // the key that stood there is gone.
        StoreLine(kept.Dict, kept.Dict.Count() / 2, kept.Dict.ReadLine(0));
        expectSame("a line rewritten");
        // A fixed seed gives the same shuffle in each run with the same standard library, so a
        // failure can be repeated.
        std::mt19937 rng(7);
        std::shuffle(kept.Lines.begin(), kept.Lines.end(), rng);
        // The lines were moved within the same list, so its address and length tell nothing of the
        // change.
        ForgetDictionaryKeys();
        expectSame("shuffled");
    }
}
