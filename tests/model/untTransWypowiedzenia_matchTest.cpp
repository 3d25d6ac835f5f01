/*
 * Phrase and sentence matching of an utterance list is checked here against small dictionaries
 * held in memory. A matching call answers how many characters of the text the found entry covers,
 * or 0 for no match, and the splitter turns such a hit into one phrase token or into an utterance
 * without words. The fixture binds the dictionaries to a list for one direction of translation, so
 * its mode has to be in force before they are made. Some cases count key reads instead of checking
 * answers, to hold down the cost of a search.
 */
#include "untTransWypowiedzenia.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoundDictionary.h"
#include "MainFormatFixture.h"
#include "UtteranceTestSupport.h"
#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikiInne.h"

using main_format_test::BoundLines;
using main_format_test::makeMainDictionary;
using main_format_test::ModeScope;
using utterance_test::FactoryScope;
using utterance_test::Utterance;

namespace {

// Builds one stored line from its two halves. The separator depends on the dictionary: a backslash
// in reference lines, the byte 0x14 between a stored sentence and its translations.
std::string line(std::string_view source, char separator, std::string_view rest) {
    return std::string(source) + separator + std::string(rest);
}

// The dictionaries of one direction over small fixtures.
struct Direction {
    // Mode 4 makes Polish the source, any other mode Spanish. The members are built in the order
    // they are declared, not in the order of this list. In mainLines(*main, mainLines) the inner
    // name is the parameter, the outer one the member.
    explicit Direction(int mode, const std::vector<std::string>& mainLines,
                       const std::vector<std::string>& referenceLines = {},
                       const std::vector<std::string>& userLines = {},
                       const std::vector<std::string>& sentenceLines = {},
                       const std::vector<std::string>& untranslatedLines = {})
        : scope(mode),
          source(mode == 4 ? kPolishLangIndex : kSpanishLangIndex),
          target(mode == 4 ? kSpanishLangIndex : kPolishLangIndex),
          main(makeMainDictionary(mode)),
          user(makeMainDictionary(mode)),
          mainLines(*main, mainLines),
          userLines(*user, userLines),
          references(referenceLines, source, target),
          sentences(sentenceLines, source, target),
          untranslated(untranslatedLines, source),
          list(nullptr, source) {
        // The list gets plain pointers into the members of this struct, so a Direction has to stay
        // where it was built and outlive every use of its list.
        list.Dictionaries.Main = main.get();
        list.Dictionaries.User = user.get();
        list.Dictionaries.FormReferences = &references.Dict;
        list.Dictionaries.Sentences = &sentences.Dict;
        list.Dictionaries.DoNotTranslate = &untranslated.Dict;
    }

    // Declared first, so the mode is set before any dictionary is made and is given back only
    // after all of them are gone.
    ModeScope scope;
    std::uint8_t source;
    std::uint8_t target;
    // The two dictionaries stand before mainLines and userLines because those are bound to the
    // objects held here.
    std::unique_ptr<TTransSlownikGlowny> main;
    std::unique_ptr<TTransSlownikGlowny> user;
    BoundLines mainLines;
    BoundLines userLines;
    BoundDictionary<TTransSlownikOdwolan> references;
    BoundDictionary<TTransSlownikZdan> sentences;
    BoundDictionary<TTransSlownikNieTlum> untranslated;
    // Declared last and so destroyed first, while the dictionaries it points to still exist.
    TWypowiedzenia list;
};

// Entries that must join stand beside entries that must not: "el que" and "tener que" are stored,
// yet the rows below expect 0 for them. "Buenos Aires" is the one entry with capitals, for the
// rows on letter case.
const std::vector<std::string> kSpanishMain = EngineLines({
    "sin embargo_8 jednak *8",
    "el que_90 który *90"_e,
    "tener que_45 musieć *5"_e,
    "Buenos Aires_1 Buenos Aires *1",
    "buen día_1 dzień dobry *1"_e,
    "a pesar de_8 mimo *8",
    "que sí_8 że tak *8"_e,
});

// After the backslash comes one leading character and then the base form: 0x01 where the base is
// the noun phrase, Q where it is the verb phrase. The 0x01 is a string of its own because in
// "\x01buen" the letter b would be read as a further hex digit of the escape.
const std::vector<std::string> kSpanishReferences = {
    line("buenos días"_e, '\\', std::string(1, '\x01') + std::string("buen día"_e)),
    line("tengo que", '\\', "Qtener que"),
    line("buenas noches", '\\', std::string(1, '\x01') + std::string("buen día"_e)),
};

}  // namespace

