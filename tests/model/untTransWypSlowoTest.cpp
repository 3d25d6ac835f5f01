/*
 * Checks how one word token takes its text, recognises numbers and addresses, adopts a dictionary
 * meaning and splits at hyphens. A typical test puts a word into a known state, makes one call and
 * compares the public fields; table-driven tests build a fresh word for each row and name the row
 * in the trace. Words made with a null owner stand alone, while tests that need neighbours or a
 * default group go through a TestList. Three setters recur and differ: SetText starts the token
 * over, SetWordText replaces Text alone, and SetSourceText starts an analysis if the text is new.
 * Expected flags are written as raw numbers, so renumbering the flag constants breaks those
 * strings even when behaviour is unchanged.
 */
#include "untTransWypSlowo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "untEngineText.h"
#include "untTransSlownikiTypy.h"

using model_test::TestList;
using model_test::TestWord;
using main_format_test::ModeScope;

namespace {

// Pass only numbers inside the set: the cast turns a negative one into a huge index, and nothing
// here filters it as IncludeFlag does.
WordFlags flagsOf(std::initializer_list<int> flags) {
    WordFlags set;
    for (int f : flags) set.set(static_cast<std::size_t>(f));
    return set;
}

// Lists the set flags in ascending order whatever order they were set in, so flags 24 and 21 give
// "21,24". An empty set gives an empty string, which the tables use for "no flags".
std::string flagList(const WordFlags& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) text += (text.empty() ? "" : ",") + std::to_string(i);
    return text;
}

}  // namespace

// Every field is first given a value different from the one expected afterwards, so that a field
// SetText forgets to reset shows up. The two groups that must survive are the lasting flags and
// Person.
TEST(TCustomWypSlowo, SetTextMakesAFreshTokenKeepingTheLastingFlags) {
    TestWord word(nullptr);
    word.Meanings.Add();
    word.EditRareTexts().ExtraText = "extra";
    word.SecondClass = WordClass::Verb;
    word.MeaningChosen = true;
    word.Flags = flagsOf({WordFlag::LICZ, WordFlag::DoNotTranslateHit, WordFlag::DoNotTranslate, WordFlag::CompoundLast, WordFlag::Lasting});
    word.FoundCapitalised = word.FoundTitleCase = word.FoundAllCaps = true;
    word.Gender = 3;
    word.ForcedGender = 2;
    word.CategorySet.set(5);
    word.Cases = "12";
    word.EditRareTexts().SecondCases = "3";
    word.Number = word.ForcedNumber = word.ForcedVerbForm = 2;
    word.PatternMark = word.PatternMark2 = 1;
    word.PronounKind = PronounPlace::Oblique;
    word.Person = GrammaticalPerson::ThirdSingular;  // not a token feature: stays

    word.SetText("casa");

    EXPECT_EQ(word.Meanings.Count(), 0);
    EXPECT_EQ(word.Text, "casa");
    EXPECT_EQ(word.TokenText, "casa");
    EXPECT_EQ(word.SourceText, "casa");
    EXPECT_TRUE(word.RareTexts().ExtraText.empty());
    EXPECT_EQ(word.Category, 1);
    EXPECT_EQ(word.WordClass, WordClass::Noun);
    EXPECT_EQ(word.SecondClass, WordClass::None);
    EXPECT_FALSE(word.MeaningChosen);
    // 76, 77 and 78 are RawToken, DoNotTranslateHit and DoNotTranslate taken together, as the
    // unchanged rows of the SetSourceText test show. RawToken was not among the flags set above,
    // so SetText adds it itself, while LICZ and CompoundLast are dropped.
    EXPECT_EQ(flagList(word.Flags), "76,77,78,204");
    EXPECT_FALSE(word.FoundCapitalised || word.FoundTitleCase || word.FoundAllCaps);
    EXPECT_EQ(word.Gender, -1);
    EXPECT_EQ(word.ForcedGender, -1);
    EXPECT_TRUE(word.CategorySet.none());
    EXPECT_TRUE(word.Cases.empty());
    EXPECT_TRUE(word.RareTexts().SecondCases.empty());
    EXPECT_EQ(word.Number, -1);
    EXPECT_EQ(word.ForcedNumber, -1);
    EXPECT_EQ(word.ForcedVerbForm, -1);
    EXPECT_EQ(word.PatternMark, 0);
    // A pronoun's place is read from its text; a new text is read anew.
    EXPECT_EQ(word.PronounKind, 0);
    EXPECT_EQ(word.PatternMark2, 0);
    EXPECT_EQ(word.Person, GrammaticalPerson::ThirdSingular);
    // SetText only prepares the token; it does not start an analysis, unlike SetSourceText with a
    // new text.
    EXPECT_EQ(word.Analyses, 0);

    // Its own Text as the argument.
    word.SetText(word.Text);
    EXPECT_EQ(word.TokenText, "casa");
}

