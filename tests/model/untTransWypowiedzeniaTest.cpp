/*
 * Checks how a TWypowiedzenia list cuts text into utterances, words and the spacing around them,
 * and how bracketed parts become nested lists hanging from a word. A FactoryScope registers test
 * utterances for a language together with hooks that stand in for word analysis; SplitText or
 * SplitStream then fills the list, and helpers flatten the result into strings or flags that
 * tables of expected values can be compared with. The scope has to be in force before a split,
 * since a list with no registered class creates nothing. Other tests cover offsets into the
 * outermost text, the do-not-translate look-up, termination, and streamed reading, which must give
 * the same result as splitting the whole text at once.
 */
#include "untTransWypowiedzenia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "UtteranceTestSupport.h"
#include "untEngineText.h"
#include "untTransSlowniki.h"
#include "untTransSlownikiInne.h"

using utterance_test::FactoryHooks;
using utterance_test::FactoryScope;
using utterance_test::Utterance;
using utterance_test::TestWord;

namespace {

// Abbreviations the fake look-up knows with their period.
const std::set<std::string> kAbbreviations = {"Sr."};

// The token rule of a source language in small: an unknown word's final
// periods go to its spacing and the word is analysed again without them.
void stripUnknownPeriod(TestWord& word) {
    // A lone "." stays a word, and a known abbreviation such as "Sr." keeps its period, so neither
    // is touched.
    if (word.Text == "." || !word.Text.ends_with('.') || kAbbreviations.count(word.Text)) return;
    const std::size_t keep = word.Text.find_last_not_of('.');
    // A word made only of periods, such as "..", has nothing to keep; cutting it would leave an
    // empty word.
    if (keep == std::string::npos) return;
    // Worked out before SetSourceText changes the text: for "Dr.", keep is 1 and the size 3, so
    // periods is 1.
    const std::size_t periods = word.Text.size() - keep - 1;
    // The periods move rather than vanish: the spacing gains exactly what the word and its EndPos
    // lose, which keeps the character count of the utterance intact.
    word.Owner->GetSpacing(word.Index()).After += std::string(periods, '.');
    word.EndPos -= static_cast<int>(periods);
    word.SetSourceText(word.Text.substr(0, keep + 1));
}

// Gives one UTF-16 unit per byte, so positions in the narrow and the wide text agree. The step
// through unsigned char matters where char is signed: byte 0xF3 would otherwise sign-extend to
// 0xFFF3 instead of 0x00F3.
std::u16string widened(std::string_view text) {
    std::u16string wide;
    for (char ch : text) wide += static_cast<char16_t>(static_cast<unsigned char>(ch));
    return wide;
}

// Leading, each word as Before[Text]After, '#' and Trailing.
std::string describe(Utterance& u) {
    // The After of one word and the Before of the next are written side by side, so the string
    // shows what stands between two words but not which of them holds it. Nested lists are not
    // shown; their place is visible only as a gap.
    std::string s = u.words.Leading;
    for (int i = 0; i < u.words.Count(); ++i) {
        const TPrzedPo& spacing = u.words.GetSpacing(i);
        s += spacing.Before + "[" + u.words.GetWord(i).Text + "]" + spacing.After;
    }
    return s + "#" + u.words.Trailing;
}

std::vector<std::string> describeAll(TWypowiedzenia& list) {
    std::vector<std::string> all;
    for (int i = 0; i < list.Count(); ++i) all.push_back(describe(utterance_test::utteranceAt(list, i)));
    return all;
}

// Registers the test class, builds a list and splits the text in one step. Members are built in
// declaration order and destroyed in reverse, so the registration is in force for the whole life
// of the list.
struct Splitting {
    explicit Splitting(std::string_view text, std::uint8_t lang = kSpanishLangIndex,
                       FactoryHooks hooks = {stripUnknownPeriod, nullptr}, int offset = 0)
        : scope(lang, std::move(hooks)), list(nullptr, lang) {
        // Both forms of the text come from the same bytes, so they have equal length; offset is
        // the position at which the first character is counted.
        list.SplitText(text, widened(text), true, offset);
    }
    Utterance& at(int i) { return utterance_test::utteranceAt(list, i); }

    FactoryScope scope;
    TWypowiedzenia list;
};

}  // namespace

