/*
 * Tests the Spanish utterance at three levels: whole runs of Analyse, single agreement rules on
 * words filled in by hand, and homonym-key answers while the dictionaries change. Whole runs set
 * the work mode for the thread, split a text into utterances, then record the names of the passes
 * through OnPass. The rule tests skip the analysis and write gender, number, person or text
 * straight into the words. Registered utterance classes and dictionary pointers are global, so the
 * fixtures put them back after each test.
 */
#include "untTranslatorEs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "MainFormatFixture.h"
#include "untEngineSettings.h"
#include "untTransSlownikiInne.h"
#include "untTransSlowniki.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

class SpanishDriver : public ::testing::Test {
protected:
    // The tests cast the items of a split list to TWypowiedzenieEs, so the Spanish class has to be
    // registered before SplitText makes them.
    void SetUp() override { RegisterSpanishUtterance(); }
    void TearDown() override { RegisterUtteranceClass(kSpanishLangIndex, nullptr); }

    // The work mode of the engine's settings for the test's thread.
    void useMode(int mode) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->TrybPracy = static_cast<std::uint8_t>(mode);
        // The assignment below builds the new scope before it destroys the old one; without this
        // reset the new scope would start inside the old, and the old would end first.
        scope_.reset();  // scopes end in the reverse order of their start
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    driver_test::Direction direction_{AppMode::SpanishToPolish};
    std::unique_ptr<TEngineSettingsScope> scope_;
};

// A list whose worker is told to stop once Analyse has asked a given number
// of times (never for a negative number).
struct StoppingList {
    // The count is compared before it is raised, so with allowedTests 1 the first question gets no
    // and the second yes. As Analyse asks between passes, n allowed tests let n + 1 passes run.
    // The lambda holds this and reads members initialised after list, so it may be called only
    // once the object is complete, and the object must stay where it is.
    explicit StoppingList(int allowedTests)
        : list([this] { return allowed >= 0 && asked++ >= allowed; }, kSpanishLangIndex),
          allowed(allowedTests) {}
    TWypowiedzenia list;
    int allowed;
    int asked = 0;
};

