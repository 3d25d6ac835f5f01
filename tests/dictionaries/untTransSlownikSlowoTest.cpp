/*
 * Checks how one dictionary line becomes an entry of sub-records, meanings and phrases, and how
 * that entry can be edited afterwards. A typical test opens a ModeScope, makes a dictionary for
 * the same mode, hands a line to Parse and compares the entry as one text from subRecordsText. The
 * scope has to be open while parsing runs, because the strip and skip characters are looked up for
 * the current mode. Later tests go down to the parts: government items, the list of meanings, the
 * word groups of one meaning, and the cleaning of raw entry text.
 */
#include "untTransSlownikSlowo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MainFormatFixture.h"
#include "untEngineText.h"

using namespace main_format_test;

namespace {

// A source line and what Parse must make of it. The views copy nothing, so the text behind them
// has to outlive the table. In records, "#0: [dom]*1; [chata]*3 #4: [mieszkać]*5" reads as
// sub-record 0 with two meanings, then sub-record 4 with one. A meaning whose field set is just 0
// is written without a +{...} part.
struct ParseCase {
    const char* name;
    std::string_view line;
    std::string_view headword;
    std::string_view records;  // subRecordsText of the entry
};

// Runs a table of lines in one mode. The phrase flag is false in the call to Parse, so the rows
// cover headword and sub-records and leave phrases to a test of their own.
void expectParses(int mode, const std::vector<ParseCase>& cases) {
    const ModeScope scope(mode);
    auto dictionary = makeMainDictionary(mode);
    // One entry serves the whole table, so a row also shows that Parse drops what the row before
    // left behind: after a full entry, the empty line must still give an empty headword and no
    // sub-records.
    TTransSlownikSlowo entry(dkMain);
    for (const ParseCase& row : cases) {
        SCOPED_TRACE(row.name);
        entry.Parse(row.line, false, *dictionary);
        EXPECT_EQ(entry.Headword, row.headword);
        EXPECT_EQ(subRecordsText(entry), row.records);
    }
}

}  // namespace

