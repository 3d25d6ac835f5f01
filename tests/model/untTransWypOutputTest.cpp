/*
 * Checks how a word of a translated utterance turns into output text: which candidate is shown,
 * which grammatical features reach the generator, and which texts end up around the result. A
 * typical test opens an OutputScope for a translation direction and work mode, creates
 * RecordingGenerators, fills an Utterance with words, candidates and groups, and then compares the
 * returned text or the recorded calls. Features are set on words and groups before the text is
 * asked for, because the call collects them at that moment. Some tests call the subject and
 * related-word searches directly and need no recorder, and the last test leaves the recorder out
 * so that real inflection shows in the text.
 */
#include "untTransWypSlowa.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "OutputTestSupport.h"
#include "UtteranceTestSupport.h"
#include "untEngineText.h"
#include "untGramatyka.h"
#include "untUtils.h"

using output_test::OutputScope;
using output_test::PolishCall;
using output_test::RecordingGenerators;
using output_test::workMode;
using utterance_test::Utterance;

namespace {


// Makes an owning copy. A std::string_view does not convert to std::string implicitly, so the
// std::string members of the case tables, and the places that need a string key or value, have to
// build one explicitly.
std::string e(std::string_view engine) { return std::string(engine); }

// Appends one candidate and returns it for further editing. A part is written as a lemma, a blank,
// a star and a code: "mío *96" later reaches the Spanish generator as lemma "mío" and code "96".
TTlumaczenie& addCandidate(TCustomWypSlowo& word, std::initializer_list<std::string_view> parts) {
    TTlumaczenie& c = word.Candidates.GetItem(word.Candidates.Add());
    for (std::string_view part : parts) c.Parts.emplace_back(part);
    // The first candidate added becomes the chosen one, and later ones leave the choice alone. A
    // test that wants another candidate must therefore set ChosenCandidate after its last
    // addCandidate call.
    if (word.ChosenCandidate < 0) word.ChosenCandidate = 0;
    return c;
}

// What the page gets: the leading text, every word's output, the trailing
// text.
std::string output(Utterance& u) {
    // Leading and Trailing belong to the list, not to a word, so joining the words' texts alone
    // would lose them.
    std::string all = u.words.Leading;
    for (int i = 0; i < u.Count(); ++i) all += u.word(i).GetOutputText();
    return all + u.words.Trailing;
}

// Builds the word's text afresh from its present fields, so a test can change a field and ask
// again. GetOutputText, which output() uses, gives the stored text once there is one.
std::string translation(Utterance& u, int i) { return u.word(i).GetTranslationText(); }

}  // namespace

// ---------------------------------------------------------------------------
// The text of a word with several candidates

TEST(BuildTranslationText, AutomaticModesShowEveryDistinctCandidate) {
    // The index in chosen counts the duplicate too: 0 is "dom", 1 "Dom", 2 "budynek", 3 "gmach".
    // Index 2 therefore expects "budynek", although it is the second distinct text. In the
    // automatic rows the chosen text stands first and the other distinct ones follow in braces.
    const struct {
        int mode;
        int chosen;
        const char* expected;
    } cases[] = {
        {WorkMode::ContextualAutomatic, 0, "dom {budynek, gmach}"},
        {WorkMode::NonContextualAutomatic, 0, "dom {budynek, gmach}"},
        {WorkMode::Test13, 0, "dom {budynek, gmach}"},                    // a test mode
        {WorkMode::ContextualManual, 2, "budynek"},  // manual: the chosen one only
        {WorkMode::LikelySemanticInterpretations, 3, "gmach"},                 // an interpretation mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(c.mode));
        // Nothing is entered in Forms here, so the recorder answers "dom *1" with the bare lemma
        // "dom". Tests that need an inflected text enter it in Forms first.
        RecordingGenerators generators;
        Utterance u;
        TCustomWypSlowo& w = u.add("casa");
        addCandidate(w, {"dom *1"});
        addCandidate(w, {"Dom *1"});  // the same text in other letters
        addCandidate(w, {"budynek *1"});
        addCandidate(w, {"gmach *1"});
        // Replaces the 0 that the first addCandidate call left, so it has to come after the
        // candidates are added.
        w.ChosenCandidate = c.chosen;
        EXPECT_EQ(translation(u, 0), c.expected);
    }
}

// With the duplicate removed nothing is left to put in braces, so the braces must go as well. The
// spelling kept is that of the chosen candidate, "dom" and not "DOM".
TEST(BuildTranslationText, OneDistinctCandidateStandsAlone) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualAutomatic));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& w = u.add("casa");
    addCandidate(w, {"dom *1"});
    addCandidate(w, {"DOM *1"});
    EXPECT_EQ(translation(u, 0), "dom");
}

// The article of a Spanish noun group goes before its first word, adapted
// to the noun: "la" before a stressed a is "el".
TEST(BuildTranslationText, SpanishArticleIsAdaptedToTheNoun) {
    // The rows cover the three things that can happen to an article: it changes its form before
    // the noun, it is joined without a blank after an apostrophe, or it is empty and must not
    // leave a blank in front of the noun.
    const struct {
        int mode;
        const char* article;
        const char* noun;
        const char* expected;
    } cases[] = {
        {WorkMode::NonContextualAutomatic, "la", "agua", "el agua"},
        {WorkMode::ContextualManual, "la", "agua", "el agua"},
        {WorkMode::NonContextualAutomatic, "la", "casa", "la casa"},
        {WorkMode::NonContextualAutomatic, "l'", "agua", "l'agua"},  // no blank after an apostrophe
        {WorkMode::NonContextualAutomatic, "", "agua", "agua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " " + c.noun + " mode " + std::to_string(c.mode));
        const OutputScope scope(AppMode::PolishToSpanish, workMode(c.mode));
        RecordingGenerators generators;
        // The recorder hands back this text whatever is asked, so the step from "la" to "el"
        // happens after the article generator has answered.
        generators.Article = c.article;
        Utterance u;
        TCustomWypSlowo& w = u.add("woda");
        addCandidate(w, {std::string(c.noun) + " *2"});
        // The two numbers are the first and last word index of the group, both included; 0, 0
        // makes the word the whole group, and so also its first word, where the article goes.
        TCustomWypGrupa& g = u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
        g.ArticleKind = 1;
        g.OutGender = 2;
        g.OutNumber = 1;
        EXPECT_EQ(translation(u, 0), c.expected);
        // Calling back() on an empty vector is undefined, so the fatal ASSERT must stop the test
        // before the next line.
        ASSERT_FALSE(generators.Articles.empty());
        // The fields stand in the order kind, number, gender: ArticleKind 1, OutNumber 1,
        // OutGender 2. The article is asked for in the row with the empty text too, so the empty
        // result comes from the answer and not from a skipped call.
        EXPECT_EQ(generators.Articles.back(), (output_test::ArticleCall{1, 1, 2}));
    }
}

// Fixes the order as WordsBefore, LeadWord, the word's own text, WordsAfter. The second half shows
// that an empty text brings no blank with it.
TEST(BuildTranslationText, SurroundingTextsEachGetOneBlank) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& w = u.add("casa");
    addCandidate(w, {"dom *1"});
    w.EditRareTexts().LeadWord = "ten";
    w.WordsBefore = "przed";
    w.WordsAfter = "po";
    EXPECT_EQ(translation(u, 0), "przed ten dom po");
    // Nothing has been stored for this word, so the cleared fields take effect at the next call.
    w.WordsBefore.clear();
    w.EditRareTexts().LeadWord.clear();
    w.WordsAfter.clear();
    EXPECT_EQ(translation(u, 0), "dom");
}

// A word keeps the case it was written in: a capital at the start of a
// sentence, a word found capitalised or written in capitals.
TEST(BuildTranslationText, RestoresTheCaseOfTheSourceWord) {
    // The three marks are tried one at a time. The first two raise a single letter and the third
    // raises the whole text.
    const struct {
        const char* name;
        bool capital, foundCapitalised, allCaps;
        const char* expected;
    } cases[] = {
        {"plain", false, false, false, "dom"},
        {"sentence start", true, false, false, "Dom"},
        {"found capitalised", false, true, false, "Dom"},
        {"all capitals", false, false, true, "DOM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        TCustomWypSlowo& w = u.add("casa");
        addCandidate(w, {"dom *1"});
        w.CapitalFlag = c.capital;
        w.FoundCapitalised = c.foundCapitalised;
        w.FoundAllCaps = c.allCaps;
        EXPECT_EQ(translation(u, 0), c.expected);
    }
}

// Raising the first letter leaves the capitals inside the translation
// alone: a name in it keeps its capital.
TEST(BuildTranslationText, CapitalisedWordKeepsTheCapitalsOfItsTranslation) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    // The key is the full entry with its code. A key of "Madryt" alone would not match, and the
    // expected text would keep the lemma.
    generators.Forms["Madryt *1"] = "Madrycie";
    Utterance u;
    TCustomWypSlowo& city = u.add("Nueva York");
    // Two parts make one text, "nowy Jork". Only its first letter may be raised; lowering the rest
    // on the way would give "Nowy jork".
    addCandidate(city, {"nowy *7", "Jork *1"});
    city.FoundCapitalised = true;
    TCustomWypSlowo& madrid = u.add("Madrid");
    addCandidate(madrid, {"Madryt *1"});
    madrid.CapitalFlag = true;
    // The group's preposition goes in front of the word before the capital is applied, so the
    // capital lands on "w" while "Madrycie" keeps its own. Raising the noun first would give "w
    // Madrycie".
    u.group(1, 1, GroupLevel::Phrase, PhraseRole::P).PrepositionTexts = {"w"};
    EXPECT_EQ(translation(u, 0), "Nowy Jork");
    EXPECT_EQ(translation(u, 1), "W Madrycie");
}

