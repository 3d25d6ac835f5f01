/*
 * Checks how a reference dictionary parses, finds, orders and derives its entries, against small
 * dictionaries built in memory. Each line holds a form, a backslash, a class byte, a base and an
 * optional last byte that stands for a weight. RefDictionary turns such lines into stored ones and
 * binds them to a dictionary. Find then fills the dictionary's Results and writes the row and any
 * derived details into the options passed in, so the checks read both. Two fixture files supply
 * the listed stems for the derivation cases, which go through expectVariant.
 */
#include "untTransSlownikOdwolan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSep = '\\';

// A reference line; the base doubles as the label the tests look for.
std::string ref(std::string_view form, int cls, std::string_view base, int weight = 50) {
    // The class comes in as an int so that bytes above 0x7F, such as 0xA0, can be written plainly;
    // the cast keeps the byte. The default weight of 50 is the one written without a marker.
    return BuildEntryText(form, static_cast<char>(cls), base, kSep, weight);
}

// A reference dictionary over the given engine lines, stored as the files
// are (scrambled, sorted by the language's collation, equal forms in the
// given order).
struct RefDictionary {
    // The second language is just the other one of the pair: Spanish for a Polish dictionary,
    // Polish for any other.
    RefDictionary(std::uint8_t lang, const std::vector<std::string>& engineLines)
        : Dictionary(lang, lang == kPolishLangIndex ? kSpanishLangIndex : kPolishLangIndex) {
        // The lines are stored scrambled, so the scrambler is set up before they are built and
        // before anything reads them.
        CreateScrambler();
        Lines = BuildStoredLines(engineLines, Dictionary);
        // The dictionary holds a pointer to the member below, not a copy. A copied or moved
        // RefDictionary would still point at the lines of the object it came from, so keep each
        // one where it was built.
        Dictionary.Lines = &Lines;
    }

    TTransSlownikOdwolan Dictionary;
    TLineList Lines;
};

