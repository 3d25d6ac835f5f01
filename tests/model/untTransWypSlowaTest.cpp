#include "untTransWypSlowa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ModelTestSupport.h"

using model_test::TestList;
using model_test::TestWord;
using main_format_test::ModeScope;

namespace {

// "a b c" -> words a, b, c; the first with no spacing, the others with a
// blank before them.
void fill(TestList& list, std::initializer_list<const char*> texts) {
    bool first = true;
    for (const char* text : texts) {
        list.append(text, first ? "" : " ", "");
        first = false;
    }
}

// The words' spacing as "Before|After" joined by ';'.
std::string spacing(TestList& list) {
    std::string all;
    for (int i = 0; i < list.Count(); ++i) {
        all += (i ? ";" : "") + list.GetSpacing(i).Before + "|" + list.GetSpacing(i).After;
    }
    return all;
}

// Each group as "[first-last]" in list order.
std::string groups(TestList& list) {
    std::string all;
    for (int g = 0; g < list.GroupCount(); ++g) {
        all += "[" + std::to_string(list.GetGroup(g).FirstWord) + "-" +
               std::to_string(list.GetGroup(g).LastWord) + "]";
    }
    return all;
}

// Every word is in exactly one group; a real group holds exactly the words
// of its bounds; groups are in order and do not overlap.
void expectConsistent(TestList& list) {
    int previousLast = -1;
    for (int g = 0; g < list.GroupCount(); ++g) {
        TCustomWypGrupa& group = list.GetGroup(g);
        SCOPED_TRACE("group " + std::to_string(g));
        ASSERT_LE(0, group.FirstWord);
        ASSERT_LE(group.FirstWord, group.LastWord);
        ASSERT_LT(group.LastWord, list.Count());
        EXPECT_EQ(group.Index(), g);
        EXPECT_LT(previousLast, group.FirstWord);
        previousLast = group.LastWord;
        for (int i = group.FirstWord; i <= group.LastWord; ++i) EXPECT_EQ(list.word(i).GetGroup(), &group);
    }
    for (int i = 0; i < list.Count(); ++i) {
        TCustomWypGrupa* group = list.word(i).GetGroup();
        const bool real = list.IsRealGroup(group);
        EXPECT_TRUE(real || group == &list.DefaultGroup()) << "word " << i;
        if (real) {
            EXPECT_LE(group->FirstWord, i);
            EXPECT_GE(group->LastWord, i);
        }
    }
}

}  // namespace

TEST(TCustomWypSlowa, OutOfRangeReadsGiveFreshDefaults) {
    TestList list;
    fill(list, {"a", "b"});
    for (int index : {-1, 2, 50}) {
        SCOPED_TRACE(index);
        TCustomWypSlowo& spare = list.GetWord(index);
        EXPECT_TRUE(spare.Text.empty());
        EXPECT_EQ(spare.Category, -1);
        EXPECT_EQ(spare.WordClass, WordClass::None);
        EXPECT_TRUE(spare.Flags.none());
        EXPECT_EQ(spare.GetGroup(), &list.DefaultGroup());
        spare.Text = "written";
        spare.IncludeFlag(WordFlag::ClauseStart);
        spare.Category = 5;
        spare.Meanings.Add();

        TCustomWypGrupa& group = list.GetGroup(index);
        EXPECT_EQ(group.Kind, PhraseRole::BRAK);
        EXPECT_EQ(group.GroupLevel, GroupLevel::Ungrouped);
        EXPECT_EQ(group.FirstWord, -1);
        group.Kind = PhraseRole::S;
        group.IncludeRole(PhraseRole::X);

        TPrzedPo& gap = list.GetSpacing(index);
        EXPECT_TRUE(gap.Before.empty() && gap.After.empty());
        gap.Before = "written";
    }
    EXPECT_EQ(list.texts(), "a|b");
    EXPECT_EQ(list.GetSpacing(0).Before, "");
}