TEST(BuildTranslationText, WordWithoutCandidatesGoesOutAsWrittenInTheSourceCodePage) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& w = u.add("madrid");
    w.FoundCapitalised = true;
    // The case marks apply to an untranslated word too: "madrid" goes out as "Madrid" because it
    // was found capitalised.
    EXPECT_EQ(translation(u, 0), "Madrid");
    // Language is set while the text is built, so it has to be read after the call to translation.
    EXPECT_EQ(w.Language, kSpanishLangIndex);
    // With no candidate there is nothing to inflect, so the Polish generator must not have been
    // asked.
    EXPECT_TRUE(generators.Polish.empty());

    // Once it has a candidate it goes out as a translation, in the target
    // language's code page.
    addCandidate(w, {"Madryt *1"});
    // The same word now takes the other path: the text comes from the candidate, and Language
    // changes with it.
    EXPECT_EQ(translation(u, 0), "Madryt");
    EXPECT_EQ(w.Language, kPolishLangIndex);
}

TEST(BuildTranslationText, SilentWordGivesNothingButASpacedDashABlank) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& article = u.add("el");
    TCustomWypSlowo& dash = u.add("-");
    // The silent article gets a candidate on purpose. The empty result, and the empty call list at
    // the end, then show that IsOutput is tested before the candidate is used.
    addCandidate(article, {"ten *96"});
    article.IsOutput = false;
    dash.IsOutput = false;
    // This flag alone separates the two silent words: without it the dash would be expected to
    // give an empty text like the article.
    dash.IncludeFlag(WordFlag::SpacedDash);
    EXPECT_EQ(translation(u, 0), "");
    EXPECT_EQ(translation(u, 1), " ");
    EXPECT_TRUE(generators.Polish.empty());
}

// Two words whose related words point at each other: each shows the other
// once, in brackets, and the expansion ends.
TEST(BuildTranslationText, RelatedWordsPointingAtEachOtherDoNotRecurse) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    addCandidate(u.add("casa"), {"dom *1"});
    addCandidate(u.add("hogar"), {"ognisko *4"});
    // RelatedWord is an index in the list. From word 0 the text is "dom" followed by word 1 in
    // brackets; word 1 points back to 0, and following that link again would nest brackets without
    // end.
    u.word(0).RelatedWord = 1;
    u.word(1).RelatedWord = 0;
    EXPECT_EQ(translation(u, 0), "dom (ognisko)");
    EXPECT_EQ(translation(u, 1), "ognisko (dom)");
    // A word pointing at itself is the shortest cycle. It is expanded once, in brackets, and then
    // stops.
    u.word(0).RelatedWord = 0;
    EXPECT_EQ(translation(u, 0), "dom (dom)");
    // The list has two words, so 7 is past its end; such an index must be ignored and must not be
    // used to fetch a word.
    u.word(0).RelatedWord = 7;  // no such word
    EXPECT_EQ(translation(u, 0), "dom");
}

// ---------------------------------------------------------------------------
// The stored text

// Once stored, the text goes out as stored, with what the passes after
// generation changed in it; it is not generated again.
TEST(GetOutputText, EmitsTheStoredTranslation) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    addCandidate(u.add("con"), {"z *8"});
    addCandidate(u.add("Ana"), {"Anna *3"});
    u.word(0).AddWordsBefore("a");
    // Prefix and suffix close directly around the word's own text, while the words before stay
    // outside them: "a [z]" and not "[a z]".
    u.word(0).EditRareTexts().PrefixText = "[";
    u.word(0).EditRareTexts().SuffixText = "]";
    EXPECT_EQ(output(u), "a [z] Anna");
    // From here on GetOutputText uses the stored text. Each word is stored separately, so storing
    // one would leave the other to be generated again.
    for (int i = 0; i < u.Count(); ++i) u.word(i).StoreTranslationText();
    // Taken after storing, because storing may itself ask the generator. An unchanged count later
    // proves that output() asked for nothing more.
    const std::size_t calls = generators.Polish.size();
    u.word(0).CachedTranslation = "ze";
    // The brackets and the leading "a" are still there although CachedTranslation was replaced by
    // "ze" alone, so they are added on output and are not part of the stored text.
    EXPECT_EQ(output(u), "a [ze] Anna");
    EXPECT_EQ(generators.Polish.size(), calls);

    // Emptiness cannot serve as the sign that nothing was stored, or "Anna" would be generated
    // again. The blank that separates the two words remains, which gives the blank at the end of
    // the expected text.
    u.word(1).CachedTranslation.clear();  // a stored empty text stays empty
    EXPECT_EQ(output(u), "a [ze] ");
}

// The output gathers the texts of many words in one text: a word's text goes
// after what is there, with the spacing it is given, and the text alone has
// the spacing the word has in its list.
TEST(AppendOutputText, AppendsWithTheSpacingGiven) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    addCandidate(u.add("con"), {"z *8"});
    addCandidate(u.add("Ana"), {"Anna *3"});
    // Words before belong to the word's text, so they end up inside the spacing given to
    // AppendOutputText: "(a Anna) " and not "a (Anna) ".
    u.word(1).AddWordsBefore("a");
    // Starts with a character so that a call which overwrote the string would be noticed.
    std::string out = "<";
    // The first string goes before the word's text and the second after it.
    const TPrzedPo spacing{"(", ") "};
    u.word(1).AppendOutputText(out, &spacing);
    EXPECT_EQ(out, "<(a Anna) ");
    // With a null spacing nothing is put around the text here, so "z" follows directly on the
    // blank left by the earlier spacing.
    u.word(0).AppendOutputText(out, nullptr);
    EXPECT_EQ(out, "<(a Anna) z");
    // The second word of the list has a blank before it as its own spacing. The spacing passed
    // above was for that one call and left no trace in the word.
    EXPECT_EQ(u.word(1).GetOutputText(), " a Anna");
}

// ---------------------------------------------------------------------------
// Features passed to the Polish generator

