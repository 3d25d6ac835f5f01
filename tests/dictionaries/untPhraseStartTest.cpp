#include "untPhraseStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "MainFormatFixture.h"
#include "untCharSets.h"
#include "untEngineText.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikiInne.h"

using main_format_test::BoundLines;
using main_format_test::forEachSampleMainDictionary;
using main_format_test::makeMainDictionary;
using main_format_test::ModeScope;

namespace {

// What a growing phrase search makes of Text: the lengths in words of the
// keys found exactly, the first two words searched with FindPhraseStart
// (Kept) or with a plain FindNearest, then one more word at a time with
// FindPrefixEntry while some key still begins with the phrase.
std::vector<int> phraseHits(TTransSlownik& dictionary, const std::string& text, bool kept) {
    std::vector<std::size_t> ends;
    for (std::size_t blank = text.find(' '); blank != std::string::npos;
         blank = text.find(' ', blank + 1))
        ends.push_back(blank);
    ends.push_back(text.size());
    std::vector<int> hits;
    if (ends.size() < 2) return hits;
    int row = -1;
    const std::string start = text.substr(0, ends[1]);
    bool found = false;
    if (kept) {
        found = FindPhraseStart(dictionary, start, row);
    } else {
        TZnajdzOpcje opts;
        InitFindOptions(start, false, opts);
        found = dictionary.FindNearest(opts, row);
    }
    if (found) hits.push_back(2);
    for (std::size_t n = 3; row >= 0 && n <= ends.size(); ++n) {
        TZnajdzOpcje opts;
        InitFindOptions(text.substr(0, ends[n - 1]), false, opts);
        if (dictionary.FindPrefixEntry(opts, row)) hits.push_back(static_cast<int>(n));
    }
    return hits;
}

// The texts a phrase search meets for a stored key: the key itself, in
// other cases, with marks around it, with more words after it, and its
// first word followed by another one.
std::vector<std::string> textsFor(const std::string& key) {
    const std::string first = key.substr(0, key.find(' '));
    return {key,
            LowerCaseCP1250(key),
            UpperCaseCP1250(key),
            Capitalize(key, false),
            "\"" + key + "\"",
            key + ", sino",
            key + " de la casa",
            first + " zzz qqq",
            first + " " + first};
}

// Every text of every key of Dictionary (phrases, and a share of the single
// words), asked three times over: the answers kept must be those of the
// search itself, before and after the phrase index has been read.
void expectKeptAnswersAsTheSearch(TTransSlownik& dictionary) {
    std::vector<std::string> texts;
    std::string key;
    for (int row = 0; row < dictionary.Count(); ++row) {
        dictionary.GetKey(row, key);
        if (key.find(' ') == std::string::npos && row % 50 != 0) continue;
        for (std::string& text : textsFor(key)) texts.push_back(std::move(text));
    }
    ASSERT_FALSE(texts.empty());
    int found = 0;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            const std::vector<int> searched = phraseHits(dictionary, text, false);
            ASSERT_EQ(phraseHits(dictionary, text, true), searched);
            if (!searched.empty()) ++found;
        }
    }
    // The sample holds phrases: the comparison is not between two misses.
    EXPECT_GT(found, 0);
}

TEST(FindPhraseStart, AnswersAsTheSearchOverTheSampleMainDictionaries) {
    forEachSampleMainDictionary(
        [](TTransSlownikGlowny& dictionary) { expectKeptAnswersAsTheSearch(dictionary); });
}

TEST(FindPhraseStart, AnswersAsTheSearchOverFormReferences) {
    std::vector<std::string> lines = SampleDataLines("pol.so.txt");
    const char sep = '\\';
    lines.push_back(std::string("po prostu") + sep + '\x01' + "po prostu");
    lines.push_back(std::string("na myśli"_e) + sep + '\x01' + std::string("na myśli"_e));
    BoundDictionary<TTransSlownikOdwolan> references(lines, kPolishLangIndex, kSpanishLangIndex);
    expectKeptAnswersAsTheSearch(references.Dict);
}

int rowOf(TTransSlownik& dictionary, std::string_view key) {
    int row = -1;
    return dictionary.FindWord(key, row) ? row : -1;
}

