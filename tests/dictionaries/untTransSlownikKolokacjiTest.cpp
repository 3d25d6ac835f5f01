/*
 * Checks the collocation dictionary from the parsing of one line to the preparation of whole lists
 * and the search in them. Parse splits a line into head, label, items, conditions, translation and
 * note, and FindWord puts a parsed copy of each line of a head into Results. Preparation runs in a
 * fixed order: ExpandCategories on the category list, then BuildCollocationIndex, which gives each
 * alternative a line, then LinkCollocationsToCategories, which puts members in place of category
 * names. MayHoldWord is a quick test before a search: its yes may be wrong, its no must not be.
 */
#include "untTransSlownikKolokacji.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "untCollation.h"
#include "untStaleApp.h"
#include "untTransSlownikiInne.h"
#include "untUtils.h"

namespace {

using Collocations = BoundDictionary<TTransSlownikKolokacji>;
using Categories = BoundDictionary<TTransSlownikKategorii>;

// The separator is added only once there is text, so an empty first item does not show in the
// result.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += " | ";
        out += item;
    }
    return out;
}

// Parse asks for a dictionary but works with one that has no lines bound, so none are set up here.
TKolokacja parsed(std::string_view line) {
    const TTransSlownikKolokacji dictionary(kPolishLangIndex, kSpanishLangIndex);
    TKolokacja record;
    record.Parse(line, dictionary);
    return record;
}

// What the transfer reads of a stored line, as one string per line:
// "head / label / items / translation".
std::string summary(const TKolokacja& k) {
    return k.Head + " / " + k.Label + " / " + joined(k.Items) + " / " + k.Translation;
}

// Each row becomes text before the next is read, because GetRecord hands out one record that it
// fills again and again.
std::vector<std::string> summaries(TTransSlownikKolokacji& dictionary) {
    std::vector<std::string> out;
    for (int row = 0; row < dictionary.Count(); ++row)
        out.push_back(summary(dictionary.GetRecord(row)));
    return out;
}

// Makes an owned string of a view, since a std::string and a std::string_view cannot be joined
// with +.
std::string e(std::string_view engine) { return std::string(engine); }

}  // namespace

TEST(TKolokacja, ParsesEachKindOfToken) {
    struct Case {
        const char* name;
        std::string_view line;
        std::string_view head, label, items, translation, note, conditions;
    };
    // In "dać_v. sb sth = dar algo a alguien" the head ends at '_', "v." is the label, sb and sth
    // are items, and the rest after '=' is the translation. Only the first '=' divides, so "a = b
    // = c" translates as "b = c". A note in braces goes to its own field, and the blank before it
    // stays in the translation, as in "ir a ".
    const Case cases[] = {
        {"label, items and translation", "dać_v. sb sth = dar algo a alguien"_e, "dać"_e, "v.",
         "sb | sth", "dar algo a alguien", "", ""},
        {"the last label before = wins", "x_v. adv. sb = y", "x", "adv.", "sb", "y", "", ""},
        {"a note in braces leaves the translation untrimmed", "iść_v. do sth = ir a {pot.}"_e,
         "iść"_e, "v.", "do | sth", "ir a ", "{pot.}", ""},
        {"the translation runs to the end, = included", "x_v. a = b = c", "x", "v.", "a",
         "b = c", "", ""},
        {"DD stands for two items", "x_v. DD = y", "x", "v.", "C | D", "y", "", ""},
        {"W takes the next item", "myśleć_v. W o sth = pensar en"_e, "myśleć"_e, "v.",
         "W:o | sth", "pensar en", "", ""},
        {"WW takes the next two items", "x_v. WW z powodu sth = y", "x", "v.",
         "W:z powodu | sth", "y", "", ""},
        {"out of and as if are one item", "x_v. out of sth as if = y", "x", "v.",
         "out of | sth | as if", "y", "", ""},
        {"a numbered slot takes the next word", "czekać_v. $1 na sth = esperar"_e, "czekać"_e,
         "v.", "$1 na | sth", "esperar", "", ""},
        {"a numbered slot takes a word up to =", "x_v. $2 od= y", "x", "v.", "$2 od", "y", "", ""},
        {"a numbered slot before = stands alone", "x_v. $1 = y", "x", "v.", "$1", "y", "", ""},
        {"a dollar without a digit is an item", "x_v. $a b = y", "x", "v.", "$a | b", "y", "",
         ""},
        {"conditions and case items", "x_vt. vt {dat} {coś} S sth = y"_e, "x", "vt.",
         "{dat} | sth", "y", "", "<vt><{coś}><S>"_e},
        {"a token that only contains list words is an item", "x_v. vi><vt = y", "x", "v.",
         "vi><vt", "y", "", ""},
        {"bars and blanks around commas join alternatives", "x_v. sb | sth ,sw = y", "x", "v.",
         "sb,sth,sw", "y", "", ""},
        {"without '_' the head ends at the first blank", "mieć sb = tener"_e, "mieć"_e, "", "sb",
         "tener", "", ""},
        {"a lone word is only a head", "  sam  ", "sam", "", "", "", "", ""},
        {"nothing after =", "x_v. sb =", "x", "v.", "sb", "", "", ""},
        {"an empty line", "", "", "", "", "", "", ""},
    };
    // Some tokens take their neighbours with them: W the next word, WW the next two, and "$1" one
    // word, unless '=' comes first. Words such as vt, {coś} and S go to Conditions, each in angle
    // brackets, and are no items. They count only as whole tokens: "vi><vt" contains two of them
    // and is still an item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TKolokacja k = parsed(c.line);
        EXPECT_EQ(k.Head, c.head);
        EXPECT_EQ(k.Label, c.label);
        EXPECT_EQ(joined(k.Items), c.items);
        EXPECT_EQ(k.Translation, c.translation);
        EXPECT_EQ(k.TranslationNote, c.note);
        EXPECT_EQ(k.Conditions, c.conditions);
    }
}

