/*
 * Checks how the main dictionary turns a stored line into a parsed entry: it finds the row by key,
 * replaces each "==" reference by text from the line it names, parses the result and keeps it for
 * later requests. The tests take a ModeScope first, then make a dictionary for that mode and bind
 * lines to it. The helpers look at two stages: expanded shows the text after the references are
 * replaced, entryText what the parser makes of it. The later tests cover the cache, which has to
 * notice rewritten lines, also those an entry only borrows from.
 */
#include "untTransSlownikGlowny.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormatFixture.h"
#include "untEngineText.h"
#include "untTransSlownikiInne.h"

using namespace main_format_test;

namespace {

std::vector<std::string> engineLines(std::initializer_list<std::string_view> lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
}

// A failed lookup is reported but does not stop the test, so the caller goes on with whatever
// FindWord left in row, or -1 if it wrote nothing.
int rowOf(TTransSlownikGlowny& dictionary, std::string_view key) {
    int row = -1;
    EXPECT_TRUE(dictionary.FindWord(key, row)) << key;
    return row;
}

// What the entry of Key parses to, through the cache and the expansion.
std::string entryText(TTransSlownikGlowny& dictionary, std::string_view key) {
    TTransSlownikSlowo& entry = dictionary.GetEntry(rowOf(dictionary, key));
    return entry.Headword + " " + subRecordsText(entry);
}

// Shows the text before parsing, with the blanks and separators that subRecordsText no longer
// shows.
std::string expanded(TTransSlownikGlowny& dictionary, std::string_view key) {
    std::string text;
    dictionary.ExpandEntry(rowOf(dictionary, key), text);
    return text;
}

}  // namespace

TEST(TTransSlownikGlowny, ExpandsSpanishSourceReferences) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({
        "casa_0 dom *1, chata *3#4 mieszkać *5"_e,
        "hogar_0 == casa",
        "techo_ == casa",
        "ida_0 == vuelta",
        "vuelta_1 == ida",
        "yo_0 == yo",
        "zeta_0 == nada, koniec",
        "mesa_0 stół *1×la mesa_n stół"_e,
        "tabla_0 == mesa",
        "[el] techo_0 dach *1",
        "piso_0 == [el] techo *1, podłoga"_e,
        "Sol_0 Słońce"_e,
        "sol_0 sól"_e,
        "par_0 == Sol, == sol",
    }));
    struct Case {
        const char* name;
        const char* key;
        std::string_view entry;
    };
    // For "hogar_0 == casa" the label 0 is already there, so only casa's meanings come in, and the
    // "#4" inside them still opens a group of its own. "techo_ == casa" has no label and takes the
    // 0 from casa's line. In the pair ida and vuelta, expanding ida reaches "== ida" again; a
    // headword already in use is put in as a plain word, which ends the loop.
    const Case cases[] = {
        {"a reference after a label borrows the meanings, not the label", "hogar",
         "hogar #0: [dom]*1; [chata]*3 #4: [mieszkać]*5"_e},
        {"a reference right after the separator brings the label", "techo",
         "techo #0: [dom]*1; [chata]*3 #4: [mieszkać]*5"_e},
        {"mutual references end with the first headword", "ida", "ida #0: [ida]"},
        {"the other side of the pair", "vuelta", "vuelta #1: [vuelta]"},
        {"a self-reference puts in its own headword", "yo", "yo #0: [yo]"},
        {"a missing headword stays as a word", "zeta", "zeta #0: [nada]; [koniec]"},
        {"phrases of the target stay behind", "tabla", "tabla #0: [stół]*1"_e},
        {"the reference loses its code and key-strip chars", "piso",
         "piso #0: [dach]*1; [podłoga]"_e},
        {"keys that differ in case are expanded each", "par", "par #0: [Słońce]; [sól]"_e},
    };
    // The reference in piso, "[el] techo *1", loses its code and its brackets and is looked up as
    // "el techo". It therefore finds the line with "dach" and not the plain "techo" line, which
    // would have led on to casa.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(entryText(*dictionary, row.key), row.entry);
    }
    // The blanks around a replaced reference stay in the expanded text: two before "yo" and one
    // after it. Only the parser drops them.
    EXPECT_EQ(expanded(*dictionary, "yo"), "yo_0  yo ");
    EXPECT_EQ(expanded(*dictionary, "zeta"), "zeta_0  nada , koniec");
}