// A reference form is matched by its own spelling, but whether it may join is decided by its base:
// "buenos días" leads to "buen día" and gives 11, "tengo que" leads to "tener que" and gives 0.
TEST(TWypowiedzeniaMatch, LongestMultiWordEntryAtTheStart) {
    Direction es(AppMode::SpanishToPolish, kSpanishMain, kSpanishReferences);
    struct Row {
        const char* name;
        std::string_view text;
        bool capital;
        int length;
    };
    // Lengths are measured in the text, not in the entry. "sin   embargo" covers 3 + 3 + 7 = 13
    // characters although the stored phrase has 11, and a length of 11 would leave the end of the
    // phrase behind as a word.
    const Row rows[] = {
        {"two words", "sin embargo llueve", false, 11},
        {"several blanks between them", "sin   embargo llueve", false, 13},
        {"a single word", "sin", false, 0},
        {"no entry begins so", "sinembargo llueve", false, 0},
        {"three words", "a pesar de todo", false, 10},
        {"stop list", "el que viene", false, 0},
        {"verb phrase", "tener que ir", false, 0},
        {"stored capitalised, text in small letters", "buenos aires es", false, 0},
        {"stored capitalised, text capitalised", "Buenos Aires es", false, 12},
        {"stored capitalised, text in capitals", "BUENOS AIRES es", false, 12},
        {"stored in small letters, sentence start", "Sin embargo llueve", true, 11},
        {"form of a reference whose base is a noun", "buenos días amigo"_e, false, 11},
        {"form of a reference whose base is a verb", "tengo que ir", false, 0},
        {"form of a reference whose first word begins no main entry", "buenas noches amigo", false,
         13},
        {"accent needed", "que si viene", false, 0},
        {"accent given", "que sí viene"_e, false, 6},
    };
    // One list serves all rows, so a row also shows that the searches before it left nothing
    // behind that changes its answer.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(es.list.MatchMultiWordEntry(row.text, row.capital, 1), row.length);
    }
}

TEST(TWypowiedzeniaMatch, UserDictionaryAndTheDoNotTranslateList) {
    // The empty braces are the reference and the sentence lines, which this case does without.
    Direction es(AppMode::SpanishToPolish, kSpanishMain, {}, {"a pesar_8 mimo *8"}, {}, {"sin embargo_"});
    // The user's phrase wins although the main dictionary holds a longer one.
    EXPECT_EQ(es.list.MatchMultiWordEntry("a pesar de todo", false, 1), 7);
    // A phrase to leave untranslated is not joined.
    EXPECT_EQ(es.list.MatchMultiWordEntry("sin embargo llueve", false, 1), 0);
}

TEST(TWypowiedzeniaMatch, PolishQuestionsAreJoinedOnlyAsTheWholeSentence) {
    // "co to" carries the code 90 and joins only when no word follows it, while "w domu" with code
    // 0 joins in front of "jest".
    Direction pl(AppMode::PolishToSpanish, EngineLines({"co to_90# qué *90"_e, "nie ma_0# no hay",
                                 "z powrotem_(¤) de vuelta"_e, "w domu_0# en casa *0"}));
    struct Row {
        const char* name;
        std::string_view text;
        int length;
    };
    const Row rows[] = {
        {"the whole sentence", "co to", 5},
        {"the whole sentence with question marks", "co to??", 5},
        {"more follows", "co to jest", 0},
        {"stop list", "nie ma nic", 0},
        {"excluded entry", "z powrotem idzie", 0},
        {"plain phrase", "w domu jest", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pl.list.MatchMultiWordEntry(row.text, false, 1), row.length);
    }
}

