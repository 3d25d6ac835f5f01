/*
 * Runs single passes over small utterances built by hand and checks what each leaves in the words,
 * their spacing or the utterance's own fields. MatchSentenceMemory puts a stored translation in
 * place of the words, AdjacentWordsPass changes stored word texts, and ConjunctionPass edits the
 * marks and commas around words. The settings, the direction and SentenceDictionary live outside
 * the utterance, so the tests put scope objects in place first and keep them alive until the pass
 * has run.
 */
#include "untTransWypowiedzenie.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "BoundDictionary.h"
#include "OutputTestSupport.h"
#include "UtteranceTestSupport.h"
#include "untEngineText.h"
#include "untTransSlowniki.h"
#include "untUtils.h"

using output_test::OutputScope;
using output_test::workMode;
using utterance_test::Utterance;

namespace {


// Makes a std::string, so that engine text can be joined with + to the strings from info.
std::string e(std::string_view engine) { return std::string(engine); }

// <info tekst="..." typ="...">
std::string info(std::string_view tekst, std::string_view typ) {
    return "<info tekst=\"" + std::string(tekst) + "\" typ=\"" + std::string(typ) + "\">";
}

// One stored sentence: the source, byte 0x14, the translation.
std::string sentence(const std::string& source, const std::string& translation) {
    return source + "\x14" + translation;
}

// Makes the bound sentences the engine's sentence dictionary for the
// scope's life.
class SentenceDictionaryScope {
public:
    // Keeps only pointers, so the dictionary has to be declared before the scope and outlive it.
    // Null is a valid argument and stands for an engine without stored sentences.
    explicit SentenceDictionaryScope(TTransSlownikZdan* dictionary) : saved_(SentenceDictionary) {
        SentenceDictionary = dictionary;
    }
    ~SentenceDictionaryScope() { SentenceDictionary = saved_; }
    SentenceDictionaryScope(const SentenceDictionaryScope&) = delete;
    SentenceDictionaryScope& operator=(const SentenceDictionaryScope&) = delete;

private:
    TTransSlownikZdan* saved_;
};

// The tests below use three levels: at 90 a number matches whatever its value, at 95 it is
// compared, and at 100 nothing is looked up.
TEngineSettings memory(int percent) {
    TEngineSettings s;
    s.ArchiwumProcent = percent;
    return s;
}

// The values 5 and 6 are placeholders that the utterance's own numbers replace when the match is
// open. The second translation also ends in %3%, although its source has only two values, so that
// a mark with nothing to fill it is covered.
BoundDictionary<TTransSlownikZdan> storedSentences() {
    const std::string five = info("5", "%number%");
    const std::string six = info("6", "%number%");
    return BoundDictionary<TTransSlownikZdan>(
        {
            sentence("Tengo " + five + e(" años."_e), "Mam " + five + " lat."),
            sentence("Tengo " + five + e(" años y "_e) + six + ".", "Mam " + five + " lat i " + six + " %3%."),
            sentence("Vive en " + info("Madrid", "%propname%") + ".",
                     "Mieszka w " + info("Madryt", "%propname%") + "."),
        },
        kSpanishLangIndex, kPolishLangIndex);
}

// Words of the text, numbers flagged as numbers and capitalised words of
// more than one letter as names kept untranslated.
void addWords(Utterance& u, std::string_view text) {
    u.addAll(text);
    for (int i = 0; i < u.Count(); ++i) {
        TCustomWypSlowo& w = u.word(i);
        // A leading % counts as a number too, which lets %2% stand as a value that looks like a
        // mark.
        if (IsDigitChar(w.Text.front()) || w.Text.front() == '%') w.IncludeFlag(WordFlag::LICZ);
        // The first word is skipped because its capital comes from its place in the sentence: Vive
        // stays an ordinary word, while Sevilla is flagged as a name.
        if (i > 0 && StartsUpper(w.Text)) w.IncludeFlag(WordFlag::RawToken);
    }
}

}  // namespace