// In the first row '_' ends the headword, the 0 up to the blank is the label, the comma starts a
// second meaning and '#4' starts a sub-record labelled 4. Missing parts do not stop the parse: in
// "dom *1" there is no '_', so the headword stays empty, dom is taken as the label because a label
// runs to the first blank, and *1 is left as the code of an empty word.
TEST(TTransSlownikSlowo, ParsesSpanishSourceLines) {
    // Two kinds of merging show in these rows. Meanings with the same word become one: dom *1 and
    // dom *2 +b keep the first code and unite their fields to {0,3}, since a meaning without a
    // field mark holds field 0. Sub-records with verb labels join under 45, at the place of the
    // first: a_5 x#0 y#4 z gives 45 with x and z, then 0 with y.
    expectParses(3, {
        {"pieces and meanings", "casa_0 dom *1, chata *3#4 mieszkać *5"_e, "casa",
         "#0: [dom]*1; [chata]*3 #4: [mieszkać]*5"_e},
        {"no separator: empty headword, the whole line is the value", "dom *1", "", "#dom: []*1"},
        {"piece without a blank is all label", "casa_0", "casa", "#0:"},
        {"every part of a meaning", "casa_0 (mi) dom *1 [duży] +b $de2:zpowodu2"_e, "casa",
         "#0: (mi)[dom]*1[duży] +{3} $de/2:z powodu/2"_e},
        {"lone plus", "casa_0 +", "casa", "#0: +"},
        {"subject fields by abbreviation and digits", "casa_0 dom +b +17 +A", "casa",
         "#0: [dom] +{3,17,62}"},
        {"an unknown abbreviation and a zero give field 0", "casa_0 dom +xyz +00 +b", "casa",
         "#0: [dom] +{0,3}"},
        {"two meanings differing in codes collapse, fields united",
         "casa_0 dom *1, dom *2 +b, chata", "casa", "#0: [dom]*1 +{0,3}; [chata]"},
        {"tag gives a hidden variant", "casa_0 dom *1 <chata *3>", "casa",
         "#0: [dom]*1; [chata]*3 ~h"},
        {"tag of a meaning with ± gives a shown variant", "casa_0 dom± *1 <chata *3>"_e, "casa",
         "#0: [dom]*1; [chata]*3 ~s"},
        {"blank tag: the variant equals the meaning and merges into it", "casa_0 dom *1 < >",
         "casa", "#0: [dom]*1"},
        {"unclosed tag", "casa_0 dom *1 <chata", "casa", "#0: [dom]*1; [chata] ~h"},
        {"a lone plus in a variant sets nothing", "casa_0 dom <chata +>", "casa",
         "#0: [dom]; [chata] ~h"},
        {"skipped braces", "casa_0 dom {coś} *1"_e, "casa", "#0: [dom]*1"},
        {"meaning separators outside brackets", "casa_0 a, b; c| d¦ e (f, g) h"_e, "casa",
         "#0: [a]; [b]; [c]; [d]; [e](f, g) [h]"},
        {"unclosed bracket runs to the end", "casa_0 (mi, dom", "casa", "#0: (mi, dom[]"},
        {"government mark alone", "casa_0 dom $", "casa", "#0: [dom]"},
        {"code loses expansion strip chars", "casa_0 dom *1±"_e, "casa", "#0: [dom]*1"},
        {"word loses the mode's strip chars", "casa_0 dňmš *1"_e, "casa", "#0: [dňm]*1"_e},
        {"label loses its star and trailing dagger", "casa_*7† dom"_e, "casa", "#7: [dom]"},
        {"headword loses brackets and double blanks", "[la]  casa _0 dom", "la casa", "#0: [dom]"},
        {"V and 45 merge as 45, a later noun stays", "estar_V być *5#45 stać *5#0 stan *1"_e,
         "estar", "#45: [być]*5; [stać]*5 #0: [stan]*1"_e},
        {"4 and 5 make 45", "a_4 x#5 y", "a", "#45: [x]; [y]"},
        {"a variant verb label after V loses its mark", "a_Vr x#ş45 y"_e, "a", "#45: [x]; [y]"},
        {"a noun first keeps verbs apart", "a_0 x#45 y", "a", "#0: [x] #45: [y]"},
        {"a later verb joins the first", "a_5 x#0 y#4 z", "a", "#45: [x]; [z] #0: [y]"},
        {"runs of label marks cut once", "a_0 x##1 y", "a", "#0: [x] #1: [y]"},
        {"empty line", "", "", ""},
        {"separator only", "_", "", ""},
    });
}

TEST(TTransSlownikSlowo, ParsesPolishSourceLines) {
    // A piece that starts with a star qualifies the label in force instead of replacing it: in
    // dom_rz# budynek *1#*R chata *3 the second sub-record is rz(*r), with the qualifier in lower
    // case. Two rows differ from the Spanish table on purpose: an unpaired brace stays as context,
    // and zpowodu is left in one piece because the target language is not Polish.
    expectParses(4, {
        {"label piece, then a blank piece and a starred qualifier",
         "dom_rz# budynek *1#*R chata *3", "dom", "#rz: [budynek]*1 #rz(*r): [chata]*3"},
        {"qualifier without a label piece takes the label before it",
         "dom_0 budynek#*t chata", "dom", "#0: [budynek] #0(*t): [chata]"},
        {"label with ř marks its sub-records", "robić_řc# zrobić *5"_e, "robić"_e,
         "#řc!: [zrobić]*5"_e},
        {"word loses the mode's strip chars", "dom_ dom@ *1", "dom", "#: [dom]*1"},
        {"an unpaired brace is context", "dom_ budynek {x", "dom", "#: [budynek](x"},
        {"headword loses angle brackets, braces and at signs", "<dom> {x}@_ budynek", "dom x",
         "#: [budynek]"},
        {"no Polish preposition fix for a Spanish target", "dom_ budynek $zpowodu2", "dom",
         "#: [budynek] $/:zpowodu/2"},
        {"no separator", "budynek", "", ""},
    });
}