TEST_F(SpanishDriver, RunsThePassesOfTheWorkModeAndStopsBetweenThem) {
    struct Case {
        const char* name;
        int mode;
        int allowedTests;
        std::vector<std::string> passes;
    } cases[] = {
        {"stop after the first pass", WorkMode::ContextualAutomatic, 0, {"MarkArticles"}},
        {"stop after the second pass", WorkMode::ContextualAutomatic, 1, {"MarkArticles", "SetWordFeatures"}},
        {"word-by-word mode", WorkMode::NonContextualAutomatic, -1,
         {"MarkArticles", "SetWordFeatures", "TranslateFormalAddress", "ChooseTranslations"}},
        {"word-by-word mode, stop after the courtesy forms", WorkMode::NonContextualManual, 2,
         {"MarkArticles", "SetWordFeatures", "TranslateFormalAddress"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useMode(c.mode);
        StoppingList stopping(c.allowedTests);
        stopping.list.SplitText("Yo leo libros.", u"Yo leo libros.", true, 0);
        ASSERT_EQ(stopping.list.Count(), 1);
        auto& utterance = static_cast<TWypowiedzenieEs&>(*stopping.list.GetItem(0));
        std::vector<std::string> ran;
        utterance.OnPass = [&](std::string_view pass) { ran.emplace_back(pass); };
        utterance.Analyse();
        EXPECT_EQ(ran, c.passes);
        // The translations are chosen by the last pass only.
        const bool chosen = ran.back() == "ChooseTranslations";
        // A stopped analysis leaves the words in place with empty candidate lists, so this is
        // checked for every word, not just the first.
        for (int i = 0; i < utterance.Words.Count(); ++i) {
            EXPECT_EQ(utterance.Words.WordAt(i).Candidates.Count() > 0, chosen) << i;
        }
    }
}

TEST_F(SpanishDriver, FullAnalysisRunsEveryPassOnce) {
    useMode(WorkMode::ContextualAutomatic);
    StoppingList stopping(-1);
    stopping.list.SplitText("Yo leo libros.", u"Yo leo libros.", true, 0);
    auto& utterance = static_cast<TWypowiedzenieEs&>(*stopping.list.GetItem(0));
    std::vector<std::string> ran;
    utterance.OnPass = [&](std::string_view pass) { ran.emplace_back(pass); };
    utterance.Analyse();
    std::vector<std::string> all;
    for (const TAnalysisPass<TWypowiedzenieEs>& pass : TWypowiedzenieEs::Passes()) all.emplace_back(pass.Name);
    EXPECT_EQ(ran, all);
    // The comparison above would still pass if a pass vanished from the table itself, so the
    // number is fixed too.
    EXPECT_EQ(ran.size(), 22u);
}

TEST_F(SpanishDriver, StopLeavesNestedUtterancesUnanalysed) {
    useMode(WorkMode::NonContextualAutomatic);
    for (int allowed : {-1, 0}) {
        SCOPED_TRACE(allowed);
        StoppingList stopping(allowed);
        const std::string text = "Yo leo (libros) libros.";
        // Widening char by char gives correct UTF-16 here because the text is plain ASCII.
        stopping.list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
        auto& utterance = static_cast<TWypowiedzenieEs&>(*stopping.list.GetItem(0));
        utterance.Analyse();
        TWypowiedzenia* nested = nullptr;
        // The parenthesised part becomes a list of its own, owned by a word of the outer
        // utterance, so the pointer is good only while that word lives.
        for (int i = 0; i < utterance.Words.Count() && !nested; ++i) nested = utterance.Words.WordAt(i).Nested.get();
        ASSERT_NE(nested, nullptr);
        auto& inner = static_cast<TWypowiedzenieEs&>(*nested->GetItem(0));
        ASSERT_GT(inner.Words.Count(), 0);
        // The inner words exist in both rounds, since splitting comes before analysis. With 0
        // allowed tests the outer run stops after its first pass, and the inner words get no
        // candidates.
        EXPECT_EQ(inner.Words.WordAt(0).Candidates.Count() > 0, allowed < 0);
    }
}

TEST_F(SpanishDriver, EmptyUtteranceRunsNoPass) {
    useMode(WorkMode::ContextualAutomatic);
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    TWypowiedzenieEs utterance(&list);
    int passes = 0;
    utterance.OnPass = [&](std::string_view) { ++passes; };
    utterance.Analyse();
    EXPECT_EQ(passes, 0);
}

// ---- Shared operations ------------------------------------------------------

class SpanishOperations : public SpanishDriver {
protected:
    // Adds words without flags or positions and does not analyse them, so a test sets the features
    // it needs. Words pile up in the shared utterance: clear it before a second call.
    TWypowiedzenieEs& sentence(const std::vector<std::string>& tokens) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            utterance_.Words.AddToken(tokens[i], i ? " " : "", "", u"", false, 0, 0, WordFlags{});
        }
        return utterance_;
    }
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs utterance_{&list_};
};

TEST_F(SpanishOperations, ArticleFitsCategoriesByGenderAndNumber) {
    TWypowiedzenieEs& u = sentence({"el", "agua"});
    const TByteSet masculineSingular = SetOf<256>({1});
    const TByteSet feminineSingular = SetOf<256>({5});
    const TByteSet feminineSingularAdjective = SetOf<256>({55});
    const TByteSet masculinePlural = SetOf<256>({3});
    const TByteSet neuterLo = SetOf<256>({51});
    struct Case {
        // The word index matters only for the "el agua" exception: index 0 has "agua" after it, so
        // "el" fits a feminine noun, while 5 lies outside the sentence and leaves the plain rule.
        // Before "que" the article is accepted even when gender and number both differ, as "los"
        // with a feminine singular. Before "cual" only the number counts: "el" passes and "las"
        // fails.
        const char* article;
        const char* next;
        const TByteSet& categories;
        int word;
        bool fits;
    } cases[] = {
        {"el", "", masculineSingular, 5, true},
        {"el", "", feminineSingular, 5, false},
        {"el", "", feminineSingular, 0, true},  // el agua
        {"la", "", feminineSingular, 5, true},
        {"las", "", feminineSingular, 5, false},
        {"unos", "", masculinePlural, 5, true},
        {"una", "", feminineSingularAdjective, 5, true},
        {"los", "que", feminineSingular, 5, true},
        {"el", "cual", feminineSingular, 5, true},
        {"las", "cual", feminineSingular, 5, false},
        {"lo", "", neuterLo, 5, true},
        {"lo", "", masculineSingular, 5, false},
        {"ese", "", masculineSingular, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " " + c.next + " " + std::to_string(c.word));
        EXPECT_EQ(u.ArticleFitsCategories(c.article, c.next, c.categories, c.word), c.fits);
    }
}