namespace {

// Unchecked feature.
constexpr int kAny = -99;

// Expectations for one recorded call, where a field left at kAny is not compared. The value -99 is
// needed because 0 and -1 are real expectations, as in the row with no gender anywhere. Designated
// initialisers must follow the declaration order, so moving a field here can break the tables
// below.
struct Expected {
    int Case = kAny, Number = kAny, Gender = kAny, VerbGender = kAny, VerbNumber = kAny,
        VerbForm = kAny, Person = kAny;
    int AfterPreposition = kAny, NormalisePronoun = kAny, WantAdverb = kAny, Degree = kAny;
};

// Compares the fields that the case names. The checks are not fatal, so one run reports each wrong
// feature, with its name in the message.
void expectCall(const PolishCall& call, const Expected& e) {
    const auto check = [](const char* name, int actual, int expected) {
        if (expected != kAny) {
            EXPECT_EQ(actual, expected) << name;
        }
    };
    check("case", call.Case, e.Case);
    check("number", call.Number, e.Number);
    check("gender", call.Gender, e.Gender);
    check("verb gender", call.VerbGender, e.VerbGender);
    check("verb number", call.VerbNumber, e.VerbNumber);
    check("verb form", call.VerbForm, e.VerbForm);
    check("person", call.Person, e.Person);
    check("after preposition", call.AfterPreposition, e.AfterPreposition);
    check("normalise pronoun", call.NormalisePronoun, e.NormalisePronoun);
    check("want adverb", call.WantAdverb, e.WantAdverb);
    check("degree", call.Degree, e.Degree);
}

// One row of the feature table. The index is returned by setUp because the word under test stands
// at a different place in different utterances, from 0 to 2.
struct FeatureCase {
    const char* name;
    // Builds the utterance; returns the word whose generation is checked.
    std::function<int(Utterance&)> setUp;
    Expected expected;
};

// Words: a noun phrase, a verb, a second noun phrase ("los perros comen
// carne"), each in its own group when a case asks for it.
int nounWord(Utterance& u, int kind, std::function<void(TCustomWypGrupa&, TCustomWypSlowo&)> edit) {
    // Only word 1 gets a candidate and only word 1 lies in the group, so one generator call is
    // expected and "comen" adds nothing to it.
    u.addAll("comen carne");
    addCandidate(u.word(1), {"mięso *4"_e});
    TCustomWypGrupa& g = u.group(1, 1, GroupLevel::Phrase, kind);
    // Runs after the group and the candidate exist, so a case can set features on both and can
    // override what was set up here.
    edit(g, u.word(1));
    return 1;
}

// "cinco perros": a quantity word and a noun in one phrase group.
int countedNoun(Utterance& u, int numberClass, int ownClass, int groupCase) {
    // One group holds both words, because the quantity word acts on the noun in its own phrase.
    // The word under test is the noun at index 1.
    u.addAll("cinco perros");
    addCandidate(u.word(1), {"pies *2"});
    // Class 1 changes case 1 to the genitive but leaves case 3 as it is, class 2 changes case 3
    // too, and class 3 also sets the number to 1.
    u.word(0).NumberClass = numberClass;
    // The noun's own class is 0 in the rows where the case changes. With 2 here, the quantity
    // word's class 1 no longer turns the nominative into the genitive.
    u.word(1).NumberClass = ownClass;
    TCustomWypGrupa& g = u.group(0, 1, GroupLevel::Phrase, PhraseRole::D);
    g.Case = groupCase;
    return 1;
}

// "perros comen": a subject phrase and a verb group.
int verbAfterSubject(Utterance& u, std::function<void(TCustomWypGrupa&, TCustomWypGrupa&, Utterance&)> edit) {
    // The subject covers words 0 and 1 and the verb is word 2. "cinco" is included so that a case
    // can give word 0 a NumberClass; while it has none, the subject behaves like a plain one.
    u.addAll("cinco perros comen");
    addCandidate(u.word(2), {"jeść *5"_e});
    TCustomWypGrupa& subject = u.group(0, 1, GroupLevel::Phrase, PhraseRole::S);
    TCustomWypGrupa& verb = u.group(2, 2, GroupLevel::Verb, PhraseRole::PR);
    edit(subject, verb, u);
    return 2;
}

}  // namespace