TEST(TTransSlownikSlowo, PolishSourceValueMarks) {
    const ModeScope scope(AppMode::PolishToSpanish);
    auto dictionary = makeMainDictionary(AppMode::PolishToSpanish);
    TTransSlownikSlowo entry(dkMain);

    // The mark (¤) is turned into the Restricted flag and taken out of the value, so no context
    // part is left beside budynek.
    entry.Parse("dom_(¤) budynek"_e, false, *dictionary);
    EXPECT_TRUE(entry.Restricted);
    EXPECT_EQ(subRecordsText(entry), "#: [budynek]");

    // A `` marker and the word behind it leave the value; xyz is read first and abc then replaces
    // it. Nothing in this line touches Restricted, so its false value comes from the reset at the
    // start of Parse.
    entry.Parse("dom_``xyz budynek ``abc", false, *dictionary);
    EXPECT_FALSE(entry.Restricted) << "a new parse starts from an empty entry";
    EXPECT_EQ(entry.MarkerWord, "abc") << "the last marker wins";
    EXPECT_EQ(subRecordsText(entry), "#: [budynek]");

    // Braced spans are gathered in Comment and joined without a blank, hence "staryx". The code *1
    // still belongs to budynek although a span stood between them.
    entry.Parse("dom_ budynek {stary} *1 {x}", false, *dictionary);
    EXPECT_EQ(entry.Comment, "staryx");
    EXPECT_EQ(subRecordsText(entry), "#: [budynek]*1");
}

TEST(TTransSlownikSlowo, SpanishSourceKeepsValueMarks) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    // The mark that set Restricted for a Polish source is plain context here: it stays behind the
    // word as a suffix and the flag is left alone.
    entry.Parse("casa_0 dom (¤)"_e, false, *dictionary);
    EXPECT_FALSE(entry.Restricted);
    EXPECT_EQ(subRecordsText(entry), "#0: [dom](¤)"_e);
}

// No dictionary of the program has extra brackets; one that has them puts
// such a span between the code and the suffix, and keeps separators in it.
TEST(TTransSlownikSlowo, ExtraBracketsFillTheExtraPart) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    // The two sets are made disjoint before parsing: a square span can then go to the extra part
    // alone, and a round one to a prefix or suffix.
    dictionary->ExtraBrackets = charSet("[");
    dictionary->ContextBrackets = charSet("(");
    TTransSlownikSlowo entry(dkMain);
    // The comma inside [b, c] does not divide, the one after (d) does. So the first meaning holds
    // prefix (a), word dom, code *1, extra [b, c] and suffix (d), while the second has an empty
    // word and only the extra [e].
    entry.Parse("casa_0 (a) dom *1 [b, c] (d), [e]", false, *dictionary);
    EXPECT_EQ(subRecordsText(entry), "#0: (a)[dom]*1[b, c](d); [][e]");
}

TEST(TTransSlownikSlowo, SubjectFieldCodesOutsideTheSetAreIgnored) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    // 256 is the first number past the set. 4294967299 is 2^32 + 3, which would turn into field 3
    // if it were cut to 32 bits, and 99999999999 does not fit 32 bits either.
    for (std::string_view token : {"+256", "+300", "+-5", "+99999999999", "+4294967299"}) {
        SCOPED_TRACE(token);
        // The valid +255 shows that a refused code does not end the reading of fields. The result
        // must be {255} and not {0,255}: unlike an unknown abbreviation, an out-of-range number
        // does not fall back to field 0.
        entry.Parse("casa_0 dom " + std::string(token) + " +255", false, *dictionary);
        EXPECT_EQ(subRecordsText(entry), "#0: [dom] +{255}");
    }
}

