/*
 * Questions about a single utterance are checked here: its words, clauses and groups, its pattern
 * items, its search ranges, the choice of a homonym and the order in which stages and passes run.
 * Most cases build an utterance by hand: they add the words first, then set flags and groups by
 * word index, and then ask. An index outside the words is a valid question with a fixed answer,
 * and both bounds of a range are inclusive. The stage log and the engine settings are shared
 * between tests, so a case that uses them clears or scopes them first.
 */
#include "untTransWypowiedzenie.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "UtteranceTestSupport.h"
#include "untEngineSettings.h"
#include "untEngineText.h"

using utterance_test::Utterance;

namespace {

// Both helpers turn a list of numbers into the set type the group searches take; an empty set
// passed there means no restriction.
TRoleSet roles(std::initializer_list<int> members) { return SetOf<PhraseRole::Count>(members); }
TGroupLevelSet levels(std::initializer_list<int> members) { return SetOf<3>(members); }

}  // namespace

// Every test of a word index answers false (or the index itself, or -1) for
// indexes outside the utterance, so rules may look past either end.
TEST(TCustomWypowiedzenie, TestsOutsideTheWordsAreFalse) {
    Utterance u;
    u.addAll("el perro come");
    u.group(0, 1, GroupLevel::Phrase, PhraseRole::S);
    // Each word gets a category, a class, a flag and a source text that the questions below ask
    // for, so a test that strayed onto a neighbouring word would be likely to answer true.
    for (int i = 0; i < u.Count(); ++i) {
        u.word(i).Category = 1;
        u.word(i).WordClass = WordClass::Noun;
        u.word(i).SourceText = u.word(i).Text;
        u.word(i).IncludeFlag(WordFlag::LICZ);
    }
    WordFlags number;
    number.set(WordFlag::LICZ);
    // Several items ask for an empty text, because the default word read past the end has an empty
    // text too. A method that compared texts without checking the index first would answer true
    // for them.
    const std::vector<std::pair<const char*, std::function<bool(int)>>> tests = {
        {"IsWordIndex", [&](int a) { return u.IsWordIndex(a); }},
        {"CategoryIs", [&](int a) { return u.CategoryIs(a, 1); }},
        {"CategoryIn", [&](int a) { return u.CategoryIn(a, SetOf<256>({1})); }},
        {"AnyCategoryIn", [&](int a) { return u.AnyCategoryIn(a, SetOf<256>({1}), false, false); }},
        {"ClassIs", [&](int a) { return u.ClassIs(a, WordClass::Noun); }},
        {"ClassIn", [&](int a) { return u.ClassIn(a, WordClassBit(WordClass::Noun)); }},
        {"TextInList <>", [&](int a) { return u.TextInList(a, "<>"); }},
        {"TextIs empty", [&](int a) { return u.TextIs(a, ""); }},
        {"TextInListExact <>", [&](int a) { return u.TextInListExact(a, "<>"); }},
        {"TextEquals empty", [&](int a) { return u.TextEquals(a, ""); }},
        {"PhraseInList", [&](int a) { return u.PhraseInList(a, 1, "<>"); }},
        {"HasFlag", [&](int a) { return u.HasFlag(a, WordFlag::LICZ); }},
        {"HasAllFlags", [&](int a) { return u.HasAllFlags(a, number); }},
        {"HasAnyFlag", [&](int a) { return u.HasAnyFlag(a, number); }},
        {"IsClauseStart", [&](int a) { return u.IsClauseStart(a); }},
        {"InGroup", [&](int a) { return u.InGroup(a); }},
        {"InPhraseGroup", [&](int a) { return u.InPhraseGroup(a); }},
        {"InNonPrepositionalPhrase", [&](int a) { return u.InNonPrepositionalPhrase(a); }},
        {"IsGroupFirst", [&](int a) { return u.IsGroupFirst(a); }},
        {"IsGroupLast", [&](int a) { return u.IsGroupLast(a); }},
        {"GroupKindIs", [&](int a) { return u.GroupKindIs(a, PhraseRole::S); }},
        {"GroupCaseAgrees", [&](int a) { return u.GroupCaseAgrees(a, "", false); }},
        {"TestPattern empty item", [&](int a) { return u.TestPattern(a, ""); }},
        {"TestPattern cipher$", [&](int a) { return u.TestPattern(a, "cipher$"); }},
        {"LookUpWordAs", [&](int a) { return u.LookUpWordAs(a, "x", "", 0); }},
    };
    for (const auto& [name, test] : tests) {
        // With three words, 3 is the first index past the end and 4 lies further out. The extreme
        // values catch a bounds test that adds to or subtracts from the index before comparing it.
        for (int a : {-1, 3, 4, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(a));
            EXPECT_FALSE(test(a));
        }
    }
    // Methods that move from a word to another one hand the index back unchanged, while searches
    // and clause questions answer -1. A caller has to know which of the two it is using.
    for (int a : {-1, 3, INT_MAX}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(u.GroupFirst(a), a);
        EXPECT_EQ(u.GroupLast(a), a);
        EXPECT_EQ(u.GroupHead(a), a);
        EXPECT_EQ(u.FindChainEnd(a), a);
        EXPECT_EQ(u.ClauseStart(a), -1);
        EXPECT_EQ(u.FindTextInClause(a, "<el>", false, false), -1);
        EXPECT_EQ(u.FindGroupWord(a, {}, {}, false, false, false), -1);
        // Set to 0, a valid index, so that the -1 below can only have been written by GetRange.
        int first = 0;
        int last = 0;
        u.GetRange(a, 13, first, last);
        EXPECT_EQ(first, -1);
        EXPECT_EQ(last, -1);
    }
    // The default word read past the end has not been changed by the reads.
    EXPECT_EQ(u.words.GetWord(7).Text, "");
    EXPECT_FALSE(u.IsGroupIndex(-1));
    EXPECT_FALSE(u.IsGroupIndex(1));
    EXPECT_TRUE(u.IsGroupIndex(0));
}