TEST(TCustomWypSlowa, InsertWordSpacingAndCapital) {
    struct Case {
        const char* name;
        int index;
        const char* firstAfter;  // After of word 0 before the insert
        bool inserted;
        const char* texts;
        const char* spacing;
    };
    const Case cases[] = {
        {"at the front", 0, "", true, "x|A|b", "| ;|; |"},
        {"after a word ending in a blank", 1, " ", true, "A|x|b", "| ;| ; |"},
        {"after a word without one", 1, "", true, "A|x|b", "|; |; |"},
        {"at the end", 2, "", true, "A|b|x", "|; |; |"},
        {"past the end", 3, "", false, "A|b", "|; |"},
        {"before the list", -1, "", false, "A|b", "|; |"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        fill(list, {"A", "b"});
        list.GetSpacing(0).After = row.firstAfter;
        list.word(0).CapitalFlag = true;
        list.word(0).FoundCapitalised = true;
        EXPECT_EQ(list.InsertWord(row.index, "x", false, false), row.inserted);
        EXPECT_EQ(list.texts(), row.texts);
        EXPECT_EQ(spacing(list), row.spacing);
        // Only the first word starts the sentence; "A" had its capital from
        // the sentence start only.
        EXPECT_TRUE(list.word(0).CapitalFlag);
        for (int i = 1; i < list.Count(); ++i) EXPECT_FALSE(list.word(i).CapitalFlag);
        const int a = row.index == 0 ? 1 : 0;
        EXPECT_EQ(list.word(a).FoundCapitalised, a == 0);
        expectConsistent(list);
    }
}

TEST(TCustomWypSlowa, InsertWordIntoGroups) {
    struct Case {
        const char* name;
        int index;
        bool atGroupEnd, atGroupStart;
        const char* groups;
        bool joins;
    };
    // Words a b c d with the group [1-2] (b c).
    const Case cases[] = {
        {"before the list of the group", 0, true, true, "[2-3]", false},
        {"at the group's start", 1, false, false, "[2-3]", false},
        {"at the group's start, joining", 1, false, true, "[1-3]", true},
        {"inside the group", 2, false, false, "[1-3]", true},
        {"just after the group", 3, false, false, "[1-2]", false},
        {"just after the group, joining", 3, true, false, "[1-3]", true},
        {"later", 4, true, true, "[1-2]", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        fill(list, {"a", "b", "c", "d"});
        const int g = list.AddGroup(1, GroupLevel::Phrase);
        list.GetGroup(g).SetLastWord(2);
        ASSERT_TRUE(list.InsertWord(row.index, "x", row.atGroupEnd, row.atGroupStart));
        EXPECT_EQ(groups(list), row.groups);
        EXPECT_EQ(list.IsRealGroup(list.word(row.index).GetGroup()), row.joins);
        expectConsistent(list);
    }
}

TEST(TCustomWypSlowa, InsertWordWithBothNeighboursJoinsOneGroup) {
    TestList list;
    fill(list, {"a", "b"});
    list.AddGroup(0, GroupLevel::Phrase);
    list.AddGroup(1, GroupLevel::Phrase);
    ASSERT_TRUE(list.InsertWord(1, "x", true, true));
    EXPECT_EQ(groups(list), "[0-0][1-2]");
    expectConsistent(list);
}

TEST(TCustomWypSlowa, DeleteWordPassesCapitalAndSpacing) {
    struct Case {
        const char* name;
        int index;
        const char* texts;
        const char* spacing;
        const char* leading;
    };
    // Words "(A" "b," "c" as A{"(", ""}, b{" ", ","}, c{" ", " "}.
    const Case cases[] = {
        {"the first word", 0, "b|c", "( |,; | ", ""},
        {"a middle word", 1, "A|c", "(|;, | ", ""},
        {"the last word", 2, "A|b", "(|; |, ", ""},
        {"out of range", 3, "A|b|c", "(|; |,; | ", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        list.append("A", "(", "");
        list.append("b", " ", ",");
        list.append("c", " ", " ");
        list.word(0).CapitalFlag = true;
        EXPECT_EQ(list.DeleteWord(row.index), row.index < 3);
        EXPECT_EQ(list.texts(), row.texts);
        EXPECT_EQ(spacing(list), row.spacing);
        EXPECT_EQ(list.Leading, row.leading);
        EXPECT_TRUE(list.word(0).CapitalFlag);
    }
    TestList single;
    single.append("solo", "(", ")");
    EXPECT_TRUE(single.DeleteWord(0));
    EXPECT_EQ(single.Count(), 0);
    EXPECT_EQ(single.Leading, "()");
}

TEST(TCustomWypSlowa, DeleteWordKeepsGroupsAroundIt) {
    TestList list;
    fill(list, {"a", "b", "c", "d", "e"});
    list.AddGroup(0, GroupLevel::Phrase);  // [0-0]
    list.GetGroup(list.AddGroup(1, GroupLevel::Phrase)).SetLastWord(2);  // [1-2]
    list.GetGroup(list.AddGroup(3, GroupLevel::Verb)).SetLastWord(4);    // [3-4]
    EXPECT_TRUE(list.DeleteWord(0));
    EXPECT_EQ(groups(list), "[0-1][2-3]");
    EXPECT_TRUE(list.DeleteWord(0));
    EXPECT_EQ(groups(list), "[0-0][1-2]");
    EXPECT_TRUE(list.DeleteWord(2));
    EXPECT_EQ(groups(list), "[0-0][1-1]");
    expectConsistent(list);
}

TEST(TCustomWypSlowa, AddGroupKeepsTheGroupsInOrder) {
    TestList list;
    fill(list, {"a", "b", "c", "d"});
    EXPECT_EQ(list.AddGroup(2, GroupLevel::Phrase), 0);
    EXPECT_EQ(list.AddGroup(0, GroupLevel::Verb), 0);
    EXPECT_EQ(list.AddGroup(3, GroupLevel::Phrase), 2);
    EXPECT_EQ(list.AddGroup(1, GroupLevel::Phrase), 1);
    EXPECT_EQ(list.AddGroup(4, GroupLevel::Phrase), -1);
    EXPECT_EQ(list.AddGroup(-1, GroupLevel::Phrase), -1);
    EXPECT_EQ(groups(list), "[0-0][1-1][2-2][3-3]");
    EXPECT_EQ(list.GetGroup(0).GroupLevel, GroupLevel::Verb);
    EXPECT_EQ(list.GetGroup(2).Index(), 2);
    EXPECT_EQ(list.DefaultGroup().Index(), -1);
    expectConsistent(list);
}

// A group's own record of its place answers for this list only: a group of
// another list that holds the same place, that list's default group, or a
// group taken out of this list is not one of this list's groups.
TEST(TCustomWypSlowa, IndexOfGroupNamesOnlyTheListsOwnGroups) {
    TestList list, other;
    fill(list, {"a", "b", "c"});
    fill(other, {"x", "y"});
    list.AddGroup(0, GroupLevel::Phrase);
    list.AddGroup(2, GroupLevel::Verb);
    other.AddGroup(0, GroupLevel::Phrase);
    other.AddGroup(1, GroupLevel::Phrase);

    const TCustomWypGrupa* second = &list.GetGroup(1);
    EXPECT_EQ(list.IndexOfGroup(second), 1);
    EXPECT_TRUE(list.IsRealGroup(second));
    for (const TCustomWypGrupa* foreign : {&other.GetGroup(0), &other.GetGroup(1), &other.DefaultGroup()}) {
        EXPECT_EQ(list.IndexOfGroup(foreign), -1);
        EXPECT_FALSE(list.IsRealGroup(foreign));
    }
    EXPECT_EQ(list.IndexOfGroup(&list.DefaultGroup()), -1);
    EXPECT_FALSE(list.IsRealGroup(nullptr));
    // A group the list made but never took in is its own, in no place.
    const std::unique_ptr<TCustomWypGrupa> loose = list.NewGroup();
    EXPECT_EQ(list.IndexOfGroup(loose.get()), -1);
    EXPECT_FALSE(list.IsRealGroup(loose.get()));

    // The first group goes: the one after it takes its place, and the
    // other list's group at place 1 is still not this list's.
    list.DeleteGroup(0);
    EXPECT_EQ(list.IndexOfGroup(second), 0);
    EXPECT_EQ(&list.GetGroup(0), second);
    EXPECT_EQ(list.IndexOfGroup(&other.GetGroup(0)), -1);
    EXPECT_EQ(list.IndexOfGroup(&other.GetGroup(1)), -1);
    EXPECT_EQ(&list.GetGroup(1), &list.DefaultGroup());
}

TEST(TCustomWypSlowa, GroupBoundsMoveTheirWords) {
    TestList list;
    fill(list, {"a", "b", "c", "d", "e"});
    TCustomWypGrupa& group = list.GetGroup(list.AddGroup(1, GroupLevel::Phrase));
    group.SetLastWord(3);
    EXPECT_EQ(groups(list), "[1-3]");
    group.SetFirstWord(2);
    EXPECT_EQ(list.word(1).GetGroup(), &list.DefaultGroup());
    group.SetLastWord(2);
    EXPECT_EQ(list.word(3).GetGroup(), &list.DefaultGroup());
    group.SetFirstWord(-1);
    group.SetLastWord(-1);
    EXPECT_EQ(groups(list), "[2-2]");
    expectConsistent(list);
    list.DeleteGroup(0);
    list.DeleteGroup(5);
    EXPECT_EQ(list.GroupCount(), 0);
    EXPECT_EQ(list.word(2).GetGroup(), &list.DefaultGroup());
}

TEST(TCustomWypSlowa, SetKindReportsTheChange) {
    TestList list;
    fill(list, {"a", "b", "c"});
    list.AddGroup(0, GroupLevel::Phrase);
    const int g = list.AddGroup(2, GroupLevel::Phrase);
    std::vector<std::pair<int, int>> reports;
    list.OnGroupChanged = [&](TCustomWypSlowa&, int index, int first) { reports.emplace_back(index, first); };
    list.GetGroup(g).SetKind(PhraseRole::S);
    EXPECT_EQ(list.GetGroup(g).Kind, PhraseRole::S);
    EXPECT_TRUE(list.GetGroup(g).IsSubjectRole());
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(TCustomWypGrupa, RolesAndKinds) {
    TestList list;
    TCustomWypGrupa& group = list.DefaultGroup();
    for (int role : {-1, 48, 100}) {
        group.IncludeRole(role);
        EXPECT_FALSE(group.HasRole(role));
    }
    EXPECT_TRUE(group.Roles.none());
    group.IncludeRole(PhraseRole::CDD);
    group.IncludeRoles(TRoleSet().set(PhraseRole::S).set(PhraseRole::D));
    EXPECT_TRUE(group.HasRole(PhraseRole::CDD));
    EXPECT_TRUE(group.HasAnyRole(TRoleSet().set(PhraseRole::D)));
    group.ExcludeRoles(TRoleSet().set(PhraseRole::D).set(PhraseRole::CDD));
    group.ExcludeRole(PhraseRole::S);
    EXPECT_TRUE(group.Roles.none());
    struct Case {
        int kind;
        bool prepositional, subject;
    };
    for (const Case row : {Case{4, true, false}, Case{5, true, false}, Case{10, true, false},
                           Case{6, false, true}, Case{7, false, true}, Case{11, false, false}}) {
        SCOPED_TRACE(row.kind);
        group.Kind = row.kind;
        EXPECT_EQ(group.IsPrepositional(), row.prepositional);
        EXPECT_EQ(group.IsSubjectRole(), row.subject);
    }
}

TEST(TCustomWypSlowa, MoveWordAndItsGroup) {
    struct Case {
        const char* name;
        int from, to;
        const char* texts;
        const char* groups;
        int movedTo;
        bool movedInGroup;
    };
    // Words a b c d e; groups [1-2] (b c) and [4-4] (e).
    const Case cases[] = {
        {"a word between two of one group joins it", 0, 2, "b|a|c|d|e", "[0-2][4-4]", 1, true},
        {"out of the middle of a group", 2, 0, "c|a|b|d|e", "[2-2][4-4]", 0, false},
        {"a group's own word moves the group", 4, 0, "e|a|b|c|d", "[0-0][2-3]", 0, true},
        {"to the end", 0, 5, "b|c|d|e|a", "[0-1][3-3]", 4, false},
        {"just behind itself: nothing", 3, 4, "a|b|c|d|e", "[1-2][4-4]", 3, false},
        {"onto itself: nothing", 3, 3, "a|b|c|d|e", "[1-2][4-4]", 3, false},
        {"past the end: nothing", 3, 6, "a|b|c|d|e", "[1-2][4-4]", 3, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        fill(list, {"a", "b", "c", "d", "e"});
        list.GetGroup(list.AddGroup(1, GroupLevel::Phrase)).SetLastWord(2);
        list.AddGroup(4, GroupLevel::Phrase);
        list.MoveWord(row.from, row.to);
        EXPECT_EQ(list.texts(), row.texts);
        EXPECT_EQ(groups(list), row.groups);
        EXPECT_EQ(list.IsRealGroup(list.word(row.movedTo).GetGroup()), row.movedInGroup);
        expectConsistent(list);
    }
}

// The word that ends up first takes the sentence's capital and the text
// before the sentence; the word that left the front loses both, and a
// capital it had only from the sentence start.  Moving a word to the front
// used to leave its blank before the sentence and the old first word
// written with a capital in the middle.
TEST(TCustomWypSlowa, MoveWordCarriesCapitalClauseStartAndBlanks) {
    TestList list;
    list.append("Veo", "", "");
    list.append("lo", " ", "");
    list.append("ya", " ", "");
    list.word(0).CapitalFlag = true;
    list.word(0).FoundCapitalised = true;
    list.word(0).IncludeFlag(WordFlag::ClauseStart);
    list.MoveWord(0, 2);  // "lo Veo ya"
    EXPECT_EQ(list.texts(), "lo|Veo|ya");
    EXPECT_TRUE(list.word(0).CapitalFlag);
    EXPECT_FALSE(list.word(1).CapitalFlag);
    EXPECT_FALSE(list.word(1).FoundCapitalised);
    EXPECT_TRUE(list.word(0).HasFlag(WordFlag::ClauseStart));
    EXPECT_FALSE(list.word(1).HasFlag(WordFlag::ClauseStart));
    // Every pair of words keeps a blank between them, none stands before
    // the sentence.
    EXPECT_EQ(list.joined(), "lo Veo ya");

    list.MoveWord(2, 0);  // back to the front of the clause
    EXPECT_EQ(list.texts(), "ya|lo|Veo");
    EXPECT_TRUE(list.word(0).CapitalFlag);
    EXPECT_TRUE(list.word(0).HasFlag(WordFlag::ClauseStart));
    EXPECT_FALSE(list.word(1).HasFlag(WordFlag::ClauseStart));
    EXPECT_EQ(list.joined(), "ya lo Veo");
}

// Marks before the sentence ("(", markup) stay before it whichever word is
// first; marks a moved word brought along stay with it, inside them.
TEST(TCustomWypSlowa, MoveWordKeepsTheTextBeforeTheSentenceInFront) {
    TestList list;
    list.append("a", "(", "");
    list.append("b", " ", "");
    list.append("c", " \"", "");
    list.MoveWord(1, 0);
    EXPECT_EQ(list.joined(), "(b a \"c");
    list.MoveWord(2, 0);
    EXPECT_EQ(list.joined(), "(\"c b a");
    // A word with a capital of its own keeps it when it leaves the front.
    TestList own;
    own.append("Ana", "", "");
    own.append("ve", " ", "");
    own.word(0).CapitalFlag = true;
    own.MoveWord(0, 2);
    EXPECT_EQ(own.joined(), "ve Ana");
    EXPECT_TRUE(own.word(0).CapitalFlag);
    EXPECT_FALSE(own.word(1).CapitalFlag);
}

// A mark after the sentence (a closing quote) stays at its end whichever
// word is last: "Piękny dom" put in Spanish order used to give "casa"
// hermosa with the quote after the noun.
TEST(TCustomWypSlowa, MoveWordKeepsTheTextAfterTheSentenceAtTheEnd) {
    TestList list;
    list.append("a", "\"", "");
    list.append("b", " ", "");
    list.append("c", " ", "\"");
    list.MoveWord(2, 0);
    EXPECT_EQ(list.joined(), "\"c a b\"");
    list.MoveWord(0, 3);
    EXPECT_EQ(list.joined(), "\"a b c\"");
    list.MoveWord(1, 3);
    EXPECT_EQ(list.joined(), "\"a c b\"");
    expectConsistent(list);
}

// A comma stays stuck to the word before it, whichever word that is after
// a move: "Dom ten, dom mój" put in Spanish order used to give "casa , mi".
TEST(TCustomWypSlowa, MoveWordLeavesNoBlankBeforeAComma) {
    TestList list;
    list.append("a", "", "");
    list.append("b", " ", "");
    list.append(",", "", "");
    list.append("c", " ", "");
    list.MoveWord(1, 0);
    EXPECT_EQ(list.joined(), "b a, c");
    list.MoveWord(3, 1);
    EXPECT_EQ(list.joined(), "b c a,");
    expectConsistent(list);
}

TEST(TCustomWypSlowa, MoveGroupAsABlock) {
    struct Case {
        const char* name;
        int word, to;
        const char* texts;
        const char* groups;
        const char* joined;
    };
    // Words A b c d e with groups [1-2] (b c) and [3-3] (d); "(" before A,
    // "." after e.
    const Case cases[] = {
        {"to the front", 2, 0, "b|c|A|d|e", "[0-1][3-3]", "(b c A d e."},
        // The word that leaves the end keeps the blank it was given there;
        // it used to get a second one from the moved block.
        {"to the end", 1, 5, "A|d|e|b|c", "[1-1][3-4]", "(A d e b c."},
        {"over the next group", 1, 4, "A|d|b|c|e", "[1-1][2-3]", "(A d b c e."},
        {"inside itself: nothing", 1, 2, "A|b|c|d|e", "[1-2][3-3]", "(A b c d e."},
        {"right behind itself: nothing", 2, 3, "A|b|c|d|e", "[1-2][3-3]", "(A b c d e."},
        {"an ungrouped word: nothing", 0, 4, "A|b|c|d|e", "[1-2][3-3]", "(A b c d e."},
        {"past the end: nothing", 1, 6, "A|b|c|d|e", "[1-2][3-3]", "(A b c d e."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        list.append("A", "(", "");
        for (const char* text : {"b", "c", "d"}) list.append(text, " ", "");
        list.append("e", " ", ".");
        list.word(0).CapitalFlag = true;
        list.word(0).FoundCapitalised = true;
        TCustomWypSlowo* a = &list.word(0);
        list.GetGroup(list.AddGroup(1, GroupLevel::Phrase)).SetLastWord(2);
        list.AddGroup(3, GroupLevel::Verb);
        list.MoveGroup(row.word, row.to);
        EXPECT_EQ(list.texts(), row.texts);
        EXPECT_EQ(groups(list), row.groups);
        EXPECT_EQ(list.joined(), row.joined);
        EXPECT_TRUE(list.word(0).CapitalFlag);
        for (int i = 1; i < list.Count(); ++i) EXPECT_FALSE(list.word(i).CapitalFlag) << i;
        // "A" had its capital from the sentence start only.
        EXPECT_EQ(a->FoundCapitalised, list.IndexOf(a) == 0);
        expectConsistent(list);
    }
}

TEST(TCustomWypSlowa, MoveGroupCutsAGroupItLandsIn) {
    TestList list;
    fill(list, {"a", "b", "c", "d"});
    list.AddGroup(0, GroupLevel::Phrase);                                // [0-0]
    list.GetGroup(list.AddGroup(1, GroupLevel::Phrase)).SetLastWord(3);  // [1-3]
    list.MoveGroup(0, 2);
    EXPECT_EQ(list.texts(), "b|a|c|d");
    EXPECT_EQ(groups(list), "[0-0][1-1]");
    expectConsistent(list);
}

TEST(TCustomWypSlowa, MoveCapitalToTheFirstWordWithOutput) {
    TestList list;
    fill(list, {"el", "de", "libro"});
    list.word(0).CapitalFlag = true;
    list.word(0).IsOutput = false;
    list.word(1).IsOutput = false;
    list.MoveCapitalToFirstWord();
    EXPECT_FALSE(list.word(1).CapitalFlag);
    EXPECT_TRUE(list.word(2).CapitalFlag);

    TestList added;
    fill(added, {"el", "libro"});
    added.word(0).CapitalFlag = true;
    added.word(0).IsOutput = false;
    added.word(0).AddedBefore = "pues ";
    added.MoveCapitalToFirstWord();
    EXPECT_FALSE(added.word(1).CapitalFlag);
}

TEST(TCustomWypSlowa, FixCommaSpacing) {
    struct W {
        const char* text;
        bool output;
        const char* added;
        const char* before;
        const char* after;
    };
    struct Case {
        const char* name;
        int mode;
        std::vector<W> words;
        const char* spacing;
    };
    const Case cases[] = {
        {"an added comma sticks to the word before",
         AppMode::SpanishToPolish, {{"creo", true, "", "", " "}, {"que", true, ", ", "", ""}}, "|;|"},
        {"an added comma after a blank of its own",
         AppMode::SpanishToPolish, {{"creo", true, "", "", ""}, {"que", true, ", ", " ", ""}}, "|;|"},
        {"a silent first word leaves no gap",
         AppMode::SpanishToPolish, {{"el", false, "", "", ""}, {"libro", true, "", " ", ""}}, "|;|"},
        {"a silent word inside loses its blank",
         AppMode::SpanishToPolish, {{"veo", true, "", "", ""}, {"a", false, "", " ", ""}, {"Juan", true, "", " ", ""}},
         "|;|; |"},
        // Used to give " Będę jeść": only the word after one silent opener
        // lost its blank.
        {"two silent words open the sentence",
         AppMode::SpanishToPolish, {{"voy", false, "", "", ""}, {"a", false, "", " ", ""}, {"comer", true, "", " ", ""}},
         "|;|;|"},
        {"three silent words open the sentence",
         AppMode::SpanishToPolish, {{"el", false, "", "", ""}, {"que", false, "", " ", ""}, {"lo", false, "", " ", ""},
             {"sabe", true, "", " ", ""}},
         "|;|;|;|"},
        {"the words added before a silent opener bring their own blank",
         AppMode::SpanishToPolish, {{"voy", false, "no ", "", ""}, {"a", false, "", " ", ""}, {"comer", true, "", " ", ""}},
         "|;|;|"},
        {"silent words in a row lose their blanks",
         AppMode::SpanishToPolish, {{"veo", true, "", "", ""}, {"a", false, "", "", ""}, {"lo", false, "", " ", ""}},
         "|;|;|"},
        {"a silent comma with nothing around gets a blank",
         AppMode::SpanishToPolish, {{"si", true, "", "", ""}, {",", false, "", "", ""}, {"no", true, "", "", ""}},
         "|;| ;|"},
        {"Polish words touching get a blank",
         AppMode::PolishToSpanish, {{"to", true, "", "", ""}, {"dom", true, "", "", ""}, {",", true, "", "", ""}},
         "| ;|;|"},
        {"Polish words with an added word between get a blank",
         AppMode::PolishToSpanish, {{"veo", true, "", "", ""}, {"Juan", true, "a ", "", ""}}, "| ;|"},
        // Used to give "sabe , que": the blank went before the added comma.
        {"an added comma stays glued in a Polish sentence",
         AppMode::PolishToSpanish, {{"sabe", true, "", "", " "}, {"que", true, ", ", "", ""}}, "|;|"},
        {"Spanish words touching stay so",
         3, {{"a", true, "", "", ""}, {"b", true, "", "", ""}}, "|;|"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ModeScope scope(row.mode);
        TestList list;
        for (const W& w : row.words) {
            const int i = list.append(w.text, w.before, w.after);
            list.word(i).IsOutput = w.output;
            list.word(i).AddedBefore = w.added;
        }
        list.FixCommaSpacing();
        EXPECT_EQ(spacing(list), row.spacing);
    }
}

namespace {

// One edit of the random tests, drawn against a list; it applies alike to
// every list with the same words and groups.
struct RandomEdit {
    int op = 0;
    int at = 0;
    int to = 0;
    bool atGroupEnd = false;
    bool atGroupStart = false;
    int level = 0;
    std::string text;

    std::string describe() const {
        return "op " + std::to_string(op) + " at " + std::to_string(at) + " to " + std::to_string(to);
    }
};

RandomEdit drawEdit(std::mt19937& random, TestList& list, int step) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(random); };
    const int count = list.Count();
    RandomEdit edit;
    edit.op = pick(7);
    switch (edit.op) {
        case 0:
            edit.at = pick(count + 1);
            edit.text = "n" + std::to_string(step);
            edit.atGroupEnd = pick(2) == 1;
            edit.atGroupStart = pick(2) == 1;
            break;
        case 1:
        case 2:
            edit.at = pick(count);
            edit.to = pick(count + 1);
            break;
        case 3:
            edit.at = count > 1 ? pick(count) : -1;
            break;
        case 4:
            // A new group over an ungrouped word and ungrouped neighbours only.
            edit.at = pick(count);
            edit.level = pick(2);
            edit.to = edit.at;
            while (edit.to + 1 < count && pick(2) == 1 && !list.IsRealGroup(list.word(edit.to + 1).GetGroup())) {
                ++edit.to;
            }
            break;
        default:
            edit.at = pick(list.GroupCount());
            break;
    }
    return edit;
}

// The word a successful edit added or took away, in Added or Removed.
struct EditOutcome {
    std::string added;
    std::string removed;
};

EditOutcome applyEdit(const RandomEdit& edit, TestList& list) {
    EditOutcome outcome;
    switch (edit.op) {
        case 0:
            if (list.InsertWord(edit.at, edit.text, edit.atGroupEnd, edit.atGroupStart)) outcome.added = edit.text;
            break;
        case 1:
            list.MoveWord(edit.at, edit.to);
            break;
        case 2:
            list.MoveGroup(edit.at, edit.to);
            break;
        case 3:
            if (edit.at >= 0) {
                const std::string text = list.GetWord(edit.at).Text;
                if (list.DeleteWord(edit.at)) outcome.removed = text;
            }
            break;
        case 4:
            if (!list.IsRealGroup(list.word(edit.at).GetGroup())) {
                list.GetGroup(list.AddGroup(edit.at, edit.level)).SetLastWord(edit.to);
            }
            break;
        case 5:
            list.DeleteGroup(edit.at);
            break;
        default: {
            TCustomWypGrupa& group = list.GetGroup(edit.at);
            if (group.LastWord > group.FirstWord) group.SetLastWord(group.LastWord - 1);
            break;
        }
    }
    return outcome;
}

}  // namespace

// Random edits keep the word list consistent, lose no word and no spacing
// text but blanks.
TEST(TCustomWypSlowa, RandomEditsKeepTheListConsistent) {
    std::mt19937 random(20261219);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(random); };
    const char* marks[] = {"", " ", "(", ")", ",", "\"", " - ", "&nbsp;"};
    for (int run = 0; run < 60; ++run) {
        TestList list;
        std::multiset<std::string> texts;
        std::multiset<char> spacingChars;
        auto note = [&](std::string_view s) {
            for (char ch : s)
                if (ch != ' ') spacingChars.insert(ch);
        };
        const int start = 3 + pick(6);
        for (int i = 0; i < start; ++i) {
            const std::string text = "w" + std::to_string(i);
            const char* before = marks[pick(8)];
            const char* after = marks[pick(8)];
            list.append(text, before, after);
            texts.insert(text);
            note(before);
            note(after);
        }
        list.word(0).CapitalFlag = true;
        for (int step = 0; step < 80; ++step) {
            const std::string before = list.joined();
            const RandomEdit edit = drawEdit(random, list, step);
            const EditOutcome outcome = applyEdit(edit, list);
            if (!outcome.added.empty()) texts.insert(outcome.added);
            if (!outcome.removed.empty()) texts.erase(texts.find(outcome.removed));
            SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step) + " " +
                         edit.describe() + " on \"" + before + "\" gives \"" + list.joined() + "\"");
            expectConsistent(list);
            if (::testing::Test::HasFailure()) return;
            std::multiset<std::string> now;
            std::multiset<char> nowChars;
            for (int i = 0; i < list.Count(); ++i) {
                now.insert(list.GetWord(i).Text);
                for (char ch : list.GetSpacing(i).Before + list.GetSpacing(i).After)
                    if (ch != ' ') nowChars.insert(ch);
            }
            for (char ch : list.Leading)
                if (ch != ' ') nowChars.insert(ch);
            ASSERT_EQ(now, texts);
            ASSERT_EQ(nowChars, spacingChars);
            int capitals = 0;
            for (int i = 0; i < list.Count(); ++i) capitals += list.word(i).CapitalFlag ? 1 : 0;
            ASSERT_EQ(capitals, list.Count() > 0 ? 1 : 0);
            ASSERT_TRUE(list.Count() == 0 || list.word(0).CapitalFlag);
        }
    }
}

namespace {

// Everything an edit leaves: each word with its spacing, group, capital
// and clause start, then each group's bounds and level.
std::string wholeState(TestList& list) {
    std::string all = list.Leading + "#";
    for (int i = 0; i < list.Count(); ++i) {
        const TestWord& word = list.word(i);
        all += list.GetSpacing(i).Before + "<" + word.Text + ":" + std::to_string(list.IndexOfGroup(word.GetGroup())) +
               (word.CapitalFlag ? "C" : "") + (word.HasFlag(WordFlag::ClauseStart) ? "S" : "") + ">" +
               list.GetSpacing(i).After;
    }
    for (int g = 0; g < list.GroupCount(); ++g) all += std::to_string(list.GetGroup(g).GroupLevel);
    return all + "#" + groups(list) + list.Trailing;
}

}  // namespace

// Once an analyser takes a word from one group into another, the list walks
// every word and group at each edit to settle the bounds; until then it
// looks only around the edit.  On the same words and groups both ways give
// the same list, edit after edit.
TEST(TCustomWypSlowa, EditsAroundTheChangeMatchTheWalksOverTheWholeList) {
    std::mt19937 random(20261220);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(random); };
    for (int run = 0; run < 60; ++run) {
        TestList around;
        TestList walked;
        const int start = 4 + pick(12);
        for (int i = 0; i < start; ++i) {
            const std::string text = "w" + std::to_string(i);
            const std::string before = pick(3) == 0 ? "(" : " ";
            around.append(text, before, "");
            walked.append(text, before, "");
            if (pick(4) == 0) {
                around.word(i).IncludeFlag(WordFlag::ClauseStart);
                walked.word(i).IncludeFlag(WordFlag::ClauseStart);
            }
        }
        around.word(0).CapitalFlag = walked.word(0).CapitalFlag = true;
        // The same single group on word 0 of both; in Walked a second group
        // first takes the word from the first one, which then goes.
        around.AddGroup(0, GroupLevel::Phrase);
        walked.AddGroup(0, GroupLevel::Phrase);
        walked.AddGroup(0, GroupLevel::Phrase);
        walked.DeleteGroup(1);
        ASSERT_EQ(wholeState(around), wholeState(walked));
        for (int step = 0; step < 80; ++step) {
            const RandomEdit edit = drawEdit(random, around, step);
            applyEdit(edit, around);
            applyEdit(edit, walked);
            SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step) + " " + edit.describe());
            ASSERT_EQ(wholeState(around), wholeState(walked));
        }
    }
}