TEST(MatchSentenceMemory, FindsTheSentenceByItsThreshold) {
    auto stored = storedSentences();
    const SentenceDictionaryScope dictionary(&stored.Dict);
    // The texts lack the full stop, which the loop adds as Trailing. At 90 "Tengo 7 años" becomes
    // the key "Tengo %number% años.", finds the sentence stored with 5 and puts 7 in its
    // translation. At 95 the key keeps the 7 and the stored 5 differs, so only "Tengo 5 años" is
    // found.
    const struct {
        const char* name;
        int percent;
        std::string text;
        bool hit;
        std::string source;
        std::string translation;
    } cases[] = {
        {"the memory is off at 100", 100, e("Tengo 5 años"_e), false, "", ""},
        {"a number is open at 90", 90, e("Tengo 7 años"_e), true, e("Tengo %number% años."_e), "Mam 7 lat."},
        {"a name is open at 90", 90, "Vive en Sevilla", true, "Vive en %propname%.", "Mieszka w Sevilla."},
        {"above 90 the number is compared", 95, e("Tengo 5 años"_e), true, e("Tengo 5 años."_e), "Mam 5 lat."},
        {"above 90 another number differs", 95, e("Tengo 7 años"_e), false, "", ""},
        {"an unknown sentence", 90, "Tengo perros", false, "", ""},
        {"a mark without a value stays", 90, e("Tengo 7 años y 8"_e), true,
         e("Tengo %number% años y %number%."_e), "Mam 7 lat i 8 %3%."},
        // The first value holds a mark itself: the stored text is filled in
        // one pass, so it is not replaced again.
        {"values are not filled again", 90, e("Tengo %2% años y 8"_e), true,
         e("Tengo %number% años y %number%."_e), "Mam %2% lat i 8 %3%."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, memory(c.percent));
        Utterance u;
        addWords(u, c.text);
        u.words.Trailing = ".";
        const int count = u.Count();
        u.MatchSentenceMemory();
        EXPECT_EQ(u.IsArchiveHit, c.hit);
        EXPECT_EQ(u.ArchiveSource, c.source);
        EXPECT_EQ(u.ArchiveTranslation, c.translation);
        // A hit takes the place of the words; otherwise nothing changes.
        EXPECT_EQ(u.Count(), c.hit ? 0 : count);
        // The stored translation brings its own full stop, so one left in Trailing would appear
        // twice.
        EXPECT_EQ(u.words.Trailing, c.hit ? "" : ".");
    }
}

// The blank between two sentences is no part of either: the key is found
// without it, and it stays before the stored translation.
TEST(MatchSentenceMemory, BlanksBetweenSentencesStayOutside) {
    auto stored = storedSentences();
    const SentenceDictionaryScope dictionary(&stored.Dict);
    const OutputScope scope(AppMode::SpanishToPolish, memory(90));
    Utterance u;
    addWords(u, e("Tengo 5 años"_e));
    u.words.Leading = "  ";
    // The full stop belongs to the key and goes with the hit; the blank after it does not, and is
    // all that remains of Trailing.
    u.words.Trailing = ". ";
    u.MatchSentenceMemory();
    ASSERT_TRUE(u.IsArchiveHit);
    EXPECT_EQ(u.ArchiveSource, e("Tengo %number% años."_e));
    EXPECT_EQ(u.words.Leading, "  ");
    EXPECT_EQ(u.words.Trailing, " ");
    EXPECT_EQ(u.words.Leading + u.ArchiveTranslation + u.words.Trailing, "  Mam 5 lat. ");
}

TEST(MatchSentenceMemory, LeavesAnUtteranceAlone) {
    auto stored = storedSentences();
    // These settings allow a hit, and the first two blocks use a sentence that is in the
    // dictionary, so only the state set in each block can hold the match back.
    const OutputScope scope(AppMode::SpanishToPolish, memory(90));
    {
        SCOPED_TRACE("already matched by the sentence dictionary");
        const SentenceDictionaryScope dictionary(&stored.Dict);
        Utterance u;
        addWords(u, e("Tengo 5 años"_e));
        u.words.Trailing = ".";
        // Without this flag the words would match and give "Mam 5 lat."; with it the earlier
        // translation and all three words have to stay.
        u.IsArchiveHit = true;
        u.ArchiveTranslation = "Mam pięć lat.";
        u.MatchSentenceMemory();
        EXPECT_EQ(u.ArchiveTranslation, "Mam pięć lat.");
        EXPECT_EQ(u.Count(), 3);
    }
    {
        SCOPED_TRACE("no sentence dictionary");
        const SentenceDictionaryScope dictionary(nullptr);
        Utterance u;
        addWords(u, e("Tengo 5 años"_e));
        u.words.Trailing = ".";
        u.MatchSentenceMemory();
        EXPECT_FALSE(u.IsArchiveHit);
        EXPECT_EQ(u.Count(), 3);
    }
    {
        SCOPED_TRACE("an empty utterance");
        const SentenceDictionaryScope dictionary(&stored.Dict);
        Utterance u;
        u.words.Leading = " ";
        u.MatchSentenceMemory();
        EXPECT_FALSE(u.IsArchiveHit);
        EXPECT_EQ(u.words.Leading, " ");
    }
}

// ---------------------------------------------------------------------------
// Vowel forms of Polish prepositions