// Each expected string is one utterance as describe writes it. A mark after '#' was taken as
// Trailing; a mark before '#' with no word ahead of it is Leading, as in "!#", an utterance
// without words.
TEST(TWypowiedzenia, SplitsUtterancesAndTokens) {
    struct Row {
        const char* name;
        std::string_view text;
        std::vector<std::string_view> expected;
    };
    // Some cuts depend on what follows. A period closes the utterance before a capital or at the
    // end of the text but not before a small letter, and a number in between is passed over: "uno.
    // 3 dos" stays whole. The hook decides "Dr. Pérez": once the period is in the spacing it ends
    // the sentence, while "Sr." keeps it and does not. A comma stays inside a number only before a
    // group of three digits, so "1,000" is one word and "1,00" is three.
    const Row rows[] = {
        {"two sentences", "Hola mundo. Adiós amigo."_e,
         {"[Hola] [mundo]#.", " [Adiós] [amigo]#."_e}},
        {"known abbreviation keeps its period", "Vino el Sr. Pérez."_e,
         {"[Vino] [el] [Sr.] [Pérez]#."_e}},
        {"unknown abbreviation ends the sentence", "Vino el Dr. Pérez."_e,
         {"[Vino] [el] [Dr]#.", " [Pérez]#."_e}},
        {"period before a small letter", "uno. dos", {"[uno]. [dos]#"}},
        {"period, number, small letter", "uno. 3 dos", {"[uno]. [3] [dos]#"}},
        {"period at the end", "fin.", {"[fin]#."}},
        {"period in the gap before a small letter", "uno . dos", {"[uno] . [dos]#"}},
        {"semicolon", "uno; Dos", {"[uno]#;", " [Dos]#"}},
        {"colon", "uno: Dos", {"[uno]#:", " [Dos]#"}},
        {"dash between blanks", "uno - dos", {"[uno] #-", " [dos]#"}},
        {"hyphen inside a word", "bien-estar", {"[bien-estar]#"}},
        {"dash at the start of an utterance", "- Hola.", {"- [Hola]#."}},
        {"comma and quote", "dijo,\" Hola", {"[dijo],\"#", " [Hola]#"}},
        {"comma, blank and quote", "dijo, \"hola", {"[dijo], #", "[\"hola]#"}},
        {"bracket at the start", "(hola) adiós"_e, {"([hola])#", " [adiós]#"_e}},
        {"unclosed bracket", "casa (grande", {"[casa] ([grande]#"}},
        {"entity", "a&nbsp;b", {"[a]&nbsp;[b]#"}},
        {"lone ampersand", "a & b", {"[a] & [b]#"}},
        {"ftp and http addresses", "ver http://x.com y ftp://y", {"[ver] [http://x.com] [y] [ftp://y]#"}},
        {"other schemes are cut", "ver https://x ya", {"[ver] [https]#:", "//[x] [ya]#"}},
        {"thousands", "1,000 y 1,00 y 3.5", {"[1,000] [y] [1][,][00] [y] [3.5]#"}},
        {"double dash", "uno--dos", {"[uno]#", "--[dos]#"}},
        {"question then exclamation", "¿Vienes?!"_e, {"¿[Vienes]#?"_e, "!#"}},
        {"each lone period ends an utterance", "...", {".#", ".#", ".#"}},
        {"empty", "", {}},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, as all rows share the same expectation line.
        SCOPED_TRACE(row.name);
        Splitting s(row.text);
        EXPECT_EQ(describeAll(s.list),
                  std::vector<std::string>(row.expected.begin(), row.expected.end()));
    }
}