TEST(GetWordText, FeatureChainsTakeAForcedValueBeforeADerivedOne) {
    const std::vector<FeatureCase> cases = {
        {"forced case before the group's case",
         [](Utterance& u) {
             // The three sources hold three different cases, so the recorded one shows which
             // source won. The next two rows remove the winner each time: Locative from the word,
             // then Accusative from Case, then Dative from CaseOfObject.
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo& w) {
                 g.Case = GrammaticalCase::Accusative;
                 g.CaseOfObject = GrammaticalCase::Dative;
                 w.ForcedCase = GrammaticalCase::Locative;
             });
         },
         {.Case = GrammaticalCase::Locative}},
        {"the group's case before its case of object",
         [](Utterance& u) {
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo&) {
                 g.Case = GrammaticalCase::Accusative;
                 g.CaseOfObject = GrammaticalCase::Dative;
             });
         },
         {.Case = GrammaticalCase::Accusative}},
        {"case of object",
         [](Utterance& u) {
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo&) { g.CaseOfObject = GrammaticalCase::Dative; });
         },
         {.Case = GrammaticalCase::Dative}},
        {"forced number before the group's",
         [](Utterance& u) {
             // The forced number fills the verb number as well, so the row expects 1 in both
             // places although the group says 2.
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo& w) {
                 g.TargetNumber = 2;
                 w.ForcedNumber = 1;
             });
         },
         {.Number = 1, .VerbNumber = 1}},
        {"target number before the group's source number",
         [](Utterance& u) {
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo&) {
                 g.TargetNumber = 2;
                 g.Number = 1;
             });
         },
         {.Number = 2}},
        {"the word's own number last",
         [](Utterance& u) {
             // Neither a forced number nor a group number is set here, so the chain runs to its
             // end and takes the word's own.
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa&, TCustomWypSlowo& w) { w.Number = 2; });
         },
         {.Number = 2}},
        {"forced gender before the group's target gender",
         [](Utterance& u) {
             // As with the number, one forced value serves both gender and verb gender.
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo& w) {
                 g.TargetGender = 4;
                 w.ForcedGender = Gender::Feminine;
             });
         },
         {.Gender = Gender::Feminine, .VerbGender = Gender::Feminine}},
        {"target gender before the source gender",
         [](Utterance& u) {
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo&) {
                 g.TargetGender = 4;
                 g.Gender = 2;
             });
         },
         {.Gender = 4}},
        {"source gender of the group in target terms",
         [](Utterance& u) {
             // With no target gender the source gender is used, but converted. The row before
             // shows that a target gender, 4, goes through as it stands.
             return nounWord(u, PhraseRole::D, [](TCustomWypGrupa& g, TCustomWypSlowo&) { g.Gender = 2; });
         },
         {.Gender = Gender::Feminine}},
        {"no gender anywhere: the verb gender becomes 0",
         [](Utterance& u) { return nounWord(u, PhraseRole::D, [](TCustomWypGrupa&, TCustomWypSlowo&) {}); },
         {.Case = GrammaticalCase::None, .Number = 0, .Gender = -1, .VerbGender = 0, .VerbNumber = 0}},
        {"quantity word of class 1 turns the nominative into the genitive",
         [](Utterance& u) { return countedNoun(u, 1, 0, 1); }, {.Case = GrammaticalCase::Genitive}},
        {"quantity word of class 1 leaves another case",
         [](Utterance& u) { return countedNoun(u, 1, 0, 3); }, {.Case = GrammaticalCase::Dative}},
        {"quantity word of class 2: genitive", [](Utterance& u) { return countedNoun(u, 2, 0, 3); },
         {.Case = GrammaticalCase::Genitive}},
        {"fraction: genitive singular", [](Utterance& u) { return countedNoun(u, 3, 0, 1); },
         {.Case = GrammaticalCase::Genitive, .Number = 1}},
        {"a word with a numeral class of its own is not changed",
         [](Utterance& u) { return countedNoun(u, 1, 2, 1); }, {.Case = GrammaticalCase::Nominative}},
        {"verb of a subject with a quantity word: impersonal person",
         [](Utterance& u) {
             // The subject says ThirdSingular, yet its quantity word makes the person Impersonal.
             // The verb number is not affected and stays at the subject's 2.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance& v) {
                 v.word(0).NumberClass = 1;
                 s.TargetNumber = 2;
                 s.SubjectPerson = GrammaticalPerson::ThirdSingular;
             });
         },
         {.VerbNumber = 2, .Person = GrammaticalPerson::Impersonal}},
        {"verb takes the subject's number, gender and person",
         [](Utterance& u) {
             // SubjectGender and TargetGender differ on purpose: the verb follows the first, so
             // the feminine is expected and not the neuter.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance&) {
                 s.TargetNumber = 2;
                 s.SubjectGender = Gender::Feminine;
                 s.TargetGender = Gender::Neuter;
                 s.SubjectPerson = GrammaticalPerson::ThirdSingular;
             });
         },
         {.VerbGender = Gender::Feminine, .VerbNumber = 2, .Person = GrammaticalPerson::ThirdSingular}},
        {"a singular subject of role 40 counts as plural",
         [](Utterance& u) {
             // The number set is 1 and the one expected is 2, so the role on the subject's group
             // outweighs the group's own TargetNumber.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance&) {
                 s.TargetNumber = 1;
                 s.IncludeRole(PhraseRole::I);
             });
         },
         {.VerbNumber = 2}},
        {"forced verb number and gender: the subject is not asked",
         [](Utterance& u) {
             // Word 0 has class 1, which would make the person Impersonal if the subject were
             // looked at. Expecting None shows that with both number and gender forced, nothing is
             // taken from the subject, not even the person.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance& v) {
                 s.TargetNumber = 2;
                 s.SubjectGender = Gender::Feminine;
                 v.word(0).NumberClass = 1;
                 v.word(2).ForcedVerbNumber = 1;
                 v.word(2).ForcedVerbGender = Gender::Neuter;
             });
         },
         {.VerbGender = Gender::Neuter, .VerbNumber = 1, .Person = GrammaticalPerson::None}},
        {"forced person before the subject's",
         [](Utterance& u) {
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance& v) {
                 s.SubjectPerson = GrammaticalPerson::ThirdSingular;
                 v.word(2).ForcedPerson = GrammaticalPerson::FirstSingular;
             });
         },
         {.Person = GrammaticalPerson::FirstSingular}},
        {"the candidate's alternative person first",
         [](Utterance& u) {
             // AltPerson counts here because the candidate in use has UseAltFeatures set, and it
             // then goes before ForcedPerson.
             return verbAfterSubject(u, [](TCustomWypGrupa&, TCustomWypGrupa&, Utterance& v) {
                 v.word(2).ForcedPerson = GrammaticalPerson::FirstSingular;
                 v.word(2).AltPerson = GrammaticalPerson::SecondSingular;
                 v.word(2).Candidates.GetItem(0).UseAltFeatures = 1;
             });
         },
         {.Person = GrammaticalPerson::SecondSingular}},
        {"role 36 makes a third person agree with the number",
         [](Utterance& u) {
             // No person is set anywhere. ThirdPlural comes from the subject's number 2, through
             // the role on the verb's group.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa& v, Utterance&) {
                 s.TargetNumber = 2;
                 v.IncludeRole(PhraseRole::SG);
             });
         },
         {.VerbNumber = 2, .Person = GrammaticalPerson::ThirdPlural}},
        {"role 35: the number is the verb number",
         [](Utterance& u) {
             // Reverses the usual order: although ForcedNumber is 1, the role on the verb's group
             // makes the number follow the verb number, which comes from the subject and is 2.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa& v, Utterance& w) {
                 s.TargetNumber = 2;
                 v.IncludeRole(PhraseRole::SH);
                 w.word(2).ForcedNumber = 1;
             });
         },
         {.Number = 2}},
        {"SubjectGender: the gender is the verb gender",
         [](Utterance& u) {
             // The same reversal for gender, this time asked for by a flag on the word and not by
             // a role of its group.
             return verbAfterSubject(u, [](TCustomWypGrupa& s, TCustomWypGrupa&, Utterance& w) {
                 s.SubjectGender = Gender::Feminine;
                 w.word(2).ForcedGender = Gender::Neuter;
                 w.word(2).IncludeFlag(WordFlag::SubjectGender);
             });
         },
         {.Gender = Gender::Feminine}},
        {"forced verb form before the group's target form",
         [](Utterance& u) {
             return verbAfterSubject(u, [](TCustomWypGrupa&, TCustomWypGrupa& v, Utterance& w) {
                 v.TargetVerbForm = 7;
                 w.word(2).ForcedVerbForm = 12;
             });
         },
         {.VerbForm = 12}},
        {"the group's target form before the source form",
         [](Utterance& u) {
             // Target form 7 is used without mapping, since it is already in the target's terms.
             // The source code 11 is not looked at while a target form exists.
             return verbAfterSubject(u, [](TCustomWypGrupa&, TCustomWypGrupa& v, Utterance& w) {
                 v.TargetVerbForm = 7;
                 w.word(2).FormCode = 11;
             });
         },
         {.VerbForm = 7}},
        {"the source form code mapped to the target",
         [](Utterance& u) {
             // The expected value is computed with MapCaseCode, so the row checks that the code
             // goes through the mapping and does not depend on what the table holds for 11.
             return verbAfterSubject(u, [](TCustomWypGrupa&, TCustomWypGrupa&, Utterance& w) {
                 w.word(2).FormCode = 11;
             });
         },
         {.VerbForm = MapCaseCode(kSpanishLangIndex, kPolishLangIndex, 11, 11, false)}},
        {"the group's source form before the word's",
         [](Utterance& u) {
             // Codes 4 and 11 compete, and the group's code is the one that gets mapped.
             return verbAfterSubject(u, [](TCustomWypGrupa&, TCustomWypGrupa& v, Utterance& w) {
                 v.SourceFormCode = 4;
                 w.word(2).FormCode = 11;
             });
         },
         {.VerbForm = MapCaseCode(kSpanishLangIndex, kPolishLangIndex, 4, 4, false)}},
        {"after a preposition",
         [](Utterance& u) {
             // The preposition is recognised by the class of the word before; no group is needed
             // for it.
             u.addAll("con perros");
             u.word(0).WordClass = WordClass::Preposition;
             addCandidate(u.word(1), {"pies *2"});
             return 1;
         },
         {.AfterPreposition = 1}},
        // Used to give "widzę niego" for "veo a él": the silent "a" of the
        // object counted as a preposition before the Polish word.
        {"after a silent preposition",
         [](Utterance& u) {
             u.addAll("a él");
             u.word(0).WordClass = WordClass::Preposition;
             u.word(0).IsOutput = false;
             addCandidate(u.word(1), {"on *90"});
             return 1;
         },
         {.AfterPreposition = 0}},
        {"a pronoun alone in its group in an oblique case",
         [](Utterance& u) {
             // The group must hold the pronoun alone, hence the range 0 to 0, and the forced
             // accusative provides the oblique case.
             u.addAll("lo");
             addCandidate(u.word(0), {"on *90"});
             u.word(0).WordClass = WordClass::Pronoun;
             u.word(0).ForcedCase = GrammaticalCase::Accusative;
             u.group(0, 0, GroupLevel::Phrase, PhraseRole::D);
             return 0;
         },
         {.NormalisePronoun = 1}},
        {"a pronoun in the nominative",
         [](Utterance& u) {
             u.addAll("lo");
             addCandidate(u.word(0), {"on *90"});
             u.word(0).WordClass = WordClass::Pronoun;
             u.word(0).ForcedCase = GrammaticalCase::Nominative;
             return 0;
         },
         {.NormalisePronoun = 0}},
        {"degree and the adverb mark",
         [](Utterance& u) {
             // Degree and flag are independent. The row expects both to arrive in the same call,
             // the flag as WantAdverb 1.
             u.addAll("rapido");
             addCandidate(u.word(0), {"szybki *7"});
             u.word(0).Degree = 1;
             u.word(0).IncludeFlag(WordFlag::AdverbWanted);
             return 0;
         },
         {.WantAdverb = 1, .Degree = 1}},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        const int w = c.setUp(u);
        // The text is thrown away, since the call is made for the features it leaves in the
        // recorder.
        u.word(w).GetTranslationText();
        // Exactly one call is required, so front() is certain to belong to the word under test and
        // not to a neighbour.
        ASSERT_EQ(generators.Polish.size(), 1u);
        expectCall(generators.Polish.front(), c.expected);
    }
}

// An adjective agrees with the noun phrase its group's role points at: the
// gender, number and case come from that phrase's head.
TEST(GetWordText, AgreementFollowsTheRoleChain) {
    // The noun supplies the features but has no candidate, so the one recorded call is the
    // adjective's. The roles differ in the direction they look: one finds a noun before the
    // adjective, the other a noun after it.
    const struct {
        const char* name;
        int role;
        bool nounFirst;
    } cases[] = {
        {"noun before, role 20", PhraseRole::G, true},
        {"noun after, role 21", PhraseRole::GD, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        u.addAll("x y");
        const int noun = c.nounFirst ? 0 : 1;
        // With two words, 1 - noun is the other index: noun 0 gives adjective 1, noun 1 gives
        // adjective 0.
        const int adjective = 1 - noun;
        addCandidate(u.word(adjective), {"duży *7"_e});
        TCustomWypGrupa& n = u.group(noun, noun, GroupLevel::Phrase, PhraseRole::D);
        n.TargetGender = Gender::Feminine;
        n.TargetNumber = 2;
        n.Case = GrammaticalCase::Accusative;
        // The adjective's own group carries no gender, number or case, so the values expected
        // below can have come only through the added role.
        u.group(adjective, adjective, GroupLevel::Phrase, PhraseRole::A).IncludeRole(c.role);
        u.word(adjective).GetTranslationText();
        ASSERT_EQ(generators.Polish.size(), 1u);
        expectCall(generators.Polish.front(), {.Case = GrammaticalCase::Accusative, .Number = 2, .Gender = Gender::Feminine});
    }
}

// A clause marked as continuing an earlier one takes its subject from there.
TEST(GetWordText, ContinuedClauseTakesTheEarlierSubject) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    // The indexes are 0 "ellas", 1 "llegan", 2 "y", 3 "comen". The clause of word 3 begins at word
    // 2 and has no subject in it, so the mark on word 2 sends the search on to word 0.
    u.addAll("ellas llegan y comen");
    addCandidate(u.word(3), {"jeść *5"_e});
    TCustomWypGrupa& subject = u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
    subject.TargetNumber = 2;
    subject.SubjectGender = Gender::Feminine;
    u.group(1, 1, GroupLevel::Verb, PhraseRole::PR);
    u.word(2).IncludeFlag(WordFlag::ClauseStart);
    u.word(2).IncludeFlag(WordFlag::ContinuesClause);
    u.group(3, 3, GroupLevel::Verb, PhraseRole::PR);
    u.word(3).GetTranslationText();
    ASSERT_EQ(generators.Polish.size(), 1u);
    expectCall(generators.Polish.front(), {.VerbGender = Gender::Feminine, .VerbNumber = 2});

    // Without the mark the clause has no subject of its own.
    generators.Polish.clear();
    // ClauseStart stays on word 2, so the search still ends there and now has nowhere to go.
    // Gender and number of the verb are then expected as 0 and not as -1.
    u.word(2).ExcludeFlag(WordFlag::ContinuesClause);
    u.word(3).GetTranslationText();
    ASSERT_EQ(generators.Polish.size(), 1u);
    expectCall(generators.Polish.front(), {.VerbGender = 0, .VerbNumber = 0});
}