std::vector<std::string> fixtureLines(const char* name) {
    // Binary mode hands the bytes to the converter without any newline translation.
    std::ifstream in(fs::path(VELQUOR_TEST_DATA) / "dictionaries" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    TDictBuildError error;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. A failed conversion is therefore reported with its line and
    // message, and the caller still gets whatever was read.
    EXPECT_TRUE(ReadableToEngineLines(text.str(), lines, error)) << error.Line << ": "
                                                                   << error.Message;
    // Catches a fixture that could not be opened: the stream then yields no text, and the name
    // tells which one it was.
    EXPECT_FALSE(lines.empty()) << name;
    return lines;
}

// The list is not const because GetItem remembers what it returned. After this walk the last item
// is the one an out-of-range index gives back.
std::vector<std::string> bases(TOdwolania& results) {
    std::vector<std::string> out;
    for (int i = 0; i < results.Count(); ++i) out.push_back(results.GetItem(i)->Base);
    return out;
}

std::vector<int> classes(TOdwolania& results) {
    std::vector<int> out;
    for (int i = 0; i < results.Count(); ++i) out.push_back(results.GetItem(i)->ClassChar);
    return out;
}

// Takes ints so that bytes above 0x7F stay positive; a negative char would turn into a huge index
// in the cast.
CharSet setOf(std::initializer_list<int> bytes) {
    CharSet set;
    for (int b : bytes) set.set(static_cast<std::size_t>(b));
    return set;
}

// ---------------------------------------------------------------------------
// Lines

TEST(TTransSlownikOdwolan, ParsesTheFieldsOfALine) {
    struct Case {
        const char* name;
        std::uint8_t lang;
        std::string line;
        std::string form;
        int cls;
        std::string base;
        int weight;
    };
    // A hex escape takes in every hex digit that follows, so "\xC4" is closed before "de", which
    // would otherwise become part of the number. The light classes 0xC3 and 0xC4 force weight 10
    // in Spanish: "de+" would give 100 by its marker but gives 10. The marker byte is cut from the
    // base either way. With no backslash the form is empty and the class 0, yet the marker still
    // counts, so "kot+" gives base "ot" and weight 100.
    const Case cases[] = {
        {"no marker", kPolishLangIndex, "kota\\Xkot", "kota", 'X', "kot", 50},
        {"#", kPolishLangIndex, "kota\\Xkot#", "kota", 'X', "kot", 0},
        {"0x87", kPolishLangIndex, "kota\\Xkot\x87", "kota", 'X', "kot", 10},
        {"@", kPolishLangIndex, "kota\\Xkot@", "kota", 'X', "kot", 20},
        {"0x86", kPolishLangIndex, "kota\\Xkot\x86", "kota", 'X', "kot", 30},
        {"0xA4", kPolishLangIndex, "kota\\Xkot\xA4", "kota", 'X', "kot", 70},
        {"*", kPolishLangIndex, "kota\\Xkot*", "kota", 'X', "kot", 80},
        {"0xB1", kPolishLangIndex, "kota\\Xkot\xB1", "kota", 'X', "kot", 90},
        {"+", kPolishLangIndex, "kota\\Xkot+", "kota", 'X', "kot", 100},
        {"only the last byte is a marker", kPolishLangIndex, "a\\X+b*c", "a", 'X', "+b*c", 50},
        {"letters in the form and base", kPolishLangIndex, std::string("żabą\\Yżaba"_e),
         std::string("żabą"_e), 'Y', std::string("żaba"_e), 50},
        {"the class byte may be a backslash", kPolishLangIndex, "a\\\\b", "a", '\\', "b", 50},
        {"nothing after the backslash", kPolishLangIndex, "abc\\", "abc", 0, "", 50},
        {"only a class after the backslash", kPolishLangIndex, "abc\\X", "abc", 'X', "", 50},
        {"no backslash: base from the second byte", kPolishLangIndex, "kot+", "", 0, "ot", 100},
        {"Spanish light class outweighs its marker", kSpanishLangIndex, "de\\\xC4" "de+", "de",
         0xC4, "de", 10},
        {"Spanish light class without a marker", kSpanishLangIndex, "de\\\xC3" "de", "de", 0xC3,
         "de", 10},
        {"Spanish class next to the light ones", kSpanishLangIndex, "de\\\xC7" "de+", "de", 0xC7,
         "de", 100},
        {"the light classes are Spanish only", kPolishLangIndex, "de\\\xC4" "de+", "de", 0xC4,
         "de", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One line per dictionary, so row 0 is the case's line whatever the collation does.
        RefDictionary d(c.lang, {c.line});
        const TOdwolanie& rec = d.Dictionary.GetRecord(0);
        EXPECT_EQ(rec.Form, c.form);
        EXPECT_EQ(rec.ClassChar, c.cls);
        EXPECT_EQ(rec.Base, c.base);
        EXPECT_EQ(rec.Weight, c.weight);
    }
}

TEST(TTransSlownikOdwolan, GetRecordOutsideTheLinesLeavesTheRecordAsItWas) {
    RefDictionary d(kPolishLangIndex, {ref("kota", 'X', "kot", 90)});
    d.Dictionary.GetRecord(0);
    // With a single line, row 1 is the first one past the end. The record loaded from row 0 has to
    // survive, so a caller cannot tell a bad row from the returned record.
    for (int row : {-1, 1, 1000}) {
        SCOPED_TRACE(row);
        const TOdwolanie& rec = d.Dictionary.GetRecord(row);
        EXPECT_EQ(rec.Form, "kota");
        EXPECT_EQ(rec.Base, "kot");
        EXPECT_EQ(rec.Weight, 90);
    }
    // No lines are bound here, so even row 0 is out of range and the record still has its initial
    // empty form and zero class.
    TTransSlownikOdwolan unbound(kPolishLangIndex, kSpanishLangIndex);
    EXPECT_EQ(unbound.GetRecord(0).Form, "");
    EXPECT_EQ(unbound.GetRecord(0).ClassChar, 0);
}

TEST(TTransSlownikOdwolan, KeyIsTheTextBeforeTheFirstBackslashUntrimmed) {
    struct Case {
        const char* name;
        std::string line;
        std::string key;
    };
    const Case cases[] = {
        {"plain", "kota\\Xkot", "kota"},
        {"blanks kept", " kota \\Xkot", " kota "},
        {"first backslash", "a\\\\b\\c", "a"},
        {"no backslash", "kota", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefDictionary d(kPolishLangIndex, {c.line});
        // Starts with other text so that the empty key of the line without a backslash shows that
        // the string was really overwritten.
        std::string key = "old";
        d.Dictionary.GetKey(0, key);
        EXPECT_EQ(key, c.key);
        // Row 1 is past the single line. Unlike GetRecord, which keeps its old record, GetKey
        // clears the key.
        d.Dictionary.GetKey(1, key);
        EXPECT_EQ(key, "");
    }
}

TEST(BuildEntryText, WritesTheMarkerOfTheWeight) {
    struct Case {
        int weight;
        std::string line;
    };
    // A weight without a marker of its own is written like 50. So 42 becomes "kota\Xkot", which
    // reads back as 50: such a weight does not survive being stored.
    const Case cases[] = {
        {0, "kota\\Xkot#"},    {10, "kota\\Xkot\x87"}, {20, "kota\\Xkot@"},
        {30, "kota\\Xkot\x86"}, {50, "kota\\Xkot"},     {70, "kota\\Xkot\xA4"},
        {80, "kota\\Xkot*"},   {90, "kota\\Xkot\xB1"}, {100, "kota\\Xkot+"},
        {42, "kota\\Xkot"},    {-1, "kota\\Xkot"},     {101, "kota\\Xkot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(BuildEntryText("kota", 'X', "kot", kSep, c.weight), c.line);
    }
    // The separator is a parameter, and it goes between the form and the class: "x", '_', 'Y',
    // "y", '+'.
    EXPECT_EQ(BuildEntryText("x", 'Y', "y", '_', 100), "x_Yy+");
}

TEST(BuildEntryText, LinesReadBackWithTheirFieldsAndWeight) {
    // These nine weights are the ones that have a distinct spelling, so each must come back
    // unchanged.
    for (int weight : {0, 10, 20, 30, 50, 70, 80, 90, 100}) {
        SCOPED_TRACE(weight);
        std::vector<std::string> list = {"first"};
        AddEntryText(list, "psa"_e, static_cast<char>(0xA0), "pies"_e, kSep, weight);
        // Stops here if nothing was appended, since list[1] is read below.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], "first");
        RefDictionary d(kPolishLangIndex, {list[1]});
        const TOdwolanie& rec = d.Dictionary.GetRecord(0);
        EXPECT_EQ(rec.Form, "psa");
        EXPECT_EQ(rec.ClassChar, 0xA0);
        EXPECT_EQ(rec.Base, "pies");
        EXPECT_EQ(rec.Weight, weight);
    }
}

TEST(ClassGoesBefore, HoldsForThePrecedencePairsOnly) {
    struct Case {
        int moved, earlier;
        bool before;
    };
    // The first value is the class of the later reference that may move up, the second that of the
    // one above it. The relation has a direction: 'Z' goes before 0xA0, but 0xA0 does not go
    // before 'Z', and no move is made for 'Z' against itself. The near misses 'R', 0x95 and 0xBD
    // pin the ends of the pairs beside them.
    const Case cases[] = {
        {'Q', 0x96, true},  {'Z', 0xA0, true},  {'Z', 0xAA, true},  {'\\', 0xA1, true},
        {0x12, 0xB5, true}, {0x05, 0xB8, true}, {'7', 0xB9, true},  {'d', 0xB9, true},
        {'9', 0xBC, true},  {0xA0, 'Z', false}, {'R', 0x96, false}, {'Q', 0x95, false},
        {'9', 0xBD, false}, {'Z', 'Z', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << " before " << c.earlier);
        EXPECT_EQ(ClassGoesBefore(static_cast<std::uint8_t>(c.moved),
                                  static_cast<std::uint8_t>(c.earlier)),
                  c.before);
    }
}

// ---------------------------------------------------------------------------
// The reference list

TEST(TOdwolania, OutOfRangeGivesTheItemReturnedLast) {
    TOdwolania list;
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    for (const char* base : {"a", "b", "c"}) list.GetItem(list.Add())->Base = base;
    ASSERT_EQ(list.Count(), 3);
    // Makes "b" the remembered item; filling the list had left "c" in that place.
    TOdwolanie* b = list.GetItem(1);
    EXPECT_EQ(list.GetItem(3), b);
    EXPECT_EQ(list.GetItem(-1), b);
    // Once that item is gone there is nothing to give back.
    list.Delete(1);
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(bases(list), (std::vector<std::string>{"a", "c"}));
    // Remembers "a" just before the list is emptied. Clear has to forget it too, or the lookup
    // below would return a pointer to an item that is gone.
    list.GetItem(0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(TOdwolania, ExchangeAndDeleteCheckTheirIndexes) {
    TOdwolania list;
    for (const char* base : {"a", "b", "c"}) list.GetItem(list.Add())->Base = base;
    struct Case {
        int i, j;
        bool done;
    };
    // The last index is 2, so 3 is out of range. Exchanging an item with itself counts as not
    // done. The one valid exchange comes last because it changes the list: a, b, c becomes c, b,
    // a.
    const Case cases[] = {{0, 0, false}, {-1, 1, false}, {1, 3, false}, {0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        EXPECT_EQ(list.Exchange(c.i, c.j), c.done);
    }
    EXPECT_EQ(bases(list), (std::vector<std::string>{"c", "b", "a"}));
    list.Delete(-1);
    list.Delete(3);
    EXPECT_EQ(list.Count(), 3);
    list.Delete(0);
    EXPECT_EQ(bases(list), (std::vector<std::string>{"b", "a"}));
}

TEST(TOdwolania, IndexOfClassFindsTheFirstMember) {
    TOdwolania list;
    // The casts give the braced list a single element type, which the loop needs to deduce it;
    // char and int mixed would not compile.
    for (int cls : {int('A'), 0xB5, int('C'), 0xB5})
        list.GetItem(list.Add())->ClassChar = static_cast<std::uint8_t>(cls);
    EXPECT_EQ(list.IndexOfClass(setOf({0xB5})), 1);
    // The position in the list decides, not the order in the set: 'A' is at 0 and 'C' at 2, so the
    // answer is 0.
    EXPECT_EQ(list.IndexOfClass(setOf({'C', 'A'})), 0);
    EXPECT_EQ(list.IndexOfClass(setOf({'B'})), -1);
    EXPECT_EQ(list.IndexOfClass(CharSet()), -1);
}

// ---------------------------------------------------------------------------
// Search and order

TEST(TTransSlownikOdwolan, FindReturnsEveryReferenceOfTheFormAndNoOther) {
    // The neighbours differ from "kota" by a shorter form, a longer one, a capital and a last
    // letter, so a search by prefix or without regard to case would return too much. Both "kota"
    // lines have equal weight and class precedence, so they keep their given order.
    RefDictionary d(kPolishLangIndex, {ref("kot", 'A', "1"), ref("kota", 'B', "2"),
                                       ref("kota", 'C', "3"), ref("kotami", 'D', "4"),
                                       ref("Kota", 'E', "5"), ref("kotb", 'F', "6")});
    TZnajdzOpcje opts;
    InitFindOptions("kota", false, opts);
    ASSERT_TRUE(d.Dictionary.Find(opts));
    EXPECT_EQ(bases(d.Dictionary.Results), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(opts.Key, "kota");
    std::string key;
    // The row reported by the search must lie in the run of the form, which its stored key shows.
    d.Dictionary.GetKey(opts.Index, key);
    EXPECT_EQ(key, "kota");

    int index = -1;
    EXPECT_TRUE(d.Dictionary.FindWord("kotb", index));
    EXPECT_EQ(d.Dictionary.GetRecord(index).Base, "6");
    EXPECT_EQ(bases(d.Dictionary.Results), (std::vector<std::string>{"6"}));

    // A miss empties the list of the search before.
    EXPECT_FALSE(d.Dictionary.FindWord("kotc", index));
    EXPECT_EQ(d.Dictionary.Results.Count(), 0);
    InitFindOptions("", false, opts);
    EXPECT_FALSE(d.Dictionary.Find(opts));
    EXPECT_EQ(d.Dictionary.Results.Count(), 0);

    TTransSlownikOdwolan empty(kPolishLangIndex, kSpanishLangIndex);
    EXPECT_FALSE(empty.FindWord("kota", index));
    // A search without lines reports row 0 along with its failure, so the index alone does not
    // tell a hit from a miss.
    EXPECT_EQ(index, 0);
}

// "a.b.c" and "a.b,c" are equal for the collation, so such forms share one
// run of lines; the first line's form is the stored key.
TEST(TTransSlownikOdwolan, SortsByWeightThenClassPrecedenceThenSpelling) {
    // Bases serve as labels here: order lists them as the results should come out, while lines
    // gives the stored order.
    struct Case {
        const char* name;
        std::uint8_t lang;
        std::vector<std::string> lines;
        std::vector<std::string> order;
    };
    const std::uint8_t pl = kPolishLangIndex, es = kSpanishLangIndex;
    // The last case is a ring at equal weight. The stored spelling is "a.b.c", so it puts a before
    // b and c before x, while the classes put b ('Q') before c (0x96) and x ('Z') before a (0xA0).
    // No order can meet all four, and the expected a, b, c, x gives up the last one. In the case
    // of two classes that precede 0xB9, 'd' and '7' both move above it and keep their own line
    // order, giving 2, 3, 1.
    const Case cases[] = {
        {"the heaviest first, the rest in line order", pl,
         {ref("dom", 'A', "1"), ref("dom", 'A', "2", 90), ref("dom", 'A', "3")},
         {"2", "1", "3"}},
        {"every weight", es,
         {ref("casa", 'A', "0", 0), ref("casa", 'A', "10", 10), ref("casa", 'A', "20", 20),
          ref("casa", 'A', "30", 30), ref("casa", 'A', "50"), ref("casa", 'A', "70", 70),
          ref("casa", 'A', "80", 80), ref("casa", 'A', "90", 90), ref("casa", 'A', "100", 100)},
         {"100", "90", "80", "70", "50", "30", "20", "10", "0"}},
        {"Polish: a preceding class moves up among equal weights", pl,
         {ref("dom", 0xA0, "1"), ref("dom", 'Z', "2")}, {"2", "1"}},
        {"Polish: either class that precedes 0xB9", pl,
         {ref("dom", 0xB9, "1"), ref("dom", 'd', "2"), ref("dom", '7', "3")}, {"2", "3", "1"}},
        {"Polish: the weight comes before the class", pl,
         {ref("dom", 0xA0, "1", 90), ref("dom", 'Z', "2")}, {"1", "2"}},
        {"Spanish: no class precedence", es, {ref("casa", 0xA0, "1"), ref("casa", 'Z', "2")},
         {"1", "2"}},
        {"the stored spelling moves up among equal weights", es,
         {ref("a.b.c", 'A', "1"), ref("a.b,c", 'A', "2"), ref("a.b.c", 'A', "3")},
         {"1", "3", "2"}},
        {"the stored spelling in a Polish dictionary", pl,
         {ref("a.b.c", 'A', "1"), ref("a.b,c", 'A', "2"), ref("a.b.c", 'A', "3")},
         {"1", "3", "2"}},
        {"the stored spelling does not outweigh the weight", es,
         {ref("a.b.c", 'A', "1"), ref("a.b,c", 'A', "2", 90), ref("a.b.c", 'A', "3")},
         {"2", "1", "3"}},
        // The precedence once moved 'Z' up and the spelling moved it back,
        // on every pass, without end.
        {"a precedence beats the spelling, and the sort ends", pl,
         {ref("a.b.c", 0xA0, "1"), ref("a.b,c", 'Z', "2")}, {"2", "1"}},
        {"four references that used to cycle", pl,
         {ref("a.b.c", 0xA0, "a"), ref("a.b,c", 'Q', "b"), ref("a.b,c", 'Z', "x"),
          ref("a.b.c", 0x96, "c")},
         {"a", "b", "c", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefDictionary d(c.lang, c.lines);
        TZnajdzOpcje opts;
        // Takes the key from row 0 because equal forms keep their given order, so this is the
        // spelling of the case's first line, the one the spelling rule favours.
        d.Dictionary.GetKey(0, opts.Key);
        ASSERT_TRUE(d.Dictionary.Find(opts));
        EXPECT_EQ(bases(d.Dictionary.Results), c.order);
    }
}

TEST(TTransSlownikOdwolan, FindFilteredKeepsTheClassesAskedFor) {
    struct Case {
        const char* name;
        CharSet set;
        int newClass;
        bool kept;
        std::vector<std::string> bases;
        std::vector<int> classes;
    };
    // A new class of 0 leaves the classes as they are; another value replaces the class of each
    // kept reference, so 'B' becomes 250. The result tells whether anything was kept, and an empty
    // set keeps nothing.
    const Case cases[] = {
        {"keeps members in order", setOf({'A', 'C'}), 0, true, {"1", "3"}, {'A', 'C'}},
        {"renames the kept ones", setOf({'B'}), 250, true, {"2"}, {250}},
        {"none kept", setOf({'Z'}), 250, false, {}, {}},
        {"empty set", CharSet(), 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefDictionary d(kPolishLangIndex,
                        {ref("dom", 'A', "1"), ref("dom", 'B', "2"), ref("dom", 'C', "3")});
        TZnajdzOpcje opts;
        InitFindOptions("dom", false, opts);
        ASSERT_TRUE(d.Dictionary.Find(opts));
        EXPECT_EQ(d.Dictionary.FindFiltered(opts, c.set, static_cast<std::uint8_t>(c.newClass)),
                  c.kept);
        EXPECT_EQ(bases(d.Dictionary.Results), c.bases);
        EXPECT_EQ(classes(d.Dictionary.Results), c.classes);
    }
}

// ---------------------------------------------------------------------------
// Simulated entries

struct VariantCase {
    // One word that is not listed itself, with what a search by derivation should report for it.
    // When found is false, the fields after it are not read, so those rows carry placeholders.
    std::string_view word;
    // Bits passed with the search; some derivation rows apply only when their bits are present.
    std::uint16_t flags;
    bool found;
    std::string_view base;  // of the one reference found
    int cls;
    std::uint8_t matchInfo;
    std::string_view notesA;
    // -1 means that the derivation sets no gender.
    int gender;
    // Bit numbers expected in ExtraFlags, compared as a whole set, so an unexpected extra bit
    // fails too.
    std::vector<int> features;
};

// Searches twice, first without derivations and then with them. A failed ASSERT leaves just this
// function, so the calling loop goes on with the next word.
void expectVariant(RefDictionary& d, const VariantCase& c) {
    SCOPED_TRACE(EngineLineToReadable(c.word));
    TZnajdzOpcje plain;
    InitFindOptionsEx(c.word, false, false, false, c.flags, false, false, plain);
    const bool listed = d.Dictionary.Find(plain);
    // A listed word would be answered directly and the derivations would not be tried. This miss
    // also leaves in plain.Index the row that a failed second search has to report.
    ASSERT_FALSE(listed) << "the word itself must not be listed";

    TZnajdzOpcje opts;
    InitFindOptionsEx(c.word, false, false, false, c.flags, true, true, opts);
    const bool found = d.Dictionary.Find(opts);
    EXPECT_EQ(found, c.found);
    // The search switches this option off once it has tried the derivations, so options used again
    // must have it set anew. The key, in contrast, is back to the word asked for, although stems
    // were looked up in between.
    EXPECT_FALSE(opts.UseVariants);
    EXPECT_TRUE(opts.UseCaseVariants);
    EXPECT_EQ(opts.Key, c.word);
    if (!found) {
        // Nothing of the records tried is left behind.
        EXPECT_EQ(d.Dictionary.Results.Count(), 0);
        EXPECT_EQ(opts.Index, plain.Index);
        EXPECT_EQ(opts.MatchInfo, 0);
        EXPECT_EQ(opts.VariantText, "");
        EXPECT_EQ(opts.GivenKey, "");
        EXPECT_EQ(opts.NotesA, "");
        EXPECT_EQ(opts.MeaningGender, -1);
        EXPECT_TRUE(opts.ExtraFlags.none());
        return;
    }
    // The options keep the word as given, while Results and Index describe the stem it was traced
    // to.
    EXPECT_EQ(opts.VariantText, c.word);
    EXPECT_EQ(opts.GivenKey, c.word);
    ASSERT_EQ(d.Dictionary.Results.Count(), 1);
    EXPECT_EQ(d.Dictionary.Results.GetItem(0)->Base, c.base);
    EXPECT_EQ(d.Dictionary.Results.GetItem(0)->ClassChar, c.cls);
    EXPECT_EQ(d.Dictionary.GetRecord(opts.Index).Base, c.base);  // the stem's row
    EXPECT_EQ(opts.MatchInfo, c.matchInfo);
    EXPECT_EQ(opts.NotesA, c.notesA);
    EXPECT_EQ(opts.NotesB, "");
    EXPECT_EQ(opts.MeaningGender, c.gender);
    EXPECT_EQ(opts.ForcedCase, -1);
    EXPECT_EQ(opts.ForcedDegree, 0);
    // The set is built from the case's numbers; an empty list expects no flag at all.
    WordFlags features;
    for (int f : c.features) features.set(static_cast<std::size_t>(f));
    EXPECT_EQ(opts.ExtraFlags, features);
}

TEST(TTransSlownikOdwolan, ReadsSpanishDerivationsOfListedStems) {
    RefDictionary d(kSpanishLangIndex, fixtureLines("esp-simulated.so.txt"));
    // The note keeps its trailing blank, as in "bardzo ". "casita" must yield one reference
    // although "casa" has two, with bases "casa" and "casar", so the filter by class is what
    // removes the verb. "rehacer" is the one prefix case here and the one with match info 4; the
    // endings give 1.
    const VariantCase cases[] = {
        {"lentamente", 0, true, "lento", 250, 1, "", -1, {82, 145}},
        {"felizmente", 0, true, "feliz", 250, 1, "", -1, {82, 145}},
        {"riquísimo"_e, 0, true, "rico", 51, 1, "bardzo ", -1, {}},
        // "ardier" is listed, but not as a verb: the next reading wins.
        {"ardiente", 0, true, "arder", 181, 1, "", -1, {}},
        // A diminutive keeps the noun's class; the verb reading of "casa"
        // goes.
        {"casita", 0, true, "casa", 0x05, 1, "", 0, {138}},
        {"rehacer", 0, true, "hacer", 'P', 4, "ponownie ", -1, {}},
        // Cutting "mente" leaves no stem, and "e" is not listed.
        {"mente", 0, false, "", 0, 0, "", -1, {}},
        {"lentísimo"_e, 0, false, "", 0, 0, "", -1, {}},
        {"zzz", 0, false, "", 0, 0, "", -1, {}},
    };
    for (const VariantCase& c : cases) expectVariant(d, c);
}

TEST(TTransSlownikOdwolan, ReadsPolishDerivationsOfListedStems) {
    RefDictionary d(kPolishLangIndex, fixtureLines("pol-simulated.so.txt"));
    // Two bits, 0x0200 and 0x0100, and the rows below with one bit missing show that both matter:
    // "kotaże" fails with 0x0200 alone and "alboż" with 0x0100 alone, though both are found with
    // 0x0300.
    const std::uint16_t engine = 0x0300;  // what the engine's searches carry
    // "dom" and "ten" have three letters each, but "tenże" is accepted because "ten" is a listed
    // pronoun, while "domże" is refused. "kota" and "albo" are long enough by themselves. The base
    // reported for "kotaże" is "kot", since the stem found is the inflected "kota".
    const VariantCase cases[] = {
        {"zrobiłby"_e, 0, true, "zrobić"_e, 127, 1, "", -1, {}},
        // "spał" is listed, but not with the class the conditional needs.
        {"spałby"_e, 0, false, "", 0, 0, "", -1, {}},
        {"picia", 0, true, "picie", 182, 1, "", -1, {}},
        {"jasność"_e, 0, true, "jasny", 17, 1, "", 3, {136, 145}},
        {"kotaże"_e, engine, true, "kot", 'Q', 1, "", -1, {}},
        {"tenże"_e, engine, true, "ten", 'Q', 1, "", -1, {}},
        {"alboż"_e, engine, true, "albo", 'Q', 1, "", -1, {}},
        // The emphatic particle only after a longer stem or a listed
        // pronoun, whatever the stem's references.
        {"domże"_e, engine, false, "", 0, 0, "", -1, {}},
        {"domż"_e, engine, false, "", 0, 0, "", -1, {}},
        // The whole word is the ending: no stem, although "ła" is listed.
        {"ło"_e, engine, false, "", 0, 0, "", -1, {}},
        // Without the mask bits in the search, the masked rows stay out.
        {"tenże"_e, 0, false, "", 0, 0, "", -1, {}},
        {"kotaże"_e, 0x0200, false, "", 0, 0, "", -1, {}},
        {"alboż"_e, 0x0100, false, "", 0, 0, "", -1, {}},
    };
    for (const VariantCase& c : cases) expectVariant(d, c);
}

TEST(TTransSlownikOdwolan, VariantsOnlyWhenAskedForAndOnlyForMissingForms) {
    RefDictionary d(kSpanishLangIndex, fixtureLines("esp-simulated.so.txt"));
    TZnajdzOpcje opts;
    // These options leave derivations off, so the word that is traced to "lento" elsewhere is a
    // plain miss here.
    InitFindOptions("lentamente", false, opts);
    EXPECT_FALSE(d.Dictionary.Find(opts));
    EXPECT_EQ(d.Dictionary.Results.Count(), 0);
    EXPECT_EQ(opts.MatchInfo, 0);

    // A listed form is read as itself.
    InitFindOptionsEx("casa", false, false, false, 0, true, false, opts);
    ASSERT_TRUE(d.Dictionary.Find(opts));
    EXPECT_EQ(bases(d.Dictionary.Results), (std::vector<std::string>{"casa", "casar"}));
    EXPECT_EQ(opts.MatchInfo, 0);
    EXPECT_EQ(opts.VariantText, "");
    // Still set, because the form was found directly and the derivations were not entered; compare
    // expectVariant, where it ends up off.
    EXPECT_TRUE(opts.UseVariants);
}

TEST(TTransSlownikOdwolan, AFailedVariantSearchRestoresCursorAndKey) {
    RefDictionary d(kPolishLangIndex, fixtureLines("pol-simulated.so.txt"));
    TZnajdzOpcje opts;
    // A plain miss first, to learn where the cursor stops for this word when no stems are tried.
    InitFindOptionsEx("spałby"_e, false, false, false, 0, false, false, opts);
    ASSERT_FALSE(d.Dictionary.Find(opts));
    const int cursor = d.Dictionary.Cursor;
    // Loads a known record after the cursor has been noted, so that a record left over from a
    // tried stem would show.
    d.Dictionary.GetRecord(0);
    // Copied by value, since the search below works on the same dictionary and could change the
    // record in place.
    const TOdwolanie record = d.Dictionary.CursorRecord;

    // The same word with derivations on: "spał" is listed but lacks the class needed, so a stem is
    // really looked up before the search fails and has to put everything back.
    InitFindOptionsEx("spałby"_e, false, false, false, 0, true, false, opts);
    ASSERT_FALSE(d.Dictionary.Find(opts));
    EXPECT_EQ(d.Dictionary.Cursor, cursor);
    EXPECT_EQ(d.Dictionary.CursorRecord.Form, record.Form);
    EXPECT_EQ(d.Dictionary.CursorRecord.Base, record.Base);
    EXPECT_EQ(opts.Key, "spałby"_e);
}

}  // namespace