TEST(TTransSlownikSlowo, ParsesPhrasesOnlyWhenAsked) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    // The sign × ends the entry's own value and starts a phrase. Within a phrase '_' divides the
    // phrase from its value, and the value's label runs to the first blank, as in the entry
    // itself.
    const std::string_view line = "casa_0 dom *1×en casa_adv w domu×a casa_domu"_e;

    entry.Parse(line, true, *dictionary);
    EXPECT_EQ(subRecordsText(entry), "#0: [dom]*1");
    ASSERT_EQ(entry.Phrases.Count(), 2);
    const TTransSlownikZwrot* first = entry.Phrases.GetItem(0);
    EXPECT_EQ(first->Phrase, "en casa");
    EXPECT_EQ(first->Label, "adv");
    EXPECT_EQ(first->Text, "w domu");
    const TTransSlownikZwrot* second = entry.Phrases.GetItem(1);
    EXPECT_EQ(second->Phrase, "a casa");
    EXPECT_EQ(second->Label, "domu") << "a value without a blank is all label";
    EXPECT_EQ(second->Text, "");

    // The same line without phrases must empty the list filled by the first parse, and the part
    // behind × must not leak into the meanings. The item pointers taken above are not read after
    // this call.
    entry.Parse(line, false, *dictionary);
    EXPECT_EQ(entry.Phrases.Count(), 0);
    EXPECT_EQ(subRecordsText(entry), "#0: [dom]*1");
}

TEST(TTransSlownikSlowo, NumbersSubRecordsByLabelChanges) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    // The labels run 0, 0, 1, 0. Equal neighbours share a number, and a changed label takes the
    // next one, so the last piece gets 3 and does not return to the 1 of the earlier zeros. The
    // equal neighbours also stay two sub-records.
    entry.Parse("a_0 x#0 y#1 z#0 w", false, *dictionary);
    std::vector<std::string> tags;
    for (int i = 0; i < entry.SubRecords.Count(); ++i) tags.push_back(entry.SubRecords.GetItem(i)->GroupTag);
    const std::vector<std::string> expected = {std::string("÷1"_e), std::string("÷1"_e),
                                               std::string("÷2"_e), std::string("÷3"_e)};
    EXPECT_EQ(tags, expected);
}

TEST(TTransSlownikSlowo, AssignMakesAnIndependentDeepCopy) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkUser);
    // Row is set before Parse and expected in the copy later, so Parse must leave it alone.
    entry.Row = 7;
    entry.Parse("casa_0 dom *1 $de2:od2#4 mieszkać×en casa_adv w domu"_e, true, *dictionary);
    // Set after Parse, so the check does not depend on what a parse does to the flags.
    entry.NameFlags.set(WordFlag::QuestionWord);

    TTransSlownikSlowo copy(dkMain);
    copy.Assign(entry);
    // The text is taken while the source is still full. Clearing the source right after means that
    // a copy sharing sub-records, meanings or phrases with it would no longer give this text.
    const std::string expected = subRecordsText(entry);
    entry.Clear();

    EXPECT_EQ(copy.Headword, "casa");
    EXPECT_EQ(copy.Row, 7);
    EXPECT_EQ(copy.Kind, dkUser);
    EXPECT_TRUE(copy.NameFlags[WordFlag::QuestionWord]);
    EXPECT_EQ(subRecordsText(copy), expected);
    ASSERT_EQ(copy.Phrases.Count(), 1);
    EXPECT_EQ(copy.Phrases.GetItem(0)->Text, "w domu");
    TTransSlownikZnaczenia& meanings = copy.SubRecords.GetItem(0)->Meanings;
    // Owner points to the list that holds the meaning. A member-by-member copy would leave it
    // aimed at the source's list, so Assign has to set it anew for the copied items.
    EXPECT_EQ(meanings.GetItem(0)->Owner, &meanings);

    // An Assign that cleared its target first would wipe its own source here and leave the entry
    // empty.
    copy.Assign(copy);
    EXPECT_EQ(subRecordsText(copy), expected) << "assigning to itself keeps the entry";
}