// Three clauses, each but the last with a subject (plural in the first,
// singular in the second); the last one's mark says which it continues.
TEST(GetWordText, ContinuedClauseMarksChooseWhichEarlierClause) {
    // The verb number tells which clause supplied the subject: 2 means the first and 1 the second.
    // The mark sits on the third clause, while secondClauseMark is put on the one it would
    // otherwise continue.
    const struct {
        const char* name;
        int mark;
        int secondClauseMark;
        int verbNumber;
    } cases[] = {
        {"121: the clause just before", 121, 0, 1},
        {"122: one clause further back", 122, 0, 2},
        {"123: the clause before", 123, 0, 1},
        {"123 after a clause marked 101: one further back", 123, 101, 2},
        {"123 after a clause marked 102: one further back", 123, 102, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        // The clauses cover words 0 to 1, 2 to 4 and 5 to 6. The verb under test is word 6, and
        // its own clause has no subject.
        u.addAll("ellas llegan y el come y bebe");
        addCandidate(u.word(6), {"pić *5"_e});
        u.group(0, 0, GroupLevel::Phrase, PhraseRole::S).TargetNumber = 2;
        u.group(3, 3, GroupLevel::Phrase, PhraseRole::S).TargetNumber = 1;
        u.word(2).IncludeFlag(WordFlag::ClauseStart);
        // Zero in the table means that the second clause has no mark, so it must not be passed on
        // as a flag number.
        if (c.secondClauseMark) u.word(2).IncludeFlag(c.secondClauseMark);
        u.word(5).IncludeFlag(WordFlag::ClauseStart);
        u.word(5).IncludeFlag(c.mark);
        u.word(6).GetTranslationText();
        ASSERT_EQ(generators.Polish.size(), 1u);
        expectCall(generators.Polish.front(), {.VerbNumber = c.verbNumber});
    }
}

// Inside a TSubjectSearchScope the words of a row share the walk back to
// their clause's subject.  Every word must still get what its own search
// finds, asked in order, backwards or twice, and a scope opened after a
// change of the list must see the change.
TEST(FindSubjectWords, SharedSearchesAnswerAsEachWordsOwn) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    Utterance u;
    // The indexes run from 0 to 10, and the clauses start at 0, 2, 5 and 8. No generator is
    // involved, since the search works on groups and flags alone.
    u.addAll("ellas llegan y el come y bebe pan y duermen ellos");
    u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
    u.group(1, 1, GroupLevel::Verb, PhraseRole::PR);
    u.group(3, 3, GroupLevel::Phrase, PhraseRole::S);
    u.group(4, 4, GroupLevel::Verb, PhraseRole::PR);
    u.group(6, 6, GroupLevel::Verb, PhraseRole::PR);
    u.group(7, 7, GroupLevel::Phrase, PhraseRole::D);
    // A subject after its verb is searched for forward.
    u.group(9, 9, GroupLevel::Verb, PhraseRole::PR).IncludeRole(PhraseRole::DN);
    u.group(10, 10, GroupLevel::Phrase, PhraseRole::S);
    for (int start : {2, 5, 8}) u.word(start).IncludeFlag(WordFlag::ClauseStart);
    // "y bebe pan" continues the clause before: its subject is "el".
    u.word(5).IncludeFlag(WordFlag::ContinuesClause);

    using Found = std::pair<int, int>;
    // Turns the two output parameters, the subject word and its head, into one pair, so that whole
    // result lists can be compared with a single EXPECT_EQ.
    const auto search = [&](int i) {
        Found found;
        u.words.FindSubjectWords(i, found.first, found.second);
        return found;
    };
    const auto searchAll = [&] {
        std::vector<Found> all;
        for (int i = 0; i < u.Count(); ++i) all.push_back(search(i));
        return all;
    };
    // Taken before a scope is open, so each answer comes from a search of its own. This list is
    // the reference for the shared searches below.
    const std::vector<Found> own = searchAll();
    EXPECT_EQ(own[1], Found(0, 0));
    EXPECT_EQ(own[4], Found(3, 3));
    // Word 7 lies in the clause that starts at 5, which has no subject and is marked as
    // continuing. The search goes on into the clause before and finds "el" at 3.
    EXPECT_EQ(own[7], Found(3, 3));
    // The role on the group of word 9 turns the search forward, so the answer lies after the word,
    // at 10.
    EXPECT_EQ(own[9], Found(10, 10));
    {
        const TSubjectSearchScope shared(u.words);
        EXPECT_EQ(searchAll(), own);
        // Going backwards makes a later word ask first, so an answer remembered for a clause is
        // used by words before the one that caused it. Asking twice checks that the first answer
        // leaves the second unchanged.
        for (int i = u.Count() - 1; i >= 0; --i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(search(i), own[static_cast<std::size_t>(i)]);
            EXPECT_EQ(search(i), own[static_cast<std::size_t>(i)]);
        }
        // Another list's searches neither use nor spoil this list's.
        Utterance other;
        other.addAll("ellos comen");
        other.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
        // Asked after the second list has been filled but before it has been searched; the
        // question for word 5 follows the other list's search. The two together check this list on
        // either side of it.
        EXPECT_EQ(search(4), own[4]);
        int subject = -1, head = -1;
        other.words.FindSubjectWords(1, subject, head);
        EXPECT_EQ(subject, 0);
        EXPECT_EQ(search(5), own[5]);
    }

    // Without the mark the last clause but one has no subject of its own;
    // a new scope sees that.
    u.word(5).ExcludeFlag(WordFlag::ContinuesClause);
    // The earlier scope ended with its block, so the flag was changed with no scope open, and
    // these searches again form an independent reference.
    const std::vector<Found> changed = searchAll();
    // The pair -1, -1 stands for no subject found.
    EXPECT_EQ(changed[7], Found(-1, -1));
    // Opened after the change, so nothing remembered from the first scope may show up here. If it
    // did, word 7 would still give 3.
    const TSubjectSearchScope shared(u.words);
    EXPECT_EQ(searchAll(), changed);
}

