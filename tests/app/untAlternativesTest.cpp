#include "untAlternatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "untCharSets.h"

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = LoCaseCharCP1250(c);
    return out;
}

std::vector<std::string> wordsOf(const TAltLists& lists) {
    std::vector<std::string> out;
    for (int i = 0; i < lists.Count(); ++i) out.push_back(lists.At(i).Word + "/" + lists.At(i).Source);
    return out;
}

}  // namespace

// The order the menu relies on: by token without regard to case, the entry
// recorded last first among equal tokens, whether the entries are read
// between the records or only at the end.
TEST(TAltLists, KeepsTheOrderOfOneByOneInsertionWhenReadAtAnyTime) {
    const std::string tokens[] = {"dom", "Dom", "DOM", "pies", "a", "Ala", "ala", "zz", "dom "};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TAltLists lists;
        std::vector<std::string> expected;  // inserted one by one, before the first equal entry
        for (int n = 0; n < 200; ++n) {
            const std::string& token = tokens[random() % std::size(tokens)];
            const std::string source = std::to_string(n);
            lists.Insert(token, "l,r", source, "");
            const auto at = std::lower_bound(expected.begin(), expected.end(), token,
                                             [](const std::string& e, const std::string& t) {
                                                 return lower(e.substr(0, e.find('/'))) < lower(t);
                                             });
            expected.insert(at, token + "/" + source);
            if (random() % 10 == 0) {
                ASSERT_EQ(wordsOf(lists), expected);
                const int first = lists.FindFirst(lower(token));
                ASSERT_GE(first, 0);
                EXPECT_EQ(lists.At(first).Source, source) << "the newest of the equal tokens comes first";
            }
        }
        EXPECT_EQ(wordsOf(lists), expected);
    }
}

TEST(TAltLists, FindsNothingInAnEmptyOrClearedList) {
    TAltLists lists;
    EXPECT_EQ(lists.FindFirst("dom"), -1);
    lists.Insert("dom", ",", "casa", "");
    EXPECT_EQ(lists.FindFirst("DOM"), 0);
    EXPECT_EQ(lists.FindFirst("do"), -1);
    EXPECT_EQ(lists.At(5).Word, "");  // outside the list: an empty entry
    lists.Clear();
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(lists.FindFirst("dom"), -1);
}
