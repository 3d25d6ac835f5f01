#include "untSymulowaneDane.h"

#include <gtest/gtest.h>

#include <string>

#include "untStaleApp.h"
#include "untUtils.h"

namespace {

struct Table {
    const char* name;
    std::uint8_t lang;
    SimulationKind kind;
    int size;
};
const Table kTables[] = {
    {"Spanish suffixes", kSpanishLangIndex, simSuffix, 43},
    {"Spanish prefixes", kSpanishLangIndex, simPrefix, 2},
    {"Polish suffixes", kPolishLangIndex, simSuffix, 112},
};

TEST(SimulationTables, EachLanguageHasItsTables) {
    EXPECT_EQ(SimulationModes(kPolishLangIndex), 1 << simSuffix);
    EXPECT_EQ(SimulationModes(kSpanishLangIndex), (1 << simSuffix) | (1 << simPrefix));
    EXPECT_EQ(SimulationModes(1), 0);
    EXPECT_EQ(SimulationTableSize(kPolishLangIndex, simPrefix), 0);
    EXPECT_EQ(SimulationTableSize(1, simSuffix), 0);
    EXPECT_EQ(GetSimulationRecord(kPolishLangIndex, simPrefix, 1), nullptr);
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(SimulationTableSize(t.lang, t.kind), t.size);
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
            const int ways =
                !rec.SuffixRules.empty() + !rec.Endings.empty() + !rec.Ending.empty();
            EXPECT_EQ(ways, 1);
            std::string rules = rec.SuffixRules;
            for (std::size_t from = 0; !rules.empty();) {
                const std::size_t comma = rules.find(',', from);
                const std::string rule = rules.substr(from, comma - from);
                const std::size_t eq = rule.find('=');
                EXPECT_NE(eq, std::string::npos) << rule;
                EXPECT_GT(eq, 0u) << rule;  // a pattern, never an empty one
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
                EXPECT_EQ(rec.ClassSet.count(), 255u);
            }
        }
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
    EXPECT_EQ(opts.ExtraFlags.count(), 3u);
    EXPECT_TRUE(opts.ExtraFlags[WordFlag::QuestionWord] && opts.ExtraFlags[WordFlag::AdverbWanted] && opts.ExtraFlags[WordFlag::DerivedFromAdjective]);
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
    EXPECT_EQ(opts.MatchInfo, 5);
}

}  // namespace