TEST_F(SpanishOperations, UndecidedGenderAndNumberAgreeWithAnything) {
    TWypowiedzenieEs& u = sentence({"uno", "dos"});
    struct Case {
        // Both 0 and -1 mean undecided, so {1, 2} is the one pair that clashes. Gender and number
        // get the same values, which lets one expected result serve all three checks.
        int a, b;
        bool compatible;
    } cases[] = {{1, 1, true}, {1, 2, false}, {0, 2, true}, {-1, 2, true}, {2, -1, true}, {-1, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        u.Words.WordAt(0).Gender = c.a;
        u.Words.WordAt(1).Gender = c.b;
        u.Words.WordAt(0).Number = c.a;
        u.Words.WordAt(1).Number = c.b;
        EXPECT_EQ(u.GendersCompatible(0, 1, false), c.compatible);
        EXPECT_EQ(u.NumbersCompatible(0, 1, false), c.compatible);
        EXPECT_EQ(u.GenderAndNumberCompatible(0, 1, false), c.compatible);
        // Ungrouped words have no group gender: anything goes.
        EXPECT_TRUE(u.GendersCompatible(0, 1, true));
    }
}

TEST_F(SpanishOperations, DoubledPronouns) {
    // The pronoun has to match the person and number of the word after the preposition: "la" with
    // "ustedes" fails on number, "nos" with "vosotros" on person. The numbered homonym "a1" counts
    // as "a".
    struct Case {
        std::vector<std::string> words;
        bool doubled;
    } cases[] = {
        {{"me", "a", "mí"}, true},  // written with its accent below
        {{"me", "a", "mi"}, true},
        {{"te", "a", "ti"}, true},
        {{"lo", "a1", "usted"}, true},
        {{"los", "a", "ustedes"}, true},
        {{"nos", "a", "vosotros"}, false},
        {{"me", "de", "mi"}, false},
        {{"la", "a", "ustedes"}, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1] + " " + c.words[2]);
        utterance_.Words.Clear();
        // The words are given their texts directly: this is no look-up test.
        TWypowiedzenieEs& u = sentence({"x", "x", "x"});
        for (int i = 0; i < 3; ++i) u.Words.WordAt(i).Text = std::string(c.words[static_cast<std::size_t>(i)]);
        // In the table "mí" serves as a marker and trace label; the word must get the _e form,
        // which the engine's texts use.
        u.Words.WordAt(2).Text = c.words[2] == "mí" ? std::string("mí"_e) : c.words[2];
        EXPECT_EQ(u.IsDoubledPronoun(0, 1), c.doubled);
        // A preposition index beyond the sentence gives a plain false.
        EXPECT_FALSE(u.IsDoubledPronoun(0, 7));
    }
}

TEST_F(SpanishOperations, PersonSetsFallBackFromGroupToWord) {
    TWypowiedzenieEs& u = sentence({"uno", "dos"});
    TWypSlowoEs& first = u.Words.WordAt(0);
    TWypSlowoEs& second = u.Words.WordAt(1);
    first.Person = GrammaticalPerson::ThirdSingular;
    first.PersonSet = SetOf<256>({1, 3});
    second.Person = GrammaticalPerson::FirstSingular;
    // Without the set, the word counts as its single Person, third singular, giving {3}; with it,
    // as the stored {1, 3}. The second word is first singular, so {3} shares nothing with it and
    // the persons disagree, while {1, 3} shares 1 and they agree. An index outside the sentence
    // yields an empty set.
    EXPECT_EQ(u.PersonSetOf(0, false), SetOf<256>({3}));
    EXPECT_EQ(u.PersonSetOf(0, true), SetOf<256>({1, 3}));
    EXPECT_FALSE(u.PersonsAgree(0, 1, false, false, false));
    EXPECT_TRUE(u.PersonsAgree(0, 1, false, true, false));
    EXPECT_TRUE(u.PersonSetOf(9, true).none());
}

