/*
 * Feeds raw Polish tokens to an utterance's word list and checks how they are cut into words,
 * which marks stay outside the words, and which flags and text offsets the parts receive. Most
 * tests go through one helper that empties the list, adds a single token and returns the list for
 * inspection. The remaining checks cover what the list returns for indexes out of range and which
 * group kinds count as subjects.
 */
#include "untTransWypTypyPl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untTranslatorPl.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::picture;

class PolishTokens : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::PolishToSpanish};
    TWypowiedzenia list_{nullptr, kPolishLangIndex};
    // Takes the address of list_, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    TWypowiedzeniePl utterance_{&list_};

    // Returns the same list every time and clears it first. A reference kept from an earlier call
    // shows the words of the latest token, and words taken from it before are gone.
    TWypSlowaPl& add(const std::string& token, std::string_view after = "") {
        utterance_.Words.Clear();
        // The token starts at offset 10 and ends at 10 plus its length in bytes, so a part that
        // forgot the token's own start would get visibly wrong offsets.
        utterance_.Words.AddToken(token, "", after, std::u16string(token.begin(), token.end()), false, 10,
                                  10 + static_cast<int>(token.size()), WordFlags{});
        return utterance_.Words;
    }
};

TEST_F(PolishTokens, TakesTokensApart) {
    struct Case {
        const char* name;
        std::string token;
        std::string after;
        // Square brackets enclose a word; marks outside them are kept as text around it. A slash
        // between parts is such a mark, "[a]/[b]!", while a hyphen becomes a word of its own,
        // "[-]". The text given as after follows the last part.
        std::string words;
    } cases[] = {
        {"quotes", "\"dom\"", "", "\"[dom]\""},
        {"leading comma", ",abc", "!", "[,][abc]!"},
        {"leading hyphen", "-dom", "", "[-][dom]"},
        {"unknown word with a period", "abc.", "", "[abc]."},
        {"slash", "a/b", "!", "[a]/[b]!"},
        {"I/O is one word", "I/O", "", "[I/O]"},
        {"trailing slash", "dom/", "", "[dom]/"},
        {"compound of an adjective", std::string("czarno-biały"_e), "!",
         std::string("[czarno][-][biały]!"_e)},
        {"trailing hyphen", "dom-", "", "[dom] [-]"},
        {"final apostrophe", "abc'", "!", "[abc]'!"},
        {"leading marks", "(dom", "", "([dom]"},
        {"homonym number", std::string("słowo2"_e), "", std::string("[słowo]"_e)},
        {"unknown with a digit keeps it", "xyz2", "", "[xyz2]"},
        {"two characters keep their digit", "a1", "", "[a1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picture(add(c.token, c.after)), c.words);
    }
}

TEST_F(PolishTokens, PunctuationWordsAreNotTranslated) {
    TWypSlowaPl& words = add(std::string("czarno-biały"_e));
    // Stops the test here on a wrong count, as the indexes below assume three words.
    ASSERT_EQ(words.Count(), 3);
    EXPECT_TRUE(words.WordAt(0).Translate);
    EXPECT_FALSE(words.WordAt(1).Translate);
    EXPECT_TRUE(words.WordAt(2).Translate);
    // The first part takes the adjective it comes from.
    EXPECT_EQ(words.WordAt(0).SourceText, "czarny");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(words.WordAt(i).HasFlag(WordFlag::CompoundPart)) << i;

    // This refills the list that words refers to, so nothing about the compound can be checked
    // past this point.
    TWypSlowaPl& marks = add(",abc");
    EXPECT_FALSE(marks.WordAt(0).Translate);
    EXPECT_TRUE(marks.WordAt(1).Translate);
}

TEST_F(PolishTokens, EveryPartOfASplitCompoundIsMarked) {
    // A right-hand part nobody knows is reset when its own analysis ends; it
    // used to lose the mark that way.
    struct Case {
        const char* token;
        // A hyphen counts as a word and a slash does not: "dom-xyz" makes 3, "a/xyz" makes 2, and
        // "a/b/xyz" makes 3 from its three parts.
        int words;
    } cases[] = {{"a/xyz", 2}, {"dom-xyz", 3}, {"xyz/dom", 2}, {"xyz-qqq", 3}, {"a/b/xyz", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        TWypSlowaPl& words = add(c.token);
        ASSERT_EQ(words.Count(), c.words);
        for (int i = 0; i < words.Count(); ++i) EXPECT_TRUE(words.WordAt(i).HasFlag(WordFlag::CompoundPart)) << i;
    }
}

TEST_F(PolishTokens, OffsetsOfSplitParts) {
    // EndPos is exclusive. "a" covers 10 to 11, the slash takes position 11, and "bc" covers 12 to
    // 14.
    TWypSlowaPl& words = add("a/bc");
    ASSERT_EQ(words.Count(), 2);
    EXPECT_EQ(words.WordAt(0).StartPos, 10);
    EXPECT_EQ(words.WordAt(0).EndPos, 11);
    EXPECT_EQ(words.WordAt(1).StartPos, 12);
    EXPECT_EQ(words.WordAt(1).EndPos, 14);

    // The opening quote takes position 10, so the word runs from 11 to 14 and the closing quote
    // lies outside it.
    TWypSlowaPl& quoted = add("\"dom\"");
    EXPECT_EQ(quoted.WordAt(0).StartPos, 11);
    EXPECT_EQ(quoted.WordAt(0).EndPos, 14);
}

TEST_F(PolishTokens, OneLetterWordsAreNeverRomanNumerals) {
    struct Case {
        const char* token;
        bool numeral;
    } cases[] = {{"i", false}, {"I", false}, {"v", false}, {"V", false}, {"XIV", true}, {"MIX", true},
                 {"II", true}, {"IV", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        TWypSlowoPl& word = add(c.token).WordAt(0);
        EXPECT_EQ(word.HasFlag(WordFlag::LICZ), c.numeral);
        // FixedText equals the token for numerals and must differ from it for the one-letter
        // words, so both marks of a numeral are set or left out together.
        EXPECT_EQ(word.FixedText == c.token, c.numeral);
    }
}

TEST_F(PolishTokens, LongCompoundsSplitWithoutNesting) {
    // Every part is analysed in turn, not inside the analysis of the part
    // before it.
    std::string compound;
    // Gives a hundred letters and a hundred hyphens, hence 200 words with the letters at even
    // indexes.
    for (int i = 0; i < 100; ++i) compound += "a-";
    TWypSlowaPl& words = add(compound);
    ASSERT_EQ(words.Count(), 200);
    for (int i = 0; i < words.Count(); ++i) ASSERT_EQ(words.WordAt(i).Text, i % 2 ? "-" : "a") << i;

    // Past the length the rules take apart, a token stays one word.
    for (const std::string& huge :
         {std::string(40000, 'a') + "-b", std::string(20000, '.') + "a", "a" + std::string(20000, '.'),
          [] {
              std::string s;
              for (int i = 0; i < 20000; ++i) s += "a/";
              return s;
          }()}) {
        TWypSlowaPl& one = add(huge);
        ASSERT_EQ(one.Count(), 1);
        EXPECT_EQ(one.WordAt(0).Meanings.Count(), 0);
    }
}

TEST_F(PolishTokens, GroupOutOfRangeIsTheDefaultGroup) {
    TWypSlowaPl& words = add("dom");
    EXPECT_FALSE(words.GroupAt(-1).IsPrepositional());
    // Compares addresses: bad indexes on either side lead to one shared group object, not to a
    // fresh one per call.
    EXPECT_EQ(&words.GroupAt(3), &words.GroupAt(-1));
    // The list holds one word, so index 5 yields a word with empty text instead of failing.
    EXPECT_TRUE(words.WordAt(5).Text.empty());
}

TEST(TWypGrupaPl, SubjectKinds) {
    TWypGrupaPl group(nullptr);
    for (int kind = 0; kind < 48; ++kind) {
        group.Kind = kind;
        // Of the kinds 0 to 47 this accepts 6, 9, 10, 15, 31, 32, 34, 35 and 36; 33 lies inside
        // the range but is no subject.
        const bool subject = kind == 6 || kind == 9 || kind == 10 || kind == 15 || (kind >= 31 && kind <= 36 && kind != 33);
        EXPECT_EQ(group.IsSubjectRole(), subject) << kind;
    }
}

}  // namespace