TEST(TKolokacja, ParseForgetsThePreviousLineAndAssignCopiesEveryField) {
    const TTransSlownikKolokacji dictionary(kPolishLangIndex, kSpanishLangIndex);
    TKolokacja k;
    k.Parse("x_v. vt sb = y {n}", dictionary);
    // This line has no label, translation, note or condition, so anything left from the line
    // before would show.
    k.Parse("z_ sth", dictionary);
    EXPECT_EQ(summary(k), "z /  / sth / ");
    EXPECT_EQ(k.TranslationNote, "");
    EXPECT_EQ(k.Conditions, "");

    k.Parse("x_v. vt sb = y {n}", dictionary);
    TKolokacja copy;
    // The target is filled with other values first, so that a head, label, item or translation
    // that Assign skipped would keep its old value and be noticed.
    copy.Parse("other_a. sth = z", dictionary);
    copy.Assign(k);
    EXPECT_EQ(summary(copy), summary(k));
    EXPECT_EQ(copy.TranslationNote, "{n}");
    EXPECT_EQ(copy.Conditions, "<vt>");
    // Assigning a record to itself must not empty the fields before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(summary(copy), summary(k));
}

TEST(TKolokacje, KeepsTheCurrentItemAndNeverReturnsAFreedOne) {
    TKolokacje list;
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.Add(), 0);
    TKolokacja* first = list.GetItem(-1);  // out of range: the current item
    ASSERT_NE(first, nullptr);
    first->Head = "a";
    EXPECT_EQ(list.Add(), 1);
    list.GetItem(1)->Head = "b";
    // Getting item 1 made it the current one, so the out-of-range index 5 leads to "b".
    EXPECT_EQ(list.GetItem(5)->Head, "b");
    EXPECT_EQ(list.GetItem(0)->Head, "a");

    EXPECT_FALSE(list.Delete(2));
    EXPECT_TRUE(list.Delete(0));  // the current item
    // The current item was just deleted, so an index out of range must give null and not the old
    // pointer.
    EXPECT_EQ(list.GetItem(7), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Head, "b");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(TTransSlownikKolokacji, FindCollectsEveryLineOfTheHeadInStoredOrder) {
    Collocations c(EngineLines({
                       "mieć_v. sth = tener"_e,
                       "dać_v. sb sth = dar"_e,
                       "mieć się_v. dobrze = estar bien"_e,
                       "mieć_v. W na sth = tener ganas de"_e,
                       "żyć_v. z sth = vivir de"_e,
                   }),
                   kPolishLangIndex, kSpanishLangIndex);
    ASSERT_EQ(c.Dict.Count(), 5);

    int index = -1;
    ASSERT_TRUE(c.Dict.FindWord("mieć"_e, index));
    // "mieć się" begins with the same word but is a head of its own, so its line is not counted
    // here.
    EXPECT_EQ(c.Dict.Results.Count(), 2);
    EXPECT_EQ(summary(*c.Dict.Results.GetItem(0)), e("mieć / v. / sth / tener"_e));
    EXPECT_EQ(summary(*c.Dict.Results.GetItem(1)), e("mieć / v. / W:na | sth / tener ganas de"_e));
    std::string key;
    c.Dict.GetKey(index, key);
    EXPECT_EQ(key, e("mieć"_e));
    // The row before has another key, which shows that index points to the first line of the head
    // and not just to one of them.
    c.Dict.GetKey(index - 1, key);
    EXPECT_NE(key, e("mieć"_e));

    // The results are copies: reading another row leaves them alone.
    c.Dict.GetRecord(0);
    EXPECT_EQ(summary(*c.Dict.Results.GetItem(0)), e("mieć / v. / sth / tener"_e));

    ASSERT_TRUE(c.Dict.FindWord("mieć się"_e, index));
    EXPECT_EQ(c.Dict.Results.Count(), 1);

    // A miss leaves no results from the search before.
    EXPECT_FALSE(c.Dict.FindWord("mie"_e, index));
    EXPECT_EQ(c.Dict.Results.Count(), 0);
}