// CapitalFlag is more than "begins with a capital": "Dos" gets it after a period or a colon but
// not after a semicolon or a double dash. The comma-and-quote cut is recorded on both sides,
// EndsAtCommaQuote on the left utterance and StartsAfterCommaQuote on the right one, whereas the
// dash is marked only on the right.
TEST(TWypowiedzenia, SentenceStartsAndContinuationMarks) {
    struct Row {
        const char* name;
        const char* text;
        bool secondCapital;
        bool afterCommaQuote;
        bool afterDash;
    };
    const Row rows[] = {
        {"after a period", "Uno. Dos", true, false, false},
        {"after a semicolon", "uno; Dos", false, false, false},
        {"after a colon", "uno: Dos", true, false, false},
        {"after a comma and a quote, capital", "dijo,\" Hola", true, true, false},
        {"after a comma and a quote, small", "dijo,\" hola", false, true, false},
        {"after a double dash", "uno--Dos", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Splitting s(row.text);
        // Stops the row here if the cut is missing, because the lines below reach into the second
        // utterance.
        ASSERT_EQ(s.list.Count(), 2);
        // The first word is flagged just in the rows that open with "Uno"; a small letter at the
        // start of the text gets no flag.
        EXPECT_TRUE(s.at(0).word(0).CapitalFlag == (row.text[0] == 'U'));
        EXPECT_EQ(s.at(1).word(0).CapitalFlag, row.secondCapital);
        EXPECT_EQ(s.at(0).EndsAtCommaQuote, row.afterCommaQuote);
        EXPECT_EQ(s.at(1).StartsAfterCommaQuote, row.afterCommaQuote);
        EXPECT_FALSE(s.at(1).EndsAtCommaQuote);
        EXPECT_EQ(s.at(1).ContinuesAfterDash, row.afterDash);
        EXPECT_FALSE(s.at(0).ContinuesAfterDash);
    }
}

// Positions start at the offset given, here 100, and ends are exclusive. The text has 30
// characters, with "ó" counting as one, so the first utterance covers 100 to 111 and the second
// 111 to 130. The blank after the period belongs to the second utterance.
TEST(TWypowiedzenia, OffsetsCountInTheOutermostText) {
    Splitting s("Hola mundo. Adiós (y bien) ya."_e, kSpanishLangIndex, {stripUnknownPeriod, nullptr},
                100);
    ASSERT_EQ(s.list.Count(), 2);
    Utterance& first = s.at(0);
    EXPECT_EQ(first.StartOffset, 100);
    EXPECT_EQ(first.EndOffset, 111);
    EXPECT_EQ(first.SourceText, "Hola mundo.");
    EXPECT_EQ(first.word(0).StartPos, 100);
    EXPECT_EQ(first.word(0).EndPos, 104);
    EXPECT_EQ(first.word(1).StartPos, 105);
    EXPECT_EQ(first.word(1).EndPos, 110);  // the period went to the spacing
    EXPECT_EQ(first.word(0).WideText, u"Hola");

    Utterance& second = s.at(1);
    EXPECT_EQ(second.StartOffset, 111);
    EXPECT_EQ(second.EndOffset, 130);
    EXPECT_EQ(second.SourceText, " Adiós (y bien) ya."_e);
    ASSERT_EQ(second.words.Count(), 2);
    // The two blanks are those that stood before and after the bracket; the bracketed part itself
    // has moved to the list nested in "Adiós".
    EXPECT_EQ(describe(second), " [Adiós]  [ya]#."_e);
    ASSERT_TRUE(second.word(0).Nested);
    TWypowiedzenia& nested = *second.word(0).Nested;
    ASSERT_EQ(nested.Count(), 1);
    Utterance& inner = utterance_test::utteranceAt(nested, 0);
    EXPECT_EQ(describe(inner), "([y] [bien])#");
    // Nested positions go on counting in the outermost text rather than from the bracket: "(" is
    // at 18 in the text, so the inner utterance starts at 118, and "y" follows at 119.
    EXPECT_EQ(inner.StartOffset, 118);
    EXPECT_EQ(inner.EndOffset, 126);
    EXPECT_EQ(inner.word(0).StartPos, 119);
    EXPECT_EQ(inner.word(1).StartPos, 121);
    EXPECT_EQ(inner.word(1).EndPos, 125);
    EXPECT_FALSE(inner.word(0).CapitalFlag);
    EXPECT_EQ(second.word(1).StartPos, 127);
}

TEST(TWypowiedzenia, SingleQuotationMarksAreReadAsApostrophes) {
    // The bytes are added by cast because in a literal the escape \x92 directly before "eau" would
    // also swallow the "e" and "a" as hex digits.
    const std::string text = std::string("l") + static_cast<char>(0x92) + "eau " +
                             static_cast<char>(0x91) + "x" + static_cast<char>(0x92);
    Splitting s(text);
    ASSERT_EQ(s.list.Count(), 1);
    // Each quotation byte is replaced by one apostrophe, so lengths and positions do not shift.
    EXPECT_EQ(describe(s.at(0)), "[l'eau] ['x']#");
    // The UTF-16 twin keeps the characters it was given.
    EXPECT_EQ(s.at(0).word(0).WideText, widened(text.substr(0, 5)));
}

// Goes down from list to nested list and counts the steps. With 40 brackets open at once, the
// descent has to end at the limit and leave the remaining brackets unparsed.
TEST(TWypowiedzenia, BracketsNestAtMostSixteenDeep) {
    // "w(w(w(...w)))": every opening bracket follows a word.
    std::string text;
    const int depth = 40;
    for (int i = 0; i < depth; ++i) text += "w(";
    text += "w";
    text += std::string(depth, ')');
    Splitting s(text);
    int levels = 0;
    TWypowiedzenia* list = &s.list;
    std::string innermost;
    while (list->Count() > 0) {
        Utterance& u = utterance_test::utteranceAt(*list, 0);
        innermost = u.SourceText;
        // Cleared so that the loop below can tell "no nested list found" from "found". The
        // utterance u stays valid, as it is owned by the lists inside s and not by this pointer.
        list = nullptr;
        // Looks for a word that carries a nested list, starting from the last one.
        for (int i = u.words.Count() - 1; i >= 0 && !list; --i) {
            if (u.word(i).Nested) list = u.word(i).Nested.get();
        }
        if (!list) break;
        ++levels;
    }
    EXPECT_EQ(levels, TWypowiedzenia::kMaxBracketDepth);
    // The deepest list holds the rest of the run as plain text.
    EXPECT_EQ(innermost.find("w(w("), 1u);
}

// Guards the running time. For 200000 marks, a scan to the end of the text from each mark would
// take about 20 billion steps, and the test would seem to hang instead of failing.
TEST(TWypowiedzenia, LongRunsOfMarksFinish) {
    const std::string openers(200000, '(');
    const std::string periods = "a" + std::string(200000, '.');
    const std::string entities = "a" + std::string(200000, '&') + " b";
    for (const std::string* text : {&openers, &periods, &entities}) {
        Splitting s(*text);
        EXPECT_GE(s.list.Count(), 1);
    }
    Splitting afterWord("x" + openers);
    ASSERT_EQ(afterWord.list.Count(), 1);
    // The unclosed brackets create no words of their own; "x" is the only one.
    EXPECT_EQ(afterWord.at(0).words.Count(), 1);
}

// No FactoryScope is set up here, so AddNew reports -1 and SplitText leaves the list empty instead
// of failing. Reading or deleting an absent item is answered with null or false.
TEST(TWypowiedzenia, ListWithoutRegisteredClassCreatesNothing) {
    TWypowiedzenia list(nullptr, kPolishLangIndex);
    EXPECT_EQ(list.AddNew(), -1);
    list.SplitText("Dzień dobry.", u"Dzień dobry.", true, 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_FALSE(list.Delete(0));
}

TEST(TWypowiedzenia, ItemsAndTheCurrentUtterance) {
    FactoryScope scope(kSpanishLangIndex);
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.AddNew(), 0);
    EXPECT_EQ(list.AddNew(), 1);
    EXPECT_EQ(list.Current(), list.GetItem(1));
    EXPECT_EQ(list.GetItem(0)->Owner, &list);
    // GetItem also selects: asking for item 0 makes it the current one, although item 1 was added
    // after it.
    EXPECT_EQ(list.Current(), list.GetItem(0));
    // An index past either end gives null.
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_TRUE(list.Delete(0));
    // Deleting the current utterance leaves none selected, even though another one is still in the
    // list.
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(TWypowiedzenia, TerminationFollowsTheWorkersFlag) {
    std::atomic<bool> stop{false};
    // The list holds a callback that reads the flag by reference, so stop is declared first and
    // outlives it. A list given nullptr has no worker to ask and stays unterminated whatever the
    // flag says.
    TWypowiedzenia list([&] { return stop.load(); }, kSpanishLangIndex);
    TWypowiedzenia unowned(nullptr, kSpanishLangIndex);
    EXPECT_FALSE(list.IsTerminated());
    stop = true;
    EXPECT_TRUE(list.IsTerminated());
    EXPECT_FALSE(unowned.IsTerminated());

    // A nested list answers for the same worker.
    FactoryScope scope(kSpanishLangIndex);
    list.SplitText("casa (grande)", u"casa (grande)", true, 0);
    ASSERT_EQ(list.Count(), 1);
    auto& word = utterance_test::utteranceAt(list, 0).word(0);
    ASSERT_TRUE(word.Nested);
    EXPECT_TRUE(word.Nested->IsTerminated());
    // Lowering the flag again shows that the nested list asks each time and does not remember an
    // earlier answer.
    stop = false;
    EXPECT_FALSE(word.Nested->IsTerminated());
}

// The first hook counts the words passed to analysis. Of the three words, "Linux" is found in the
// list and skips that step, which leaves a count of 2.
TEST(TWypowiedzenia, TokensOfTheDoNotTranslateListAreNotAnalysed) {
    BoundDictionary<TTransSlownikNieTlum> untranslated(EngineLines({"Linux_", "Velquor_"}),
                                                       kSpanishLangIndex);
    int analysed = 0;
    FactoryScope scope(kSpanishLangIndex, {[&](TestWord&) { ++analysed; }, nullptr});
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    // The list keeps only a pointer, so the dictionary is declared before it and outlives it.
    list.Dictionaries.DoNotTranslate = &untranslated.Dict;
    list.SplitText("uso Linux hoy", u"uso Linux hoy", true, 0);
    ASSERT_EQ(list.Count(), 1);
    Utterance& u = utterance_test::utteranceAt(list, 0);
    ASSERT_EQ(u.words.Count(), 3);
    EXPECT_EQ(analysed, 2);
    for (int flag : {76, 77, 78}) EXPECT_TRUE(u.word(1).HasFlag(flag)) << flag;
    EXPECT_FALSE(u.word(0).HasFlag(WordFlag::DoNotTranslateHit));
    EXPECT_EQ(u.word(1).Text, "Linux");
    EXPECT_TRUE(u.word(0).HasFlag(WordFlag::ClauseStart));
    // The clause start belongs to "uso" alone; the untranslated word after it does not open a new
    // clause.
    EXPECT_FALSE(u.word(1).HasFlag(WordFlag::ClauseStart));
}

// Which words of Text the do-not-translate list holds, as List splits it.
std::vector<bool> untranslatedWords(TWypowiedzenia& list, std::string_view text) {
    // The same list serves several calls, so it is emptied first; utterances left from the last
    // call would upset the count below.
    list.Clear();
    list.SplitText(text, widened(text), true, 0);
    std::vector<bool> held;
    // An empty result cannot equal the expected flags, so a text that splits in an unexpected way
    // fails in the caller.
    if (list.Count() != 1) return held;
    Utterance& u = utterance_test::utteranceAt(list, 0);
    for (int w = 0; w < u.words.Count(); ++w)
        held.push_back(u.word(w).HasFlag(WordFlag::DoNotTranslateHit));
    return held;
}

// A dictionary line such as "Linux_" answers for the exact word "Linux" only. The three stages
// check the look-up against its first lines, against lines rewritten in place, and against a
// second dictionary object.
TEST(TWypowiedzenia, TheDoNotTranslateListAnswersAsItsLinesStand) {
    const std::string longKey(70, 'q');
    BoundDictionary<TTransSlownikNieTlum> untranslated(
        EngineLines({"Linux_", "Velquor_", longKey + "_"}), kSpanishLangIndex);
    // The hook does nothing, so words reach the checks as they were split.
    FactoryScope scope(kSpanishLangIndex, {[](TestWord&) {}, nullptr});
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    list.Dictionaries.DoNotTranslate = &untranslated.Dict;
    // Same first letter and length, a prefix, a longer word, a key past
    // every length kept apart, and a word of that length not in the list.
    const std::string text =
        "Linus Linux Lin Velquorx Velquor " + longKey + " " + std::string(64, 'q');
    EXPECT_EQ(untranslatedWords(list, text),
              (std::vector<bool>{false, true, false, false, true, true, false}));

    // Rewritten in place, line for line: the one who rewrites tells of it.
    const TLineList fresh =
        BuildStoredLines(EngineLines({"Linus_", "Zorro_", "Lin_"}), untranslated.Dict);
    // The copy below writes over existing elements and cannot grow the target, so both sides need
    // the same number of lines, here three.
    ASSERT_EQ(fresh.size(), untranslated.Lines.size());
    std::copy(fresh.begin(), fresh.end(), untranslated.Lines.begin());
    // Without this call, the look-up could go on answering from keys gathered from the old lines.
    // The next check needs "Linux" and "Velquor" gone and "Linus", "Lin" and "Zorro" found.
    ForgetDictionaryKeys();
    EXPECT_EQ(untranslatedWords(list, "Linus Linux Lin Zorro Velquor"),
              (std::vector<bool>{true, false, true, true, false}));

    // Another list object answers its own lines.
    BoundDictionary<TTransSlownikNieTlum> other(EngineLines({"Velquor_"}), kSpanishLangIndex);
    // Changing the pointer is enough here, with no call to forget keys: "Linus", held a moment
    // ago, must now be unknown.
    list.Dictionaries.DoNotTranslate = &other.Dict;
    EXPECT_EQ(untranslatedWords(list, "Linus Velquor"), (std::vector<bool>{false, true}));
}

TEST(TWypowiedzenia, NewListsSearchTheEngineDictionaries) {
    // Remembered so that the test frees the dictionaries only if they were not there before it;
    // other tests may still be using them.
    const bool existed = MainDictionary != nullptr;
    // Comes before the list is built, because the list must have the engine's pointers from its
    // construction on.
    CreateDictionaries();
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    EXPECT_EQ(list.Dictionaries.Main, MainDictionary);
    EXPECT_EQ(list.Dictionaries.User, UserDictionary);
    EXPECT_EQ(list.Dictionaries.Priority, PriorityDictionary);
    EXPECT_EQ(list.Dictionaries.FormReferences, FormReferences);
    EXPECT_EQ(list.Dictionaries.Sentences, SentenceDictionary);
    EXPECT_EQ(list.Dictionaries.DoNotTranslate, DoNotTranslateList);
    EXPECT_EQ(list.Dictionaries.Categories, Categories);
    // The comparisons above would also hold if both sides were null; this one shows that a real
    // dictionary was picked up.
    EXPECT_NE(list.Dictionaries.Main, nullptr);
    if (!existed) FreeDictionaries();
}

namespace {

// Characters of every piece of a list: Leading, spacing, tokens and
// Trailing of each utterance, nested lists included.
std::size_t keptCharacters(TWypowiedzenia& list) {
    // For "casa (grande)" the outer list gives 4 characters for the word and 1 for the blank, and
    // the nested list 8 with its brackets: 13 in all, the length of the text.
    std::size_t total = 0;
    for (int i = 0; i < list.Count(); ++i) {
        Utterance& u = utterance_test::utteranceAt(list, i);
        total += u.words.Leading.size() + u.words.Trailing.size();
        for (int w = 0; w < u.words.Count(); ++w) {
            const TPrzedPo& spacing = u.words.GetSpacing(w);
            total += spacing.Before.size() + u.word(w).Text.size() + spacing.After.size();
            if (u.word(w).Nested) total += keptCharacters(*u.word(w).Nested);
        }
    }
    return total;
}

}  // namespace

// Whatever the text, every character lands in one piece of the result and
// the utterances cover the text in order without gaps.
TEST(TWypowiedzenia, RandomTextsLoseNothing) {
    const std::string alphabet = std::string(" .,;:!?-()<>[]&\"'`/_@aAbBcZ19") + std::string("éŻ¿¡"_e);
    FactoryScope scope(kSpanishLangIndex, {stripUnknownPeriod, nullptr});
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after very few steps, so they are dropped
        // before the remainder is taken.
        return seed >> 8;
    };
    for (int run = 0; run < 3000; ++run) {
        std::string text;
        // Lengths run from 0 to 39. An empty text yields no utterances, and the checks below then
        // hold with expectedStart still at 7.
        for (std::size_t n = next() % 40; n > 0; --n) text += alphabet[next() % alphabet.size()];
        SCOPED_TRACE(text);
        TWypowiedzenia list(nullptr, kSpanishLangIndex);
        // Replaces the dictionaries taken over at construction, so the outcome does not depend on
        // what other tests have left loaded.
        list.Dictionaries = TSegmentationDictionaries();
        list.SplitText(text, widened(text), true, 7);
        EXPECT_EQ(keptCharacters(list), text.size());
        int expectedStart = 7;
        for (int i = 0; i < list.Count(); ++i) {
            Utterance& u = utterance_test::utteranceAt(list, i);
            // Each utterance must start where the previous one ended. Together with the check
            // after the loop, this rules out both gaps and overlaps.
            EXPECT_EQ(u.StartOffset, expectedStart);
            EXPECT_GT(u.EndOffset, u.StartOffset);
            EXPECT_EQ(u.SourceText.size(), static_cast<std::size_t>(u.EndOffset - u.StartOffset));
            expectedStart = u.EndOffset;
        }
        EXPECT_EQ(expectedStart, 7 + static_cast<int>(text.size()));
        // Stops at the first bad text instead of reporting up to 3000 of them.
        if (HasFailure()) break;
    }
}

// The rows place a decision across the edge of a piece: a closing bracket, the end of an utterance
// or the letter that settles a period comes later than the text first read. The expected result is
// what SplitText makes of the whole text.
TEST(TWypowiedzenia, TextReadInPiecesSplitsAsTheWholeText) {
    const std::size_t window = TWypowiedzenia::kStreamWindow;
    auto repeated = [](std::string_view s, std::size_t length) {
        // Repeats s until length is reached, so the result can run over by up to one copy less a
        // character; s must not be empty, or the loop would never end.
        std::string text;
        while (text.size() < length) text += s;
        return text;
    };
    // Ends about 3000 characters short of the window, so a bracket opened next lies inside the
    // first piece, while its end, some 8000 characters on, lies about 5000 past it. The window has
    // to be larger than 3000, as the unsigned subtraction would wrap otherwise.
    const std::string sentences = repeated("Uno dos. Tres, cuatro; cinco: seis? ", window - 3000);
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"a bracket that closes past the first piece",
         sentences + "siete (ocho. " + repeated("Nueve. ", 8000) + ") diez. " + sentences},
        {"a bracket that never closes", sentences + "siete (ocho. " + sentences + sentences},
        {"an utterance longer than a piece",
         sentences + repeated("uno dos tres ", 3 * window) + "fin. Otra."},
        {"a period whose next letter comes much later",
         sentences + "fin." + repeated(" 1 - 2 ", 2 * TWypowiedzenia::kStreamMargin) + "otra. Y."},
        {"marks to the end", sentences + repeated("-- ", window)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Splitting whole(row.text);

        FactoryScope scope(kSpanishLangIndex, FactoryHooks{stripUnknownPeriod, nullptr});
        TWypowiedzenia list(nullptr, kSpanishLangIndex);
        const std::u16string wide = widened(row.text);
        std::size_t read = 0;
        int handed = 0;
        list.SplitStream(
            [&](std::u16string& more) {
                // Hands over up to 1000 characters a call. A text of 2500 takes three calls, and
                // the last one both delivers 500 characters and returns false, so the result tells
                // whether more will come and not whether something was added.
                more.append(wide.substr(read, 1000));
                // Capped at the size, because substr throws when its start lies beyond the end.
                read = std::min(wide.size(), read + 1000);
                return read < wide.size();
            },
            [&](TCustomWypowiedzenie&) {
                ++handed;
                return true;
            });
        // Handing an utterance to the sink does not take it out of the list, and none is handed
        // over twice or left out.
        EXPECT_EQ(handed, list.Count());
        // Ends the test on a difference, since the loop below relies on both lists having the same
        // number of items.
        ASSERT_EQ(describeAll(list), describeAll(whole.list));
        for (int i = 0; i < list.Count(); ++i) {
            // Offsets and source text are compared separately, as describe does not show them;
            // they must count from the start of the whole text, not of the piece.
            EXPECT_EQ(list.GetItem(i)->StartOffset, whole.list.GetItem(i)->StartOffset);
            EXPECT_EQ(list.GetItem(i)->EndOffset, whole.list.GetItem(i)->EndOffset);
            EXPECT_EQ(list.GetItem(i)->SourceText, whole.list.GetItem(i)->SourceText);
        }
    }
}

TEST(TWypowiedzenia, StreamStopsReadingWhenTheSinkSaysSo) {
    FactoryScope scope(kSpanishLangIndex, FactoryHooks{stripUnknownPeriod, nullptr});
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    std::size_t reads = 0;
    int handed = 0;
    list.SplitStream(
        [&](std::u16string& more) {
            ++reads;
            more += u"Uno dos. ";
            // The limit only keeps the test finite if the sink's answer were ignored; about 9
            // million characters would then be read.
            return reads < 1000000;
        },
        [&](TCustomWypowiedzenie&) { return ++handed < 3; });
    EXPECT_EQ(handed, 3);
    // One window's reading, not the whole text.
    EXPECT_LT(reads * 9, 2 * TWypowiedzenia::kStreamWindow);
}
