/*
 * Exercises three marking steps of the Polish utterance on hand-built sentences: semantic classes
 * from category lists and noun codes, impersonal predicatives turned into verbs, and the reflexive
 * word after participles. The tests build the words, call the step under test directly and read
 * back flags, categories or groups. The fixture registers the utterance class before a test,
 * clears the slot afterwards and owns the category lists. A sentence sees those lists once the
 * test points its owner's dictionaries at them, which has to happen before the marking call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "MainFormatFixture.h"
#include "DriverFixture.h"
#include "PolishSentenceFixture.h"
#include "untTranslatorPl.h"
#include "untTransSlownikiInne.h"
#include "untUtils.h"

namespace {

using polish_test::PolishSentence;
using polish_test::TWordSpec;

class PolishSemanticMarks : public ::testing::Test {
protected:
    void SetUp() override { RegisterPolishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kPolishLangIndex, nullptr); }

    // Adds a reading to the word and fills it from a dictionary line. Parse writes to the
    // reading's Entry, so the headword is copied to the reading by hand. The dictionary is a local
    // that lends its settings to the parse and is gone when the function returns.
    static void parseEntry(TWypSlowoPl& w, std::string_view line) {
        const main_format_test::ModeScope scope(AppMode::PolishToSpanish);
        auto dictionary = main_format_test::makeMainDictionary(AppMode::PolishToSpanish);
        TZnaczenie& m = w.Meanings.GetItem(w.Meanings.Add());
        m.Entry.Edit().Parse(line, false, *dictionary);
        m.Headword = m.Entry->Headword;
    }

    // The word lists hold inflected forms, as the analysis meets them.
    BoundDictionary<TTransSlownikKategorii> categories_{
        EngineLines({"czas$=roku,rok", "month$=maja,maj,stycznia", "osoba$=kobieta,stycznia", "sb$=ktoś"_e}),
        kSpanishLangIndex, kSpanishLangIndex};
    driver_test::Direction direction_{AppMode::PolishToSpanish};
};

// Joins the numbers of the set flags in the fixed order month, person, time word, so an unexpected
// second mark shows up as "26,156" instead of passing unnoticed.
std::string marks(TWypSlowoPl& w) {
    std::string s;
    for (int f : {WordFlag::Month, WordFlag::Person, WordFlag::TimeWord}) {
        if (w.HasFlag(f)) s += (s.empty() ? "" : ",") + std::to_string(f);
    }
    return s;
}

TEST_F(PolishSemanticMarks, CategoriesAndNounCodesMarkTimePersonAndMonth) {
    // The table pins an order of precedence: time, then person, then month. "roku" is in the czas$
    // list and its entry has the code 0 that makes "ojciec" a person, yet the result is 205 alone.
    // "stycznia" stands in both month$ and osoba$ and comes out as 156. "ktoś" has no entry, so
    // its 156 comes from the sb$ list.
    struct Case {
        std::string_view text;
        std::string_view entry;  // empty: no reading
        std::string expected;
    } cases[] = {
        // A time word is nothing else, even with a person code.
        {"roku", "rok_0 año *1", "205"},
        {"kobieta", "kobieta_3 mujer *2", "156"},
        {"ktoś"_e, "", "156"},
        {"ojciec", "ojciec_0 padre *1", "156"},
        {"pana", "pan_1o señor *1"_e, "156"},
        {"gościa"_e, "gość_2i huésped *1"_e, "156"},
        {"maja", "maj_1 mayo *1", "26"},
        // The person code wins over the month list.
        {"maj", "maj_0 mayo *1", "156"},
        // So does the person list.
        {"stycznia", "", "156"},
        {"dom", "dom_1 casa *2", ""},
        // No noun reading, no list: nothing.
        {"czyta", "czytać_5 leer *45"_e, ""},
        {"pies", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        PolishSentence s({{c.text, 1}});
        s->Owner->Dictionaries.Categories = &categories_.Dict;
        // A word without an entry gets no reading here, which leaves the lists as the sole source
        // of a mark.
        if (!c.entry.empty()) parseEntry(s.word(0), c.entry);
        s->MarkSemanticClasses();
        EXPECT_EQ(marks(s.word(0)), c.expected);
    }
}

// No Categories dictionary is assigned here. "maja" with the entry maj_1 was a month in the table
// above through its list; without lists the same entry marks nothing, while the code 0 of "ojciec"
// still gives 156.
TEST_F(PolishSemanticMarks, WithoutCategoryListsOnlyTheNounCodeCounts) {
    PolishSentence s({{"maj", 1}, {"ojciec", 1}});
    parseEntry(s.word(0), "maj_1 mayo *1");
    parseEntry(s.word(1), "ojciec_0 padre *1");
    s->MarkSemanticClasses();
    EXPECT_EQ(marks(s.word(0)), "");
    EXPECT_EQ(marks(s.word(1)), "156");
}

// The lists' answers are kept by text across sentences: they must follow a
// rewritten line and a dictionary bound in place of the first.
TEST_F(PolishSemanticMarks, KeptListAnswersFollowRewrittenAndReboundLists) {
    // Builds a new sentence for each question, so an answer that survives between calls cannot
    // come from the sentence itself.
    const auto marksOf = [](TTransSlownikKategorii& categories, std::string_view text) {
        PolishSentence s({{text, 1}});
        s->Owner->Dictionaries.Categories = &categories;
        s->MarkSemanticClasses();
        return marks(s.word(0));
    };
    EXPECT_EQ(marksOf(categories_.Dict, "maja"), "26");
    // The same question again, so that an answer kept from the first call is put to use as well.
    EXPECT_EQ(marksOf(categories_.Dict, "maja"), "26");
    EXPECT_EQ(marksOf(categories_.Dict, "rok"), "205");

    // FindWord delivers the index of the line through its second argument. StoreLine writes to
    // that index, hence the assertion before it.
    int month = -1;
    ASSERT_TRUE(categories_.Dict.FindWord("month$", month));
    StoreLine(categories_.Dict, month, "month$=maj,stycznia");
    // "maja" was answered with 26 before the rewrite, so an answer kept too long would show here.
    EXPECT_EQ(marksOf(categories_.Dict, "maja"), "");
    EXPECT_EQ(marksOf(categories_.Dict, "maj"), "26");
    int time = -1;
    ASSERT_TRUE(categories_.Dict.FindWord("czas$", time));
    StoreLine(categories_.Dict, time, "czas$=roku,maja");
    EXPECT_EQ(marksOf(categories_.Dict, "rok"), "");
    // The word moves from no list to the czas$ list: its answers run 26, nothing, 205 as the lines
    // change.
    EXPECT_EQ(marksOf(categories_.Dict, "maja"), "205");

    // Another dictionary with as many lines: its own answers.
    BoundDictionary<TTransSlownikKategorii> other{
        EngineLines({"czas$=dom", "month$=rok", "osoba$=maja", "sb$=nikt"}), kSpanishLangIndex,
        kSpanishLangIndex};
    EXPECT_EQ(marksOf(other.Dict, "maja"), "156");
    EXPECT_EQ(marksOf(other.Dict, "rok"), "26");
    EXPECT_EQ(marksOf(other.Dict, "dom"), "205");
    // Going back to the first dictionary must bring back its 205, not the 156 just found for the
    // same text in the other one.
    EXPECT_EQ(marksOf(categories_.Dict, "maja"), "205");
}

TEST_F(PolishSemanticMarks, ImpersonalPredicativesBecomeVerbsWithTheirOwnGroup) {
    // The match is on the exact text: "wolno11" and "wolno22" count but bare "wolno" does not, and
    // a capital or an added "się" prevents it.
    struct Case {
        std::string_view text;
        bool marked;
    } cases[] = {
        {"można"_e, true},    {"trzeba", true},    {"widać"_e, true},  {"słychać"_e, true},
        {"wolno11", true},    {"wolno22", true},   {"wolno", false},   {"Można"_e, false},
        {"można się"_e, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        PolishSentence s({{"on", 210, WordClass::Pronoun}, {c.text, 218, WordClass::Adverb}});
        s->MarkImpersonalPredicatives();
        EXPECT_EQ(s.word(1).Category, c.marked ? 146 : 218);
        EXPECT_EQ(s.word(1).WordClass, c.marked ? WordClass::Verb : WordClass::Adverb);
        // groups() writes first word, last word and level, so "1-1 L1" is a verb group over the
        // predicative alone.
        EXPECT_EQ(s.groups(), c.marked ? std::vector<std::string>{"1-1 L1"} : std::vector<std::string>{});
        EXPECT_EQ(s.word(0).Category, 210);
    }
}

TEST_F(PolishSemanticMarks, APredicativeAlreadyInAGroupGetsNoSecond) {
    PolishSentence s({{"można"_e, 218, WordClass::Adverb}, {"było"_e, 144, WordClass::Verb}});
    // The verb group over both words exists before the call. The category must still change from
    // 218 to 146, but a group of its own would claim a word that is already taken.
    s.group(0, 1, GroupLevel::Verb);
    s->MarkImpersonalPredicatives();
    EXPECT_EQ(s.word(0).Category, 146);
    EXPECT_EQ(s.groups(), std::vector<std::string>{"0-1 L1"});
    // The second run, after the homonym stages, adds nothing either.
    PolishSentence t({{"trzeba", 218, WordClass::Adverb}});
    t->MarkImpersonalPredicatives();
    t->MarkImpersonalPredicatives();
    EXPECT_EQ(t.groups(), std::vector<std::string>{"0-0 L1"});
}

TEST_F(PolishSemanticMarks, SieIsMarkedAfterActiveParticiplesAndVerbalNouns) {
    // The rows sit on the edges of two category ranges: 161 to 170 and 181 to 189 lead to a mark,
    // while 160, 171, 180 and 190 just outside do not.
    struct Case {
        int before;
        bool marked;
    } cases[] = {
        {142, false}, {160, false}, {161, true}, {170, true}, {171, false},
        {180, false}, {181, true},  {189, true}, {190, false}, {103, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PolishSentence s({{"robiący"_e, c.before, WordClass::Verb}, {"się"_e, 210, WordClass::Pronoun}});
        s->MarkReflexiveSie();
        EXPECT_EQ(s.word(1).HasFlag(WordFlag::SieAfterParticiple), c.marked);
        EXPECT_FALSE(s.word(0).HasFlag(WordFlag::SieAfterParticiple));
    }
}

TEST_F(PolishSemanticMarks, OnlySieItselfAfterTheParticipleIsMarked) {
    // Three near misses in one sentence: a "się" with nothing before it, "sie" without the accent
    // right after a participle, and a "się" parted from the verbal noun by "go".
    PolishSentence s({{"się"_e, 210, WordClass::Pronoun},
                      {"robiący"_e, 161, WordClass::Verb},
                      {"sie", 210, WordClass::Pronoun},
                      {"robienie", 181, WordClass::Noun},
                      {"go", 210, WordClass::Pronoun},
                      {"się"_e, 210, WordClass::Pronoun}});
    s->MarkReflexiveSie();
    for (int k = 0; k < s->Words.Count(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(s.word(k).HasFlag(WordFlag::SieAfterParticiple));
    }
}

}  // namespace