TEST(TTransSlownikKolokacji, KeysAndRecordsOutsideTheListChangeNothing) {
    Collocations c(EngineLines({"b_v. sth = x", "a_v. sb = y", "c sb = z"}), kPolishLangIndex,
                   kSpanishLangIndex);
    const std::vector<std::string> keys = [&] {
        std::vector<std::string> out;
        std::string key;
        // Starts one row before the list and ends one row after it. As the same string is used
        // throughout, the last "" shows that GetKey clears it and does not leave "c" there.
        for (int row = -1; row <= c.Dict.Count(); ++row) {
            c.Dict.GetKey(row, key);
            out.push_back(key);
        }
        return out;
    }();
    // The rows come back sorted although b was given first, and "c sb = z", which has no '_',
    // still has the key "c".
    EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "b", "c", ""}));

    EXPECT_EQ(c.Dict.GetRecord(1).Head, "b");
    // A row out of range leaves the record as it was last read, here that of row 1.
    EXPECT_EQ(c.Dict.GetRecord(3).Head, "b");
    EXPECT_EQ(c.Dict.GetRecord(-1).Head, "b");

    // Without a bound list the search misses and the record stays empty.
    TTransSlownikKolokacji unbound(kPolishLangIndex, kSpanishLangIndex);
    int index = -1;
    EXPECT_FALSE(unbound.FindWord("a", index));
    EXPECT_EQ(unbound.Results.Count(), 0);
    EXPECT_EQ(unbound.GetRecord(0).Head, "");
}