TEST(TTransSlownikGlowny, ExpansionKeepsTheSearchCursor) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({"a_0 == c", "b_0 x", "c_0 y"}));
    // Row 1 is neither the expanded row nor the one it refers to, so a cursor moved by the lookup
    // of "c" would show.
    dictionary->Cursor = 1;
    std::string text;
    dictionary->ExpandEntry(0, text);
    EXPECT_EQ(dictionary->Cursor, 1);
}

TEST(TTransSlownikGlowny, MergesSpanishLabelPiecesThatBelongTogether) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({
        "alto_#*7 wysoki *7# == grande",
        "grande_#? duży *7"_e,
        "bajo_#? niski *7"_e,
    }));
    // The borrowed piece carries *7 like the earlier piece, so it is joined to that one with a
    // comma and does not open a group after '#'. The '#' it leaves behind at the end is empty and
    // gives no group when parsed. The label "#?" of grande does not come along.
    EXPECT_EQ(expanded(*dictionary, "alto"), "alto_#*7 wysoki *7 ,  duży *7   #"_e);
    EXPECT_EQ(entryText(*dictionary, "alto"), "alto #7: [wysoki]*7; [duży]*7"_e);
    // Without an earlier "*7" piece the label pair leaves the text alone.
    EXPECT_EQ(entryText(*dictionary, "bajo"), "bajo #?: [niski]*7");
}

TEST(TTransSlownikGlowny, ExpandsPolishSourceReferences) {
    const ModeScope scope(AppMode::PolishToSpanish);
    auto dictionary = makeMainDictionary(AppMode::PolishToSpanish);
    BoundLines bound(*dictionary, engineLines({
        "dom_rz# casa *0, hogar *1#*t vivienda *3",
        "chata_rz# == dom, choza *3",
        "buda_rz# == dom (mała)"_e,
        "iść_cz#*r andar *5 == pójść"_e,
        "pójść_cz# ir *5#*R marchar *5"_e,
        "kot_rz# == mysz",
    }));
    struct Case {
        const char* name;
        std::string_view key;
        std::string_view entry;
    };
    // The value of dom has two pieces, "casa *0, hogar *1" and "*t vivienda *3". In chata the
    // first takes the place of the reference, then comes the rest of chata's own piece, "choza
    // *3", and only then the *t piece. Appending the whole value at once would put choza into the
    // *t group. For iść, the "*R" piece of pójść ends up in the group that "*r" opened, so no
    // second group appears.
    const Case cases[] = {
        {"the rest of the piece follows the first piece of the value", "chata",
         "chata #rz: [casa]*0; [hogar]*1; [choza]*3 #rz(*t): [vivienda]*3"},
        {"the reference ends at a bracket, which follows the first piece", "buda",
         "buda #rz: [casa]*0; [hogar]*1(mała) #rz(*t): [vivienda]*3"_e},
        {"an *R piece joins an earlier *r piece", "iść"_e,
         "iść #cz(*r): [andar]*5 [ir]*5; [marchar]*5"_e},
        {"a missing headword stays as a word", "kot", "kot #rz: [mysz]"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(entryText(*dictionary, row.key), row.entry);
    }
}

TEST(TTransSlownikGlowny, ExpansionIsBoundedOnLongChains) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    std::vector<std::string> lines;
    // Padding to three digits makes the order of the keys as text the same as their order as
    // numbers.
    const auto name = [](int i) {
        std::string digits = std::to_string(i);
        return "w" + std::string(3 - digits.size(), '0') + digits;
    };
    // Each line adds one meaning of its own and one reference to the next, so the number of
    // meanings tells how many expansions were made. The chain has 100 links, more than
    // kMaxExpansions allows.
    for (int i = 0; i < 100; ++i) lines.push_back(name(i) + "_0 x" + std::to_string(i) + ", == " + name(i + 1));
    lines.push_back(name(100) + "_0 koniec");
    BoundLines bound(*dictionary, lines);

    const std::string text = expanded(*dictionary, "w000");
    // No reference mark may be left at the limit: the last one loses its "==" and stays as a plain
    // headword, here w065.
    EXPECT_EQ(text.find(" == "), std::string::npos);
    EXPECT_EQ(text.find("koniec"), std::string::npos);
    // x0 of the entry itself, x1..x64 borrowed, and the headword that was
    // not expanded any more.
    TTransSlownikSlowo& entry = dictionary->GetEntry(rowOf(*dictionary, "w000"));
    ASSERT_EQ(entry.SubRecords.Count(), 1);
    TTransSlownikZnaczenia& meanings = entry.SubRecords.GetItem(0)->Meanings;
    // That is x0, one meaning for each expansion, and the unexpanded headword, hence the limit
    // plus 2.
    ASSERT_EQ(meanings.Count(), TTransSlownikGlowny::kMaxExpansions + 2);
    EXPECT_EQ(meanings.GetItem(TTransSlownikGlowny::kMaxExpansions)->GetText(), "x64");
    EXPECT_EQ(meanings.GetItem(TTransSlownikGlowny::kMaxExpansions + 1)->GetText(), "w065");
}