namespace {

// Words whose stored texts are given; "-" stands for a word without output.
void storedWords(Utterance& u, const std::vector<std::string_view>& texts) {
    // The pass is judged by the stored translations, so each word gets the same dummy source text
    // and CachedTranslation carries the Polish form. A silent word gets none and shows up in
    // storedTexts as an empty place between two bars.
    for (std::string_view text : texts) {
        TCustomWypSlowo& w = u.add("x");
        if (text == "-") {
            w.IsOutput = false;
        } else {
            w.CachedTranslation = std::string(text);
            w.TranslationStored = true;
        }
    }
}

std::string storedTexts(Utterance& u) {
    std::string all;
    for (int i = 0; i < u.Count(); ++i) all += (i ? "|" : "") + u.word(i).CachedTranslation;
    return all;
}

}  // namespace

TEST(AdjacentWordsPass, PrepositionsTakeTheirVowelForm) {
    // The word after the preposition decides: "w" before "wtorek" becomes "we", while "z" before
    // "domem" stays. A silent word between them is passed over, so "z", "-", "Szkołą" gives
    // "ze||Szkołą". A preposition at the end has nothing after it and keeps its form.
    const struct {
        const char* name;
        int mode;
        std::vector<std::string_view> texts;
        bool capital;
        std::string expected;
    } cases[] = {
        {"w before w and a consonant", AppMode::SpanishToPolish, {"w", "wtorek"}, false, "we|wtorek"},
        {"z before sz", AppMode::SpanishToPolish, {"z", "szkołą"_e}, false, e("ze|szkołą"_e)},
        {"z before a vowel", AppMode::SpanishToPolish, {"z", "domem"}, false, "z|domem"},
        {"z before mną", AppMode::SpanishToPolish, {"z", "mną"_e}, false, e("ze|mną"_e)},
        {"the longest prepositions", AppMode::SpanishToPolish, {"przed", "mną"_e, "przez", "mnie"}, false,
         e("przede|mną|przeze|mnie"_e)},
        {"a word without output between", AppMode::SpanishToPolish, {"z", "-", "Szkołą"_e}, false, e("ze||Szkołą"_e)},
        {"a capital at the sentence start", AppMode::SpanishToPolish, {"W", "wtorek"}, true, "We|wtorek"},
        {"the last word keeps its short form", AppMode::SpanishToPolish, {"idę"_e, "z"}, false, e("idę|z"_e)},
        {"a Spanish target is left alone", AppMode::PolishToSpanish, {"w", "wtorek"}, false, "w|wtorek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(c.mode);
        Utterance u;
        storedWords(u, c.texts);
        u.word(0).CapitalFlag = c.capital;
        u.AdjacentWordsPass();
        EXPECT_EQ(storedTexts(u), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Sentence punctuation

TEST(ConjunctionPass, SpanishTargetOpensQuestionsAndExclamations) {
    // A closing mark in Trailing puts its inverted partner in Leading, behind any blanks already
    // there. For "?!" only the exclamation mark is opened. The expected marks are single bytes,
    // not UTF-8 sequences.
    const struct {
        const char* trailing;
        const char* leading;
        std::string expected;
    } cases[] = {
        // The inverted exclamation and question marks.
        {"!", "", "\xA1"},
        {"?", "", "\xBF"},
        {"?!", "", "\xA1"},
        {".", "", ""},
        {"?", "  ", "  \xBF"},  // after the blanks between sentences
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trailing);
        const OutputScope scope(AppMode::PolishToSpanish);
        Utterance u;
        u.addAll("Hola");
        u.words.Leading = c.leading;
        u.words.Trailing = c.trailing;
        u.ConjunctionPass();
        EXPECT_EQ(u.words.Leading, c.expected);
    }
}

// An opening mark can sit in Leading or on either side of the gap between two words, so all three
// places hold one here. Only the mark goes: the blank beside it and the closing "?" stay.
TEST(ConjunctionPass, SpanishSourceDropsTheOpeningMarks) {
    const OutputScope scope(AppMode::SpanishToPolish);
    Utterance u;
    u.addAll("Hola amigo");
    u.words.Leading = " \xBF";
    u.words.GetSpacing(0).After = "\xA1";
    u.words.GetSpacing(1).Before = " \xBF";
    u.words.Trailing = "?";
    u.ConjunctionPass();
    EXPECT_EQ(u.words.Leading, " ");
    EXPECT_EQ(u.words.GetSpacing(0).After, "");
    EXPECT_EQ(u.words.GetSpacing(1).Before, " ");
    EXPECT_EQ(u.words.Trailing, "?");
}

namespace {

// Polish words as the output has them (each its own translation), a blank
// before every word but the first and a comma.
struct PolishWord {
    // The lemma of the word's translation.
    std::string_view text;
    // A noun by default even for że and który, so the comma before them cannot come from their
    // class. A row sets another class where it matters, as for the preposition o.
    int wordClass = WordClass::Noun;
    bool output = true;
    // The inflected output text, when it differs from the lemma.
    std::string_view inflected = "";
};

// Adds no blanks itself: the gaps and any added comma have to come out of GetOutputText, so a
// wrong gap shows in the comparison.
std::string pageText(Utterance& u) {
    std::string all = u.words.Leading;
    for (int i = 0; i < u.Count(); ++i) all += u.word(i).GetOutputText();
    return all + u.words.Trailing;
}

}  // namespace

TEST(ConjunctionPass, CommaBeforePolishSubordinatingWords) {
    // Where a preposition leads into the word, the comma goes before the preposition: dom, o,
    // który gives "dom, o którym". In the row with na the class is not set, and a phrase group
    // over words 1 and 2 has the same effect. No comma is added at the start, after a conjunction
    // or after an existing comma, even with a silent word in between.
    const struct {
        const char* name;
        std::vector<PolishWord> words;
        // A prepositional phrase over these two words, when First >= 0.
        int phraseFirst, phraseLast;
        std::string expected;
    } cases[] = {
        {"a verb and że", {{"Sądzę"_e}, {"że"_e}, {"przyjdzie"}}, -1, -1, e("Sądzę, że przyjdzie"_e)},
        {"the sentence starts with it", {{"że"_e}, {"przyjdzie"}}, -1, -1, e("że przyjdzie"_e)},
        {"the source has the comma", {{"Sądzę"_e}, {","}, {"że"_e}}, -1, -1, e("Sądzę, że"_e)},
        {"after a conjunction", {{"i"}, {"że"_e, WordClass::Noun}}, -1, -1, e("i że"_e)},
        {"a preposition before it", {{"dom"}, {"o", WordClass::Preposition}, {"który"_e, WordClass::Noun, true, "którym"_e}}, -1, -1,
         e("dom, o którym"_e)},
        {"a prepositional phrase before it", {{"dom"}, {"na"}, {"który"_e, WordClass::Noun, true, "którym"_e}}, 1, 2, e("dom, na którym"_e)},
        {"gdzie and aby", {{"wiem"}, {"gdzie"}, {"idę"_e}, {"aby"}, {"spać"_e}}, -1, -1,
         e("wiem, gdzie idę, aby spać"_e)},
        {"another word", {{"wiem"}, {"kiedy"}}, -1, -1, "wiem kiedy"},
        {"a word without output before a comma", {{"wiem"}, {","}, {"x", WordClass::Noun, false}, {"że"_e}},
         -1, -1, e("wiem, że"_e)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish);
        Utterance u;
        for (const PolishWord& p : c.words) {
            TCustomWypSlowo& w = u.add(p.text);
            w.Translate = false;
            w.IsOutput = p.output;
            w.WordClass = p.wordClass;
            // A comma sticks to the word before it; a silent word leaves no
            // gap of its own.
            if (p.text == "," || !p.output) u.words.GetSpacing(u.Count() - 1).Before.clear();
        }
        // The row gives i no class, so it would count as a noun; this makes it the conjunction the
        // case is about.
        if (c.words.front().text == "i") u.word(0).WordClass = WordClass::Conjunction;
        if (c.phraseFirst >= 0) u.group(c.phraseFirst, c.phraseLast, GroupLevel::Phrase, PhraseRole::P);
        for (int i = 0; i < u.Count(); ++i) {
            u.word(i).StoreTranslationText();
            if (!c.words[static_cast<std::size_t>(i)].inflected.empty()) {
                // Written after the lemma has been stored, so that it replaces the lemma and not
                // the reverse. The word then has który as its text and którym as its output, and
                // still has to be recognised.
                u.word(i).CachedTranslation = std::string(c.words[static_cast<std::size_t>(i)].inflected);
            }
        }
        u.ConjunctionPass();
        EXPECT_EQ(pageText(u), c.expected);
    }
}

// The table above expects a comma in "Sądzę, że", a verb and że as here; only the flag on word 1
// holds it back.
TEST(ConjunctionPass, MarkedWordGetsNoComma) {
    const OutputScope scope(AppMode::SpanishToPolish);
    Utterance u;
    u.addAll("wiem");
    u.add("że"_e);
    for (int i = 0; i < u.Count(); ++i) u.word(i).Translate = false;
    u.word(1).IncludeFlag(WordFlag::NoComma);
    u.ConjunctionPass();
    EXPECT_EQ(u.word(1).AddedBefore, "");
    EXPECT_EQ(pageText(u), e("wiem że"_e));
}