TEST(TWypowiedzeniaMatch, LongestStoredSentenceWithItsFirstTranslation) {
    // The byte 0x15 separates several translations of one sentence, and the first of them is the
    // one handed back. The last argument fills the list of texts to leave untranslated, which wins
    // over the stored "Adiós.".
    Direction es(AppMode::SpanishToPolish, {}, {}, {},
                 {line("Buenos días."_e, '\x14', "Dzień dobry."_e),
                  line("Buenos días, señor."_e, '\x14', "Dzień dobry panu.\x15Witam pana."_e),
                  line("Adiós.", '\x14', "Do widzenia."_e)},
                 EngineLines({"Adiós._"_e}));
    struct Row {
        const char* name;
        std::string_view text;
        int length;
        std::string_view translation;
    };
    // "Buenos días, señor." has 19 characters and "Buenos días." has 12. The text "Buenos días,
    // seño" gives 0, because the comma after "días" keeps the shorter sentence from fitting and
    // the longer one is not complete.
    const Row rows[] = {
        {"the longer sentence", "Buenos días, señor. Y más"_e, 19, "Dzień dobry panu."_e},
        {"the shorter one", "Buenos días. Y más"_e, 12, "Dzień dobry."_e},
        {"only a start of a stored sentence", "Buenos días, seño"_e, 0, ""},
        {"a quote stays in the key", "\"Buenos días."_e, 0, ""},
        {"left untranslated", "Adiós."_e, 0, ""},
        {"nothing stored", "Hola.", 0, ""},
        {"empty", "", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled beforehand so that the rows with length 0 show that a miss empties the
        // translation instead of leaving the old value.
        std::string translation = "old";
        EXPECT_EQ(es.list.MatchSentenceDictionary(row.text, translation), row.length);
        EXPECT_EQ(translation, row.translation);
    }
}

namespace {

// A sentence dictionary that counts the keys its searches read.
struct CountingSentences : TTransSlownikZdan {
    using TTransSlownikZdan::TTransSlownikZdan;
    // The searches reach their keys through this virtual method, so counting here measures their
    // work without a clock and gives the same number on every machine.
    void GetKey(int Index, std::string& Key) override {
        ++Reads;
        TTransSlownikZdan::GetKey(Index, Key);
    }
    long Reads = 0;
};

}  // namespace

TEST(TWypowiedzeniaMatch, RunsOfEndMarksCostTheSentenceSearchLinearTime) {
    // The collation passes over marks, so a key of marks alone kept
    // beginning a stored sentence: every utterance of a run of periods grew
    // its key over the whole rest of the text (400 periods took seconds).
    ModeScope mode(3);
    // Splitting creates utterances, so the factory has to be in place before the first SplitText;
    // the cases that only ask for a match do without it.
    FactoryScope factory(kSpanishLangIndex);
    BoundDictionary<CountingSentences> sentences(
        {line("Buenos días."_e, '\x14', "Dzień dobry."_e), line("Adiós.", '\x14', "Do widzenia."_e)},
        kSpanishLangIndex, kPolishLangIndex);
    // Each measurement takes a new list but the same dictionary, and the counter is set to zero
    // just before the split, so only reads made by the split are counted.
    auto readsFor = [&](const std::string& text) {
        TWypowiedzenia list(nullptr, kSpanishLangIndex);
        list.Dictionaries.Sentences = &sentences.Dict;
        sentences.Dict.Reads = 0;
        // The wide text is made by widening each character on its own, so both texts have the same
        // length and one position serves for both.
        list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
        return sentences.Dict.Reads;
    };
    for (std::string_view run : {".", "!", "?!", ".:;", ". "}) {
        SCOPED_TRACE(std::string(run));
        std::string shorter, longer;
        // 150 repeats of ".:;" make 450 characters, and the longer text has exactly twice as many.
        for (int i = 0; i < 150; ++i) shorter += run;
        longer = shorter + shorter;
        const long once = readsFor(shorter);
        // Linear work at most doubles with the text, and 64 reads are allowed for fixed costs.
        // With 300 reads for the shorter text the limit is 664, while quadratic work would need
        // about 1200.
        EXPECT_LE(readsFor(longer), 2 * once + 64) << once;
    }
}

namespace {

// Stored sentences and more than sixteen others, so that the first
// question of a dictionary is searched before its first words are read.
std::vector<std::string> sentenceLines(const std::vector<std::string_view>& sentences) {
    std::vector<std::string> lines;
    for (const std::string_view sentence : sentences) lines.push_back(line(sentence, '\x14', "T."));
    // Adds "Zeta a." to "Zeta z.", 26 lines whose first word begins none of the texts asked, so
    // they make the dictionary larger without adding a match.
    for (char c = 'a'; c <= 'z'; ++c)
        lines.push_back(line(std::string("Zeta ") + c + ".", '\x14', "T."));
    return lines;
}

}  // namespace

TEST(TWypowiedzeniaMatch, FirstWordsRuleOutNoStoredSentence) {
    // Each text answers alike searched whole and judged first by the stored
    // sentences' first words: whatever the comparison lets differ between a
    // text and a stored key (the digraphs, skipped marks, a key of one word)
    // the first words let differ too.
    struct Row {
        const char* name;
        std::string_view text;
        int length;
    };
    // A key of one word matches without its mark: "Gracias" is stored, so "Gracias." gives 7 and
    // the period stays outside. The digraph may differ as "LL" for "Ll", but small letters for a
    // stored capital give 0.
    const Row spanish[] = {
        {"as stored", "Buenos días, señor. Y"_e, 19},
        {"in capitals", "BUENOS DÍAS."_e, 0},
        {"without accents", "Buenos dias.", 0},
        {"an opening mark", "¿Qué tal?"_e, 9},
        {"without the opening mark", "Qué tal?"_e, 0},
        {"a digraph as two letters", "LLámame."_e, 8},
        {"a digraph in small letters", "llámame."_e, 0},
        {"a key of one word", "Gracias", 7},
        {"one word with its mark", "Gracias.", 7},
        {"a hyphen inside the word", "Gra-cias.", 0},
        {"a shorter word", "Graci.", 0},
        {"a longer word", "Graciasss.", 0},
        {"a blank first", " Gracias.", 0},
        {"nothing stored", "Hola amigo.", 0},
        {"marks first", "... Gracias.", 0},
    };
    const Row polish[] = {
        {"as stored", "Dzień dobry. A"_e, 12},
        {"in capitals", "DZIEŃ DOBRY."_e, 0},
        {"without accents", "Dzien dobry.", 0},
        {"a key of one word", "Dziękuję!"_e, 8},
        {"nothing stored", "Cześć."_e, 0},
    };
    // The rows are taken as auto because the two tables differ in length and a range loop needs
    // the array itself, not a pointer.
    auto check = [](int mode, const std::vector<std::string_view>& stored, const auto& rows) {
        Direction direction(mode, {}, {}, {}, sentenceLines(stored));
        BoundDictionary<TTransSlownikZdan> other(sentenceLines(stored), direction.source,
                                                 direction.target);
        TWypowiedzenia otherList(nullptr, direction.source);
        otherList.Dictionaries.Sentences = &other.Dict;
        TWypowiedzenia& list = direction.list;
        std::string translation;
        // The first words are read for the dictionary last asked, once it
        // has been asked a few times: each text asked right after another
        // dictionary is searched whole.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // This question makes the other dictionary the last one asked, so the row after it is
            // searched whole. Without it the first loop would soon test the same path as the
            // second.
            otherList.MatchSentenceDictionary("Hola.", translation);
            EXPECT_EQ(list.MatchSentenceDictionary(row.text, translation), row.length);
            EXPECT_EQ(translation, row.length > 0 ? "T." : "");
        }
        // Three questions in a row to the same dictionary bring its first words into use; from
        // here on no other dictionary is asked in between.
        for (int i = 0; i < 3; ++i) list.MatchSentenceDictionary("Hola.", translation);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", judged by the first words");
            EXPECT_EQ(list.MatchSentenceDictionary(row.text, translation), row.length);
            EXPECT_EQ(translation, row.length > 0 ? "T." : "");
        }
    };
    check(AppMode::SpanishToPolish,
          {"Buenos días."_e, "Buenos días, señor."_e, "¿Qué tal?"_e, "Llámame."_e, "Gracias"},
          spanish);
    check(AppMode::PolishToSpanish, {"Dzień dobry."_e, "Dziękuję"_e}, polish);
}

