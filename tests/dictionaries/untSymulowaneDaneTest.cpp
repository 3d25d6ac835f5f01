/*
 * Checks the tables of simulated word data in four steps: the tables' sizes and row format, the
 * records picked for a word's edge letter, the mask that admits a record, and the merge of a
 * record into the search options. The table tests walk kTables, so a language and kind pair gets
 * the row and candidate checks only if it is listed there. The candidate test compares the quick
 * pick with cutsStem, a slow and plain reading of the same records. The last two tests build their
 * records by hand and do not depend on the tables.
 */
#include "untSymulowaneDane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "untStaleApp.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Rows are numbered from 1, so size is both the expected row count and the last index
// GetSimulationRecord accepts.
struct Table {
    const char* name;
    std::uint8_t lang;
    SimulationKind kind;
    int size;
};
// The sizes are exact: a row added to or taken from the data needs the same change here.
const Table kTables[] = {
    {"Spanish suffixes", kSpanishLangIndex, simSuffix, 43},
    {"Spanish prefixes", kSpanishLangIndex, simPrefix, 2},
    {"Polish suffixes", kPolishLangIndex, simSuffix, 112},
};

TEST(SimulationTables, EachLanguageHasItsTables) {
    // The result is a bit set with bit "kind" set for each table the language has; language 1 has
    // no table and gives 0.
    EXPECT_EQ(SimulationModes(kPolishLangIndex), 1 << simSuffix);
    EXPECT_EQ(SimulationModes(kSpanishLangIndex), (1 << simSuffix) | (1 << simPrefix));
    EXPECT_EQ(SimulationModes(1), 0);
    EXPECT_EQ(SimulationTableSize(kPolishLangIndex, simPrefix), 0);
    EXPECT_EQ(SimulationTableSize(1, simSuffix), 0);
    // Row 1 exists in any table that has rows, so null here means that the table itself is absent.
    EXPECT_EQ(GetSimulationRecord(kPolishLangIndex, simPrefix, 1), nullptr);
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(SimulationTableSize(t.lang, t.kind), t.size);
        // With 43 rows, 1 to 43 are valid, and both 0 and 44 must give null.
        EXPECT_EQ(GetSimulationRecord(t.lang, t.kind, 0), nullptr);
        EXPECT_EQ(GetSimulationRecord(t.lang, t.kind, t.size + 1), nullptr);
        EXPECT_NE(GetSimulationRecord(t.lang, t.kind, t.size), nullptr);
    }
}