TEST(TCustomWypowiedzenie, WalksStopOffTheListAtMinusOneOrCount) {
    Utterance u;
    u.addAll("muy bien hecho");
    const int adverb = WordClass::Adverb;
    u.word(0).WordClass = adverb;
    u.word(1).WordClass = adverb;
    u.word(2).WordClass = adverb;
    const WordClassSet adverbs = WordClassBit(adverb);
    // The walk tests its start word as well: from word 2, an adverb, it steps on to 3, which is
    // the word count. Backwards it runs down to -1.
    EXPECT_EQ(u.SkipClass(2, adverbs, false), 3);
    EXPECT_EQ(u.SkipClass(0, adverbs, false), 3);
    EXPECT_EQ(u.SkipClass(2, adverbs, true), -1);
    u.word(1).WordClass = WordClass::Adjective;
    // With word 1 changed to an adjective, skipping adverbs from 0 stops at 1, and looking for an
    // adjective finds the same word from either side.
    EXPECT_EQ(u.SkipClass(0, adverbs, false), 1);
    EXPECT_EQ(u.FindClass(0, WordClassBit(WordClass::Adjective), false), 1);
    EXPECT_EQ(u.FindClass(2, WordClassBit(WordClass::Adjective), true), 1);
    EXPECT_EQ(u.FindClass(2, WordClassBit(WordClass::Noun), true), -1);
    EXPECT_EQ(u.FindClass(0, WordClassBit(WordClass::Noun), false), 3);
    EXPECT_EQ(u.FindText(0, "<hecho>", false, false, false), 2);
    // The first flag lets upper and lower case differ; without it the list item has to be written
    // as the word is.
    EXPECT_EQ(u.FindText(0, "<HECHO>", true, false, false), 2);
    // Moves on while the word is one of the listed texts, so "muy" and "bien" are passed and
    // "hecho" at 2 stops it.
    EXPECT_EQ(u.SkipTexts(0, "<muy><bien>", false), 2);
    // The exact search reads the source text, not the text, and compares it with its homonym
    // digit: "hacer" does not find "hacer2", so that search runs off the end to 3.
    u.word(2).SourceText = "hacer2";
    EXPECT_EQ(u.FindTextExact(0, "<hacer2>", false), 2);
    EXPECT_EQ(u.FindTextExact(0, "<hacer>", false), 3);
    // A start outside the list is where the walk stops.
    EXPECT_EQ(u.FindClass(5, adverbs, true), 5);
    EXPECT_EQ(u.SkipClass(-3, adverbs, false), -3);
}