TEST(TTransSlownikSlowo, ClearKeepsRowAndKind) {
    TTransSlownikSlowo entry(dkPriority);
    // Row and Kind say where the entry comes from and not what it contains, so they must outlast
    // the clearing of the headword.
    entry.Row = 4;
    entry.Headword = "x";
    entry.Clear();
    EXPECT_EQ(entry.Headword, "");
    EXPECT_EQ(entry.Row, 4);
    EXPECT_EQ(entry.Kind, dkPriority);
}

TEST(TTransSlownikSlowo, RemoveHiddenMeaningsLeavesTheOthers) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    entry.Parse("casa_0 a, b, c#1 d", false, *dictionary);
    // One hidden meaning has neighbours on both sides, the other is alone in its sub-record.
    // Removing the first must close the gap between a and c; removing the second leaves sub-record
    // 1 in place with no meanings, printed as a bare "#1:".
    entry.SubRecords.GetItem(0)->Meanings.GetItem(1)->Hidden = true;
    entry.SubRecords.GetItem(1)->Meanings.GetItem(0)->Hidden = true;
    entry.RemoveHiddenMeanings();
    EXPECT_EQ(subRecordsText(entry), "#0: [a]; [c] #1:");
}

TEST(TTransSlownikSlowo, MergeSubRecordsIgnoresBadIndexes) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikSlowo entry(dkMain);
    entry.Parse("a_0 x#1 y#2 z", false, *dictionary);
    // Equal indexes, an index equal to the count of three, and a negative one. The label "9" would
    // show up in the text if one of these calls took effect.
    entry.MergeSubRecords(0, 0, "9");
    entry.MergeSubRecords(0, 3, "9");
    entry.MergeSubRecords(-1, 1, "9");
    EXPECT_EQ(subRecordsText(entry), "#0: [x] #1: [y] #2: [z]");
    // The sub-record at the second index is appended to the one at the first and then removed, so
    // z comes before x. The target may stand behind its source. An empty label keeps the target's
    // own label, here 2.
    entry.MergeSubRecords(2, 0, "");
    EXPECT_EQ(subRecordsText(entry), "#1: [y] #2: [z]; [x]");
}