// Whether a homonym key is held is remembered between sentences; the answer
// must follow the dictionaries as a fresh search would.
class SpanishHomonymKeys : public SpanishDriver {
protected:
    void SetUp() override {
        SpanishDriver::SetUp();
        // With the other dictionaries unset, an answer can come from main_ alone.
        MainDictionary = &main_;
        UserDictionary = nullptr;
        PriorityDictionary = nullptr;
        FormReferences = nullptr;
    }
    void TearDown() override {
        // The pointers must be put back before the fixture's members are destroyed, or
        // MainDictionary would keep pointing at a deleted dictionary.
        MainDictionary = savedMain_;
        UserDictionary = savedUser_;
        PriorityDictionary = savedPriority_;
        FormReferences = savedForms_;
        SpanishDriver::TearDown();
    }
    // What SetHomonymKey answers for the key on a fresh "de".
    static bool held(std::string_view key) {
        // A new list and utterance for each question leave nothing in the word itself to answer
        // from; what carries over is the memory kept between sentences.
        TWypowiedzenia list{nullptr, kSpanishLangIndex};
        TWypowiedzenieEs utterance{&list};
        utterance.Words.AddToken("de", "", "", u"", false, 0, 0, WordFlags{});
        return utterance.SetHomonymKey(0, key);
    }

    // These initialisers run when the fixture is constructed, before SetUp replaces the globals,
    // so they hold the values to restore.
    TTransSlownikGlowny* savedMain_ = MainDictionary;
    TTransSlownikGlowny* savedUser_ = UserDictionary;
    TTransSlownikGlowny* savedPriority_ = PriorityDictionary;
    TTransSlownikOdwolan* savedForms_ = FormReferences;
    std::unique_ptr<TTransSlownikGlowny> mainOwned_ = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    TTransSlownikGlowny& main_ = *mainOwned_;
    // Declared after the dictionary it fills, so it is destroyed first, while main_ still exists.
    main_format_test::BoundLines mainLines_{
        main_, {std::string("de2_91 z *91"), std::string("de4_91 od *91"), std::string("vacío_"_e)}};
};

TEST_F(SpanishHomonymKeys, AnswerFollowsTheDictionaries) {
    // Asked twice: the second answer comes from the memory.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(held("de2"));
        EXPECT_TRUE(held("de4"));
        EXPECT_FALSE(held("de7"));
        EXPECT_FALSE(held("vacío"_e));  // an entry without senses
    }
    // The user rewrites a line in place: its senses go.
    int row = -1;
    ASSERT_TRUE(main_.FindWord("de2", row));
    // The row number and the dictionary object stay the same, so a memory that noticed only a
    // changed pointer would still answer true for "de2". The row cached by the dictionary is
    // dropped as well, so that the next search reads the new line.
    StoreLine(main_, row, "de2_");
    main_.CachedRow = -1;
    EXPECT_FALSE(held("de2"));
    EXPECT_TRUE(held("de4"));
    // Another dictionary is bound in its place.
    auto otherOwned = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    // This dictionary holds "de7" and not "de4", the reverse of main_, so an answer remembered for
    // the wrong dictionary shows up in both checks.
    main_format_test::BoundLines otherLines{*otherOwned, {std::string("de7_91 o *91")}};
    MainDictionary = otherOwned.get();
    EXPECT_TRUE(held("de7"));
    EXPECT_FALSE(held("de4"));
    // And none at all.
    MainDictionary = nullptr;
    EXPECT_FALSE(held("de7"));
    MainDictionary = &main_;
    // Going back to main_ must revive neither the yes found in the other dictionary for "de7" nor
    // the no for "de4".
    EXPECT_FALSE(held("de7"));
    EXPECT_TRUE(held("de4"));
}

}  // namespace