TEST(TCustomWypowiedzenie, ClauseRunsFromFlag42ToTheWordBeforeTheNext) {
    struct Row {
        const char* name;
        std::vector<int> clauseStarts;  // beside word 0
        int word;
        int first;
        int last;
    };
    // A clause starts at the last flagged word at or before the one asked, or at word 0, and ends
    // before the next flag. With flags on 2 and 3, word 2 is a clause by itself, 2 to 2.
    const Row rows[] = {
        {"no inner clause: whole utterance", {}, 3, 0, 4},
        {"no inner clause from word 0", {}, 0, 0, 4},
        {"before an inner clause", {3}, 1, 0, 2},
        {"the flagged word starts its clause", {3}, 3, 3, 4},
        {"after the flagged word", {3}, 4, 3, 4},
        {"one-word clause", {2, 3}, 2, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Utterance u;
        u.addAll("a b c d e");
        for (int w : row.clauseStarts) u.word(w).IncludeFlag(WordFlag::ClauseStart);
        for (bool scoped : {false, true}) {
            SCOPED_TRACE(scoped ? "bounds read once" : "walked");
            // The optional allows the scope to be opened in just one of the two rounds. It is
            // filled after the flags are set and closes at the end of the round, so the walked
            // answer and the remembered one are compared on the same utterance.
            std::optional<TCustomWypowiedzenie::TClauseBoundsScope> scope;
            if (scoped) scope.emplace(u);
            int first = 0;
            int last = 0;
            u.GetClause(row.word, first, last);
            EXPECT_EQ(first, row.first);
            EXPECT_EQ(last, row.last);
            EXPECT_EQ(u.ClauseStart(row.word), row.first);
        }
    }
}

// A long clause between short ones: with the last clause remembered, every
// word of every clause still gets its own clause, asked in order or back
// again, the words past either end none, and a scope opened inside another
// keeps what it remembers.  A clause start set after the scope closed is
// seen by the next one.
TEST(TCustomWypowiedzenie, RememberedClauseAnswersEveryWordOfALongClause) {
    constexpr int kWords = 400;
    Utterance u;
    std::string text;
    for (int i = 0; i < kWords; ++i) text += i == 0 ? "w" : " w";
    u.addAll(text);
    ASSERT_EQ(u.Count(), kWords);
    const std::vector<int> starts = {0, 3, 4, 390};  // clauses 0-2, 3, 4-389, 390-399
    for (int s : starts) u.word(s).IncludeFlag(WordFlag::ClauseStart);
    // The starts are in ascending order, so the last one not above the word wins: for word 200
    // that is 4.
    const auto expectedFirst = [&](int a) {
        int first = 0;
        for (int s : starts)
            if (s <= a) first = s;
        return first;
    };
    // The clause ends one before the first start above the word: word 200 gives 390 - 1 = 389, and
    // word 395, with no start above it, gives 399.
    const auto expectedLast = [&](int a) {
        for (int s : starts)
            if (s > a) return s - 1;
        return kWords - 1;
    };
    {
        const TCustomWypowiedzenie::TClauseBoundsScope outer(u);
        // The inner scope opens on the same utterance while the outer one is still alive, so the
        // answers below also show that nesting does no harm.
        const TCustomWypowiedzenie::TClauseBoundsScope inner(u);
        std::vector<int> order;
        for (int a = 0; a < kWords; ++a) order.push_back(a);
        // The way back goes in steps of 7, from 399 to 392 to 385, so it moves from the last
        // clause into the long one and meets remembered bounds that do not belong to the word
        // asked.
        for (int a = kWords - 1; a >= 0; a -= 7) order.push_back(a);
        for (int a : order) {
            // No answer can be -2, so a call that leaves a bound unwritten shows up for each word.
            int first = -2;
            int last = -2;
            u.GetClause(a, first, last);
            ASSERT_EQ(first, expectedFirst(a)) << "word " << a;
            ASSERT_EQ(last, expectedLast(a)) << "word " << a;
        }
        // A question outside the words is followed by one inside, to show that the failed answer
        // is not remembered: word 2 still gets its clause, 0 to 2.
        for (int outside : {-1, kWords}) {
            int first = 0;
            int last = 0;
            u.GetClause(outside, first, last);
            EXPECT_EQ(first, -1);
            EXPECT_EQ(last, -1);
            u.GetClause(2, first, last);
            EXPECT_EQ(first, 0);
            EXPECT_EQ(last, 2);
        }
        // The search starts at the beginning of the clause, not at word 200, and so finds word 4.
        EXPECT_EQ(u.FindTextInClause(200, "<w>", false, false), 4);
    }
    // The flag is set between two scopes and splits the long clause 4 to 389 into 4 to 199 and 200
    // to 389. Set it while no scope is open, since an open one answers from what it has read.
    u.word(200).IncludeFlag(WordFlag::ClauseStart);
    const TCustomWypowiedzenie::TClauseBoundsScope again(u);
    int first = 0;
    int last = 0;
    u.GetClause(250, first, last);
    EXPECT_EQ(first, 200);
    EXPECT_EQ(last, 389);
    u.GetClause(199, first, last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 199);
}

TEST(TCustomWypowiedzenie, ClauseSearchesFindTheFirstMatchInside) {
    Utterance u;
    u.addAll("dice que el que viene");
    // This gives two clauses, "dice que el" as 0 to 2 and "que viene" as 3 to 4, with the word
    // "que" in both.
    u.word(3).IncludeFlag(WordFlag::ClauseStart);
    EXPECT_EQ(u.FindTextInClause(0, "<que>", false, false), 1);
    // The match lies before the word asked, because that word only names the clause and the search
    // runs through it from its start.
    EXPECT_EQ(u.FindTextInClause(4, "<que>", false, false), 3);
    EXPECT_EQ(u.FindTextInClause(4, "<dice>", false, false), -1);
    // A range whose first index lies above its last is empty and answers -1. One that reaches past
    // either end, such as -5 to 99, is cut to the words there are.
    EXPECT_EQ(u.FindTextInRange(2, 1, "<que>", false, false), -1);
    EXPECT_EQ(u.FindTextInRange(-5, 99, "<viene>", false, false), 4);
    u.word(4).SourceText = "venir";
    // The exact form reads the source text "venir", though the word's text is still "viene".
    EXPECT_EQ(u.FindTextInClauseExact(3, "<venir>"), 4);
    EXPECT_EQ(u.FindTextInClauseExact(0, "<venir>"), -1);
}

TEST(TCustomWypowiedzenie, ClauseExCutsAtSubjectAndVerbGroups) {
    // 0 yo 1 creo 2 que 3 Juan 4 viene 5 hoy
    Utterance u;
    u.addAll("yo creo que Juan viene hoy");
    u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
    u.group(1, 1, GroupLevel::Verb);
    u.group(3, 3, GroupLevel::Phrase, PhraseRole::S);
    u.group(4, 4, GroupLevel::Verb);
    int first = 0;
    int last = 0;
    // Cutting at subjects ends the range before the next subject group, so "Juan" at 3 gives the
    // end 2.
    u.GetClauseEx(1, first, last, true, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);  // before the next subject group
    // Word 0 is itself in a subject group. If that group counted, the range would end before it
    // began, so the cut looks only at what comes after it.
    u.GetClauseEx(0, first, last, true, false);
    EXPECT_EQ(last, 2);  // from the end of its own subject group
    // Cutting at verbs differs: the verb word belongs to the range, so the end is 4 itself and not
    // the word before it.
    u.GetClauseEx(2, first, last, false, true);
    EXPECT_EQ(last, 4);  // the first verb-group word after word 2
    // No subject or verb group follows word 4, so both cuts have nothing to act on and the end of
    // the clause, 5, remains.
    u.GetClauseEx(4, first, last, true, true);
    EXPECT_EQ(last, 5);
    u.GetClauseEx(9, first, last, true, true);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(TCustomWypowiedzenie, GroupWordSearchAnswersTheFirstWordOfTheGroupFound) {
    // 0 a | 1 b 2 c | 3 d | 4 e 5 f | 6 g
    Utterance u;
    u.addAll("a b c d e f g");
    u.group(1, 2, GroupLevel::Phrase, PhraseRole::D);
    u.group(4, 5, GroupLevel::Verb, PhraseRole::BRAK);
    struct Row {
        const char* name;
        int from;
        TGroupLevelSet levels;
        TRoleSet kinds;
        bool backward;
        bool inClause;
        bool fromEdge;
        int expected;
    };
    // Whatever the direction, the answer is the first word of the group found: backwards from 6
    // the phrase is met at word 2 but answered as 1. For the same reason word 2 without the edge
    // option finds its own group and answers 1, an index behind a forward search.
    const Row rows[] = {
        {"forward to any group", 0, {}, {}, false, false, false, 1},
        {"backward gives the first word", 6, levels({0}), {}, true, false, false, 1},
        {"non-qualifying group jumped", 0, levels({1}), {}, false, false, false, 4},
        {"kind filter", 0, {}, roles({PhraseRole::D}), false, false, false, 1},
        {"own group without edge", 2, {}, {}, false, false, false, 1},
        {"own group left from its edge", 2, {}, {}, false, false, true, 4},
        {"own group left backward", 5, {}, {}, true, false, true, 1},
        {"nothing fits", 0, levels({2}), {}, false, false, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.FindGroupWord(row.from, row.levels, row.kinds, row.backward, row.inClause,
                                  row.fromEdge),
                  row.expected);
    }
    // A clause starting inside the phrase: backward from the clause, the
    // group's first word lies outside it.
    u.word(2).IncludeFlag(WordFlag::ClauseStart);
    EXPECT_EQ(u.FindGroupWord(3, levels({0}), {}, true, true, false), -1);
    EXPECT_EQ(u.FindGroupWord(3, levels({0}), {}, true, false, false), 1);
    // Either: first forward (SecondBackward set), then backward.
    EXPECT_EQ(u.FindGroupWordEither(3, levels({1}), {}, true, false), 4);
    // Nothing follows word 6, so the first search fails and the backward one finds the verb group,
    // answered as 4.
    EXPECT_EQ(u.FindGroupWordEither(6, levels({1}), {}, true, false), 4);
    // The backward search meets the phrase whose first word lies in the clause before, so this
    // form keeps to the clause as well.
    EXPECT_EQ(u.FindGroupWordEither(3, levels({0}), {}, true, false), -1);
}

TEST(TCustomWypowiedzenie, GroupHeadIsTheFlaggedWordOrTheLast) {
    struct Row {
        const char* name;
        std::vector<int> flagged;
        int level;
        int head;
    };
    // Without a flag the last word of the group is the head, here 3. With flags on 1 and 2 the
    // first one counts, so setting a further flag behind it would not move the head.
    const Row rows[] = {
        {"none flagged", {}, GroupLevel::Phrase, 3},
        {"only the last flagged", {3}, GroupLevel::Phrase, 3},
        {"a middle word flagged", {2}, GroupLevel::Phrase, 2},
        {"the first flagged of two", {1, 2}, GroupLevel::Phrase, 1},
        {"verb groups have no head", {2}, GroupLevel::Verb, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Utterance u;
        u.addAll("x el perro grande y");
        u.group(1, 3, row.level);
        for (int w : row.flagged) u.word(w).IncludeFlag(WordFlag::GroupHead);
        EXPECT_EQ(u.GroupHead(2), row.head);
        // A word in no group is its own head, so the answer is an index that can be used for any
        // word of the utterance.
        EXPECT_EQ(u.GroupHead(4), 4);
    }
}

TEST(TCustomWypowiedzenie, SetGroupHeadLeavesOneHeadInTheGroup) {
    Utterance u;
    u.addAll("el perro grande come");
    u.group(0, 2, GroupLevel::Phrase);
    // The group 0 to 2 starts with its head at 0, and word 3 outside it carries the flag too.
    // Moving the head to 1 must clear the first and leave the second.
    u.word(0).IncludeFlag(WordFlag::GroupHead);
    u.word(3).IncludeFlag(WordFlag::GroupHead);
    u.SetGroupHead(1);
    EXPECT_FALSE(u.HasFlag(0, WordFlag::GroupHead));
    EXPECT_TRUE(u.HasFlag(1, WordFlag::GroupHead));
    EXPECT_FALSE(u.HasFlag(2, WordFlag::GroupHead));
    EXPECT_TRUE(u.HasFlag(3, WordFlag::GroupHead));  // another group's word
    u.SetGroupHead(3);  // ungrouped: nothing
    EXPECT_TRUE(u.HasFlag(1, WordFlag::GroupHead));
}

TEST(TCustomWypowiedzenie, GroupTestsCountRealGroupsOnly) {
    // 0 en | 1 la 2 casa | 3 come | 4 pan
    Utterance u;
    u.addAll("en la casa come pan");
    u.word(0).WordClass = WordClass::Preposition;
    // The phrase covers words 1 and 2, its kind is P and SE is an additional role. The kind
    // decides whether it counts as prepositional; the preposition itself, word 0, stays outside
    // the group.
    TCustomWypGrupa& phrase = u.group(1, 2, GroupLevel::Phrase, PhraseRole::P);
    phrase.IncludeRole(PhraseRole::SE);
    // Each character is one case and their order matters, since some questions look at the first
    // alone.
    phrase.Cases = "6B";
    phrase.Gender = 3;
    u.group(3, 3, GroupLevel::Verb);
    u.group(4, 4, GroupLevel::Phrase, PhraseRole::D).Cases = "4";

    // The word asked has to be a preposition with a phrase right behind it. Word 3 also stands
    // before a phrase but is no preposition.
    EXPECT_TRUE(u.PrepositionBeforePhrase(0));
    EXPECT_FALSE(u.PrepositionBeforePhrase(3));
    EXPECT_TRUE(u.InPrepositionalPhrase(2));
    EXPECT_FALSE(u.InNonPrepositionalPhrase(2));
    EXPECT_TRUE(u.InNonPrepositionalPhrase(4));
    EXPECT_TRUE(u.InVerbGroup(3));
    EXPECT_FALSE(u.InGroup(0));
    EXPECT_EQ(u.GroupFirst(2), 1);
    EXPECT_EQ(u.GroupLast(1), 2);
    EXPECT_TRUE(u.IsPhraseFirst(1));
    EXPECT_TRUE(u.IsPhraseLast(2));
    EXPECT_FALSE(u.IsSingleWordPhrase(1));
    EXPECT_TRUE(u.IsSingleWordVerbGroup(3));
    EXPECT_FALSE(u.IsVerbGroupFirst(1));
    EXPECT_TRUE(u.IsSingleWordPhrase(4));
    EXPECT_TRUE(u.GroupHasRole(2, PhraseRole::SE));
    EXPECT_TRUE(u.WordGroupHasRole(2, PhraseRole::SE));
    // A word in no group has no role at all, not even BRAK; otherwise a rule asking for that role
    // would also apply to ungrouped words. The kind test further down keeps to the same rule.
    EXPECT_FALSE(u.GroupHasRole(0, PhraseRole::BRAK));
    EXPECT_TRUE(u.GroupHasAnyRole(1, roles({PhraseRole::SE, PhraseRole::D})));
    EXPECT_TRUE(u.GroupIndexHasAnyRole(0, roles({PhraseRole::SE})));
    // Three groups exist, with the indexes 0 to 2, so 3 is the first index past the end and
    // answers false.
    EXPECT_FALSE(u.GroupIndexHasAnyRole(3, roles({PhraseRole::SE})));
    EXPECT_TRUE(u.GroupKindIn(4, roles({PhraseRole::D, PhraseRole::C})));
    EXPECT_FALSE(u.GroupKindIn(0, roles({PhraseRole::BRAK})));

    struct CaseRow {
        const char* name;
        int word;
        const char* cases;
        bool firstOnly;
        bool agrees;
    };
    // The phrase has the cases "6B". Asked for "B7" it agrees through B, but when only the first
    // case counts, 6 is the one compared and "B" fails.
    const CaseRow caseRows[] = {
        {"shares a case", 2, "B7", false, true},
        {"shares none", 2, "12", false, false},
        {"first only, first case", 2, "6", true, true},
        {"first only, second case", 2, "B", true, false},
        {"a verb group has no cases", 3, "4", false, false},
        {"ungrouped", 0, "6", false, false},
    };
    for (const CaseRow& row : caseRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.GroupCaseAgrees(row.word, row.cases, row.firstOnly), row.agrees);
    }
    // The phrase has gender 3. The set that holds 3 lets its case agree, and the set that holds
    // only 1 does not.
    EXPECT_TRUE(u.GroupCaseAgreesIn(1, "6", SetOf<256>({3})));
    EXPECT_FALSE(u.GroupCaseAgreesIn(1, "6", SetOf<256>({1})));
    // The case fits here too, yet the phrase with gender 3 is refused, while the one at word 4,
    // which was given no gender, agrees on its case.
    EXPECT_FALSE(u.GroupCaseAgreesNoCategory(1, "6"));
    EXPECT_TRUE(u.GroupCaseAgreesNoCategory(4, "4"));
    // With no cases left there is no first character to compare, so the first-only question must
    // answer false without reading one.
    u.GetWords().GetGroup(0).Cases = "";
    EXPECT_FALSE(u.GroupCaseAgrees(1, "6", true));
}

TEST(TCustomWypowiedzenie, ChainEndIsTheNextChainGroupWhenItEndsTheChain) {
    struct Row {
        const char* name;
        int nextRole;
        int expected;
    };
    // The next group is 2 to 3, with the ungrouped word 1 passed over. If it carries role 19, its
    // first word, 2, is the answer; role 18 or an unrelated role gives back the word asked, 0.
    const Row rows[] = {
        {"followed by the chain's end", 19, 2},
        {"followed by another link", 18, 0},
        {"followed by no chain group", PhraseRole::D, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Utterance u;
        u.addAll("a b c d");
        u.group(0, 0, GroupLevel::Phrase).IncludeRole(PhraseRole::AD);
        u.group(2, 3, GroupLevel::Phrase).IncludeRole(row.nextRole);
        EXPECT_EQ(u.FindChainEnd(0), row.expected);
        EXPECT_EQ(u.FindChainEnd(2), 2);  // its group has no role 18
    }
}

TEST(TCustomWypowiedzenie, PatternItemsAreKeywordsOrLiteralSourceTexts) {
    // 0 Juan's 1 casa 2 cuatro 3 en 4 la 5 plaza 6 de toros
    Utterance u;
    // The source texts set below differ from the texts on purpose: the literal items compare
    // source texts, so "casa2" and "de toros" test how digits and blanks are treated.
    u.addAll("Juan's casa cuatro en la plaza de_toros");
    u.word(0).IncludeFlag(WordFlag::Person);
    u.word(0).Category = 65;
    u.word(0).SourceText = "sb";
    u.word(1).IncludeFlag(WordFlag::Thing);
    u.word(1).SourceText = "casa2";
    u.word(2).IncludeFlag(WordFlag::LICZ);
    u.word(2).Category = 41;
    u.word(3).SourceText = "that4";
    u.word(3).Text = "that4";
    u.group(4, 5, GroupLevel::Phrase, PhraseRole::P);
    u.word(6).SourceText = "de toros";
    u.group(1, 1, GroupLevel::Phrase, PhraseRole::D);
    // Stands in for the test whether a word is the object of a verb and says yes to word 1 alone.
    // The rows with A$ expect true there and false at word 5.
    u.ObjectOfVerb = [](int a) { return a == 1; };
    struct Row {
        int word;
        const char* item;
        bool expected;
    };
    // A comma separates alternatives, and one match is enough: the source text "casa2" loses its
    // digit and equals "casa" in "perro,casa". The item "casa2" keeps its digit and so fails. W:
    // in front makes an item a literal text even where it is also a keyword, as with "sb". A blank
    // inside a text is written as the byte 0x89, so "de toros" with a real blank does not match.
    const Row rows[] = {
        {0, "sb", true},
        {1, "sb", false},
        {0, "W:sb", true},  // the literal source text "sb"
        {1, "W:sb", false},
        {0, "sb's", true},
        {0, "Sax", true},
        {1, "sth", true},
        {2, "cipher$", true},
        {2, "ing$", true},
        {5, "P", true},
        {5, "+", true},
        {1, "D", true},
        {1, "DC", true},
        {1, "S", false},
        {1, "A$", true},
        {5, "A$", false},
        {3, "that", true},
        {1, "ger$", false},
        {1, "sax+ger", false},
        {1, "perro,casa", true},  // homonym digits stripped
        {1, "casa2", false},
        {6, "de toros", false},
        {6, "de\x89toros", true},
        {6, "W:de\x89toros", true},
        {2, "inf$", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " at " + std::to_string(row.word));
        EXPECT_EQ(u.TestPattern(row.word, row.item), row.expected);
    }
    // The row before had "inf$" fail at word 2; now that an infinitive is named, at word 6, the
    // same question holds. The longer item also compares that word's source text with "be".
    u.Infinitive = 6;
    EXPECT_TRUE(u.TestPattern(2, "inf$"));
    u.word(6).SourceText = "be";
    EXPECT_TRUE(u.TestPattern(2, "infbe$"));
    // This flag takes away the "ing$" match that the same word had in the table above.
    u.word(2).IncludeFlag(WordFlag::CONT);
    EXPECT_FALSE(u.TestPattern(2, "ing$"));
}

TEST(TCustomWypowiedzenie, RangesAroundAWord) {
    // 0 el 1 hombre | 2 come | 3 muy 4 bien | 5 pan | 6 con | 7 la 8 mano
    Utterance u;
    u.addAll("el hombre come muy bien pan con la mano");
    u.group(0, 1, GroupLevel::Phrase, PhraseRole::S);
    u.group(2, 2, GroupLevel::Verb);
    u.word(2).WordClass = WordClass::Verb;
    u.word(3).WordClass = WordClass::Adverb;
    u.word(4).WordClass = WordClass::Adverb;
    u.word(5).WordClass = WordClass::Noun;
    u.group(7, 8, GroupLevel::Phrase, PhraseRole::P);
    // The flag makes word 0 the head of the group 0 to 1; without it the last word, 1, would be
    // the head and kind 3 would give another range.
    u.word(0).IncludeFlag(WordFlag::GroupHead);
    struct Row {
        int word;
        int kind;
        int first;
        int last;
    };
    // No clause start is set, so the clause end is 8 throughout. Kind 13 at word 2 starts at 3,
    // passes the adverbs 3 and 4 and takes in the noun at 5. Kind 15 at word 6 gives the group 7
    // to 8 that follows, and at word 5 nothing, since word 6 is in no group. A kind that is not
    // handled here, or whose condition fails, sets both bounds to -1.
    const Row rows[] = {
        {4, 0, 0, 8},
        {1, 3, 0, 0},    // the group's head
        {1, 6, 0, 8},    // the group's start to the clause end
        {1, 7, 0, 0},    // the group's start to the word before
        {2, 8, 3, 8},    // a verb: to the clause end...
        {5, 8, 6, 6},    // ...else the next word
        {8, 9, 6, 6},    // the word before a prepositional phrase
        {5, 9, -1, -1},  // not in one
        {1, 12, 2, 8},   // after the group to the clause end
        {2, 13, 3, 5},   // adverbs skipped to the noun
        {2, 14, 3, 3},
        {6, 15, 7, 8},
        {5, 15, -1, -1},
        {1, 1, -1, -1},  // kinds of the Polish utterance
        {1, 19, -1, -1},
        {1, -1, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + " at " + std::to_string(row.word));
        int first = 0;
        int last = 0;
        u.GetRange(row.word, row.kind, first, last);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(last, row.last);
    }
}

TEST(TCustomWypowiedzenie, ComparesWordsAndPhrases) {
    Utterance u;
    u.addAll("sin embargo llueve");
    u.word(0).SourceText = "sin";
    EXPECT_TRUE(u.WordsEqual(0, {"sin", "embargo"}));
    EXPECT_FALSE(u.WordsEqual(0, {"sin", "Embargo"}));
    // A list longer than the words that are left is compared with empty texts, so an empty item at
    // the end agrees and "mucho" does not.
    EXPECT_TRUE(u.WordsEqual(2, {"llueve", ""}));  // past the end: empty text
    EXPECT_FALSE(u.WordsEqual(2, {"llueve", "mucho"}));
    // The two words are joined with one blank and looked up as a single item. Three words give
    // "sin embargo llueve", which is not in the list although it begins with an item.
    EXPECT_TRUE(u.PhraseInList(0, 2, "<no obstante><sin embargo>"));
    EXPECT_FALSE(u.PhraseInList(0, 3, "<sin embargo>"));
    // A phrase of zero words is refused before any comparison, or its empty text would match the
    // empty item.
    EXPECT_FALSE(u.PhraseInList(0, 0, "<>"));
    EXPECT_TRUE(u.TextEquals(0, "sin"));
    EXPECT_FALSE(u.TextEquals(0, "Sin"));
    EXPECT_TRUE(u.TextIs(1, "EMBARGO", true));
    // Word 0 starts a clause without being flagged, so callers need no special case for the start
    // of the utterance.
    EXPECT_TRUE(u.IsClauseStart(0));
    EXPECT_FALSE(u.IsClauseStart(1));
}

TEST(TCustomWypowiedzenie, QuestionMarkInTheTrailingText) {
    Utterance u;
    u.addAll("vienes");
    EXPECT_FALSE(u.IsQuestion());
    // The end of the text can stand in two places, in Trailing or in the spacing after the last
    // word; each is tried with the other left without a mark.
    u.words.Trailing = "?";
    EXPECT_TRUE(u.IsQuestion());
    u.words.Trailing = "";
    // The mark counts even with a quote and a blank behind it, so the test has to look through the
    // text and not just at its last character.
    u.words.GetSpacing(0).After = "?\" ";
    EXPECT_TRUE(u.IsQuestion());
    EXPECT_TRUE(u.TrailingTextContains("\""));
    // Without words there is no last spacing to read, so this must answer false without asking for
    // word -1.
    Utterance empty;
    EXPECT_FALSE(empty.IsQuestion());
}

TEST(TCustomWypowiedzenie, LookUpWordAsChoosesAHomonym) {
    // One key with two readings. The dictionary is declared before the utterance because the
    // utterance only holds a pointer to it.
    const utterance_test::FakeDictionary dictionary = {{"que2", {"que", "qué"}}};
    Utterance u;
    u.words.Dictionary = &dictionary;
    u.addAll("dice que");
    u.word(1).SourceText = "que1";
    // With an empty text and category 0 nothing is forced: source text and text both become "que",
    // the first reading, and both readings are kept as meanings.
    ASSERT_TRUE(u.LookUpWordAs(1, "que2", "", 0));
    EXPECT_EQ(u.word(1).SourceText, "que");
    EXPECT_EQ(u.word(1).Text, "que");
    EXPECT_EQ(u.word(1).Meanings.Count(), 2);

    // Given a text and a category, these replace what the dictionary offers, while the two
    // readings stay. The class is derived from the category, so the two cannot disagree.
    ASSERT_TRUE(u.LookUpWordAs(1, "que2", "que2", 209));
    EXPECT_EQ(u.word(1).Text, "que2");
    EXPECT_EQ(u.word(1).Category, 209);
    const int forcedClass = WordClassOfCode(209, SourceLang);
    EXPECT_EQ(u.word(1).WordClass, forcedClass);
    // The forced category goes into each reading as well, so a later choice among them cannot
    // bring the old category back.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(u.word(1).Meanings.GetItem(i).Category, 209);
        EXPECT_EQ(u.word(1).Meanings.GetItem(i).WordClass, forcedClass);
    }

    // Without a hit the meanings are gone and the text stays.
    EXPECT_FALSE(u.LookUpWordAs(1, "que9", "otro", 5));
    EXPECT_EQ(u.word(1).Meanings.Count(), 0);
    EXPECT_EQ(u.word(1).Text, "que2");
}

TEST(TCustomWypowiedzenie, StagesRunOnNestedUtterancesAfterTheOwnWork) {
    // The lists, nested ones included, get their utterances from the factory, so it has to exist
    // before the first AddNew and until the lists are gone.
    utterance_test::FactoryScope scope(kSpanishLangIndex);
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    ASSERT_EQ(list.AddNew(), 0);
    Utterance& outer = utterance_test::utteranceAt(list, 0);
    outer.SourceText = "outer";
    outer.addAll("a b");
    for (int w : {0, 1}) {
        // Creates the nested list; before this call there may be none to dereference.
        outer.word(w).EnsureNested();
        TWypowiedzenia& nested = *outer.word(w).Nested;
        ASSERT_EQ(nested.AddNew(), 0);
        utterance_test::utteranceAt(nested, 0).SourceText = "nested" + std::to_string(w);
    }
    // The log is shared by all utterances, so entries from before have to go to leave only those
    // of the three calls below.
    utterance_test::stageLog().clear();
    outer.Analyse();
    outer.Generate();
    outer.Finish();
    // Each stage finishes on the outer utterance and then on the nested ones, in word order,
    // before the next stage begins. Nested work may therefore count on the same stage of its outer
    // utterance being done.
    const std::vector<std::string> expected = {
        "analyse outer",  "analyse nested0",  "analyse nested1",  "generate outer",
        "generate nested0", "generate nested1", "finish outer",   "finish nested0",
        "finish nested1",
    };
    EXPECT_EQ(utterance_test::stageLog(), expected);
}

TEST(TCustomWypowiedzenie, AnyCategoryInLooksAtTheReadingsToo) {
    Utterance u;
    u.addAll("vino");
    TCustomWypSlowo& word = u.word(0);
    word.Category = 1;
    // Two readings that differ from the word's own category: 80 with the neutral weight 50 and 81
    // with 60, which is above it and so counts as preferred.
    for (auto [category, weight] : {std::pair{80, 50}, std::pair{81, 60}}) {
        TZnaczenie& meaning = word.Meanings.GetItem(word.Meanings.Add());
        meaning.Category = category;
        meaning.Weight = weight;
        meaning.DictionaryKind = 0;
    }
    EXPECT_TRUE(u.AnyCategoryIn(0, SetOf<256>({1}), false, false));
    EXPECT_TRUE(u.AnyCategoryIn(0, SetOf<256>({80}), false, false));
    // Only the preferred readings: the neutral one does not count.
    EXPECT_FALSE(u.AnyCategoryIn(0, SetOf<256>({80}), false, true));
    EXPECT_TRUE(u.AnyCategoryIn(0, SetOf<256>({81}), false, true));
    EXPECT_FALSE(u.AnyCategoryIn(0, SetOf<256>({82}), false, false));
    // This question looks at the word's own category alone, so a category found only in a reading
    // does not count.
    EXPECT_FALSE(u.CategoryIn(0, SetOf<256>({80})));
    // The set has room for 0 to 255. Cut down to a byte, 300 would become 300 - 256 = 44, which is
    // why 44 is the member asked for below.
    word.Category = 300;  // beyond any set
    EXPECT_FALSE(u.CategoryIn(0, SetOf<256>({44})));
}

// ---------------------------------------------------------------------------
// The pass driver

namespace {

// Three passes that write their numbers into a trace; the second reads no
// context, so it runs in every work mode.
class PassedUtterance : public Utterance {
public:
    using Utterance::Utterance;
    std::string trace;
    void first() { trace += '1'; }
    void second() { trace += '2'; }
    void third() { trace += '3'; }
    bool run() {
        // The third value says whether a pass needs context; left out, it does, as "first" and
        // "third" show in the modes that work without context.
        static constexpr TAnalysisPass<PassedUtterance> kPasses[] = {
            {"first", &PassedUtterance::first},
            {"second", &PassedUtterance::second, false},
            {"third", &PassedUtterance::third},
        };
        // The span is written out because a template parameter is not deduced through the
        // conversion from an array to a span.
        return RunPasses(std::span<const TAnalysisPass<PassedUtterance>>(kPasses));
    }
};

// Starts from default settings and changes only the work mode. The result is const, so a test
// cannot change settings that are already in force.
std::shared_ptr<const TEngineSettings> inWorkMode(WorkMode mode) {
    auto settings = std::make_shared<TEngineSettings>();
    settings->TrybPracy = mode;
    return settings;
}

}  // namespace

TEST(RunPasses, RunsThePassesInOrderAndTellsTheHookEach) {
    const TEngineSettingsScope settings(inWorkMode(WorkMode::ContextualAutomatic));
    PassedUtterance u;
    std::vector<std::string> heard;
    // The name is copied into a string, so the list does not depend on how long the view it was
    // given stays valid.
    u.OnPass = [&](std::string_view pass) { heard.emplace_back(pass); };
    EXPECT_TRUE(u.run());
    EXPECT_EQ(u.trace, "123");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(RunPasses, ModesThatTranslateWordByWordRunOnlyThePassesWithoutContext) {
    for (WorkMode mode : {WorkMode::NonContextualAutomatic, WorkMode::NonContextualManual,
                          WorkMode::NonContextualManualSimplified}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Opened inside the loop, so each mode ends with its round and the next starts from the
        // settings that held before.
        const TEngineSettingsScope settings(inWorkMode(mode));
        PassedUtterance u;
        // Skipped passes do not make the run a failure: false is kept for a run that was stopped.
        EXPECT_TRUE(u.run());
        EXPECT_EQ(u.trace, "2");
    }
}

// The stop is tested after every pass: the pass that saw it asked is the
// last to run, and the hook still hears it.
TEST(RunPasses, AStopAfterAPassEndsTheRun) {
    const TEngineSettingsScope settings(inWorkMode(WorkMode::ContextualManual));
    int asked = 0;
    // The list carries the stop question, and it says yes from the second time on: after pass 1
    // the count is 1 and the run goes on, after pass 2 it is 2 and the run ends.
    TWypowiedzenia list([&] { return ++asked >= 2; }, kSpanishLangIndex);
    // The utterance reaches the stop question through this pointer; it is not added to the list.
    PassedUtterance u(&list);
    std::vector<std::string> heard;
    u.OnPass = [&](std::string_view pass) { heard.emplace_back(pass); };
    EXPECT_FALSE(u.run());
    EXPECT_EQ(u.trace, "12");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    // Exactly two questions for two passes: none is asked before the first pass and none after the
    // answer was yes.
    EXPECT_EQ(asked, 2);
}