TEST(TTransSlownikGlowny, ExpansionStopsGrowingPastItsLength) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    std::string longValue;
    while (longValue.size() <= TTransSlownikGlowny::kMaxExpandedLength) longValue += "słowo, "_e;
    // The text of b alone is longer than the limit, so once a has borrowed it, the reference to c
    // behind it must not be followed.
    BoundLines bound(*dictionary, engineLines({
        "a_0 == b",
        "b_0 " + longValue + "== c",
        "c_0 koniec",
    }));
    const std::string text = expanded(*dictionary, "a");
    EXPECT_EQ(text.find(" == "), std::string::npos);
    EXPECT_EQ(text.find("koniec"), std::string::npos);
    // The limit stops further borrowing but does not throw away what was already borrowed.
    EXPECT_NE(text.find("słowo"_e), std::string::npos);
}

TEST(TTransSlownikGlowny, CachesOneParsedEntry) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({"a_0 x", "b_0 y"}));
    const int rowA = rowOf(*dictionary, "a");
    const int rowB = rowOf(*dictionary, "b");

    TTransSlownikSlowo& first = dictionary->GetEntry(rowA);
    EXPECT_EQ(first.Row, rowA);
    EXPECT_EQ(dictionary->CachedRow, rowA);
    // Rewrite the stored line: a second request for the same row must not
    // read it again.
    std::string stored;
    // Lines are held scrambled, so the new text must be scrambled before it is put into the list.
    // Writing straight to the list changes the row without any call on the dictionary.
    ScrambleLine("a_0 z", *dictionary, stored);
    bound.lines()[static_cast<std::size_t>(rowA)] = stored;
    EXPECT_EQ(subRecordsText(dictionary->GetEntry(rowA)), "#0: [x]");
    // Out of range: the entry as it is.
    EXPECT_EQ(subRecordsText(dictionary->GetEntry(-1)), "#0: [x]");
    EXPECT_EQ(subRecordsText(dictionary->GetEntry(2)), "#0: [x]");
    EXPECT_EQ(dictionary->CachedRow, rowA);
    // Another row and back parses again.
    EXPECT_EQ(subRecordsText(dictionary->GetEntry(rowB)), "#0: [y]");
    EXPECT_EQ(subRecordsText(dictionary->GetEntry(rowA)), "#0: [z]");
    // The result is the dictionary's own Entry, so a reference kept from an earlier call shows the
    // row that was asked for last.
    EXPECT_EQ(&dictionary->GetEntry(rowA), &dictionary->Entry);
}