TEST(TWypowiedzeniaMatch, FirstWordsAreReadAgainForNewLines) {
    ModeScope mode(AppMode::SpanishToPolish);
    BoundDictionary<CountingSentences> sentences(sentenceLines({"Buenos días."_e}),
                                                 kSpanishLangIndex, kPolishLangIndex);
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    list.Dictionaries.Sentences = &sentences.Dict;
    std::string translation;
    for (int i = 0; i < 3; ++i) list.MatchSentenceDictionary("Hola amigo.", translation);
    // A text whose first word begins no stored sentence reads no key.
    sentences.Dict.Reads = 0;
    EXPECT_EQ(list.MatchSentenceDictionary("Hola amigo.", translation), 0);
    // Zero reads proves that the first words alone gave the answer. The stored sentence asked next
    // must still be found, with its 12 characters.
    EXPECT_EQ(sentences.Dict.Reads, 0);
    EXPECT_EQ(list.MatchSentenceDictionary("Buenos días."_e, translation), 12);

    // Once the lines change, their first words are read again.
    sentences.Lines = BuildStoredLines(sentenceLines({"Hola amigo."}), sentences.Dict);
    // Called once the new lines are in place, so that whatever is read afterwards comes from them.
    ForgetDictionaryKeys();
    // Three rounds take the changed dictionary through both paths, first searched whole and later
    // judged by its first words. The old sentence must be gone in each round, not just in the
    // first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.MatchSentenceDictionary("Hola amigo.", translation), 11);
        EXPECT_EQ(translation, "T.");
        EXPECT_EQ(list.MatchSentenceDictionary("Buenos días."_e, translation), 0);
    }
}