// A token analysis that splits the token at its first hyphen, as the
// language rules do: the word keeps the first part, the rest becomes a new
// word whose analysis splits it again.
TEST(TCustomWypSlowa, TokenAnalysisOfAddedWordsRunsWithoutNesting) {
    TestList list;
    int ownReanalysesInline = 0;
    list.Analyse = [&](TestWord& word) {
        const std::size_t hyphen = word.Text.find('-');
        if (hyphen == std::string::npos || hyphen + 1 >= word.Text.size()) return;
        const std::string rest = word.Text.substr(hyphen + 1);
        const int before = word.Analyses;
        word.SetSourceText(word.Text.substr(0, hyphen));
        if (word.Analyses == before + 1) ++ownReanalysesInline;
        list.InsertWord(list.Count(), rest, false, false);
        list.MarkHyphenParts(word);
    };
    // Deep enough to overflow the stack if every part nested its analysis.
    const int parts = 30000;
    auto partText = [](int i) { return std::string(1, static_cast<char>('a' + i % 26)); };
    std::string token = partText(0);
    for (int i = 1; i < parts; ++i) token += "-" + partText(i);
    list.append("start");
    list.InsertWord(1, token, false, false);
    list.InsertWord(list.Count(), "end", false, false);

    ASSERT_EQ(list.Count(), parts + 2);
    EXPECT_EQ(ownReanalysesInline, parts - 1);
    for (int i = 0; i < parts; ++i) {
        const TestWord& word = list.word(i + 1);
        ASSERT_EQ(word.Text, partText(i));
        ASSERT_EQ(word.Analyses, 2 - (i == parts - 1 ? 1 : 0)) << i;
    }
    // Marked as nested splits would mark them: every part, the first part
    // first, and the last word of the list at the time last.
    EXPECT_FALSE(list.word(0).HasFlag(WordFlag::CompoundPart));
    for (int i = 1; i <= parts; ++i) {
        ASSERT_TRUE(list.word(i).HasFlag(WordFlag::CompoundPart)) << i;
        ASSERT_EQ(list.word(i).HasFlag(WordFlag::CompoundFirst), i == 1) << i;
        ASSERT_EQ(list.word(i).HasFlag(WordFlag::CompoundLast), i == parts) << i;
    }
    EXPECT_FALSE(list.word(parts + 1).HasFlag(WordFlag::CompoundPart));
}