TEST(SplitTagAlternative, SplitsOneTagWordOutOfACommaList) {
    struct Case {
        const char* name;
        const char* line;
        const char* word;
        const char* line_after;
        const char* extra;
    };
    // The line keeps the word alone and extra gets the same line with the rest of the list:
    // "a,sb,b" becomes "sb" and "a,b". One call splits one list, so "sb,a sb,b" still has its
    // second list in both results, and a caller who wants all of them split has to call again.
    const Case cases[] = {
        {"word last in the list", "x_v. sth,sb = y", "sb", "x_v. sb = y", "x_v. sth = y"},
        {"word inside the list", "x_v. a,sb,b = y", "sb", "x_v. sb = y", "x_v. a,b = y"},
        {"word first in the list", "x_v. sb,sth = y", "sb", "x_v. sb = y", "x_v. sth = y"},
        {"only the first list is split", "x_v. sb,a sb,b = y", "sb", "x_v. sb sb,b = y",
         "x_v. a sb,b = y"},
        {"a longer word does not count", "x_v. sbx,a = y", "sb", "x_v. sbx,a = y", ""},
        {"a word alone is no list", "x_v. sb = y", "sb", "x_v. sb = y", ""},
        {"a category word", "x_v. na time$,sth = y", "time$", "x_v. na time$ = y",
         "x_v. na sth = y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = c.line;
        // The old text must be gone afterwards even if nothing was split, so an empty extra
        // reliably means that there is no second line.
        std::string extra = "stale";
        SplitTagAlternative(line, extra, c.word);
        EXPECT_EQ(line, c.line_after);
        EXPECT_EQ(extra, c.extra);
    }
}

TEST(FactorCommaAlternatives, MovesASharedWordOutOfTheAlternatives) {
    struct Case {
        const char* name;
        std::string_view line;
        std::string_view items;  // of the parsed result
        std::string_view translation;
    };
    // "do szkoły,do pracy" becomes "do szkoły,pracy", which the parser reads as the item "do"
    // followed by a list of two. The shared word may also stand last: "w domu, na domu" gives
    // "w,na" and "domu". In the rewritten cases a single word is left for each alternative; "sb o
    // a b,sb o c" would leave "a b" against "c" and stays as it is.
    const Case cases[] = {
        {"shared first word", "iść_v. do szkoły,do pracy = ir"_e, "do | szkoły,pracy"_e, "ir"},
        {"shared last word", "x_v. w domu, na domu = y", "w,na | domu", "y"},
        {"shared first words of longer phrases", "x_v. sb o a,sb o c = y", "sb | o | a,c", "y"},
        {"phrases that differ in two words", "x_v. sb o a b,sb o c = y",
         "sb | o | a | b,sb | o | c", "y"},
        {"nothing shared", "x_v. w domu,na dworze = y"_e, "w | domu,na | dworze", "y"},
        {"single words", "x_v. a,b = y", "a,b", "y"},
        {"no '=' keeps the whole pattern", "x_v. do a,do b", "do | a,b", ""},
        {"bars become commas", "x_v. a|b = y", "a,b", "y"},
    };
    const TTransSlownikKolokacji dictionary(kPolishLangIndex, kSpanishLangIndex);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line(c.line);
        FactorCommaAlternatives(line);
        // Bars must turn into commas even when there is no shared word to move.
        EXPECT_EQ(line.find('|'), std::string::npos);
        TKolokacja k;
        k.Parse(line, dictionary);
        EXPECT_EQ(joined(k.Items), c.items);
        EXPECT_EQ(k.Translation, c.translation);
        EXPECT_EQ(k.Label, "v.");
    }

    // A line with no pattern to rewrite stays as it is.
    for (const char* kept : {"x_v.", "x sb,sth = y", "a_b,c"}) {
        // "x_v." ends with its label, "x sb,sth = y" has no '_', and in "a_b,c" no blank follows
        // the '_' to begin a pattern.
        SCOPED_TRACE(kept);
        std::string line = kept;
        FactorCommaAlternatives(line);
        EXPECT_EQ(line, kept);
    }
}