// Each role a search follows leads it from the word's group to the group
// of the given level that the role names, before or after it, and sets only
// the related words that role is about; a group that plays none of them
// leaves every related word at the word itself.
TEST(FindRelatedWords, EachChainRoleLeadsToTheGroupItNames) {
    // One role to test. The level applies to both groups, and the rows about person and verb form
    // use the verb level while the others use the phrase level.
    struct Case {
        const char* name;
        int role;
        int level;
        // The named group comes before the word's.
        bool backward;
        // Whether the gender, number, case, person and form words go there.
        std::array<bool, 5> named;
    };
    // Short names keep the table readable; they are local to this test.
    constexpr bool y = true, n = false;
    const Case cases[] = {
        {"no chain role", PhraseRole::A, GroupLevel::Phrase, false, {n, n, n, n, n}},
        {"chain of attributes", PhraseRole::AD, GroupLevel::Phrase, false, {y, y, y, y, y}},
        {"agrees backward", PhraseRole::G, GroupLevel::Phrase, true, {y, y, y, n, n}},
        {"agrees forward", PhraseRole::GD, GroupLevel::Phrase, false, {y, y, y, n, n}},
        {"gender backward", PhraseRole::M, GroupLevel::Phrase, true, {y, n, n, n, n}},
        {"gender forward", PhraseRole::GC, GroupLevel::Phrase, false, {y, n, n, n, n}},
        {"number backward", PhraseRole::WD, GroupLevel::Phrase, true, {n, y, n, n, n}},
        {"number forward", PhraseRole::E, GroupLevel::Phrase, false, {n, y, n, n, n}},
        {"case backward", PhraseRole::W, GroupLevel::Phrase, true, {n, n, y, n, n}},
        {"case forward", PhraseRole::WC, GroupLevel::Phrase, false, {n, n, y, n, n}},
        {"verb backward", PhraseRole::Y, GroupLevel::Verb, true, {n, n, n, y, y}},
        {"verb forward", PhraseRole::O, GroupLevel::Verb, false, {n, n, n, y, y}},
        {"person backward", PhraseRole::OD, GroupLevel::Verb, true, {n, n, n, y, n}},
        {"person forward", PhraseRole::SU, GroupLevel::Verb, false, {n, n, n, y, n}},
        {"verb form backward", PhraseRole::SVB, GroupLevel::Verb, true, {n, n, n, n, y}},
        {"verb form forward", PhraseRole::DVB, GroupLevel::Verb, false, {n, n, n, n, y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        Utterance u;
        u.addAll("x y");
        // The word under test is the later one when the role looks back and the earlier one when
        // it looks ahead, so the named group always lies on the side searched.
        const int word = c.backward ? 1 : 0;
        const int other = 1 - word;
        // Both groups are made without a role, so the one added next is the only thing that can
        // lead the search from one to the other.
        TCustomWypGrupa* const groups[] = {&u.group(0, 0, c.level), &u.group(1, 1, c.level)};
        groups[word]->IncludeRole(c.role);
        // A chain of attributes runs on to the group that ends it.
        if (c.role == PhraseRole::AD) groups[other]->IncludeRole(PhraseRole::ChainEnd);
        // The order of the five results must match the columns of named: gender, number, case,
        // person, form.
        std::array<int, 5> found{};
        u.words.FindRelatedWords(word, found[0], found[1], found[2], found[3], found[4]);
        for (std::size_t k = 0; k < found.size(); ++k) {
            SCOPED_TRACE(k);
            // In the row "gender backward" the word is 1 and the other is 0, so the expected
            // result is 0, 1, 1, 1, 1: the gender leads to the other word and the rest stay at the
            // word itself.
            EXPECT_EQ(found[k], c.named[k] ? other : word);
        }
    }
}

// A subject with a numeral puts its Polish verb in the impersonal form
// ("trzech je"); inside a scope the words of a clause share the subject's
// numeral class.  Asked in any order, a clause with another subject must
// get that subject's class, not the one remembered from the last clause.
TEST(GetWordText, EachClauseTakesItsOwnSubjectsNumeralClass) {
    // The orders contain the word indexes of the two verbs, 1 for "comen" and 4 for "beben". The
    // last order returns to each clause after the other has been asked, so a single remembered
    // class has to be replaced each time.
    const struct {
        const char* name;
        std::vector<int> order;
    } cases[] = {
        {"in order", {1, 4}},
        {"backwards", {4, 1}},
        {"back and forth", {1, 4, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        u.addAll("tres comen y ellas beben");
        addCandidate(u.word(1), {"jeść *5"_e});
        addCandidate(u.word(4), {"pić *5"_e});
        // The numeral class sits on the first subject alone, so a class carried over to word 4
        // would show as an impersonal verb there.
        u.word(0).NumberClass = 1;
        u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
        u.group(1, 1, GroupLevel::Verb, PhraseRole::PR);
        u.word(2).IncludeFlag(WordFlag::ClauseStart);
        u.group(3, 3, GroupLevel::Phrase, PhraseRole::S);
        u.group(4, 4, GroupLevel::Verb, PhraseRole::PR);
        // Opened after words, groups and flags are complete, so that what it remembers fits the
        // list, and kept open for the whole order of questions.
        const TSubjectSearchScope shared(u.words);
        for (int w : c.order) {
            SCOPED_TRACE(w);
            // The recorder gathers calls over its lifetime. Without clearing, the size check would
            // fail at the second word and front() would still be the first call.
            generators.Polish.clear();
            u.word(w).GetTranslationText();
            ASSERT_EQ(generators.Polish.size(), 1u);
            if (w == 1) {
                EXPECT_EQ(generators.Polish.front().Person, GrammaticalPerson::Impersonal);
            } else {
                EXPECT_NE(generators.Polish.front().Person, GrammaticalPerson::Impersonal);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Periphrases of the Polish target

TEST(GetWordText, PeriphrasisMarksPutAPhraseBeforeTheParts) {
    // The entries are the recorded generator calls joined by a bar, and text is the final output.
    // Comparing the two shows which words are generated and which are put in as they stand: "do"
    // and "w sposób" appear in the text but not among the entries.
    const struct {
        const char* name;
        std::vector<int> flags;
        std::string_view part;
        std::string entries;
        std::string text;
        // Features of the word's own part after the mark.
        Expected afterMark;
    } cases[] = {
        {"do with the genitive singular", {WordFlag::PeriphrasisDo}, "dom *1", "dom *1", "do domu",
         {.Case = GrammaticalCase::Genitive, .Number = 1, .VerbForm = 9}},
        {"a generated adjective and do", {WordFlag::PeriphrasisMozliwyDo}, "dom *1", e("możliwy *7|dom *1"_e),
         e("możliwy do domu"_e), {.Case = GrammaticalCase::Genitive, .Number = 1, .VerbForm = 9}},
        {"an adjective: the noun of its quality", {WordFlag::PeriphrasisQualityNoun}, "wysoki *7", e("wysokość *3"_e),
         e("wysokość"_e), {.Case = GrammaticalCase::Accusative, .Number = 2}},
        {"the quality of another word: bycie in front", {WordFlag::PeriphrasisQualityNoun}, "pływać *5"_e, e("bycie *4|pływać *5"_e),
         e("bycie pływać"_e), {.Case = GrammaticalCase::Instrumental, .Number = 1, .VerbForm = 7}},
        {"państwowy as the first part", {WordFlag::PeriphrasisPanstwowy}, "urząd *1"_e, e("państwowy *7|urząd *1"_e),
         e("państwowy urząd"_e), {.Case = GrammaticalCase::Accusative, .Number = 2}},
        {"w sposób, masculine singular", {WordFlag::PeriphrasisWSposobActive}, "ładny *7"_e, e("ładny *7"_e),
         e("w sposób ładny"_e), {.Case = GrammaticalCase::Nominative, .Number = 1, .Gender = 1, .VerbForm = 61}},
        {"the first mark that applies wins", {WordFlag::PeriphrasisDo, WordFlag::PeriphrasisPozbawiac}, "dom *1", e("pozbawiać *5|dom *1"_e),
         e("pozbawiać domu"_e), {.Case = GrammaticalCase::Genitive, .Number = 1, .VerbForm = 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        // The recorder gives "domu" whatever case is asked for, so the text alone does not prove
        // the genitive; the check of afterMark does.
        generators.Forms["dom *1"] = "domu";
        Utterance u;
        TCustomWypSlowo& w = u.add("casa");
        addCandidate(w, {c.part});
        // These starting features differ from what most marks impose. For the mark with "do",
        // accusative 2 becomes genitive 1. For the adjective that stands first in its phrase the
        // word keeps accusative 2, which shows that this mark changes nothing.
        w.ForcedCase = GrammaticalCase::Accusative;
        w.ForcedNumber = 2;
        w.ForcedGender = Gender::Feminine;
        // The last row sets two marks, and one alone takes effect: the text is "pozbawiać domu",
        // with no "do" in it.
        for (int flag : c.flags) w.IncludeFlag(flag);
        EXPECT_EQ(translation(u, 0), c.text);
        EXPECT_EQ(generators.polishEntries(), c.entries);
        ASSERT_FALSE(generators.Polish.empty());
        // The word's own part is generated last, after a phrase word if there is one, so back() is
        // the call to check.
        expectCall(generators.Polish.back(), c.afterMark);
        // A generated periphrasis word takes the features as collected.
        if (generators.Polish.size() > 1) {
            // With a single call, front() and back() are the same call, and the features expected
            // here would contradict afterMark in rows such as "do domu". Hence the test for more
            // than one. In "możliwy *7|dom *1" the adjective keeps the accusative 2 and the noun
            // gets the genitive 1.
            expectCall(generators.Polish.front(),
                       {.Case = GrammaticalCase::Accusative, .Number = 2, .Gender = Gender::Feminine, .VerbForm = kAny});
        }
    }
}

// An entry recorded without a star and code stands for a part passed on as plain text: "rację *3"
// after a verb arrives as "rację". A second verb, or a part after a noun, keeps its code and is
// inflected.
TEST(GetWordText, PolishPartsAfterAVerbStayAsWritten) {
    const struct {
        const char* name;
        std::vector<std::string_view> parts;
        std::string entries;
        std::string text;
    } cases[] = {
        {"się after a verb", {"bać *5"_e, "się"_e}, e("bać *5|się"_e), e("bać się"_e)},
        {"się with a code is plain", {"dom *1", "się *90"_e}, e("dom *1|się"_e), e("dom się"_e)},
        {"a second się is dropped", {"bać *5"_e, "się"_e, "się"_e}, e("bać *5|się"_e), e("bać się"_e)},
        {"an object after a verb", {"mieć *5"_e, "rację *3"_e}, e("mieć *5|rację"_e), e("mieć rację"_e)},
        {"two verbs are both inflected", {"móc *5"_e, "iść *5"_e}, e("móc *5|iść *5"_e), e("móc iść"_e)},
        {"a noun phrase is inflected", {"dom *1", "rodzinny *7"}, "dom *1|rodzinny *7", "dom rodzinny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        TCustomWypSlowo& w = u.add("x");
        // Built by hand because the parts come from a vector, which addCandidate cannot take as
        // its initializer_list.
        TTlumaczenie& candidate = w.Candidates.GetItem(w.Candidates.Add());
        for (std::string_view part : c.parts) candidate.Parts.emplace_back(part);
        w.ChosenCandidate = 0;
        EXPECT_EQ(translation(u, 0), c.text);
        // The text alone could not tell an uninflected part from one whose form equals its lemma;
        // the recorded entries can. They also show that a second "się" is dropped before it gets
        // to the generator.
        EXPECT_EQ(generators.polishEntries(), c.entries);
    }
}

TEST(GetWordText, PoliteImperativeWithProsze) {
    // The last row separates two effects of the setting: the verb form still changes from 5 to 27,
    // while the mark on the word keeps "proszę" out of the text.
    const struct {
        const char* name;
        bool setting;
        int flag;
        std::string_view text;
        int verbForm;
    } cases[] = {
        {"setting on", true, 0, "proszę usiąść"_e, 27},
        {"setting off", false, 0, "usiąść"_e, 5},
        {"word marked against it", true, 197, "usiąść"_e, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are copied and changed before the OutputScope is built from them.
        TEngineSettings settings = workMode(WorkMode::ContextualManual);
        settings.ImperativProsze = c.setting;
        const OutputScope scope(AppMode::SpanishToPolish, settings);
        RecordingGenerators generators;
        generators.Forms[e("usiąść *5"_e)] = e("usiąść"_e);
        Utterance u;
        TCustomWypSlowo& w = u.add("sientese");
        addCandidate(w, {"usiąść *5"_e});
        // Form 5 with the second person plural is the starting point. It reaches the generator
        // unchanged when the setting is off.
        w.ForcedVerbForm = 5;
        w.ForcedPerson = GrammaticalPerson::SecondPlural;
        if (c.flag) w.IncludeFlag(c.flag);
        EXPECT_EQ(translation(u, 0), c.text);
        ASSERT_EQ(generators.Polish.size(), 1u);
        EXPECT_EQ(generators.Polish.front().VerbForm, c.verbForm);
    }
}

TEST(GetWordText, SecondPersonFormsCapitalisedWhenAsked) {
    // The second word, "książka", is checked under both settings to show that the capital goes to
    // the second-person form and not to each word.
    for (bool capitals : {false, true}) {
        SCOPED_TRACE(capitals);
        TEngineSettings settings = workMode(WorkMode::ContextualManual);
        settings.EsTyWyZWielkiej = capitals;
        const OutputScope scope(AppMode::SpanishToPolish, settings);
        RecordingGenerators generators;
        generators.Forms["ty *90"] = "ciebie";
        Utterance u;
        addCandidate(u.add("te"), {"ty *90"});
        addCandidate(u.add("libro"), {"książka *3"_e});
        EXPECT_EQ(translation(u, 0), capitals ? "Ciebie" : "ciebie");
        EXPECT_EQ(translation(u, 1), e("książka"_e));
    }
}

// ---------------------------------------------------------------------------
// The Spanish target

TEST(GetWordText, SpanishPossessiveWithItsArticle) {
    const OutputScope scope(AppMode::PolishToSpanish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    generators.Article = "la";
    // For Spanish the key is the lemma without its code, unlike the Polish keys such as "dom *1".
    generators.Forms[e("mío"_e)] = e("mía"_e);
    Utterance u;
    TCustomWypSlowo& w = u.add("moj");
    // The first part stands for the article. It is not sent to the Spanish generator, which gets
    // one call, for "mío"; the article generator supplies "la" in its place.
    addCandidate(w, {"el *96", "mío *96"_e});
    w.ForcedGender = 2;
    w.ForcedNumber = 1;
    EXPECT_EQ(translation(u, 0), e("la mía"_e));
    ASSERT_EQ(generators.Spanish.size(), 1u);
    EXPECT_EQ(generators.Spanish.front().Lemma, e("mío"_e));
    EXPECT_EQ(generators.Spanish.front().Code, "96");
    ASSERT_EQ(generators.Articles.size(), 1u);
    // The forced number 1 and gender 2 of the word serve the article, since there is no group here
    // to take them from.
    EXPECT_EQ(generators.Articles.front(), (output_test::ArticleCall{1, 1, 2}));
}

TEST(GetWordText, SpanishFeaturesReachTheGenerator) {
    const OutputScope scope(AppMode::PolishToSpanish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    u.addAll("nie jedza");
    addCandidate(u.word(1), {"comer *4"});
    // The group includes the negating word as well as the verb, and its NegationCount is what
    // arrives as Negated.
    TCustomWypGrupa& verb = u.group(0, 1, GroupLevel::Verb, PhraseRole::PR);
    verb.NegationCount = 1;
    // A target form is already in the terms of the target language, so 3 must arrive as 3.
    verb.TargetVerbForm = 3;
    u.word(1).ForcedPerson = GrammaticalPerson::ThirdPlural;
    // One value fills two fields of the call, Number and VerbNumber, and both are checked below.
    u.word(1).ForcedNumber = 2;
    u.word(1).ForcedGender = 1;
    u.word(1).ForcedCase = GrammaticalCase::Nominative;
    u.word(1).TransitivityCode = 2;
    u.word(1).GetTranslationText();
    ASSERT_EQ(generators.Spanish.size(), 1u);
    const output_test::SpanishCall& call = generators.Spanish.front();
    EXPECT_EQ(call.Lemma, "comer");
    EXPECT_EQ(call.Code, "4");
    EXPECT_EQ(call.Gender, 1);
    EXPECT_EQ(call.Number, 2);
    EXPECT_EQ(call.Case, GrammaticalCase::Nominative);
    EXPECT_EQ(call.Person, GrammaticalPerson::ThirdPlural);
    EXPECT_EQ(call.VerbForm, 3);
    EXPECT_EQ(call.VerbNumber, 2);
    EXPECT_TRUE(call.Negated);
    EXPECT_EQ(call.TransitivityCode, 2);
}

TEST(GetWordText, SpanishComparisonAndInterrogativeAccent) {
    const OutputScope scope(AppMode::PolishToSpanish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    addCandidate(u.add("wyzszy"), {"alto *7"});
    // In Spanish the comparison is a separate word put in front, "más alto", and not a form of the
    // adjective.
    u.word(0).Degree = 1;
    addCandidate(u.add("jak"), {"como *90"});
    // The flag changes "como" into "cómo"; the candidate itself is written without the accent.
    u.word(1).IncludeFlag(WordFlag::QuestionWord);
    EXPECT_EQ(translation(u, 0), e("más alto"_e));
    EXPECT_EQ(translation(u, 1), e("cómo"_e));
}

TEST(GetWordText, LatinAmericanSpanishUsesTheThirdPersonForYouPlural) {
    // Variant 0 must leave the word, person 5 and form 10 as they are. Variant 1 changes the three
    // together: "ustedes", person 6 and form 6. A change to the pronoun alone would leave it with
    // a verb that does not agree.
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        TEngineSettings settings = workMode(WorkMode::ContextualManual);
        settings.TekstWyjsciowy = variant;
        const OutputScope scope(AppMode::PolishToSpanish, settings);
        RecordingGenerators generators;
        Utterance u;
        TCustomWypSlowo& w = u.add("wy");
        addCandidate(w, {"vosotros *90"});
        w.SourceText = "wy";
        w.ForcedPerson = GrammaticalPerson::SecondPlural;
        w.ForcedVerbForm = 10;
        EXPECT_EQ(translation(u, 0), variant ? "ustedes" : "vosotros");
        ASSERT_EQ(generators.Spanish.size(), 1u);
        EXPECT_EQ(generators.Spanish.front().Person, variant ? 6 : 5);
        EXPECT_EQ(generators.Spanish.front().VerbForm, variant ? 6 : 10);
    }
}

// ---------------------------------------------------------------------------
// Texts the group puts around its words

TEST(GetWordText, GroupPrepositionsGoBeforeTheFirstWordWithTheirVowelForm) {
    // The noun's beginning decides the form: "z" becomes "ze" before "szk" but stays before "d",
    // and "w" becomes "we" before "wt".
    const struct {
        const char* preposition;
        std::string_view noun;
        // Put before the noun's text: the vowel form looks past blanks and
        // control characters to the noun.
        const char* textBefore;
        std::string expected;
    } cases[] = {
        {"z", "szkołą"_e, "", e("ze szkołą nową też"_e)},
        {"z", "domem", "", e("z domem nową też"_e)},
        {"w", "wtorek", "", e("we wtorek nową też"_e)},
        {"z", "szkołą"_e, " \t", e("ze  \tszkołą nową też"_e)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        addCandidate(u.add("a"), {"x *1"});
        // The first word is silent, so the preposition has to move on to word 1; attached to word
        // 0, it would be lost.
        u.word(0).IsOutput = false;
        addCandidate(u.add("b"), {std::string(c.noun) + " *3"});
        // In the last row this gives "ze", one separating blank, then the blank and tab set here,
        // so three white characters come before the noun.
        u.word(1).EditRareTexts().TextBefore = c.textBefore;
        addCandidate(u.add("c"), {"nową *7"_e});
        TCustomWypGrupa& g = u.group(0, 2, GroupLevel::Phrase, PhraseRole::P);
        g.PrepositionTexts = {c.preposition};
        // The blanks around the text are not doubled: the expected string has a single blank
        // before "też" and none after it.
        g.FollowingTexts = {std::string(" też "_e)};
        // The edge texts are set when the chosen candidate is generated.
        u.word(1).GetTranslationText();
        // Both words are generated here and again in the comparison below. The preposition and the
        // following text must still appear once, so a repeated call may not add them a second
        // time.
        u.word(2).GetTranslationText();
        EXPECT_EQ(translation(u, 1) + " " + translation(u, 2), c.expected);
        // The following text belongs to the last word of the group and the preposition to the
        // first one spoken, so the inner edges of the two words stay empty.
        EXPECT_EQ(u.word(1).PostText, "");
        EXPECT_EQ(u.word(2).PreText, "");
    }
}

TEST(GetWordText, NotesAndTextsAroundTheGeneratedText) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& w = u.add("casa");
    addCandidate(w, {"dom *1"});
    w.EditRareTexts().TextBefore = "<";
    w.EditRareTexts().TextAfter = ">";
    // The notes form the outermost layer and are joined without blanks, in list order; the texts
    // before and after sit directly at the word.
    w.NotesA = {"a1", "a2"};
    w.NotesB = {"b1", "b2"};
    EXPECT_EQ(translation(u, 0), "a1a2<dom>b1b2");
}

TEST(GetWordText, FixedTextGoesOutUnchanged) {
    const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
    RecordingGenerators generators;
    Utterance u;
    TCustomWypSlowo& w = u.add("1999");
    TTlumaczenie& c = w.Candidates.GetItem(w.Candidates.Add());
    // With no parts there is nothing to inflect, so the text bypasses the generator, as the empty
    // call list below confirms.
    c.FixedText = "1999";
    w.ChosenCandidate = 0;
    EXPECT_EQ(translation(u, 0), "1999");
    EXPECT_TRUE(generators.Polish.empty());

    // Leading a Spanish group, it takes the group's article.
    {
        // A nested scope switches the direction for this block. The same word is used again, so
        // the one new influence is the group with its article.
        const OutputScope spanish(AppMode::PolishToSpanish, workMode(WorkMode::ContextualManual));
        generators.Article = "los";
        TCustomWypGrupa& g = u.group(0, 0, GroupLevel::Phrase, PhraseRole::S);
        g.ArticleKind = 1;
        g.OutNumber = 2;
        g.OutGender = 1;
        EXPECT_EQ(translation(u, 0), "los 1999");
        ASSERT_EQ(generators.Articles.size(), 1u);
        EXPECT_EQ(generators.Articles.front(), (output_test::ArticleCall{1, 2, 1}));
    }

    // A candidate with neither text nor parts gives nothing.
    TTlumaczenie& empty = w.Candidates.GetItem(w.Candidates.Add());
    (void)empty;
    // Adding a candidate does not change the choice, so the empty one has to be chosen by hand.
    w.ChosenCandidate = 1;
    EXPECT_EQ(translation(u, 0), "");
}

// Words generated with a fixed text go before it (or after it, when the
// word says so), each in the features its category asks for.
TEST(GetWordText, SubWordsOfAFixedTextTakeTheFeaturesOfTheirCategory) {
    // Both positions run through the same table, because the place of the sub words must not
    // influence the features they get.
    for (bool after : {false, true}) {
        SCOPED_TRACE(after);
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        RecordingGenerators generators;
        Utterance u;
        TCustomWypSlowo& w = u.add("1999");
        w.Candidates.GetItem(w.Candidates.Add()).FixedText = "1999";
        w.ChosenCandidate = 0;
        w.SubWordsAfter = after ? 1 : 0;
        auto subWords = std::make_unique<model_test::TestList>(nullptr);
        const struct {
            const char* text;
            int category;
            int translationGender;
        } subs[] = {
            {"drzwi", 10, 5},    // a noun, plural only
            {"kot", 12, 3},      // a noun
            {"ten", 60, -1},     // agrees with the word
            {"czytanie", 120, -1},
        };
        for (const auto& s : subs) {
            // Inserting at Count() appends, so the list keeps the order of the table and index i
            // can be used for both.
            subWords->InsertWord(subWords->Count(), s.text, false, false);
            TCustomWypSlowo& sub = subWords->GetWord(subWords->Count() - 1);
            sub.Category = s.category;
            sub.TranslationGender = s.translationGender;
            // With this off, the expected text shows each sub word exactly as it was inserted,
            // although its features are still filled in.
            sub.Translate = false;
        }
        // The reference is taken before ownership passes to the word. Moving the pointer leaves
        // the list itself where it is, so the reference stays good as long as the word holds it.
        TCustomWypSlowa& list = *subWords;
        w.SubWords = std::move(subWords);
        // This call also writes the forced features into the sub words, so it has to come before
        // the loop that checks them.
        EXPECT_EQ(translation(u, 0), after ? "1999 drzwi kot ten czytanie" : "drzwi kot ten czytanie 1999");

        // The rows match subs by index. The gender is where the first two differ: "drzwi", with
        // gender 5, becomes number 2 and gender 1, while "kot" keeps its 3 and no number is
        // expected for it. "ten" takes 1, 1, 1, and "czytanie" gets form code 50.
        const struct {
            int forcedCase, forcedNumber, forcedGender, formCode;
        } expected[] = {
            {2, 2, 1, 0},
            {2, -1, 3, 0},
            {1, 1, 1, 0},
            {2, -1, -1, 50},
        };
        for (int i = 0; i < list.Count(); ++i) {
            SCOPED_TRACE(subs[i].text);
            const TCustomWypSlowo& sub = list.GetWord(i);
            EXPECT_EQ(sub.ForcedCase, expected[i].forcedCase);
            EXPECT_EQ(sub.ForcedNumber, expected[i].forcedNumber);
            EXPECT_EQ(sub.ForcedGender, expected[i].forcedGender);
            EXPECT_EQ(sub.FormCode, expected[i].formCode);
        }
    }
}

// The real generators behind the output step: what the chains collect is
// what they inflect.
TEST(GetWordText, RealGeneratorsInflectWhatTheChainsCollect) {
    {
        SCOPED_TRACE("Spanish noun group with its article");
        // No recorder is created in this test, so a wrong feature shows as a wrong word form in
        // the text.
        const OutputScope scope(AppMode::PolishToSpanish, workMode(WorkMode::ContextualManual));
        Utterance u;
        addCandidate(u.add("domy"), {"casa *3"});
        addCandidate(u.add("czerwone"), {"rojo *7"});
        TCustomWypGrupa& g = u.group(0, 1, GroupLevel::Phrase, PhraseRole::S);
        g.ArticleKind = 1;
        // OutNumber and OutGender choose the article "las", and the two target values below
        // inflect noun and adjective. Both pairs must say plural and feminine for the phrase to
        // agree.
        g.OutNumber = 2;
        g.OutGender = 2;
        g.TargetNumber = 2;
        g.TargetGender = 2;
        EXPECT_EQ(translation(u, 0) + " " + translation(u, 1), "las casas rojas");
    }
    {
        SCOPED_TRACE("Polish genitive after do");
        const OutputScope scope(AppMode::SpanishToPolish, workMode(WorkMode::ContextualManual));
        Utterance u;
        TCustomWypSlowo& w = u.add("cinco");
        addCandidate(w, {"pięć *95"_e});
        // The mark must bring the preposition and the genitive together: "pięć" alone after "do"
        // would show that the case never reached the generator.
        w.IncludeFlag(WordFlag::PeriphrasisDo);
        EXPECT_EQ(translation(u, 0), e("do pięciu"_e));
    }
}