TEST(TWypowiedzeniaMatch, StoredSentenceBecomesAWordlessUtterance) {
    Direction es(AppMode::SpanishToPolish, {}, {}, {}, {line("Buenos días."_e, '\x14', "Dzień dobry."_e)});
    FactoryScope factory(kSpanishLangIndex);
    const std::string text("Buenos días. Hola amigo."_e);
    es.list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
    ASSERT_EQ(es.list.Count(), 2);
    // The hit covers "Buenos días.", so its end offset is 12. It holds no words, and the text and
    // its translation stand in the two archive fields instead.
    Utterance& hit = utterance_test::utteranceAt(es.list, 0);
    EXPECT_TRUE(hit.IsArchiveHit);
    EXPECT_EQ(hit.words.Count(), 0);
    EXPECT_EQ(hit.ArchiveSource, "Buenos días."_e);
    EXPECT_EQ(hit.ArchiveTranslation, "Dzień dobry."_e);
    EXPECT_EQ(hit.EndOffset, 12);
    // Splitting goes on after the stored sentence as at the start of a new one: "Hola" has its
    // capital flag set.
    Utterance& next = utterance_test::utteranceAt(es.list, 1);
    EXPECT_FALSE(next.IsArchiveHit);
    EXPECT_EQ(next.words.Count(), 2);
    EXPECT_TRUE(next.word(0).CapitalFlag);

    // With the sentence dictionary switched off the words are split.
    auto settings = std::make_shared<TEngineSettings>();
    // The setting holds from the scope below to the end of the test. Clear has to come before the
    // second split, or index 0 would still be the hit of the first.
    settings->UzywajArchiwum = false;
    TEngineSettingsScope off(settings);
    es.list.Clear();
    es.list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
    ASSERT_GE(es.list.Count(), 1);
    EXPECT_FALSE(utterance_test::utteranceAt(es.list, 0).IsArchiveHit);
    EXPECT_EQ(utterance_test::utteranceAt(es.list, 0).word(0).Text, "Buenos");
}

TEST(TWypowiedzeniaMatch, SplitterTakesAPhraseAsOneToken) {
    Direction es(AppMode::SpanishToPolish, kSpanishMain);
    FactoryScope factory(kSpanishLangIndex);
    const std::string text = "Llueve, sin   embargo salgo y \"sin embargo\"";
    // The comma is a token of its own, which makes six words: "Llueve", the comma, the phrase,
    // "salgo", "y" and the phrase again.
    es.list.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
    ASSERT_EQ(es.list.Count(), 1);
    Utterance& u = utterance_test::utteranceAt(es.list, 0);
    ASSERT_EQ(u.words.Count(), 6);
    // The token carries the phrase with single blanks, but its positions refer to the text as
    // written: it starts at 8 and ends before 21, which is 13 characters for a phrase of 11.
    EXPECT_EQ(u.word(2).Text, "sin embargo");
    EXPECT_EQ(u.word(2).StartPos, 8);
    EXPECT_EQ(u.word(2).EndPos, 21);
    EXPECT_TRUE(u.word(2).WideText.empty());
    // A quote before a phrase goes to the spacing.
    EXPECT_EQ(u.word(5).Text, "sin embargo");
    EXPECT_EQ(u.words.GetSpacing(5).Before, " \"");
    EXPECT_EQ(u.word(5).StartPos, 31);
}

TEST(TWypowiedzeniaMatch, WordInANamedCategory) {
    // The members after the equals sign are split at commas and compared as they stand, blanks
    // included.
    BoundDictionary<TTransSlownikKategorii> categories(
        EngineLines({"czas$=lunes,martes", "otro$=x, lunes"}), kSpanishLangIndex, kSpanishLangIndex);
    FactoryScope factory(kSpanishLangIndex);
    TWypowiedzenia list(nullptr, kSpanishLangIndex);
    list.Dictionaries.Categories = &categories.Dict;
    list.SplitText("el lunes", u"el lunes", true, 0);
    Utterance& u = utterance_test::utteranceAt(list, 0);
    EXPECT_TRUE(u.InCategory(1, "czas$"));
    EXPECT_FALSE(u.InCategory(0, "czas$"));
    EXPECT_FALSE(u.InCategory(1, "otro$"));  // the member is " lunes"
    EXPECT_FALSE(u.InCategory(1, "nada$"));
    EXPECT_FALSE(u.InCategory(2, "czas$"));
    // An utterance without a list has no dictionaries to ask, so the answer is false instead of a
    // read through a null pointer.
    Utterance unowned;
    unowned.addAll("lunes");
    EXPECT_FALSE(unowned.InCategory(0, "czas$"));
}