// SetText receives a view, so its argument may point into the very strings it overwrites. If it
// wrote one of them before it had finished reading the argument, the later fields would receive
// changed or dangling characters; each row aims the view at a different string to catch that.
TEST(TCustomWypSlowo, SetTextTakesATextThatViewsTheWordsOwnTexts) {
    // Part of Text (on the heap and inside the string), and the other texts
    // the call writes.
    struct Case {
        const char* name;
        std::string_view (*view)(TestWord& word);
        const char* result;
    };
    // In "una casa grande en la ciudad" the word "ciudad" begins at index 22, so the first row
    // passes the tail of the string that is being replaced.
    const Case cases[] = {
        {"tail of a long Text", [](TestWord& w) { return std::string_view(w.Text).substr(22); },
         "ciudad"},
        {"head of a short Text", [](TestWord& w) { return std::string_view(w.Text).substr(0, 3); },
         "cas"},
        {"TokenText", [](TestWord& w) { return std::string_view(w.TokenText); }, "token"},
        {"SourceText", [](TestWord& w) { return std::string_view(w.SourceText); }, "headword"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestWord word(nullptr);
        // The row's name selects the long text. Renaming the first row so that it no longer begins
        // with "tail" would leave "casa", and substr(22) would then throw.
        word.Text = std::string_view(row.name).starts_with("tail") ? "una casa grande en la ciudad" : "casa";
        word.TokenText = "token";
        word.SourceText = "headword";
        // The view is made only here, after all three fields have their starting values; assigning
        // a field later could leave it dangling.
        word.SetText(row.view(word));
        EXPECT_EQ(word.Text, row.result);
        EXPECT_EQ(word.TokenText, row.result);
        EXPECT_EQ(word.SourceText, row.result);
    }
}

// An empty text and the text the word already has are both ignored: no analysis runs and the
// meanings and flags stay. Anything else drops the old meanings before the word is analysed again.
TEST(TCustomWypSlowo, SetSourceTextAnalysesOnlyANewText) {
    struct Case {
        const char* name;
        const char* text;
        int analyses;
        const char* result;
    };
    const Case cases[] = {
        {"new text", "casas", 1, "casas"},
        {"same text", "casa", 0, "casa"},
        {"empty text", "", 0, "casa"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestList list;
        list.append("casa");
        TestWord& word = list.word(0);
        // Clears the count so that only an analysis started by SetSourceText is measured, whatever
        // appending the word has added to it.
        word.Analyses = 0;
        word.Meanings.Add();
        word.MeaningChosen = true;
        word.Flags = flagsOf({WordFlag::RawToken, WordFlag::DoNotTranslateHit, WordFlag::DoNotTranslate});
        word.SourceText = "headword";
        word.SetSourceText(row.text);
        EXPECT_EQ(word.Analyses, row.analyses);
        EXPECT_EQ(word.Text, row.result);
        EXPECT_EQ(word.SourceText, "headword");  // the chosen meaning's, untouched
        if (row.analyses) {
            EXPECT_EQ(word.Meanings.Count(), 0);
            EXPECT_FALSE(word.MeaningChosen);
            // Of the three flags set above only 77 outlives a new text here, whereas SetText
            // leaves 76, 77 and 78 all set.
            EXPECT_EQ(flagList(word.Flags), "77");
        } else {
            EXPECT_EQ(word.Meanings.Count(), 1);
            EXPECT_EQ(flagList(word.Flags), "76,77,78");
        }
    }
}

// SourceText and TokenText still hold "casa", so the word can be shown differently without losing
// the token it came from. Other tests use this setter to supply a token without the resets of
// SetText.
TEST(TCustomWypSlowo, SetWordTextChangesOnlyTheText) {
    TestWord word(nullptr);
    word.SetText("casa");
    word.SetWordText("hogar");
    EXPECT_EQ(word.Text, "hogar");
    EXPECT_EQ(word.SourceText, "casa");
    EXPECT_EQ(word.TokenText, "casa");
    EXPECT_EQ(word.Analyses, 0);
}

// Category -1 means not known: a word or number then becomes category 1 and a noun, with
// ClassFromToken recording that the class was only assumed. A punctuation mark keeps -1 and has no
// class. Category 0 also switches IsOutput off, and other codes are kept and mapped to a class.
TEST(TCustomWypSlowo, SetCategoryDerivesTheClass) {
    const ModeScope scope(AppMode::SpanishToPolish);
    struct Case {
        const char* name;
        const char* text;
        std::initializer_list<int> flags;
        int category;
        int expectCategory, expectClass;
        bool fromToken, output;
    };
    // The row for code 216 compares with WordClassOfCode rather than a fixed class, so it follows
    // changes to that mapping. The last two rows use the same code to show that the Z and O flags
    // override the mapped class.
    const Case cases[] = {
        {"unknown word is a noun", "casa", {}, -1, 1, WordClass::Noun, true, true},
        {"unknown number is a noun", "12", {}, -1, 1, WordClass::Noun, true, true},
        {"a mark stays unclassed", ",", {}, -1, -1, WordClass::None, false, true},
        {"zero silences the word", "casa", {}, 0, 0, WordClass::None, false, false},
        {"a code gives its class", "casa", {}, 216, 216, WordClassOfCode(216, 5), false, true},
        {"pronoun flag wins", "lo", {WordFlag::Z}, 216, 216, WordClass::Pronoun, false, true},
        {"determiner flag", "el", {WordFlag::O}, 216, 216, WordClass::Determiner, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TestWord word(nullptr);
        word.SetWordText(row.text);
        // The flags have to be in place before SetCategory, because the class is worked out during
        // that call.
        for (int f : row.flags) word.IncludeFlag(f);
        word.SetCategory(row.category);
        EXPECT_EQ(word.Category, row.expectCategory);
        EXPECT_EQ(word.WordClass, row.expectClass);
        EXPECT_EQ(word.ClassFromToken, row.fromToken);
        EXPECT_EQ(word.IsOutput, row.output);
    }
}

TEST(TCustomWypSlowo, FlagsOutsideTheSetAreIgnored) {
    TestWord word(nullptr);
    // These sit around the edges of the range: -1 is just below it and 208 just above, since the
    // highest valid flag, Count - 1, is 207. The calls must neither fail nor touch a neighbouring
    // flag.
    for (int flag : {-1, 208, 1000}) {
        SCOPED_TRACE(flag);
        word.IncludeFlag(flag);
        EXPECT_FALSE(word.HasFlag(flag));
        word.ExcludeFlag(flag);
    }
    EXPECT_TRUE(word.Flags.none());
    word.IncludeFlags(flagsOf({WordFlag::AdjectiveReading, WordFlag::Count - 1}));
    EXPECT_TRUE(word.HasFlag(WordFlag::Count - 1));
    EXPECT_TRUE(word.HasAllFlags(flagsOf({WordFlag::AdjectiveReading, WordFlag::Count - 1})));
    EXPECT_FALSE(word.HasAllFlags(flagsOf({WordFlag::AdjectiveReading, WordFlag::NounReading})));
    EXPECT_TRUE(word.HasAnyFlag(flagsOf({WordFlag::NounReading, WordFlag::Count - 1})));
    EXPECT_FALSE(word.HasAnyFlag(flagsOf({WordFlag::NounReading, WordFlag::QuestionWord})));
    // An empty set demands nothing, so the answer is true for a word with or without flags.
    EXPECT_TRUE(word.HasAllFlags(WordFlags()));
    word.ExcludeFlags(flagsOf({WordFlag::AdjectiveReading}));
    EXPECT_EQ(flagList(word.Flags), "207");
}

// By default TextIs compares exactly. The second argument ignores case, and the third also lets
// the digit at the end of the word be missing from the text asked for, so "Que2" matches "que".
// TextInList wants a whole bracketed entry with the same case and digit.
TEST(TCustomWypSlowo, TextTestsUseTheWordList) {
    TestWord word(nullptr);
    word.SetWordText("Que2");
    EXPECT_FALSE(word.TextIs("que2"));
    EXPECT_TRUE(word.TextIs("que2", true));
    EXPECT_FALSE(word.TextIs("que", true));
    EXPECT_TRUE(word.TextIs("que", true, true));
    EXPECT_TRUE(word.TextInList("<a><Que2>"));
    EXPECT_FALSE(word.TextInList("<Que>"));
}

// Added words are trimmed, blank ones are ignored, and on the after side a repeat is recognised
// despite different spacing, as " se" is after "se".
TEST(TCustomWypSlowo, AddedWordsCollectOnce) {
    TestWord word(nullptr);
    word.AddWordsBefore("");
    EXPECT_EQ(word.AddedBefore, "");
    word.AddWordsBefore(" , ");
    word.AddWordsBefore("que");
    EXPECT_EQ(word.AddedBefore, ", que ");

    word.AddWordsAfter("se");
    EXPECT_EQ(word.RareTexts().AddedAfter, " se ");
    word.AddWordsAfter(" se");
    EXPECT_EQ(word.RareTexts().AddedAfter, " se ");
    word.AddWordsAfter("lo ");
    // The spacing is compared exactly. The first entry was stored as " se " and "lo " is added
    // with a blank in front and none behind, which gives two blanks between them.
    EXPECT_EQ(word.RareTexts().AddedAfter, " se  lo");
    word.AddWordsAfter("  ");
    EXPECT_EQ(word.RareTexts().AddedAfter, " se  lo");
}

// MatchInfo is the gate: while it is unset the other options are ignored, even though they are all
// filled in. Once it is set, the variant replaces Text, and the gender goes to both meanings of
// the word, not just to the first.
TEST(TCustomWypSlowo, ApplyFindResultTakesAVariantMatch) {
    TestWord word(nullptr);
    word.SetText("Casas");
    word.Meanings.Add();
    word.Meanings.Add();
    TZnajdzOpcje opts;
    opts.VariantText = "casa";
    opts.GivenKey = "casas";
    opts.MeaningGender = 3;
    opts.ForcedCase = GrammaticalCase::Genitive;
    opts.ForcedDegree = 1;
    opts.ExtraFlags.set(WordFlag::SubjectNumber);
    // The notes are split at line breaks, and the break at the very end does not produce an empty
    // third entry.
    opts.NotesA = "uno\r\ndos\r\n";
    opts.NotesB = "tres";

    word.ApplyFindResult(opts);  // no variant matched: nothing taken
    EXPECT_EQ(word.Text, "Casas");
    EXPECT_TRUE(word.NotesA.empty());

    opts.MatchInfo = 4;
    word.ApplyFindResult(opts);
    EXPECT_EQ(word.MatchInfo, 4);
    EXPECT_EQ(word.Text, "casa");
    EXPECT_EQ(word.GivenKey, "casas");
    EXPECT_EQ(word.Meanings.GetItem(0).Gender, 3);
    EXPECT_EQ(word.Meanings.GetItem(1).Gender, 3);
    EXPECT_EQ(word.ForcedCase, GrammaticalCase::Genitive);
    EXPECT_EQ(word.Degree, 1);
    EXPECT_TRUE(word.HasFlag(WordFlag::SubjectNumber));
    EXPECT_EQ(word.NotesA, (std::vector<std::string>{"uno", "dos"}));
    EXPECT_EQ(word.NotesB, (std::vector<std::string>{"tres"}));

    TestWord other(nullptr);
    // With only the gate open, options left at their defaults must not overwrite anything with a
    // made-up value: the gender and the case stay -1 and the degree stays 0.
    TZnajdzOpcje unset;
    unset.MatchInfo = 1;
    other.Meanings.Add();
    other.ApplyFindResult(unset);
    EXPECT_EQ(other.Meanings.GetItem(0).Gender, -1);
    EXPECT_EQ(other.ForcedCase, -1);
    EXPECT_EQ(other.Degree, 0);
}

// "Casa" is missing from the plain set, so only the second, relaxed try can find it. When both
// tries fail, SourceText keeps the token that SetText stored, and no meaning counts as chosen.
TEST(TCustomWypSlowo, LookUpWordTriesPlainThenRelaxed) {
    const std::set<std::string> known = {"casa"};
    const std::set<std::string> relaxed = {"Casa", "casa"};
    struct Case {
        const char* text;
        bool found;
        const char* sourceText;
    };
    const Case cases[] = {
        {"casa", true, "casa-headword"},
        {"Casa", true, "Casa-headword"},
        {"perro", false, "perro"},
        {"", false, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        TestWord word(nullptr);
        // The word holds only pointers to these sets, so they are declared outside the loop and
        // outlive each word.
        word.Known = &known;
        word.KnownRelaxed = &relaxed;
        word.SetText(row.text);
        EXPECT_EQ(word.LookUpWord(), row.found);
        EXPECT_EQ(word.MeaningChosen, row.found);
        EXPECT_EQ(word.SourceText, row.sourceText);
        if (row.found) {
            EXPECT_EQ(word.Category, 7);
        }
    }
}

TEST(TCustomWypSlowo, ChoosingAMeaningTakesItsData) {
    TestWord word(nullptr);
    word.SetText("casa");
    const int categories[] = {10, 20, 30};
    for (int c : categories) {
        TZnaczenie& m = word.Meanings.GetItem(word.Meanings.Add());
        m.Headword = "h" + std::to_string(c);
        m.Category = c;
        m.WordClass = WordClass::Verb;
    }
    TByteSet thirty;
    thirty.set(30);
    // Choosing moves the meaning to row 0 and copies its headword, category and class into the
    // word, so the third row, h30, becomes the first. The false lets the word's category be
    // replaced.
    EXPECT_TRUE(word.ChooseMeaningInCategories(thirty, false));
    EXPECT_EQ(word.Meanings.GetItem(0).Headword, "h30");
    EXPECT_EQ(word.SourceText, "h30");
    EXPECT_EQ(word.Category, 30);
    EXPECT_EQ(word.WordClass, WordClass::Verb);
    EXPECT_TRUE(word.MeaningChosen);

    // Nothing fits: the word keeps what it has.
    TByteSet none;
    none.set(99);
    EXPECT_FALSE(word.ChooseMeaningInCategories(none, false));
    EXPECT_FALSE(word.ChooseMeaningByHeadword("h99", false));
    EXPECT_EQ(word.Meanings.Count(), 3);
    EXPECT_EQ(word.SourceText, "h30");

    // With true the headword is taken but the category is not: h20 has category 20, yet the word
    // stays at 30.
    EXPECT_TRUE(word.ChooseMeaningByHeadword("h20", true));
    EXPECT_EQ(word.SourceText, "h20");
    EXPECT_EQ(word.Category, 30);  // kept

    // First meaning: only once.
    word.ChooseFirstMeaning(false);
    EXPECT_EQ(word.Category, 30);

    // An invalid row turns the word back into its token.
    word.ChooseMeaning(7, false);
    EXPECT_EQ(word.Meanings.Count(), 0);
    EXPECT_FALSE(word.MeaningChosen);
    EXPECT_EQ(word.SourceText, "casa");
}

// The second argument decides whether the meanings follow the category. With false only the
// category number changes and row 0 still holds 216; with true the matching meaning moves to row 0
// and supplies the headword.
TEST(TCustomWypSlowo, SelectCategoryBringsItsMeaningForward) {
    const ModeScope scope(AppMode::SpanishToPolish);
    TestWord word(nullptr);
    word.SetText("el");
    for (int c : {216, 1}) {
        TZnaczenie& m = word.Meanings.GetItem(word.Meanings.Add());
        m.Category = c;
        m.Headword = c == 1 ? "el-noun" : "el";
    }
    word.SelectCategory(1, false);
    EXPECT_EQ(word.Category, 1);
    EXPECT_EQ(word.Meanings.GetItem(0).Category, 216);
    word.SelectCategory(1, true);
    EXPECT_EQ(word.Meanings.GetItem(0).Category, 1);
    EXPECT_EQ(word.SourceText, "el-noun");
    // No meaning has category 250. The category is set all the same, and both meanings are kept.
    word.SelectCategory(250, true);
    EXPECT_EQ(word.Category, 250);
    EXPECT_EQ(word.Meanings.Count(), 2);
}

// Each detected token gets flag 21 and is copied to FixedText as its own translation. Letters on
// either side, a leading minus, a colon or an empty text prevent detection and leave the word
// without flags.
TEST(TCustomWypSlowo, DetectNumberReadsTheToken) {
    const ModeScope scope(AppMode::SpanishToPolish);
    struct Case {
        const char* token;
        bool detected;
        int wordClass;
        const char* flags;
    };
    // Whole numbers from 1800 to 2050 inclusive become nouns with 24, 27 and 116 added; 1799 and
    // 2051 pin both edges as plain numerals. Forms with two points are nouns too, but without 27.
    // Flag 25 separates "9.30" and "7" from "1.5", so the number of digits after the point
    // matters.
    const Case cases[] = {
        {"1999", true, WordClass::Noun, "21,24,27,116"},
        {"1800", true, WordClass::Noun, "21,24,27,116"},
        {"2050", true, WordClass::Noun, "21,24,27,116"},
        {"1799", true, WordClass::Numeral, "21"},
        {"2051", true, WordClass::Numeral, "21"},
        {"12.05.2020", true, WordClass::Noun, "21,24,116"},
        {"1.5.20", true, WordClass::Noun, "21,24,116"},
        {"12.", true, WordClass::Numeral, "21,22,23"},
        {"1.5", true, WordClass::Numeral, "21"},
        {"9.30", true, WordClass::Numeral, "21,25"},
        {"7", true, WordClass::Numeral, "21,25"},
        {"50%", true, WordClass::Numeral, "21"},
        {"10-20", true, WordClass::Noun, "21"},
        {"3,5", true, WordClass::Numeral, "21"},
        {"12a", false, WordClass::None, ""},
        {"a12", false, WordClass::None, ""},
        {"-12", false, WordClass::None, ""},
        {"12:30", false, WordClass::None, ""},
        {"", false, WordClass::None, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.token);
        TestWord word(nullptr);
        word.SetWordText(row.token);
        EXPECT_EQ(word.DetectNumber(), row.detected);
        EXPECT_EQ(flagList(word.Flags), row.flags);
        EXPECT_EQ(word.FixedText, row.detected ? row.token : "");
        EXPECT_EQ(word.HasTranslation, row.detected);
        if (row.detected) {
            EXPECT_EQ(word.WordClass, row.wordClass);
        }
    }
    TestWord year(nullptr);
    year.SetWordText("1999");
    year.DetectNumber();
    EXPECT_DOUBLE_EQ(year.NumberValue, 1999);
}

// With capitals required, "XIV" passes and "xiv" does not; without that demand either is accepted,
// but mixed case such as "xIv" is still refused. A lone "I" is refused when capitals are required,
// and one foreign letter, like the A in "LIMA", or a trailing period rules the token out.
TEST(TCustomWypSlowo, DetectRomanNumeralByCase) {
    const ModeScope scope(AppMode::SpanishToPolish);
    struct Case {
        const char* token;
        bool requireCapitals;
        bool detected;
    };
    const Case cases[] = {
        {"XIV", true, true},   {"MI", true, true},  {"I", true, false},   {"xiv", true, false},
        {"xiv", false, true},  {"XIV", false, true}, {"Mix", false, false}, {"Xiv", true, false},
        {"ABC", true, false},  {"XIV.", true, false}, {"", false, false},
        {"MDCLXVI", true, true}, {"xIv", false, false}, {"LIMA", true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.token) + (row.requireCapitals ? " capitals" : ""));
        TestWord word(nullptr);
        word.SetWordText(row.token);
        EXPECT_EQ(word.DetectRomanNumeral(row.requireCapitals), row.detected);
        EXPECT_EQ(word.HasFlag(WordFlag::LICZ) && word.HasFlag(WordFlag::WrittenOrdinal), row.detected);
        EXPECT_EQ(word.FixedText, row.detected ? row.token : "");
        if (row.detected) {
            EXPECT_EQ(word.WordClass, WordClass::Numeral);
        }
    }
}

// A detected address or file name is kept verbatim in FixedText, but unlike a number it does not
// set HasTranslation. An address needs text before the @ and a period after it, so "@correo.es"
// and "a@b" both fail, and the extension in "plik.EXE" is not matched in capitals.
TEST(TCustomWypSlowo, DetectUrlOrFileNameKeepsTheToken) {
    struct Case {
        const char* token;
        bool detected;
    };
    const Case cases[] = {
        {"ana@correo.es", true}, {"@correo.es", false}, {"a@b", false},   {".a@b", false},
        {"www.ejemplo.org", true}, {"informe.pdf", true}, {"http://x", true}, {"Http:", false},
        {"plik.EXE", false},     {"a.b", false},        {"casa", false},
        // A colon without a period is still searched for the markers.
        {"mailto:ana", true},    {"ftp:servidor", true}, {"hora:diez", false},
    };
    // The same tokens are recognised in both modes; only the resulting category differs, 15 in
    // mode 4 and 1 in mode 3.
    for (std::uint8_t mode : {3, 4}) {
        const ModeScope scope(mode);
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(row.token) + " mode " + std::to_string(mode));
            TestWord word(nullptr);
            word.SetWordText(row.token);
            // Set beforehand so that detection can be seen to clear it, while a token that is not
            // recognised must leave it alone.
            word.CapitalFlag = true;
            EXPECT_EQ(word.DetectUrlOrFileName(), row.detected);
            EXPECT_EQ(word.FixedText, row.detected ? row.token : "");
            EXPECT_EQ(word.CapitalFlag, !row.detected);
            EXPECT_FALSE(word.HasTranslation);
            if (row.detected) {
                EXPECT_EQ(word.Category, mode == 4 ? 15 : 1);
            }
        }
    }
}

// This goes further than SetText: the text itself is dropped and Category returns to -1 instead of
// the assumed noun category 1. The word comes from a list because it must end up in that list's
// default group.
TEST(TCustomWypSlowo, ResetToDefaultForgetsEverything) {
    TestList list;
    list.append("casa");
    TestWord& word = list.word(0);
    word.Meanings.Add();
    word.Candidates.Add();
    word.FixedText = "x";
    word.IsOutput = false;
    word.Flags.set(WordFlag::QuestionWord);
    word.EditRareTexts().LeadWord = "ten";
    word.ResetToDefault();
    EXPECT_TRUE(word.Text.empty());
    EXPECT_TRUE(word.RareTexts().LeadWord.empty());
    EXPECT_EQ(word.Meanings.Count(), 0);
    EXPECT_EQ(word.Candidates.Count(), 0);
    EXPECT_TRUE(word.FixedText.empty());
    EXPECT_TRUE(word.IsOutput);
    EXPECT_TRUE(word.Flags.none());
    EXPECT_EQ(word.Category, -1);
    EXPECT_EQ(word.ChosenCandidate, -1);
    EXPECT_EQ(word.GetGroup(), &list.DefaultGroup());
}

TEST(TCustomWypSlowo, TakesTheChosenCandidatesTexts) {
    TestWord word(nullptr);
    TTlumaczenie candidate;
    candidate.PrefixWord = "la";
    candidate.GenerationTexts.Edit(5) = "fin";
    word.TakeCandidateTexts(candidate);
    EXPECT_EQ(word.ChosenPrefixWord, "la");
    EXPECT_EQ(word.RareTexts().ChosenGenerationTexts[5], "fin");

    // Another candidate's texts replace them all, the empty ones too.
    TTlumaczenie other;
    // Only slot 0 is filled this time, so the "fin" left in slot 5 by the first candidate would
    // show if the texts were merged instead of replaced.
    other.GenerationTexts.Edit(0) = "inicio";
    word.TakeCandidateTexts(other);
    EXPECT_EQ(word.ChosenPrefixWord, "");
    EXPECT_EQ(word.RareTexts().ChosenGenerationTexts,
              (std::array<std::string, 6>{"inicio", "", "", "", "", ""}));

    // A candidate without any text empties the texts the word was given.
    word.TakeCandidateTexts(TTlumaczenie());
    EXPECT_EQ(word.RareTexts().ChosenGenerationTexts, (std::array<std::string, 6>{}));
}

TEST(TCustomWypSlowo, AWordWithoutRareTextsReadsThemEmpty) {
    // The texts are made when first written: a candidate without texts
    // makes none, and reading them gives empty ones either way.
    TestWord word(nullptr);
    word.TakeCandidateTexts(TTlumaczenie());
    const TRareWordTexts& rare = word.RareTexts();
    for (const std::string* text : {&rare.ExtraText, &rare.SecondCases, &rare.PreferredTranslations,
                                    &rare.TextBefore, &rare.TextAfter, &rare.LeadWord,
                                    &rare.AddedAfter, &rare.PrefixText, &rare.SuffixText}) {
        EXPECT_TRUE(text->empty());
    }
    for (const std::string& text : rare.ChosenGenerationTexts) EXPECT_TRUE(text.empty());
    word.EditRareTexts().PrefixText = "[";
    // RareTexts is called again rather than reading through the earlier reference, because that
    // one was taken before the first write made the word its own texts.
    EXPECT_EQ(word.RareTexts().PrefixText, "[");
    EXPECT_TRUE(word.RareTexts().SuffixText.empty());
}

namespace {

// A list whose words split a hyphenated token the dictionary does not know,
// as the language rules do, with a fake dictionary.
struct HyphenList {
    // The words under test point to this set, and it is declared before the list so that it is
    // destroyed after it.
    std::set<std::string> known;
    TestList list;
    HyphenList(std::initializer_list<const char*> words) : known(words.begin(), words.end()) {
        // The callback captures this, so a HyphenList must stay where it was built; a copy would
        // still call back into the original object.
        list.Analyse = [this](TestWord& word) {
            word.Known = &known;
            // Splitting is tried only after the lookup has failed, and never for a lone hyphen,
            // which has nothing to split.
            if (!word.LookUpWord() && word.Text != "-" && word.Text.find('-') != std::string::npos) {
                EXPECT_FALSE(word.SplitHyphenated());
            }
        };
    }
    // Adds the token as the splitter would: a word with its spacing and
    // offsets, analysed at once.
    void add(std::string_view token, std::string_view before, std::string_view after, int start) {
        // The end offset is exclusive and counts bytes, which equals characters for the plain
        // ASCII tokens used here.
        list.AddToken(token, before, after, u"", false, start,
                      start + static_cast<int>(token.size()), WordFlags{});
    }
    // Gives one group per word with bars between them, so two words without any of these flags
    // give "|" and three give "||".
    std::string hyphenFlags() {
        std::string all;
        for (int i = 0; i < list.Count(); ++i) {
            std::string one;
            for (int f : {148, 149, 150})
                if (list.word(i).HasFlag(f)) one += (one.empty() ? "" : ",") + std::to_string(f);
            all += (i ? "|" : "") + one;
        }
        return all;
    }
};

}  // namespace

// A token is first matched as a whole, joined ("bienestar") or with a blank ("ex novio"), and
// stays one word if either is known. Otherwise it is cut after each hyphen: every part gets 148,
// the first also 149 and the last also 150. A hyphen at the very start or end becomes a word of
// its own, without these flags.
TEST(TCustomWypSlowo, SplitHyphenatedKeepsWhatTheDictionaryKnows) {
    struct Case {
        const char* token;
        const char* texts;
        const char* joined;
        const char* flags;
    };
    const Case cases[] = {
        {"bien-estar", "ya|bienestar", "ya bienestar,", "|"},
        {"ex-novio", "ya|ex novio", "ya ex novio,", "|"},
        {"abc-def", "ya|abc-|def", "ya abc-def,", "|148,149|148,150"},
        {"a-b-c", "ya|a-|b-|c", "ya a-b-c,", "|148,149|148|148,150"},
        {"-abc", "ya|-|abc", "ya - abc,", "||"},
        {"abc-", "ya|abc|-", "ya abc -,", "||"},
        {"-", "ya|-", "ya -,", "|"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.token);
        HyphenList words({"bienestar", "ex novio", "ya"});
        // A word in front puts the split away from index 0 and must itself stay unchanged. The
        // token then starts at 3, after two letters and a blank; its blank must end up before the
        // first part and its comma after the last.
        words.add("ya", "", "", 0);
        words.add(row.token, " ", ",", 3);
        EXPECT_EQ(words.list.texts(), row.texts);
        EXPECT_EQ(words.list.joined(), row.joined);
        EXPECT_EQ(words.hyphenFlags(), row.flags);
    }
}

TEST(TCustomWypSlowo, SplitHyphenatedGivesThePartsTheirOffsets) {
    HyphenList words({});
    words.add("abc-def", "", "", 10);
    // Asserted rather than expected, because the lines below index the second word, which exists
    // only if the split took place.
    ASSERT_EQ(words.list.texts(), "abc-|def");
    EXPECT_EQ(words.list.word(0).StartPos, 10);
    // The hyphen at offset 13 belongs to neither range, although the first part's Text is "abc-":
    // the parts cover 10 to 13 and 14 to 17.
    EXPECT_EQ(words.list.word(0).EndPos, 13);
    EXPECT_EQ(words.list.word(1).StartPos, 14);
    EXPECT_EQ(words.list.word(1).EndPos, 17);
}

// With 5000 parts, handling each part inside the call for the previous one would go thousands of
// calls deep and could exhaust the stack. The joined text must still equal the token, with the
// period after the last part only.
TEST(TCustomWypSlowo, SplitHyphenatedOfALongChainDoesNotNest) {
    HyphenList words({});
    const int parts = 5000;
    std::string token = "a";
    for (int i = 1; i < parts; ++i) token += "-a";
    words.add(token, "", ".", 0);
    ASSERT_EQ(words.list.Count(), parts);
    // Stops at the first wrong part and prints its index, instead of reporting thousands of
    // failures.
    for (int i = 0; i + 1 < parts; ++i) ASSERT_EQ(words.list.word(i).Text, "a-") << i;
    EXPECT_EQ(words.list.word(parts - 1).Text, "a");
    EXPECT_EQ(words.list.joined(), token + ".");
    EXPECT_TRUE(words.list.word(0).HasFlag(WordFlag::CompoundFirst));
    // The neighbours of both ends are checked as well, since a split that treated each remainder
    // as a new compound would mark inner parts as first or last.
    EXPECT_FALSE(words.list.word(1).HasFlag(WordFlag::CompoundFirst));
    EXPECT_TRUE(words.list.word(parts - 1).HasFlag(WordFlag::CompoundLast));
    EXPECT_FALSE(words.list.word(parts - 2).HasFlag(WordFlag::CompoundLast));
}
