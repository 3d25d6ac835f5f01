// The look-up of a Polish word: which dictionaries give which readings with
// which weight, the participle readings reached through another form of the
// verb, the order of the readings and the prefixes of unknown words.

#include <gtest/gtest.h>

#include <string>

#include "LookUpMemoryTestSupport.h"
#include "PolishLookupFixture.h"
#include "untCharSets.h"
#include "untTransLookUpMemory.h"
#include "untTransSlownikiInne.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiTypy.h"

namespace {

using pl_lookup_test::e;
using pl_lookup_test::PolishLookup;
using pl_lookup_test::r;
using pl_lookup_test::readings;
using pl_lookup_test::TReadingsCase;

TEST_F(PolishLookup, ReadingsByDictionary) {
    const TReadingsCase cases[] = {
        {"a form that is its own headword is not looked up again", "dom", 0, {0}, "dom 17 50"},
        {"a form of another headword only: one reading per reference", "domu", 0, {0}, "dom 2 50 | dom 46 50"},
        {"an inflected form that is also a headword gets both", "rada", 0, {0}, "rada 16 50 | rad 82 50"},
        {"the priority entry takes its category from the references", "bank", 0, {0}, "bank 17 50"},
        // The user entry is searched first and the references still are.
        {"a user entry of the active subject comes first", "zamek", 0, {7}, "zamek 16 100 | zamek 17 50"},
        {"a user entry of another subject gives way", "zamek", 0, {0}, "zamek 17 50 | zamek 16 100"},
        {"a lemma coded 777 weighs nothing", "starego", 0, {0}, "stary 84 50 | Stare Miasto 84 0"},
        {"a label of a group of words is of no class", "jak najszybciej", 0, {0}, "jak najszybciej 250 50"},
    };
    for (const TReadingsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings(c.Mode, c.Subjects);
        EXPECT_EQ(readings(word(c.Token)), c.Readings);
    }
}

// A pronoun reached only through a derived spelling (the emphatic -że) is
// no reading: the pronoun rules go by the pronoun's own text.
TEST_F(PolishLookup, APronounThroughASpellingVariantEndsTheReferences) {
    struct Case {
        const char* name;
        const char* token;
        const char* readings;
    } cases[] = {
        {"as written, both readings", "tym", "ten 88 50 | to 210 50"},
        {"the determiner before the pronoun stays", "tymże", "ten 88 50"},
        {"a pronoun alone: the entry of the emphatic form", "jejże", "jejże 210 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word(c.token);
        EXPECT_EQ(readings(w), c.readings);
        EXPECT_EQ(r(w.Text), c.token);
    }
}

TEST_F(PolishLookup, ATokenTakesTheKeyItWasFoundUnder) {
    TWypowiedzeniePl& u = sentence("Dom okna.");
    TWypSlowoPl& first = u.Words.WordAt(0);
    EXPECT_EQ(first.Text, "dom");
    EXPECT_EQ(readings(first), "dom 17 50");
    // A key the analysis chose keeps the word's text.
    TWypSlowoPl& other = u.Words.WordAt(1);
    other.Meanings.Clear();
    ASSERT_TRUE(other.LookUpKey("domu"));
    EXPECT_EQ(other.Text, "okna");
    EXPECT_EQ(readings(other), "dom 2 50 | dom 46 50");
}

TEST_F(PolishLookup, ParticiplesReachedThroughTheirVerb) {
    struct Case {
        const char* name;
        const char* token;
        const char* readings;
    } cases[] = {
        {"an active participle listed as an adjective", "robiącego", "robiący 84 50 | robić 164 50"},
        {"a passive participle listed as an adjective", "zrobiona", "zrobiony 82 50 | zrobić 152 50"},
        {"a participle category already there", "robiący", "robiący 81 50 | robić 161 50"},
        {"no row for the ending", "robię", "robić 101 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readings(word(c.token)), c.readings);
    }
}

TEST_F(PolishLookup, OrderOfTheReadings) {
    struct Case {
        const char* name;
        const char* token;
        const char* readings;
    } cases[] = {
        {"the headword spelt as the word first", "rada", "rada 16 50 | rad 82 50"},
        {"a plural-only noun before a singular form of another", "grabie", "grabie 40 50 | grab 6 50"},
        // All readings plural: the plural-only noun is not moved.
        {"only plural forms", "ludzi", "człowiek 41 50 | ludzie 41 50"},
        {"an adjective before a participle", "zrobiona",
         "zrobiony 82 50 | zrobić 152 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readings(word(c.token)), c.readings);
    }
}

// "zdanie" is a verbal noun spelt like the word and a noun that is not: one
// rule puts the noun first, another the headword spelt like the word, so
// the order never settles.  The look-up still ends, with both readings.
TEST_F(PolishLookup, TwoRulesThatOrderAPairBothWaysEnd) {
    TWypSlowoPl& w = word("zdanie");
    EXPECT_EQ(w.Meanings.Count(), 2);
    EXPECT_NE(readings(w).find("wyrok 17 50"), std::string::npos);
    EXPECT_NE(readings(w).find("zdanie 181 50"), std::string::npos);
}

TEST_F(PolishLookup, PrefixesOfAnUnknownWord) {
    struct Case {
        const char* name;
        const char* token;
        const char* text;
        const char* readings;
        bool negated;
    } cases[] = {
        {"negation", "niedobry", "dobry", "dobry 81 50", true},
        {"a verb prefix", "zapisał", "pisał", "pisać 114 50", false},
        {"two verb prefixes, stripped one after the other", "porozpisał", "pisał", "pisać 114 50", false},
        {"an adjective prefix", "nadludzki", "ludzki", "ludzki 81 50", false},
        // "po" is tried as a verb prefix first: the rest's readings are
        // then not verbs, and the adjective prefix reads it again.
        {"a prefix of both kinds before an adjective", "poludzki", "ludzki", "ludzki 81 50", false},
        {"a prefix of both kinds before a word nobody knows", "poxyzzy", "poxyzzy", "", false},
        {"the negation before a word nobody knows", "niexyzzy", "niexyzzy", "", false},
        // "zapis" is a noun: a verb prefix leaves only verbs.
        {"a verb prefix before a noun", "nazapis", "nazapis", "", false},
        {"nothing to detach", "xyzzy", "xyzzy", "", false},
        {"a prefix's first letter, but no prefix", "dxyzzy", "dxyzzy", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWypSlowoPl& w = word(c.token);
        ASSERT_EQ(w.Meanings.Count(), 0);
        // What the unknown-word stage does: the flag and a second analysis.
        w.IncludeFlag(WordFlag::RetryWithPrefixes);
        w.AnalyseToken();
        EXPECT_EQ(r(w.Text), c.text);
        EXPECT_EQ(readings(w), c.readings);
        EXPECT_EQ(w.HasFlag(WordFlag::NIE), c.negated);
        EXPECT_FALSE(w.HasFlag(WordFlag::RetryWithPrefixes));
        // A word still unknown goes out as it was written.
        if (w.Meanings.Count() == 0) {
            EXPECT_TRUE(w.HasFlag(WordFlag::RawToken));
        }
    }
}

// The unknown-word stage's second analysis leaves a word as the whole
// token analysis with the prefixes taken off would, also where it only
// resets a word that no prefix can be taken off (the first rows: no
// prefix's letter, a prefix's letter only, a prefix in capitals, a prefix
// with nothing after it), and also the marks the stages before it gave the
// word.  The reference word analyses after its dictionaries were last
// edited: it searches everything again.
TEST_F(PolishLookup, TheSecondAnalysisOfAnUnknownWordEndsAsAWholeAnalysis) {
    const char* tokens[] = {"xyzzy",   "Xyzzy",    "xyzzy2",  "xyzzy.",   "\"xyzzy\"", "12345",   "XIV",
                            "a.b.com", "xy'zzy'",  "dxyzzy",  "Poxyzzy",  "roz",       "poxyzzy", "niexyzzy",
                            "nazapis", "niedobry", "zapisał", "poludzki"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        TWypSlowoPl& retried = word(token);
        TWypSlowoPl& reference = word(token);
        ASSERT_EQ(retried.Meanings.Count(), 0);
        for (TWypSlowoPl* w : {&retried, &reference}) w->IncludeFlag(WordFlag::CompoundPart);
        retried.ReanalyseWithPrefixes();
        ForgetDictionaryLines();
        reference.IncludeFlag(WordFlag::RetryWithPrefixes);
        reference.ReanalyseToken();
        EXPECT_EQ(lookup_memory_test::picture(retried), lookup_memory_test::picture(reference));
    }
}

// A capitalised word that neither its written text nor its small letters
// find goes back to the written text as a whole analysis of it would leave
// it, though its searches are not made again; a word that asks for the
// prefixes is analysed whole.  The reference analyses after its
// dictionaries were last edited: it searches everything again.
TEST_F(PolishLookup, AWordTriedInSmallLettersGoesBackAsAWholeAnalysisLeavesIt) {
    struct Case {
        const char* token;
        bool prefixes;
    } cases[] = {
        {"Xyzzy", false}, {"Xyzzy2", false}, {"Xyzzy.", false}, {"Xy'zzy'", false},
        {"Dxyzzy", false}, {"Dxyzzy", true},
    };
    const auto state = [](TWypSlowoPl& w) {
        return lookup_memory_test::picture(w) + w.SourceText + "|" + w.TokenText + "|" +
               std::to_string(w.MeaningChosen) + std::to_string(w.StartPos) + "-" + std::to_string(w.EndPos);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + (c.prefixes ? " with the prefixes" : ""));
        TWypSlowoPl& restored = word(c.token);
        TWypSlowoPl& reference = word(c.token);
        const std::string written = restored.Text;
        ASSERT_TRUE(restored.LastAnalysisMissed());
        for (TWypSlowoPl* w : {&restored, &reference}) {
            w->SetSourceText(LowerCaseCP1250(written));
            if (c.prefixes) w->IncludeFlag(WordFlag::RetryWithPrefixes);
        }
        ASSERT_TRUE(restored.LastAnalysisMissed());
        restored.RestoreMissedText(written);
        // It ends as a miss of the written text, which a later stage may
        // take as such.
        EXPECT_TRUE(restored.LastAnalysisMissed());
        ForgetDictionaryLines();
        reference.SetSourceText(written);
        EXPECT_TRUE(reference.LastAnalysisMissed());
        EXPECT_EQ(r(restored.Text), r(written));
        EXPECT_EQ(state(restored), state(reference));
    }
}

// What an unknown word's analysis missed is kept for its next one, as long
// as what decides the search stays: the text and the dictionaries.
TEST_F(PolishLookup, AWordThatMissedIsSearchedAgainOnceTheSearchCanFindMore) {
    // Another text: "dom" is known.
    TWypSlowoPl& renamed = word("xyzzy");
    renamed.SetWordText("dom");
    renamed.ReanalyseWithPrefixes();
    EXPECT_EQ(readings(renamed), "dom 17 50");

    // An edited line: the only user entry becomes the word's.  "doxyzzy"
    // begins with a prefix and goes through the whole analysis again; the
    // token rules search it once more.  "xyzzy" begins with none, and no
    // prefix can be taken off "dxyzzy".
    int row = -1;
    ASSERT_TRUE(UserDictionary->FindWord("zamek", row));
    for (const char* token : {"xyzzy", "dxyzzy", "doxyzzy"}) {
        SCOPED_TRACE(token);
        TWypSlowoPl& w = word(token);
        ASSERT_EQ(w.Meanings.Count(), 0);
        StoreLine(*UserDictionary, row, std::string(token) + "_117 candado *2 +7");
        UserDictionary->CachedRow = -1;
        w.ReanalyseWithPrefixes();
        EXPECT_EQ(readings(w), std::string(token) + " 16 100");
    }
}

TEST_F(PolishLookup, WithoutAnyDictionaryNothingIsFound) {
    TWypSlowoPl& w = word("dom");
    FreeDictionaries();
    CreateDictionaries();
    w.Meanings.Clear();
    EXPECT_FALSE(w.LookUpInDictionaries("dom", TLookUpPass::Exact, false));
    EXPECT_EQ(w.Meanings.Count(), 0);
}

// ---------------------------------------------------------------------------
// The memory of earlier look-ups

TEST_F(PolishLookup, ARememberedLookUpAnswersAsTheSearchesDid) {
    TLookUpMemory& memory = TLookUpMemory::ForThread(kPolishLangIndex);
    const char* tokens[] = {"dom", "Dom", "domu", "rada", "bank", "zamek", "starego", "tym",
                            "tymże", "jejże", "DOMU", "nieznanego", "jak najszybciej"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        memory.Clear();
        const std::string searched = lookup_memory_test::picture(word(token));
        const std::size_t hits = memory.Hits();
        const std::string remembered = lookup_memory_test::picture(word(token));
        EXPECT_GT(memory.Hits(), hits);
        EXPECT_EQ(remembered, searched);
    }
}

TEST_F(PolishLookup, TheExactAndTheRelaxedPassShareWhatTheyKeep) {
    // The two passes search alike, so either answers the other from the
    // memory, with what the other's searches gave.
    TLookUpMemory& memory = TLookUpMemory::ForThread(kPolishLangIndex);
    const char* tokens[] = {"dom", "Domu", "DOMU", "starego", "nieznanego", "tymże"};
    for (TLookUpPass first : {TLookUpPass::Exact, TLookUpPass::Relaxed}) {
        const TLookUpPass second = first == TLookUpPass::Exact ? TLookUpPass::Relaxed : TLookUpPass::Exact;
        for (const char* token : tokens) {
            SCOPED_TRACE(std::string(token) + (first == TLookUpPass::Exact ? " exact first" : " relaxed first"));
            TWypSlowoPl& searched = word(token);
            TWypSlowoPl& remembered = word(token);
            auto lookUp = [token](TWypSlowoPl& w, TLookUpPass pass) {
                w.Meanings.Clear();
                w.Text = e(token);
                return w.LookUpInDictionaries(w.Text, pass, false);
            };
            memory.Clear();
            const bool found = lookUp(searched, first);
            const std::size_t hits = memory.Hits();
            EXPECT_EQ(lookUp(remembered, second), found);
            EXPECT_EQ(memory.Hits(), hits + 1);
            EXPECT_EQ(lookup_memory_test::picture(remembered), lookup_memory_test::picture(searched));
            // Searched again, the other pass gives the same: a word look-up
            // that missed in the exact pass need not try the relaxed one.
            TWypSlowoPl& again = word(token);
            memory.Clear();
            EXPECT_EQ(lookUp(again, second), found);
            EXPECT_EQ(lookup_memory_test::picture(again), lookup_memory_test::picture(searched));
        }
    }
    // A homonym key the analysis chose is searched with exact options: it
    // keeps its own outcome.
    TWypSlowoPl& key = word("dom");
    memory.Clear();
    key.Meanings.Clear();
    key.LookUpInDictionaries("dom", TLookUpPass::Exact, false);
    const std::size_t hits = memory.Hits();
    key.Meanings.Clear();
    key.LookUpInDictionaries("dom", TLookUpPass::Plain, false);
    EXPECT_EQ(memory.Hits(), hits);
}

TEST_F(PolishLookup, ARememberedLookUpSeesAnEditOfTheUserDictionary) {
    settings(0, {7});
    auto translation = [this] {
        TWypSlowoPl& w = word("zamek");
        return r(w.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText());
    };
    ASSERT_EQ(translation(), "cerradura");
    ASSERT_EQ(translation(), "cerradura");
    int row = -1;
    ASSERT_TRUE(UserDictionary->FindWord("zamek", row));
    StoreLine(*UserDictionary, row, "zamek_117 candado *2 +7");
    // The dictionary's own entry of the row, which it keeps whatever happens
    // to the row, is not on trial here.
    UserDictionary->CachedRow = -1;
    EXPECT_EQ(translation(), "candado");
}

}  // namespace