TEST(BuildCollocationIndex, GivesEachAlternativeALineOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;  // summaries in stored order
    };
    // Take "x_v. W o sth,sb = 1; time$,sb = 2". The ';' gives two lines with the same head and
    // label, and then sb is split out of each list. The line with sb comes first and the one split
    // off follows directly, which makes four rows, with y behind them. A pattern without '=' is
    // cut at ';' as well, so "a;b" gives two lines.
    const Case cases[] = {
        {"three alternatives keep their order, head and label",
         {"x_v. a = 1; b = 2;c = 3"},
         {"x / v. / a / 1", "x / v. / b / 2", "x / v. / c / 3"}},
        {"a run of ';' is one break",
         {"x_v. a = 1;; b = 2"},
         {"x / v. / a / 1", "x / v. / b / 2"}},
        {"sb and sth at one position",
         {"x_v. sb,sth = 1"},
         {"x / v. / sb / 1", "x / v. / sth / 1"}},
        {"split-off lines follow their alternative",
         {"x_v. W o sth,sb = 1; time$,sb = 2", "y_a. z = 3"},
         {"x / v. / W:o | sb / 1", "x / v. / W:o | sth / 1", "x / v. / sb / 2",
          "x / v. / time$ / 2", "y / a. / z / 3"}},
        {"factored alternatives",
         {"x_v. do a,do b = 1"},
         {"x / v. / do | a,b / 1"}},
        {"a line without a pattern stays",
         {"x_v.", "y_v. a;b"},
         {"x / v. /  / ", "y / v. / a / ", "y / v. / b / "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collocations dict(c.lines, kPolishLangIndex, kSpanishLangIndex);
        BuildCollocationIndex(dict.Dict);
        EXPECT_EQ(summaries(dict.Dict), c.expected);
    }
}

TEST(BuildCollocationIndex, KeepsTheListSortedAndSearchable) {
    Collocations c(
        EngineLines({"b_v. a = 1; b = 2; c = 3", "a_v. sb,sth = 4", "c_v. d = 5; e = 6"}),
        kPolishLangIndex, kSpanishLangIndex);
    BuildCollocationIndex(c.Dict);
    // That is three lines for b, two for a, where sb and sth are split, and two for c.
    ASSERT_EQ(c.Dict.Count(), 7);
    const struct {
        const char* head;
        int count;
    } heads[] = {{"a", 2}, {"b", 3}, {"c", 2}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.head);
        int index = -1;
        // The search relies on sorted rows, so finding each head with its full count shows that
        // the new lines were put in at the right places.
        ASSERT_TRUE(c.Dict.FindWord(h.head, index));
        EXPECT_EQ(c.Dict.Results.Count(), h.count);
    }
    // Every line is stored scrambled again.
    for (const std::string& stored : c.Lines)
        for (unsigned char b : stored) EXPECT_GT(b, 32);
}