TEST(TCustomWypSlowa, AWordDeletedBeforeItsAnalysisIsSkipped) {
    TestList list;
    list.Analyse = [&](TestWord& word) {
        if (word.Text != "split") return;
        list.InsertWord(list.Count(), "gone", false, false);
        list.InsertWord(list.Count(), "kept", false, false);
        list.DeleteWord(list.Count() - 2);
    };
    list.append("split");
    ASSERT_EQ(list.texts(), "split|kept");
    EXPECT_EQ(list.word(1).Analyses, 1);
}

// Moving a group to an edge used to overwrite the text its word brought
// along with the edge text; now both stay.
TEST(TCustomWypSlowa, MoveGroupToAnEdgeKeepsTheMovedWordsMarks) {
    TestList front;
    front.append("A", "(", "");
    front.append("b", " ", "");
    front.append("c", ";", "");
    front.AddGroup(2, GroupLevel::Phrase);
    front.MoveGroup(2, 0);
    // The old first word keeps the blank it was given at the edge, and the
    // moved block brings no second one.
    EXPECT_EQ(front.joined(), "(;c A b");

    TestList end;
    end.append("A", "", "");
    end.append("b", " ", ")");
    end.append("c", " ", ".");
    end.AddGroup(1, GroupLevel::Phrase);
    end.MoveGroup(1, 3);
    EXPECT_EQ(end.joined(), "A c b).");
}