TEST(TTransSlownikGlowny, ParsesPhrasesOnlyWhenSet) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({"mesa_0 stół *1×la mesa_n stół"_e, "silla_0 krzesło"_e}));
    EXPECT_EQ(dictionary->GetEntry(rowOf(*dictionary, "mesa")).Phrases.Count(), 0);
    dictionary->ParsePhrases = true;
    // The row is cached from the request above, parsed without phrases. A repeated request for the
    // cached row does not parse again, so the cache is marked empty before the new setting can
    // show.
    dictionary->CachedRow = -1;
    EXPECT_EQ(dictionary->GetEntry(rowOf(*dictionary, "mesa")).Phrases.Count(), 1);
}

TEST(TTransSlownikGlowny, ClearEmptiesTheBoundList) {
    const ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, engineLines({"a_0 x"}));
    // Fills the cache, so that the -1 checked below is a real change from row 0.
    dictionary->GetEntry(0);
    dictionary->Clear();
    EXPECT_EQ(dictionary->Count(), 0);
    EXPECT_TRUE(bound.lines().empty());
    EXPECT_EQ(dictionary->CachedRow, -1);

    // This dictionary never gets a list of lines: Clear and Count must manage without one, and
    // Entry must keep the kind given to the constructor.
    TTransSlownikGlowny unbound(dkUser, skUserDictionary, kSpanishLangIndex, kPolishLangIndex, '_',
                                '#', ';', "×"_e[0], '$', "", CharSet(), CharSet(), CharSet(),
                                charSet("("), CharSet());
    unbound.Clear();
    EXPECT_EQ(unbound.Count(), 0);
    EXPECT_EQ(unbound.Entry.Kind, dkUser);
}

TEST(TTransSlownikGlowny, KeysLoseTheModesStripChars) {
    struct Case {
        int mode;
        std::string_view line;
        std::string_view key;
    };
    // Spanish to Polish drops square brackets from keys and keeps angle ones. Polish to Spanish
    // keeps the square ones and drops angle brackets, braces and '@'. Runs of blanks shrink to
    // one, as in "la casa", and a line without '_' has an empty key.
    const Case cases[] = {
        {AppMode::SpanishToPolish, "[la]  casa _0 dom", "la casa"},
        {AppMode::SpanishToPolish, "<casa>_0 dom", "<casa>"},
        {AppMode::PolishToSpanish, "<dom> {x}@_ casa", "dom x"},
        {AppMode::PolishToSpanish, "[dom]_ casa", "[dom]"},
        {AppMode::PolishToSpanish, "bez separatora", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);
        const ModeScope scope(row.mode);
        auto dictionary = makeMainDictionary(row.mode);
        BoundLines bound(*dictionary, engineLines({row.line}));
        std::string key = "preset";
        dictionary->GetKey(0, key);
        EXPECT_EQ(key, row.key);
        // Row 1 is out of range; the key must be emptied and not keep the value of the call
        // before.
        dictionary->GetKey(1, key);
        EXPECT_EQ(key, "");
    }
}