TEST(LinkCollocationsToCategories, ReplacesCategoryNamesByTheirMembers) {
    Categories cat(EngineLines({
                       "miejsce$=dom,plac zabaw,{coś}"_e,
                       "pusta$="_e,
                   }),
                   kSpanishLangIndex, kSpanishLangIndex);
    // A member of several words is written with this byte in place of its blank. The parser splits
    // patterns at blanks, so "plac zabaw" would otherwise become two items.
    const std::string joinedBlank(1, static_cast<char>(0x89));
    struct Case {
        const char* name;
        std::string_view line;
        std::string expected;
    };
    // Names are replaced only between the label and '='. A name that is unknown or has no members
    // vanishes, but the blanks around it stay, as in "do  sth". The names sb$ and inf$ and the
    // slot $1 are not categories of this list and still stay. Braces in a member become double
    // angle brackets.
    const Case cases[] = {
        {"a category name", "iść_v. do miejsce$ = ir"_e,
         e("iść_v. do dom,plac"_e) + joinedBlank + e("zabaw,<<coś>> = ir"_e)},
        {"a name inside a comma list", "x_v. sth,miejsce$ = y"_e,
         "x_v. sth,dom,plac" + joinedBlank + e("zabaw,<<coś>> = y"_e)},
        {"an unknown name disappears", "x_v. do nic$ sth = y", "x_v. do  sth = y"},
        {"an empty category disappears", "x_v. pusta$ = y", "x_v.  = y"},
        {"built-in names stay", "x_v. sb$ $1 inf$ = y", "x_v. sb$ $1 inf$ = y"},
        {"the translation is never touched", "x_v. a = miejsce$", "x_v. a = miejsce$"},
        {"a line without '_' stays", "x miejsce$ = y", "x miejsce$ = y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collocations col(EngineLines({c.line}), kPolishLangIndex, kSpanishLangIndex);
        LinkCollocationsToCategories(col.Dict, cat.Dict);
        // Linking rewrites lines in place and adds none, however many members a category has.
        ASSERT_EQ(col.Dict.Count(), 1);
        EXPECT_EQ(col.Dict.ReadLine(0), c.expected);
    }
}

TEST(CollocationLoad, PreparesTheFixtureFilesForTheTransfer) {
    Categories cat(FixtureLines("esp-colloc.skt.txt"), kSpanishLangIndex, kSpanishLangIndex);
    Collocations col(FixtureLines("pol-colloc.skl.txt"), kPolishLangIndex, kSpanishLangIndex);
    // The categories are expanded before linking, since linking copies their members into the
    // lines as it finds them. The index is built while the category names are still in place.
    ExpandCategories(cat.Dict);
    BuildCollocationIndex(col.Dict);
    LinkCollocationsToCategories(col.Dict, cat.Dict);

    const std::string blank(1, static_cast<char>(0x89));
    const struct {
        std::string_view head;
        std::vector<std::string> frames;
    } expected[] = {
        {"dać"_e,
         {e("dać / v. / sb | sth / dar algo a alguien"_e), e("dać / v. / W:o | sb / hablar de"_e),
          e("dać / v. / W:o | sth / hablar de"_e)}},
        {"iść"_e,
         {e("iść / v. / do | dom,szkoła,plac"_e) + blank +
              e("zabaw,kościół,<<coś>> / ir a "_e),
          e("iść / v. / na | rano,wieczór / ir por"_e)}},
        {"mówić"_e, {e("mówić / v. / W:o / hablar"_e)}},
    };
    // For iść the members of the category stand in one item as a comma list, so one line covers
    // all the places and no line is added for each.
    for (const auto& h : expected) {
        SCOPED_TRACE(e(h.head));
        int index = -1;
        ASSERT_TRUE(col.Dict.FindWord(h.head, index));
        std::vector<std::string> frames;
        for (int i = 0; i < col.Dict.Results.Count(); ++i)
            frames.push_back(summary(*col.Dict.Results.GetItem(i)));
        EXPECT_EQ(frames, h.frames);
    }
    int index = -1;
    ASSERT_TRUE(col.Dict.FindWord("iść"_e, index));
    // The note is parsed from the rewritten line, so it has to come through all three steps
    // unharmed.
    EXPECT_EQ(col.Dict.Results.GetItem(0)->TranslationNote, "{ruch}");
}

TEST(CollocationLoad, OddLinesKeepTheirKeysAndTheOrder) {
    // Shapes the data is not expected to hold; the preparation must still
    // end, keep every key and leave a list the search can use.
    const std::vector<std::string> odd = {
        "",        "_",           ";;;",          "a_;;;",         "b_ ;",
        "c_v. =;", "d_v. $",      "e_v. $ $$ ,$", "f_v. ,,, = ;",  "g_v. W",
        "h_v. WW", "i_v. WW a",   "j_v. DD=;=",   "k_v. sb,,sth",  "l_v. x$,y$ = a$; b$",
        "m$_v. m$", "n_v. |,| ;", "=",            "o _v. a;b",     "p_v. $1",
    };
    // "m$=m$" names itself and r$ is not defined, so the expansion must end both on a loop and on
    // a name it cannot find.
    Categories cat(EngineLines({"x$=a b,{c}", "m$=m$", "$=z", "=", "q=$", "=r$,x$", "s$=,$,"}),
                   kSpanishLangIndex, kSpanishLangIndex);
    ExpandCategories(cat.Dict);
    Collocations col(odd, kPolishLangIndex, kSpanishLangIndex);
    std::vector<std::string> keysBefore;
    std::string key;
    for (int row = 0; row < col.Dict.Count(); ++row) {
        col.Dict.GetKey(row, key);
        keysBefore.push_back(key);
    }
    BuildCollocationIndex(col.Dict);
    LinkCollocationsToCategories(col.Dict, cat.Dict);

    std::string previous;
    for (int row = 0; row < col.Dict.Count(); ++row) {
        col.Dict.GetKey(row, key);
        SCOPED_TRACE(key);
        // Splitting may repeat a key but must not make up a new one.
        EXPECT_NE(std::find(keysBefore.begin(), keysBefore.end(), key), keysBefore.end());
        if (row > 0) {
            // Neighbouring keys are compared with the list's own collation, and equal ones are
            // allowed, because the split lines of a head stand side by side.
            EXPECT_LE(CompareWords(previous, key, col.Dict.CollationCode, kBaseCompareFlags), 0);
        }
        previous = key;
        // The record is not looked at; the call only makes sure that each rewritten line can still
        // be parsed.
        col.Dict.GetRecord(row);
    }
    for (const std::string& k : keysBefore) {
        if (k.empty()) continue;
        SCOPED_TRACE(k);
        int index = -1;
        EXPECT_TRUE(col.Dict.FindWord(k, index));
        // At least one and not exactly one, as a line with alternatives such as "a;b" has become
        // several.
        EXPECT_GE(col.Dict.Results.Count(), 1);
    }
}

namespace {

// Asks every word often enough for the folded keys to be read, and checks
// that MayHoldWord never rules out a word FindWord finds; how many words it
// ruled out.
int expectMayHoldAsFindWord(TTransSlownikKolokacji& dictionary, const std::vector<std::string>& words) {
    int ruledOut = 0;
    // There are as many rounds as lines and each asks every word, so the calls outnumber the
    // lines; an empty list gives no rounds and the result 0.
    for (int round = 0; round < dictionary.Count(); ++round) {
        for (const std::string& word : words) {
            SCOPED_TRACE(word);
            int index = -1;
            const bool held = dictionary.MayHoldWord(word);
            // A word that is found must have been held. A miss that was held is allowed, since the
            // quick test may be too generous; only a miss that was also ruled out is counted.
            if (dictionary.FindWord(word, index)) {
                EXPECT_TRUE(held);
            } else if (!held) {
                ++ruledOut;
            }
        }
    }
    return ruledOut;
}

}  // namespace

TEST(TTransSlownikKolokacji, MayHoldWordRulesOutOnlyWordsFindWordMisses) {
    Collocations c(EngineLines({
                       "czekać_v. na4 = esperar *4"_e,
                       "iść_v. vi = ir *5"_e,
                       "dziękować_v. = agradecer *4"_e,
                       "dumny_a. z2 = orgulloso *7"_e,
                       "grać_v. c4 = tocar *4"_e,
                       "mieć się_v. dobrze = estar bien"_e,
                   }),
                   kPolishLangIndex, kSpanishLangIndex);
    // Heads in other letter cases stand beside near misses, such as "czekac" without its accent
    // and "gra" as the start of a head, and words with a hyphen or the tail mark. No expected
    // answer is given for any of them: FindWord decides.
    const std::vector<std::string> words = {
        e("czekać"_e), e("Czekać"_e), e("CZEKAĆ"_e), "czekac", e("iść"_e), e("Iść"_e), e("mieć się"_e),
        e("Mieć Się"_e), "dumny", "dumni", "gra", e("grać1"_e), e("dom"), e("spać"_e), e("czekać-"_e),
        e("-grać"_e), e("dziękować"_e) + kSearchTailMark + "x", e("śpi"_e), e("ąę"_e)};
    // A MayHoldWord that always said yes would pass every check in the helper, so at least one
    // word must be ruled out.
    EXPECT_GT(expectMayHoldAsFindWord(c.Dict, words), 0);

    // After a line's key is rewritten the answers follow the new keys.
    int row = -1;
    ASSERT_TRUE(c.Dict.FindWord(e("iść"_e), row));
    // The row gets a new head, so folded keys read before this are out of date.
    StoreLine(c.Dict, row, "spać_v. vi = dormir *5"_e);
    int index = -1;
    ASSERT_TRUE(c.Dict.FindWord(e("spać"_e), index));
    // These rounds also make enough calls for the new keys to be read, which the two answers of
    // false below depend on.
    EXPECT_GT(expectMayHoldAsFindWord(c.Dict, words), 0);
    EXPECT_TRUE(c.Dict.MayHoldWord(e("spać"_e)));
    EXPECT_FALSE(c.Dict.MayHoldWord(e("iść"_e)));
    EXPECT_FALSE(c.Dict.MayHoldWord(e("dom")));
}

TEST(TTransSlownikKolokacji, MayHoldWordNeverRulesOutWhatItCannotJudge) {
    TTransSlownikKolokacji unbound(kPolishLangIndex, kSpanishLangIndex);
    // With no list there is nothing to judge by, and the answer must then be yes, so that the
    // caller goes on to the real search.
    EXPECT_TRUE(unbound.MayHoldWord("dom"));
    Collocations c(EngineLines({"czekać_v. na4 = esperar *4"_e}), kPolishLangIndex, kSpanishLangIndex);
    EXPECT_TRUE(c.Dict.MayHoldWord(""));
    // The same holds under byte collation: "dom" is not in the list, yet it must not be ruled out,
    // even after several calls.
    c.Dict.CollationCode = kLangCodeBytes;
    for (int round = 0; round < 4; ++round) EXPECT_TRUE(c.Dict.MayHoldWord("dom"));
}
