/*
 * Feeds tokens to the Spanish word list and checks the words that come out: how contractions,
 * punctuation marks and enclitic pronouns are split off, and which dictionary readings each word
 * keeps. Tokens enter through AddToken, and the results are read back as a bracketed picture or
 * word by word through WordAt. The word list grows with every token, so loops over cases clear it
 * first. The look-up memory outlives a cleared list, and the last tests cover the spare word
 * returned for a bad index.
 */
#include "untTransWypTypyEs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untTransLookUpMemory.h"
#include "untTranslatorEs.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

using driver_test::picture;

// The members depend on each other in order: utterance_ is given the address of list_, so list_
// has to be built before it and destroyed after it.
class SpanishTokens : public ::testing::Test {
protected:
    driver_test::Direction direction_{AppMode::SpanishToPolish};
    TWypowiedzenia list_{nullptr, kSpanishLangIndex};
    TWypowiedzenieEs utterance_{&list_};

    // Hands the tokens to the word list as the splitter does.
    TWypSlowaEs& add(const std::vector<std::string>& tokens, std::string_view after = "",
                     const WordFlags& flags = {}) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            // The first token has no space before it and alone gets the true argument; the text in
            // after goes to the last token only. Tokens {"a", "b"} with "!" are thus handed over
            // as "a" with nothing around it, then "b" with a space before and "!" behind.
            utterance_.Words.AddToken(t, i ? " " : "", i + 1 == tokens.size() ? after : "",
                                      std::u16string(t.begin(), t.end()), i == 0, 0,
                                      static_cast<int>(t.size()), flags);
        }
        return utterance_.Words;
    }
};

// The words field is the expected picture: each word in brackets, with its marks outside them.
struct TokenCase {
    const char* name;
    std::string token;
    std::string after;
    std::string words;
};

// Splitting off an enclitic also repairs the verb that is left. "sentaos" minus "os" leaves
// "senta", which gets its d back as "sentad"; "sentemonos" minus "nos" leaves "sentemo", which
// becomes "sentemos"; "dámelo" loses the accent it carries only because of the pronouns. Text that
// followed the token moves to the last part, so "Del" with "!" ends in "[el]!".
TEST_F(SpanishTokens, TakesTokensApart) {
    const TokenCase cases[] = {
        {"contraction del", "Del", "!", "[de] [el]!"},
        {"contraction al", "al", "", "[a] [el]"},
        {"contraction in capitals", "DEL", "", "[de] [el]"},
        {"not a contraction", "dele", "", "[dele]"},
        {"quotes", "\"perro\"", "", "\"[perro]\""},
        {"inverted marks", std::string("¡¿perro"_e), "", std::string("¡¿[perro]"_e)},
        {"two enclitics, accent dropped", std::string("dámelo"_e), ".", "[da] [me] [lo]."},
        {"imperative d restored", "sentaos", "", "[sentad] [os]"},
        {"plural s restored", "sentemonos", "", "[sentemos] [nos]"},
        {"le before lo never split", "dalelo", "", "[dalelo]"},
        {"same pronoun twice never split", "dalolo", "", "[dalolo]"},
        {"unknown word keeps its periods apart", "xyz...", "", "[xyz]..."},
        {"leading apostrophe", "'perro", "", "'[perro]"},
        {"final apostrophe of a known word", "perro'", "", "[perro]'"},
        {"final apostrophe of an unknown word", "xyz'", "", "[xyz]'"},
        {"inner apostrophe", "d'perro", "", "[d]' [perro]"},
        {"marks keep their order", "'\"perro\"'", "", "'\"[perro]\"'"},
        {"final apostrophe after enclitics", std::string("dámelo'"_e), "", "[da] [me] [lo]'"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        utterance_.Words.Clear();
        EXPECT_EQ(picture(add({c.token}, c.after)), c.words);
    }
}

TEST_F(SpanishTokens, RunsOfMarksTakeNoDeepRecursion) {
    // Within the length the rules take apart every mark is peeled off; a
    // longer token stays one word, whatever it holds.
    const std::string periods(200, '.');
    EXPECT_EQ(picture(add({"perro" + periods})), "[perro]" + periods);
    utterance_.Words.Clear();
    EXPECT_EQ(picture(add({std::string(200, '\'') + "perro"})), std::string(200, '\'') + "[perro]");

    // The last string has an inner apostrophe, which would split a short token as it does
    // "d'perro"; here the length decides first. One word with the whole text and no readings shows
    // that nothing was peeled off.
    for (const std::string& huge : {"perro" + std::string(100000, '.'), std::string(100000, '\'') + "x",
                                    "x" + std::string(100000, '\''), std::string(50000, 'a') + "'b"}) {
        utterance_.Words.Clear();
        TWypSlowaEs& words = add({huge});
        ASSERT_EQ(words.Count(), 1);
        EXPECT_EQ(words.WordAt(0).Text, huge);
        EXPECT_EQ(words.WordAt(0).Meanings.Count(), 0);
    }
}

TEST_F(SpanishTokens, EncliticSplitMarksVerbAndPronouns) {
    TWypSlowaEs& words = add({std::string("dámelo"_e)});
    ASSERT_EQ(words.Count(), 3);
    EXPECT_TRUE(words.WordAt(0).HasFlag(WordFlag::EncliticVerb));
    EXPECT_EQ(words.WordAt(0).Category, 84);
    // SourceText holds the dictionary form, while the word itself reads "da".
    EXPECT_EQ(words.WordAt(0).SourceText, "dar");
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        // Z is the flag that keeps only the pronoun reading, as the next test shows, so a
        // split-off "lo" is not left open to other readings.
        EXPECT_TRUE(words.WordAt(i).HasFlag(WordFlag::Z));
        EXPECT_TRUE(words.WordAt(i).HasFlag(WordFlag::EncliticPronoun));
        EXPECT_FALSE(words.WordAt(i).HasFlag(WordFlag::EncliticVerb));
    }
}