// The entries kept for recent rows answer as a fresh parse: after other
// rows, after a caller changed the entry it got, after a rewrite of the
// row or of a row it borrows from, and with the phrases asked or not.
TEST(TTransSlownikGlowny, KeptEntriesAnswerAsAFreshParse) {
    const ModeScope scope(AppMode::SpanishToPolish);
    const std::vector<std::string> lines = engineLines(
        {"a_0 x, y", "b_0 == c", "c_0 z", "d_0 w *1×la d_n dd"});
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, lines);
    // The yardstick: a new dictionary over a copy of the lines as they are stored now, which has
    // nothing cached to answer from. The copy lives until the text is built, as the dictionary
    // only points to it.
    const auto fresh = [&](std::string_view key, bool phrases) {
        auto other = makeMainDictionary(AppMode::SpanishToPolish);
        TLineList copy = bound.lines();
        other->Lines = &copy;
        other->ParsePhrases = phrases;
        TTransSlownikSlowo& entry = other->GetEntry(rowOf(*other, key));
        return entry.Headword + " " + subRecordsText(entry) + " " + std::to_string(entry.Phrases.Count());
    };
    const auto kept = [&](std::string_view key) {
        TTransSlownikSlowo& entry = dictionary->GetEntry(rowOf(*dictionary, key));
        return entry.Headword + " " + subRecordsText(entry) + " " + std::to_string(entry.Phrases.Count());
    };
    // The first requests fill the cache; the repeats of b and a and the whole second round can
    // then be answered from it.
    for (int round = 0; round < 2; ++round)
        for (std::string_view key : {"a", "b", "c", "d", "b", "a"}) EXPECT_EQ(kept(key), fresh(key, false)) << key;

    // A caller that changes its entry changes only its own.
    TTransSlownikSlowo& changed = dictionary->GetEntry(rowOf(*dictionary, "a"));
    changed.SubRecords.GetItem(0)->Meanings.Delete(0);
    changed.Headword = "changed";
    // Asking for another row first matters: a repeated request for row a would return the changed
    // Entry as it stands.
    EXPECT_EQ(kept("c"), fresh("c", false));
    EXPECT_EQ(kept("a"), fresh("a", false));
    EXPECT_EQ(kept("a"), "a #0: [x]; [y] 0");

    // A rewrite of the borrowed line reaches the entry that borrows it.
    StoreLine(*dictionary, rowOf(*dictionary, "c"), "c_0 v");
    EXPECT_EQ(kept("b"), fresh("b", false));
    EXPECT_EQ(kept("b"), "b #0: [v] 0");
    StoreLine(*dictionary, rowOf(*dictionary, "a"), "a_0 u");
    EXPECT_EQ(kept("b"), fresh("b", false));
    EXPECT_EQ(kept("a"), "a #0: [u] 0");

    // Only d has a phrase. An entry kept under one setting must not answer under the other, so d's
    // phrase count has to switch between 0 and 1.
    dictionary->ParsePhrases = true;
    EXPECT_EQ(kept("d"), fresh("d", true));
    EXPECT_EQ(kept("a"), fresh("a", true));
    EXPECT_EQ(kept("d"), fresh("d", true));
    dictionary->ParsePhrases = false;
    EXPECT_EQ(kept("a"), fresh("a", false));
    EXPECT_EQ(kept("d"), fresh("d", false));
}

// Rows that share a place replace each other, and every one still reads
// as its own line.
TEST(TTransSlownikGlowny, KeptEntriesOfRowsSharingAPlace) {
    const ModeScope scope(AppMode::SpanishToPolish);
    std::vector<std::string> lines;
    // There are three more rows than places, so some rows must share one. If the place is the row
    // modulo the cache size, rows 0, 1 and 2 meet the last three, and these are the rows the loop
    // below alternates between.
    const int count = static_cast<int>(TTransSlownikGlowny::kParsedEntryCacheSize) + 3;
    // Adding 100000 keeps the keys at equal length, so they sort in the order of i, and the loop
    // can use i as the row number.
    for (int i = 0; i < count; ++i) lines.push_back("k" + std::to_string(100000 + i) + "_0 m" + std::to_string(i));
    auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
    BoundLines bound(*dictionary, lines);
    for (int round = 0; round < 2; ++round)
        for (int i : {0, 1, count - 3, count - 2, 0, count - 3, 2, count - 1}) {
            TTransSlownikSlowo& entry = dictionary->GetEntry(i);
            EXPECT_EQ(entry.Row, i);
            EXPECT_EQ(entry.Headword, "k" + std::to_string(100000 + i));
            EXPECT_EQ(subRecordsText(entry), "#0: [m" + std::to_string(i) + "]");
        }
}