// Every row cuts its stem one way, with well-formed rules, and accepts some
// class; what no row of these tables gives stays at "none".
TEST(SimulationTables, EveryRowIsWellFormed) {
    for (const Table& t : kTables) {
        for (int i = 1; i <= SimulationTableSize(t.lang, t.kind); ++i) {
            SCOPED_TRACE(testing::Message() << t.name << " row " << i);
            const TSymulowaneDane& rec = *GetSimulationRecord(t.lang, t.kind, i);
            // Each filled field adds 1, so a sum of 0 means the row cuts nothing and 2 means two
            // fields compete.
            const int ways =
                !rec.SuffixRules.empty() + !rec.Endings.empty() + !rec.Ending.empty();
            EXPECT_EQ(ways, 1);
            std::string rules = rec.SuffixRules;
            // Takes the list apart at commas. On the last rule comma is npos and the length comma
            // - from is huge, which substr clips to the rest of the text, so that rule is still
            // checked before the break. A trailing comma gives one empty rule, which fails the '='
            // check.
            for (std::size_t from = 0; !rules.empty();) {
                const std::size_t comma = rules.find(',', from);
                const std::string rule = rules.substr(from, comma - from);
                const std::size_t eq = rule.find('=');
                EXPECT_NE(eq, std::string::npos) << rule;
                EXPECT_GT(eq, 0u) << rule;  // a pattern, never an empty one
                // When no '=' was found, eq + 1 wraps round to 0 and the search again finds
                // nothing, so a missing sign is reported only once.
                EXPECT_EQ(rule.find('=', eq + 1), std::string::npos) << rule;
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            EXPECT_TRUE(rec.ClassSet.any());
            EXPECT_FALSE(rec.ClassSet[0]);
            EXPECT_EQ(rec.NoteB, "");
            EXPECT_EQ(rec.ForcedCase, GrammaticalCase::None);
            EXPECT_EQ(rec.ForcedDegree, 0);
            EXPECT_TRUE(rec.MeaningGender >= -1 && rec.MeaningGender <= 4);
            if (t.kind == simPrefix) {
                // Bit 0 was checked to be clear above, so these 255 classes all lie above it.
                EXPECT_EQ(rec.ClassSet.count(), 255u);
            }
        }
    }
}

// Whether a record cuts any stem from Word, by the plain reading of its
// rule list, ending list or single ending.
bool cutsStem(const std::string& word, const TSymulowaneDane& rec, bool atStart) {
    // The rule functions write the cut stem here; only their yes or no is used. The order of the
    // branches does not matter for table rows, because EveryRowIsWellFormed allows just one filled
    // field.
    std::string stem;
    if (!rec.SuffixRules.empty())
        return atStart ? ApplyPrefixRules(word, rec.SuffixRules, stem)
                       : ApplySuffixRules(word, rec.SuffixRules, stem, false);
    if (!rec.Endings.empty())
        return atStart ? StartsWithAny(word, rec.Endings, false)
                       : EndsWithAny(word, rec.Endings, false);
    // A record with no field filled cuts nothing, so it is answered here and not left to a
    // comparison with an empty ending.
    if (rec.Ending.empty()) return false;
    return atStart ? StartsWith(word, rec.Ending, false) : EndsWith(word, rec.Ending, false);
}

// The records a word's edge picks are, in table order, all those that cut a
// stem from it: over every table, for the empty word, every single byte and
// every ending of every record, plain and capitalised, after a few stems.
TEST(SimulationCandidates, PickEveryRecordThatCutsAStemInTableOrder) {
    EXPECT_TRUE(SimulationCandidates(kPolishLangIndex, simPrefix, 'a').empty());
    EXPECT_TRUE(SimulationCandidates(1, simSuffix, 'a').empty());
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        const bool atStart = t.kind == simPrefix;
        const std::span<const TSymulowaneDane> records = SimulationTable(t.lang, t.kind);
        std::vector<std::string> endings = {""};
        // Byte 0 is left out because '\0' is the edge that stands for the empty word.
        for (int b = 1; b < 256; ++b) endings.emplace_back(1, static_cast<char>(b));
        for (const TSymulowaneDane& rec : records) {
            std::string list = rec.SuffixRules.empty() ? rec.Endings : rec.SuffixRules;
            if (!rec.Ending.empty()) list = rec.Ending;
            // Splits at '=' too, so both sides of a rule become test endings. The bound is <= so
            // that the empty piece after a final separator counts: "ami=a,om=" gives "ami", "a",
            // "om" and "".
            for (std::size_t from = 0; from <= list.size();) {
                std::size_t end = list.find_first_of(",=", from);
                if (end == std::string::npos) end = list.size();
                endings.push_back(list.substr(from, end - from));
                from = end + 1;
            }
        }
        std::size_t hits = 0;
        for (const std::string& ending : endings) {
            for (const std::string& ending2 : {ending, UpperCaseCP1250(ending)}) {
                for (const char* stem : {"", "x", "nu"}) {
                    const std::string word = atStart ? ending2 + stem : stem + ending2;
                    // The edge is folded to lower case before the lookup, so a capitalised word
                    // must reach the same records as the plain one.
                    const char edge = word.empty() ? '\0'
                                      : LoCaseCharCP1250(atStart ? word.front() : word.back());
                    std::vector<std::size_t> expected;
                    for (std::size_t i = 0; i < records.size(); ++i)
                        if (cutsStem(word, records[i], atStart)) expected.push_back(i);
                    std::vector<std::size_t> picked;
                    for (const TSymulowaneDane* rec : SimulationCandidates(t.lang, t.kind, edge)) {
                        // Subtracting pointers is only defined inside one array, so a record from
                        // elsewhere must stop the test before the next line.
                        ASSERT_TRUE(rec >= records.data() && rec < records.data() + records.size());
                        picked.push_back(static_cast<std::size_t>(rec - records.data()));
                    }
                    // std::includes needs both ranges sorted; expected is ascending because its
                    // loop counts up.
                    ASSERT_TRUE(std::is_sorted(picked.begin(), picked.end())) << word;
                    // Every record that cuts a stem is picked; the others
                    // picked cut none, as the search finds when it tries them.
                    EXPECT_TRUE(std::includes(picked.begin(), picked.end(), expected.begin(),
                                              expected.end()))
                        << word;
                    hits += expected.size();
                }
            }
        }
        // An empty expected list is included in any pick, so without this count the test could
        // pass with words that match nothing.
        EXPECT_GT(hits, records.size());  // the words do reach the records
    }
}