// Lines made of the syntax's own marks in random order must parse without a
// fault, and every meaning must keep its five word lists aligned.
TEST(TTransSlownikSlowo, RandomMarkSoupParsesSafely) {
    // Bytes are drawn one at a time from this string. The blank occurs twice, so it comes up twice
    // as often, which makes more lines split into labels and words.
    const std::string alphabet = std::string("ab _#,;|$*+(){}[]<>:0123 =`") + std::string("×¦±¤÷řşž†‡"_e);
    // The seed is fixed, so a failing line comes up again on the next run; the trace below prints
    // it.
    std::mt19937 random(20261219);
    for (int mode : {3, 4}) {
        const ModeScope scope(mode);
        auto dictionary = makeMainDictionary(mode);
        TTransSlownikSlowo entry(dkMain);
        for (int n = 0; n < 3000; ++n) {
            std::string line;
            // Lengths run from 0 to 39, so empty lines are tried as well.
            const int length = static_cast<int>(random() % 40);
            for (int i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
            SCOPED_TRACE(line);
            // Even rounds read phrases and odd ones do not, always into the same entry, so
            // leftovers of one parse would meet the next.
            entry.Parse(line, n % 2 == 0, *dictionary);
            for (int r = 0; r < entry.SubRecords.Count(); ++r) {
                TTransSlownikZnaczenia& meanings = entry.SubRecords.GetItem(r)->Meanings;
                for (int m = 0; m < meanings.Count(); ++m) {
                    const TTransSlownikZnaczenie* meaning = meanings.GetItem(m);
                    // Word w takes its code, prefix, suffix and extra from the same index w of the
                    // other four lists. If one list were shorter, the accessors would read past
                    // its end or pair parts of different words.
                    const std::size_t words = meaning->Words.size();
                    ASSERT_EQ(meaning->Codes.size(), words);
                    ASSERT_EQ(meaning->Prefixes.size(), words);
                    ASSERT_EQ(meaning->Suffixes.size(), words);
                    ASSERT_EQ(meaning->Extras.size(), words);
                    // A meaning never has an empty field set: without a field mark it holds field
                    // 0.
                    ASSERT_TRUE(meaning->Fields.any());
                    ASSERT_EQ(meaning->Owner, &meanings);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------

TEST(TTransSlownikRekcja, SplitsPrepositionsAndCases) {
    // The expected split of a government text. A colon divides source from target; on each side
    // the preposition runs up to the first digit and the rest is the case.
    struct Case {
        const char* text;
        const char* sourcePreposition;
        const char* sourceCase;
        const char* targetPreposition;
        const char* targetCase;
        int code;
    };
    // Without a colon the text is the target, so "4" fills targetCase. GetCode reads the target
    // case only: "a4:" has a source case and still gives -1. It also gives -1 for an empty case,
    // for "4a" with a letter behind the digit, and for 99999999999, which does not fit an int.
    // Run-together Polish prepositions get their blank: zestrony2 becomes "ze strony" and 2.
    const Case cases[] = {
        {"de2:zpowodu2", "de", "2", "z powodu", "2", 2},
        {"zestrony2", "", "", "ze strony", "2", 2},
        {"4", "", "", "", "4", 4},
        {"a4:", "a", "4", "", "", -1},
        {"od", "", "", "od", "", -1},
        {"na4a", "", "", "na", "4a", -1},
        {"w99999999999", "", "", "w", "99999999999", -1},
        {":", "", "", "", "", -1},
        {"", "", "", "", "", -1},
    };
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        TTransSlownikRekcja item;
        item.Parse(row.text, *dictionary);
        EXPECT_EQ(item.SourcePreposition, row.sourcePreposition);
        EXPECT_EQ(item.SourceCase, row.sourceCase);
        EXPECT_EQ(item.TargetPreposition, row.targetPreposition);
        EXPECT_EQ(item.TargetCase, row.targetCase);
        EXPECT_EQ(item.GetCode(), row.code);
    }
}

TEST(TTransSlownikRekcje, OutOfRangeGivesTheCurrentItem) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikRekcje items;
    // Nothing has been taken yet and the list is empty, so there is no current item to fall back
    // on.
    EXPECT_EQ(items.GetItem(0), nullptr);
    items.Parse("a1", *dictionary);
    items.Parse("b2", *dictionary);
    EXPECT_EQ(items.GetItem(5), nullptr) << "no item was taken yet";
    TTransSlownikRekcja* second = items.GetItem(1);
    // Taking item 1 made it current; an index below or past the range now answers with it instead
    // of null. Callers can't use null here to find the end of the list.
    EXPECT_EQ(items.GetItem(-1), second);
    EXPECT_EQ(items.GetItem(2), second);
    // Deleting the current item must also drop the remembered pointer, or the next call out of
    // range would hand out the deleted item. Delete(4) after it is past the end and changes
    // nothing.
    items.Delete(1);
    EXPECT_EQ(items.GetItem(2), nullptr) << "a deleted current item is forgotten";
    items.Delete(4);
    EXPECT_EQ(items.Count(), 1);
}

TEST(TTransSlownikZnaczenia, OutOfRangeGivesNull) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikZnaczenia meanings;
    // With one meaning in the list, null for index 1 and -1 comes from the range check and not
    // from an empty list. Unlike the government items, this list has no current item to fall back
    // on.
    meanings.AddParsed("a", false, false, *dictionary);
    ASSERT_NE(meanings.GetItem(0), nullptr);
    EXPECT_EQ(meanings.GetItem(1), nullptr);
    EXPECT_EQ(meanings.GetItem(-1), nullptr);
}

TEST(TTransSlownikZnaczenia, MovesMeanings) {
    struct Case {
        int from;
        int to;
        bool moved;
        const char* order;
    };
    // The target is a gap counted before the meaning is taken out: moving a from 0 to 2 puts it
    // before c, giving "b a c", and 3, the count, means the end. The source must name an existing
    // meaning, so 3 is refused there. A refused move returns false and leaves the order as it was.
    const Case cases[] = {
        {0, 3, true, "b c a"},  {0, 2, true, "b a c"},  {2, 0, true, "c a b"},
        {1, 1, false, "a b c"}, {-1, 0, false, "a b c"}, {0, 4, false, "a b c"},
        {3, 0, false, "a b c"},
    };
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        TTransSlownikZnaczenia meanings;
        // Each row starts from a new list, since a move of the row before would change the order.
        for (const char* word : {"a", "b", "c"}) meanings.AddParsed(word, false, false, *dictionary);
        EXPECT_EQ(meanings.Move(row.from, row.to), row.moved);
        std::string order;
        for (int i = 0; i < meanings.Count(); ++i)
            order += (i > 0 ? " " : "") + meanings.GetItem(i)->GetText();
        EXPECT_EQ(order, row.order);
    }
}

TEST(TTransSlownikZnaczenie, TextsOfWordGroups) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikZnaczenia meanings;
    // Two word groups in one meaning: no comma stands between them, so the second context (b)
    // opens a new group and not a new meaning.
    meanings.AddParsed("(a) dom *1 (b) kot *2", false, false, *dictionary);
    TTransSlownikZnaczenie& meaning = *meanings.GetItem(0);
    ASSERT_EQ(meaning.WordCount(), 2);
    EXPECT_EQ(meaning.GetWordWithCode(0), "dom *1");
    EXPECT_EQ(meaning.GetWordWithCode(1), "kot *2");
    EXPECT_EQ(meaning.GetWordWithCode(2), "");
    EXPECT_EQ(meaning.GetWord(-1), "");
    EXPECT_EQ(meaning.GetText(), "dom kot");
    EXPECT_EQ(meaning.GetFullText(), "(a) dom (b) kot");
    EXPECT_EQ(meaning.GetContextText(), "(a) (b)");
    // Index 1 is the last group and is overwritten. Index 2 is one past it: the call is ignored
    // and does not grow the lists, which the count at the end confirms.
    meaning.SetCode(1, "*3");
    meaning.SetCode(2, "*9");
    EXPECT_EQ(meaning.GetCode(1), "*3");
    EXPECT_EQ(meaning.GetCode(2), "");
    EXPECT_EQ(meaning.WordCount(), 2);
}

TEST(TTransSlownikZnaczenie, WordWithCodeAndContextTrimOnlyTheEnds) {
    // Blanks and controls at either end of a word, a code or a context
    // part, words or codes with nothing else: only the ends of the joined
    // text are trimmed, blanks inside it stay.
    struct Case {
        // The four lists run in step, one element per word group. The fields are set by hand here,
        // because a parsed line would not deliver stray blanks and control characters in these
        // places.
        std::vector<std::string> words, codes, prefixes, suffixes;
        std::vector<std::string> withCode;
        std::string context;
    } cases[] = {
        {{"dom"}, {"*1"}, {""}, {""}, {"dom *1"}, ""},
        {{" dom\t"}, {" *1 "}, {" "}, {"\x01"}, {"dom\t  *1"}, ""},
        {{""}, {"*1"}, {""}, {""}, {"*1"}, ""},
        {{" "}, {" *1"}, {""}, {""}, {"*1"}, ""},
        {{"dom "}, {""}, {""}, {""}, {"dom"}, ""},
        {{"dom"}, {"\t"}, {"(a)"}, {""}, {"dom"}, "(a)"},
        {{"dom", "  ", "kot"},
         {"*1", "", " *2"},
         {"", " ", "(b) "},
         {" x", "", ""},
         {"dom *1", "", "kot  *2"},
         "x    (b)"},
        {{"ja", "ty"}, {"*5", "*6"}, {"", ""}, {"", "\n"}, {"ja *5", "ty *6"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words) + " / " + testing::PrintToString(c.codes));
        TTransSlownikZnaczenie meaning;
        meaning.Words = c.words;
        meaning.Codes = c.codes;
        meaning.Prefixes = c.prefixes;
        meaning.Suffixes = c.suffixes;
        // The extras are not looked at here, yet the list gets one empty string per word to keep
        // the five lists of a meaning equally long.
        meaning.Extras.assign(c.words.size(), std::string());
        std::vector<std::string> withCode;
        // Word and code are joined by one blank and then trimmed: " dom\t" and " *1 " give "dom\t
        // *1", with the tab and both blanks in the middle kept. With an empty code the joining
        // blank is at the end and goes too.
        for (int w = 0; w < meaning.WordCount(); ++w) withCode.push_back(meaning.GetWordWithCode(w));
        EXPECT_EQ(withCode, c.withCode);
        EXPECT_EQ(meaning.GetWordWithCode(meaning.WordCount()), "");
        EXPECT_EQ(meaning.GetContextText(), c.context);
    }
}

TEST(CleanEntryText, ReducesATranslationToItsWords) {
    struct Case {
        const char* name;
        std::string_view text;
        std::uint8_t langCode;
        bool removeBrackets;
        bool keepStars;
        std::string_view expected;
    };
    // In the second row, removing four bracketed spans leaves four blanks between casa and grande;
    // one pass of replacing two by one leaves two, and the text is not passed over again. A mark
    // cuts from its place to the end of the token, so "c;d" leaves c and "#b" leaves nothing.
    // Language code 4 skips the cutting, and "dom  *1" just loses a blank.
    const Case cases[] = {
        {"codes and separators go", "dom *1, chata *3", 6, true, false, "dom chata"},
        {"brackets go, double blanks halve once", "(el) casa <x> [y] {z} grande", 6, true, false,
         "casa  grande"},
        {"brackets stay when not asked", "casa (x)", 6, false, false, "casa (x)"},
        {"every mark cuts its token", "a #b c;d e|f g¦h i$2 j+b k"_e, 6, true, false, "a c e g i j k"},
        {"stars kept", "dom *1 +b", 6, true, true, "dom *1"},
        {"other languages have no marks", "dom  *1", 4, true, false, "dom *1"},
        {"empty", "", 6, true, false, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A preset value shows that the result is assigned and not appended to, also when the text
        // is empty.
        std::string res = "preset";
        CleanEntryText(row.text, row.langCode, row.removeBrackets, res, row.keepStars);
        EXPECT_EQ(res, row.expected);
    }
}

TEST(MainFormatModeTables, HoldTheModeBytes) {
    struct Case {
        int mode;
        CharSet keyStrip;
        CharSet meaningSkip;
        CharSet wordStrip;
    };
    // The '{' in the Spanish skip set is why "dom {coś} *1" loses its braces in the parsing table.
    // A mode without a table of its own, here 1, gives three empty sets.
    const Case cases[] = {
        {AppMode::SpanishToPolish, charSet("[]"), charSet("{"), charSet("šž±µş÷ţ"_e)},
        {AppMode::PolishToSpanish, charSet("<>{}@"), CharSet(), charSet("{}@†‰¤µß÷"_e)},
        {1, CharSet(), CharSet(), CharSet()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mode);
        // The three functions take no argument and answer for the current mode, so the scope has
        // to be open before they are called.
        const ModeScope scope(row.mode);
        EXPECT_EQ(EntryKeyStripChars(), row.keyStrip);
        EXPECT_EQ(MeaningSkipChars(), row.meaningSkip);
        EXPECT_EQ(WordStripChars(), row.wordStrip);
    }
}