// Narrowing drops readings that do not fit the flag but stops at the last one. With Article
// neither 210 nor 1 fits, so 210 goes and 1 stays, and the word is not left without a meaning.
TEST_F(SpanishTokens, PronounFlagKeepsOnlyPronounReading) {
    // "la" is a pronoun and a noun (the note).
    struct Case {
        const char* name;
        WordFlags flags;
        std::vector<int> categories;
    } cases[] = {
        {"no flag", {}, {210, 1}},
        {"pronoun", WordFlags().set(WordFlag::Z), {210}},
        {"article: none fits, the last stays", WordFlags().set(WordFlag::Article), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        utterance_.Words.Clear();
        TWypSlowoEs& word = add({"la"}, "", c.flags).WordAt(0);
        std::vector<int> categories;
        for (int i = 0; i < word.Meanings.Count(); ++i) categories.push_back(word.Meanings.GetItem(i).Category);
        EXPECT_EQ(categories, c.categories);
    }
}

TEST_F(SpanishTokens, NounReadingKeepsSenseOfItsGender) {
    // "el capital" is capital money, "la capital" the capital city.
    TWypSlowoEs& word = add({"capital"}).WordAt(0);
    ASSERT_EQ(word.Meanings.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TZnaczenie& meaning = word.Meanings.GetItem(i);
        SCOPED_TRACE(meaning.Category);
        // The two readings must not share one entry: each has a single sub-record left, and the
        // labels differ.
        ASSERT_EQ(meaning.Entry->SubRecords.Count(), 1);
        EXPECT_EQ(meaning.Entry->SubRecords.GetItem(0)->Label, meaning.Category == 1 ? "1" : "2");
    }
}

// A token met again takes its readings from the look-up memory: the
// narrowing its readings alone decide (one gender sense of a noun) comes
// with them, the one its flags decide is made for each word anew.
TEST_F(SpanishTokens, ATokenMetAgainIsNarrowedAsTheFirstWas) {
    struct Case {
        const char* name;
        std::string token;
        WordFlags flags;
        bool remembered;
        std::vector<int> categories;
    } cases[] = {
        {"pronoun", "la", WordFlags().set(WordFlag::Z), false, {210}},
        {"no flag after the pronoun", "la", {}, true, {210, 1}},
        {"article", "la", WordFlags().set(WordFlag::Article), true, {1}},
        {"no flag after the article", "la", {}, true, {210, 1}},
        {"a noun of two genders", "capital", {}, false, {1, 5}},
        {"the noun again", "capital", {}, true, {1, 5}},
    };
    TLookUpMemory& memory = TLookUpMemory::ForThread(kSpanishLangIndex);
    // Earlier tests on this thread may have looked up the same tokens, and then the first row
    // would already count as remembered.
    memory.Clear();
    // The order of the rows matters. If the pronoun row stored its narrowed result, the second row
    // would find only 210 instead of 210 and 1; the article row tests the same from the other
    // side.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        utterance_.Words.Clear();
        const std::size_t hits = memory.Hits();
        TWypSlowoEs& word = add({c.token}, "", c.flags).WordAt(0);
        EXPECT_EQ(memory.Hits() > hits, c.remembered);
        std::vector<int> categories;
        for (int i = 0; i < word.Meanings.Count(); ++i) {
            TZnaczenie& meaning = word.Meanings.GetItem(i);
            categories.push_back(meaning.Category);
            // The gender check applies to noun readings; for "la" this skips the pronoun, 210, but
            // still examines the noun, 1.
            if (meaning.Category != 1 && meaning.Category != 5) continue;
            ASSERT_EQ(meaning.Entry->SubRecords.Count(), 1);
            EXPECT_EQ(meaning.Entry->SubRecords.GetItem(0)->Label, meaning.Category == 1 ? "1" : "2");
        }
        EXPECT_EQ(categories, c.categories);
    }
}

TEST_F(SpanishTokens, WordAtOutOfRangeIsTheDefaultWord) {
    TWypSlowaEs& words = add({"perro"});
    for (int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        TWypSlowoEs& spare = words.WordAt(index);
        EXPECT_NE(&spare, &words.WordAt(0));
        EXPECT_TRUE(spare.Text.empty());
        EXPECT_EQ(words.GroupAt(index).FirstWord, -1);
    }
    EXPECT_EQ(words.CurrentWord, &words.WordAt(0));
}

TEST_F(SpanishTokens, DefaultWordIsResetAtEveryAccessAndLeavesTheCurrentWord) {
    TWypSlowaEs& words = add({"perro", "gato"});
    // This access makes "gato" the current word; the access to index 2 below is out of range and
    // must not change that.
    TWypSlowoEs& cat = words.WordAt(1);
    TWypSlowoEs& spare = words.WordAt(2);
    spare.Text = "sucio";
    spare.Category = 7;
    // Through the list's virtual access too, as the rules reach it.
    TCustomWypSlowa& base = words;
    // Every bad index leads to the same spare object, wiped on each access. Values written to it
    // are therefore lost, and a reference to it must not be used to keep anything.
    EXPECT_EQ(&base.GetWord(-1), &spare);
    EXPECT_TRUE(spare.Text.empty());
    EXPECT_EQ(spare.Category, -1);
    EXPECT_EQ(words.CurrentWord, &cat);
    EXPECT_EQ(&base.GetWord(0), &words.WordAt(0));
    EXPECT_EQ(words.CurrentWord, &words.WordAt(0));
    EXPECT_EQ(base.GetWord(0).Text, "perro");
}

}  // namespace