TEST(SimulationApplies, NeedsTheMaskAndForPolishAFittingStem) {
    TSymulowaneDane plain, shortStem, functionWord, both;
    shortStem.Mask = 0x0100;
    functionWord.Mask = 0x0200;
    both.Mask = 0x0300;
    struct Case {
        const char* name;
        std::uint8_t lang;
        const TSymulowaneDane* rec;
        std::string_view stem;
        std::uint16_t flags;
        bool applies;
    };
    const std::uint8_t pl = kPolishLangIndex, es = kSpanishLangIndex;
    // Every bit of the mask must be present in the flags, in both languages. For Polish, 0x0100
    // also wants a longer stem or a listed pronoun: "kota" passes, "dom" fails, "ten" passes.
    // 0x0200 wants a function word, and there length does not help. With both bits set, "kota"
    // passes although it is no function word.
    const Case cases[] = {
        {"no mask", pl, &plain, "dom", 0, true},
        {"long stem", pl, &shortStem, "kota", 0x0100, true},
        {"short stem", pl, &shortStem, "dom", 0x0100, false},
        {"listed pronoun", pl, &shortStem, "ten", 0x0100, true},
        {"listed pronoun with a letter", pl, &shortStem, "tę"_e, 0x0100, true},
        {"listed pronoun in capitals", pl, &shortStem, "MÓJ"_e, 0x0100, true},
        {"two-letter listed pronoun", pl, &shortStem, "te", 0x0100, true},
        {"part of a listed word", pl, &shortStem, "en", 0x0100, false},
        {"flag missing", pl, &shortStem, "kota", 0x0200, false},
        {"function word", pl, &functionWord, "albo", 0x0200, true},
        {"function word in capitals", pl, &functionWord, "ŻEBY"_e, 0x0200, true},
        {"long stem is not enough", pl, &functionWord, "kotka", 0x0200, false},
        {"function word without the flag", pl, &functionWord, "albo", 0x0100, false},
        {"both bits: the stem rule of 0x0100", pl, &both, "kota", 0x0300, true},
        {"both bits, one flag missing", pl, &both, "kota", 0x0100, false},
        {"Spanish: only the mask", es, &shortStem, "de", 0x0100, true},
        {"Spanish: mask missing", es, &shortStem, "de", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZnajdzOpcje opts;
        InitFindOptionsEx("x", false, false, false, c.flags, false, false, opts);
        EXPECT_EQ(SimulationApplies(c.lang, c.stem, *c.rec, opts), c.applies);
    }
}

TEST(ApplySimulatedData, AddsWhatTheRecordGives) {
    TZnajdzOpcje opts;
    InitFindOptions("x", false, opts);
    // A note and a flag are set beforehand to show that the record adds to them and does not
    // replace them.
    opts.NotesA = "before";
    opts.ExtraFlags.set(WordFlag::QuestionWord);

    TSymulowaneDane rec;
    rec.NoteA = "a";
    rec.NoteB = "b";
    rec.NoteC = "c";
    rec.MeaningGender = 0;
    rec.ForcedCase = GrammaticalCase::Genitive;
    rec.ForcedDegree = 1;
    rec.Flags.set(WordFlag::AdverbWanted);
    rec.Flags.set(WordFlag::DerivedFromAdjective);
    ApplySimulatedData(opts, rec, 2);
    EXPECT_EQ(opts.NotesA, "before\r\na\r\nc");
    EXPECT_EQ(opts.NotesB, "b");
    EXPECT_EQ(opts.MeaningGender, 0);
    EXPECT_EQ(opts.ForcedCase, GrammaticalCase::Genitive);
    EXPECT_EQ(opts.ForcedDegree, 1);
    // The one flag set before and the two of the record make 3.
    EXPECT_EQ(opts.ExtraFlags.count(), 3u);
    EXPECT_TRUE(opts.ExtraFlags[WordFlag::QuestionWord] && opts.ExtraFlags[WordFlag::AdverbWanted] && opts.ExtraFlags[WordFlag::DerivedFromAdjective]);
    // The last argument is a bit number: 2 gives 1 << 2 = 4.
    EXPECT_EQ(opts.MatchInfo, 4);

    // "None" in a record leaves the search record alone; a bit past 7 sets
    // nothing.
    const TSymulowaneDane none;
    ApplySimulatedData(opts, none, 0);
    ApplySimulatedData(opts, none, 8);
    ApplySimulatedData(opts, none, -1);
    EXPECT_EQ(opts.NotesA, "before\r\na\r\nc");
    EXPECT_EQ(opts.NotesB, "b");
    EXPECT_EQ(opts.MeaningGender, 0);
    EXPECT_EQ(opts.ForcedCase, GrammaticalCase::Genitive);
    EXPECT_EQ(opts.ForcedDegree, 1);
    EXPECT_EQ(opts.ExtraFlags.count(), 3u);
    // Bit 0 joins the earlier value, 4 | 1 = 5, while the calls with 8 and -1 add nothing.
    EXPECT_EQ(opts.MatchInfo, 5);
}

}  // namespace