// What FindPhraseStart makes of Key: "key" when it is a key, "begins"
// when only longer keys begin with it, "none" otherwise.
std::string start(TTransSlownik& dictionary, const std::string& key) {
    int row = -1;
    if (FindPhraseStart(dictionary, key, row)) return "key";
    return row >= 0 ? "begins" : "none";
}

const std::vector<std::string_view> kSmallSpanish = {
    "casa de campo_dacza", "casa_dom", "perro_pies", "zumo_sok", "abad_opat",
    "cuna_kołyska"_e,      "niño_dziecko"_e, "perro viejo_stary pies"};

TEST(FindPhraseStart, FollowsLinesRewrittenInPlace) {
    TestDictionary small(kSpanishLangIndex, kSmallSpanish);
    TTransSlownik& d = small.Dictionary;
    EXPECT_EQ(start(d, "zumo de"), "none");
    EXPECT_EQ(start(d, "perro viejo"), "key");

    // One rewrite gives a line a phrase, the other takes one away.
    StoreLine(d, rowOf(d, "zumo"), "zumo de_sok z"_e);
    StoreLine(d, rowOf(d, "perro viejo"), "perro_stary pies");
    EXPECT_EQ(start(d, "zumo de"), "key");
    EXPECT_EQ(start(d, "perro viejo"), "none");
}

TEST(FindPhraseStart, EachObjectOverOneListFollowsTheOthersRewrite) {
    // The worker and the pop-up search keep their own answers over one list.
    TestDictionary small(kSpanishLangIndex, kSmallSpanish);
    TTransSlownik twin(dkMain, skMainDictionary, kSpanishLangIndex, kSpanishLangIndex, '_', 0, 0,
                       0, 0, "", CharSet(), CharSet(), CharSet(), CharSet(), CharSet());
    twin.Lines = &small.Lines;
    EXPECT_EQ(start(small.Dictionary, "casa de"), "begins");
    EXPECT_EQ(start(twin, "casa de"), "begins");
    StoreLine(twin, rowOf(twin, "casa de campo"), "casa_wiejski dom");
    EXPECT_EQ(start(small.Dictionary, "casa de"), "none");
    EXPECT_EQ(start(twin, "casa de"), "none");
}

TEST(FindPhraseStart, FollowsOtherLinesBound) {
    TestDictionary small(kSpanishLangIndex, kSmallSpanish);
    TTransSlownik& d = small.Dictionary;
    TestDictionary other(kSpanishLangIndex, {"sin embargo_jednak", "sin_bez", "casa_dom"});
    EXPECT_EQ(start(d, "sin embargo"), "none");
    EXPECT_EQ(start(d, "casa de"), "begins");
    {
        TBorrowedLines borrowed(d, other.Lines);
        EXPECT_EQ(start(d, "sin embargo"), "key");
        EXPECT_EQ(start(d, "casa de"), "none");
    }
    EXPECT_EQ(start(d, "sin embargo"), "none");
    EXPECT_EQ(start(d, "casa de"), "begins");

    // A list put in place by hand, with nothing told.
    d.Lines = &other.Lines;
    EXPECT_EQ(start(d, "sin embargo"), "key");
    d.Lines = &small.Lines;
    EXPECT_EQ(start(d, "sin embargo"), "none");
}

TEST(FindPhraseStart, AnswersAsTheSearchOnceItsMemoryIsFull) {
    TestDictionary small(kSpanishLangIndex, kSmallSpanish);
    TTransSlownik& d = small.Dictionary;
    EXPECT_EQ(start(d, "casa de"), "begins");
    for (std::size_t i = 0; i <= TPhraseStartMemo::kSize; ++i)
        EXPECT_EQ(start(d, "perro " + std::to_string(i)), "none");
    ASSERT_TRUE(d.PhraseStartMemo);
    EXPECT_LE(d.PhraseStartMemo->Count(), TPhraseStartMemo::kSize);
    EXPECT_EQ(start(d, "casa de"), "begins");
    EXPECT_EQ(start(d, "perro 0"), "none");
}

}  // namespace
