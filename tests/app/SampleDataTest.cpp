// The dictionaries the program ships: every file builds, every main entry
// parses into translations whose grammar codes the target language's
// generator inflects, and every word form leads back to a headword.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "MainFormatFixture.h"
#include "TempFolder.h"
#include "untCodePage.h"
#include "untDictBuild.h"
#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untGenEspCzasownik.h"
#include "untGenEspPrzymOkr.h"
#include "untGenEspRzeczownik.h"
#include "untGenOdmianaPl.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlRzeczownikN.h"
#include "untGenTlumaczEs.h"
#include "untGenTlumaczPl.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlownikSlowo.h"
#include "untTransWypSlowa.h"
#include "untTranslateText.h"
#include "untUstawienia.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

namespace fs = std::filesystem;
using main_format_test::ModeScope;

const fs::path kData = fs::path(VELQUOR_TEST_DATA) / ".." / ".." / "data";
const fs::path kBuilt = fs::path(VELQUOR_BUILD_DIR);

struct Direction {
    int mode;
    const char* mainFile;
    const char* formsFile;
    std::uint8_t source;
};
const Direction kDirections[] = {
    {AppMode::SpanishToPolish, "esppol.sg", "esp.so", kSpanishLangIndex},
    {AppMode::PolishToSpanish, "polesp.sg", "pol.so", kPolishLangIndex},
};

// The readable source of a stored file as the build joins it: the
// hand-written core with the open data of the same name after it.
std::string shippedSource(const std::string& storedName) {
    const std::string core = readFile(kData / (storedName + ".txt"));
    const fs::path open = kData / "open" / (storedName + ".txt");
    if (!fs::exists(open)) return core;
    return MergeSourceTexts({core, readFile(open)}, storedName.ends_with(".sg"));
}

// The engine lines of a shipped source, read once a process: the open data
// makes them long.
const std::vector<std::string>& sourceLines(const std::string& storedName) {
    static std::map<std::string, std::vector<std::string>> read;
    if (const auto found = read.find(storedName); found != read.end()) return found->second;
    std::vector<std::string> lines;
    TDictBuildError error;
    EXPECT_TRUE(ReadableToEngineLines(shippedSource(storedName), lines, error))
        << storedName << ':' << error.Line << ": " << error.Message;
    return read.emplace(storedName, std::move(lines)).first->second;
}

// The headword of a main-format line: the text before its first '_'.
std::string headwordOf(std::string_view line) { return std::string(line.substr(0, line.find('_'))); }

// The headwords of the hand-written core's source of a main file (data/NAME.txt
// alone).  Their entries get every check; of the open data's entries, which
// the converter has already proved against a lexicon, every one is parsed
// and every kOpenSampleStride-th, in stored order, gets every check too.
std::set<std::string> coreHeadwords(const std::string& storedName) {
    std::vector<std::string> lines;
    TDictBuildError error;
    EXPECT_TRUE(ReadableToEngineLines(readFile(kData / (storedName + ".txt")), lines, error)) << storedName;
    std::set<std::string> headwords;
    for (const std::string& line : lines) headwords.insert(headwordOf(line));
    return headwords;
}
constexpr std::size_t kOpenSampleStride = 25;

// Whether a line of a shipped main file gets every check: a core entry, or
// one of the sample of the open ones (OpenSeen counts the open lines so far).
bool checkedInFull(const std::set<std::string>& core, std::string_view line, std::size_t& openSeen) {
    if (core.contains(headwordOf(line))) return true;
    return openSeen++ % kOpenSampleStride == 0;
}

// The lines of a stored file as the build wrote it, unscrambled.
std::vector<std::string> storedLines(const std::string& storedName, const TTransSlownik& dictionary) {
    return UnscrambleStoredLines(StoredFileLines(readFile(kBuilt / storedName)), dictionary);
}


std::string readable(std::string_view engine) { return EngineLineToReadable(engine); }

// Whether the target generator makes something of Word with Code: a code
// that says the word inflects must give a form other than the lemma for
// some features, and no case of a Polish noun may come out empty.
// With Generate false only whether the code is one a generator knows.
std::string codeFault(std::uint8_t targetLang, const std::string& word, std::string code, bool generate = true) {
    if (code.starts_with('*')) code.erase(0, 1);
    if (code.empty()) return "no code";
    const char c = code[0];
    if (targetLang == kPolishLangIndex) {
        if (!generate && c >= '0' && c <= '6') return "";
        if (c >= '0' && c <= '4') {
            TOdmianaPolskiRzeczownik nouns(nullptr, 0);
            bool changes = false;
            for (int number = 1; number <= 2; ++number)
                for (int caseNo = 1; caseNo <= 7; ++caseNo) {
                    const std::string form = nouns.GetNounForm(word, code, caseNo, number);
                    if (form.empty()) return "an empty case form";
                    changes = changes || form != word;
                }
            // Indeclinable nouns carry 9 as their second digit.
            const bool indeclinable = code.size() > 1 && code[1] == '9';
            if (!changes && !indeclinable) return "the noun code declines nothing";
            return "";
        }
        // A verb code's digits choose among a verb's competing forms.
        if (c == '5' || c == '6') {
            CreatePolishInflection();
            std::string present;
            GeneratePolishForm(word + " *" + code, 1, 1, 1, 1, 1, pvfPresent, 3, 0, false, false, false, present);
            return present != word ? "" : "the verb does not conjugate";
        }
        // Adjectives, pronouns, numerals, adverb degrees, and the classes
        // that stay as they are.
        static const std::set<std::string> kOther = {"7", "78", "777", "96", "90", "95",
                                                     "70", "8", "91", "92", "93", "94"};
        return kOther.contains(code) ? "" : "a code no Polish generator knows";
    }
    if (!generate && c >= '0' && c <= '6') return "";
    if (c >= '0' && c <= '3') {
        static const std::set<std::string> kSamePlural = {"10", "100", "20", "200"};
        if (kSamePlural.contains(code) || c == '0') return "";
        return GetSpanishNounForm(word, code, 2) != word ? "" : "no plural";
    }
    if (c >= '4' && c <= '6')
        return GetSpanishVerbForm(word, code, SpanishVerbForm::Present, 1, 1, 1, false) != word
                   ? ""
                   : "the verb does not conjugate";
    if (code == "7")
        return !generate || GetSpanishAdjectiveForm(word, code, 2, 1) != word ? "" : "the adjective has no plural";
    static const std::set<std::string> kOther = {"78", "9", "90", "91", "92", "93", "94", "95", "96"};
    return kOther.contains(code) ? "" : "a code no Spanish generator knows";
}

std::set<std::string> headwordsOf(const std::vector<std::string>& lines) {
    std::set<std::string> headwords;
    for (const std::string& line : lines) headwords.insert(line.substr(0, line.find('_')));
    return headwords;
}

}  // namespace

TEST(SampleData, EveryFileOfBothDirectionsIsBuilt) {
    for (int mode : {3, 4}) {
        const TModeFiles& files = ModeFiles(AppId, mode);
        for (std::string_view name :
             {files.MainDictionary, files.FormReferences, files.PriorityDictionary,
              files.CollocationDictionaries[0], files.CollocationDictionaries[1],
              files.CategoryDictionary, files.SentenceDictionary, files.DoNotTranslateList}) {
            SCOPED_TRACE(std::string(name));
            EXPECT_TRUE(fs::exists(kData / (std::string(name) + ".txt")));
            EXPECT_GT(fs::file_size(kBuilt / name), 0u);
        }
    }
    for (std::uint8_t lang : {kPolishLangIndex, kSpanishLangIndex})
        for (std::string_view name : {QualifierDictionaries(lang), DataListDictionaries(lang)}) {
            SCOPED_TRACE(std::string(name));
            EXPECT_GT(fs::file_size(kBuilt / name), 0u);
        }
}

TEST(SampleData, BuiltFilesAreTheEncodedSources) {
    CreateScrambler();
    for (const auto& entry : fs::directory_iterator(kData)) {
        const std::string source = entry.path().filename().string();
        if (!source.ends_with(".txt")) continue;
        const std::string stored = source.substr(0, source.size() - 4);
        SCOPED_TRACE(stored);
        const std::string extension = stored.substr(stored.rfind('.') + 1);
        const int kind = extension == "sg" ? skMainDictionary
                         : extension == "so" ? skFormReferences
                                             : skOtherDictionary;
        const bool spanish = stored.starts_with("esp");
        ModeScope mode(spanish ? 3 : 4);
        std::string text;
        TDictBuildError error;
        ASSERT_TRUE(EncodeSourceText(shippedSource(stored), stored, kind,
                                     spanish ? kSpanishLangIndex : kPolishLangIndex, text, error))
            << error.Line << ": " << error.Message;
        EXPECT_TRUE(readFile(kBuilt / stored) == text) << "the build wrote other bytes";
    }
}

TEST(SampleData, EveryMainEntryHasTranslationsTheTargetGeneratorInflects) {
    CreateScrambler();
    struct MainFile {
        Direction d;
        std::size_t minimumHeadwords;
    };
    const MainFile files[] = {
        {kDirections[0], 20000},
        {kDirections[1], 20000},
        {{3, "esppol.sp", "esp.so", kSpanishLangIndex}, 1},
        {{4, "polesp.sp", "pol.so", kPolishLangIndex}, 1},
    };
    for (const auto& [d, minimumHeadwords] : files) {
        SCOPED_TRACE(d.mainFile);
        ModeScope mode(d.mode);
        auto dictionary = main_format_test::makeMainDictionary(d.mode);
        // Priority entries are in the main format but stored like the small files.
        if (std::string_view(d.mainFile).ends_with(".sp")) dictionary->ScrambleKind = skOtherDictionary;
        TLineList stored = StoredFileLines(readFile(kBuilt / d.mainFile));
        dictionary->Lines = &stored;
        const std::vector<std::string> lines = UnscrambleStoredLines(stored, *dictionary);
        ASSERT_GE(headwordsOf(lines).size(), minimumHeadwords);
        const std::set<std::string> core = coreHeadwords(d.mainFile);
        std::size_t openSeen = 0;
        for (const std::string& line : lines) {
            SCOPED_TRACE(readable(line));
            const bool full = checkedInFull(core, line, openSeen);
            TTransSlownikSlowo entry(dkMain);
            entry.Parse(line, false, *dictionary);
            // The halving search finds every headword of the stored order.
            int row = -1;
            if (full) {
                EXPECT_TRUE(dictionary->FindWord(entry.Headword, row));
            }
            ASSERT_GT(entry.SubRecords.Count(), 0);
            // The word forms are generated from a single headword with the
            // label as its code, so a label must inflect like a target code.
            const bool plainHeadword = entry.Headword.find(' ') == std::string::npos &&
                                       !std::isdigit(static_cast<unsigned char>(entry.Headword.back()));
            for (int r = 0; r < entry.SubRecords.Count(); ++r) {
                TTransSlownikPodrekord* record = entry.SubRecords.GetItem(r);
                ASSERT_FALSE(record->Label.empty());
                const char first = record->Label[0];
                const char lastNoun = d.source == kPolishLangIndex ? '4' : '3';
                if (plainHeadword && first >= '0' && first <= lastNoun) {
                    EXPECT_EQ(codeFault(d.source, entry.Headword, record->Label, full), "")
                        << "label " << record->Label;
                }
                ASSERT_GT(record->Meanings.Count(), 0) << "sub-record " << r;
                for (int m = 0; m < record->Meanings.Count(); ++m) {
                    TTransSlownikZnaczenie* meaning = record->Meanings.GetItem(m);
                    ASSERT_GT(meaning->WordCount(), 0);
                    bool coded = false;
                    // The parts as the output generates them: a Spanish
                    // phrase's verb code may stand behind the phrase.
                    std::vector<std::string> parts;
                    for (int w = 0; w < meaning->WordCount(); ++w) {
                        EXPECT_FALSE(meaning->GetWord(w).empty());
                        parts.push_back(meaning->GetWordWithCode(w));
                    }
                    if (dictionary->TargetLanguage == kSpanishLangIndex) MoveCodeToLeadingVerb(parts);
                    for (const std::string& part : parts) {
                        std::string word, code;
                        SplitAtBlankStar(part, word, code, true);
                        if (code.empty()) continue;
                        coded = true;
                        EXPECT_EQ(codeFault(dictionary->TargetLanguage, word, code, full), "") << readable(part);
                    }
                    EXPECT_TRUE(coded) << "a translation without a grammar code";
                }
            }
        }
    }
}

// A key the Polish rules choose that the dictionary lacks would reach the
// output as it stands ("za6").
TEST(SampleData, EveryKeyThePolishRulesChooseIsAHeadword) {
    const std::set<std::string> headwords = headwordsOf(sourceLines("polesp.sg"));
    for (std::string_view key : std::initializer_list<std::string_view>{
             // Preposition senses.
             "o1", "o2", "o3", "z1", "z2", "z3", "z4", "z5", "za1", "za2", "za3", "za4", "za5", "za6", "za7",
             "po1", "po2", "w1", "w2", "na1", "na2", "we1", "we2", "pod1", "pod2", "nad1", "nad2", "przed1",
             "przed2", "między1"_e, "między2"_e,
             // Possessives before and after their noun, "ich" the pronoun.
             "jego2", "jego3", "jej2", "jej3", "ich2", "ich3",
             // The particle and subject pronouns Spanish leaves out, the
             // conjunction "nim".
             "czy1", "ja0", "my0", "ty0", "wy0", "to4", "nim2"}) {
        SCOPED_TRACE(readable(std::string(key)));
        EXPECT_TRUE(headwords.contains(std::string(key)));
    }
}

namespace {

// Every form the front door of Lang gives Word with Code, over the features
// a translation can ask of a word of its class.
std::vector<std::string> everyForm(std::uint8_t lang, const std::string& word, const std::string& code) {
    std::vector<std::string> forms;
    const char first = code.empty() ? '\0' : code[0];
    if (lang == kPolishLangIndex) {
        const std::string entry = word + " *" + code;
        const auto add = [&](int caseNo, int number, int gender, int verbForm, int person, int degree, bool adverb) {
            std::string form;
            GeneratePolishForm(entry, caseNo, number, gender, gender, number, verbForm, person, degree, false,
                               adverb, false, form);
            forms.push_back(form);
        };
        const bool noun = first >= '0' && first <= '4';
        const bool verb = WordClassOfGrammarString(code, kPolishLangIndex, true) == WordClass::Verb;
        const bool declined = noun || code == "7" || code == "78" || code == "777" || code == "96" || code == "95";
        for (int gender = 0; gender <= (noun || !declined ? 0 : 4); ++gender)
            for (int number = 1; number <= 2; ++number)
                for (int caseNo = 1; caseNo <= 7; ++caseNo) add(caseNo, number, gender, 0, 3, 0, false);
        if (code == "7" || code == "70" || code == "8") {
            for (int degree = 0; degree <= 2; ++degree) {
                add(1, 1, 1, 0, 3, degree, false);
                add(1, 1, 1, 0, 3, degree, true);
            }
        }
        if (verb) {
            for (int verbForm : {pvfPresent, pvfPast, pvfFuture, pvfConditional, pvfImperative, pvfSubjunctive,
                                 pvfImpersonalPast, pvfPresentAdverbialParticiple, pvfVerbalNoun,
                                 pvfPassiveParticiple})
                for (int person = 1; person <= 6; ++person) {
                    // Only the past forms show the gender.
                    const bool gendered = verbForm == pvfPast || verbForm == pvfConditional ||
                                          verbForm == pvfSubjunctive || verbForm == pvfPassiveParticiple;
                    for (int gender : {0, 3})
                        if (gendered || gender == 0) add(1, person > 3 ? 2 : 1, gender, verbForm, person, 0, false);
                }
        }
        return forms;
    }
    for (int number = 1; number <= 2; ++number)
        for (int gender = 1; gender <= 2; ++gender)
            forms.push_back(GenerateSpanishForm(word, code, gender, number, 0, 3, 0, gender, number, false, false, 0));
    if (first >= '4' && first <= '6') {
        for (int tense : {SpanishVerbForm::Present, SpanishVerbForm::Imperfect, SpanishVerbForm::Preterite,
                          SpanishVerbForm::Future, SpanishVerbForm::Conditional, SpanishVerbForm::PresentSubjunctive,
                          SpanishVerbForm::RaSubjunctive, SpanishVerbForm::Imperative, SpanishVerbForm::Perfect,
                          SpanishVerbForm::Gerund, SpanishVerbForm::Participle, SpanishVerbForm::Infinitive})
            for (int person = 1; person <= 6; ++person) {
                const int number = person > 3 ? 2 : 1;
                const bool imperative = tense == SpanishVerbForm::Imperative;
                for (bool negated : {false, true}) {
                    if (negated && !imperative) continue;
                    forms.push_back(GenerateSpanishForm(word, code, 1, number, 0, person, tense, 1, number, negated,
                                                        false, 0));
                }
            }
    }
    return forms;
}

// One form of Word with Code that its class inflects for: the genitive
// plural of what declines, a verb's feminine past, a Spanish word's
// feminine plural or a verb's preterite.
std::string oneForm(std::uint8_t lang, const std::string& word, const std::string& code) {
    const char first = code.empty() ? '\0' : code[0];
    if (lang == kPolishLangIndex) {
        const bool verb = WordClassOfGrammarString(code, kPolishLangIndex, true) == WordClass::Verb;
        std::string form;
        GeneratePolishForm(word + " *" + code, verb ? 1 : 2, verb ? 1 : 2, 3, 3, verb ? 1 : 2, verb ? pvfPast : 0,
                           3, 0, false, false, false, form);
        return form;
    }
    const bool verb = first >= '4' && first <= '6';
    return GenerateSpanishForm(word, code, 2, verb ? 1 : 2, 0, 3, verb ? SpanishVerbForm::Preterite : 0, 2,
                               verb ? 1 : 2, false, false, 0);
}

// What is wrong with a generated form: empty, or holding something other
// than letters, blanks, hyphens and apostrophes.
std::string formFault(const std::string& form) {
    if (form.empty()) return "empty";
    for (char ch : form)
        if (!IsLetterChar(ch) && ch != ' ' && ch != '-' && ch != '\'') return "a byte that is no letter";
    return "";
}

}  // namespace

namespace {

// Every headword with its label and every coded translation of the core's
// main dictionary of D, and of the sample of the open data's, through every
// request the output step can make of it; those of the other open entries
// through one request of their class.
void generateEveryFormOf(const Direction& d) {
    CreateScrambler();
    CreatePolishInflection();
    std::size_t generatedForms = 0;
    {
        SCOPED_TRACE(d.mainFile);
        ModeScope mode(d.mode);
        auto dictionary = main_format_test::makeMainDictionary(d.mode);
        const std::set<std::string> core = coreHeadwords(d.mainFile);
        std::size_t openSeen = 0;
        for (const std::string& line : sourceLines(d.mainFile)) {
            const bool full = checkedInFull(core, line, openSeen);
            TTransSlownikSlowo entry(dkMain);
            entry.Parse(line, false, *dictionary);
            std::vector<std::pair<std::uint8_t, std::string>> coded;  // language, "word *code"
            // Homonym keys ("jaki0S") are no words to inflect.
            if (entry.Headword.find(' ') == std::string::npos &&
                std::none_of(entry.Headword.begin(), entry.Headword.end(),
                             [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) {
                for (int r = 0; r < entry.SubRecords.Count(); ++r)
                    coded.emplace_back(d.source, entry.Headword + " *" + entry.SubRecords.GetItem(r)->Label);
            }
            for (int r = 0; r < entry.SubRecords.Count(); ++r) {
                TTransSlownikPodrekord* record = entry.SubRecords.GetItem(r);
                for (int m = 0; m < record->Meanings.Count(); ++m) {
                    TTransSlownikZnaczenie* meaning = record->Meanings.GetItem(m);
                    std::vector<std::string> parts;
                    for (int w = 0; w < meaning->WordCount(); ++w) parts.push_back(meaning->GetWordWithCode(w));
                    if (dictionary->TargetLanguage == kSpanishLangIndex) MoveCodeToLeadingVerb(parts);
                    for (const std::string& part : parts) coded.emplace_back(dictionary->TargetLanguage, part);
                }
            }
            for (const auto& [lang, part] : coded) {
                std::string word, code;
                SplitAtBlankStar(part, word, code, true);
                if (code.empty()) continue;
                SCOPED_TRACE(readable(part));
                if (!full) {
                    const std::string form = oneForm(lang, word, code);
                    ASSERT_EQ(formFault(form), "") << readable(form);
                    continue;
                }
                for (const std::string& form : everyForm(lang, word, code)) {
                    ++generatedForms;
                    ASSERT_EQ(formFault(form), "") << readable(form);
                }
            }
        }
    }
    EXPECT_GT(generatedForms, 25000u);
    FreePolishInflection();
}

}  // namespace

TEST(SampleData, EverySpanishHeadwordAndPolishTranslationGeneratesEveryForm) {
    generateEveryFormOf(kDirections[0]);
}

TEST(SampleData, EveryPolishHeadwordAndSpanishTranslationGeneratesEveryForm) {
    generateEveryFormOf(kDirections[1]);
}

TEST(SampleData, EveryWordFormLeadsToAHeadwordOfItsDirection) {
    CreateScrambler();
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.formsFile);
        const std::set<std::string> headwords = headwordsOf(sourceLines(d.mainFile));
        auto references = DictionaryForFile(d.formsFile, skFormReferences, d.source);
        for (const std::string& line : storedLines(d.formsFile, *references)) {
            SCOPED_TRACE(readable(line));
            const std::size_t slash = line.find('\\');
            ASSERT_NE(slash, std::string::npos);
            ASSERT_GT(slash, 0u);
            ASSERT_GT(line.size(), slash + 2) << "a class byte and a base";
            EXPECT_NE(line[slash + 1], '\0');
            // The last byte of a line may be a weight mark, which is not
            // part of the base; a base ending in a byte that reads as one
            // would lose it and then name no headword.
            std::string base = line.substr(slash + 2);
            if (WeightOfMarker(line.back()) != 50) base.pop_back();
            EXPECT_FALSE(base.empty());
            EXPECT_TRUE(headwords.contains(base));
        }
    }
}

TEST(SampleData, PolishWordFormsCarryTheCategoriesTheAnalysisReads) {
    std::set<std::string> references;
    for (const std::string& line : sourceLines("pol.so")) references.insert(line);
    struct Case {
        std::string_view form;
        int category;
        std::string_view base;
        bool listed;
    };
    const Case cases[] = {
        // Present, and a perfective verb's present as its future.
        {"robię"_e, 101, "robić"_e, true},
        {"robią"_e, 106, "robić"_e, true},
        {"zrobię"_e, 136, "zrobić"_e, true},
        {"zrobię"_e, 101, "zrobić"_e, false},
        {"będą"_e, 141, "być"_e, true},
        {"powinna"_e, 103, "powinien"_e, true},
        // Imperative, past and conditional by person and gender.
        {"róbcie"_e, 109, "robić"_e, true},
        {"robiłam"_e, 111, "robić"_e, true},
        {"robiło"_e, 116, "robić"_e, true},
        {"robiłyśmy"_e, 118, "robić"_e, true},
        {"robili"_e, 121, "robić"_e, true},
        {"robiłaby"_e, 128, "robić"_e, true},
        {"robilibyście"_e, 132, "robić"_e, true},
        {"robiono"_e, 144, "robić"_e, true},
        // Participles of the verb's aspect, passive ones only of a verb
        // with an object, and the verbal noun.
        {"robiąc"_e, 142, "robić"_e, true},
        {"zrobiwszy"_e, 143, "zrobić"_e, true},
        {"zrobiąc"_e, 142, "zrobić"_e, false},
        {"robiącego"_e, 164, "robić"_e, true},
        {"robiony"_e, 150, "robić"_e, true},
        {"robieni"_e, 151, "robić"_e, true},
        {"robionej"_e, 155, "robić"_e, true},
        {"spany"_e, 150, "spać"_e, false},
        {"robienia"_e, 182, "robić"_e, true},
        {"robień"_e, 185, "robić"_e, true},
        // Adjectives and determiners.
        {"weseli"_e, 91, "wesoły"_e, true},
        {"źli"_e, 91, "zły"_e, true},
        {"tani"_e, 92, "tani"_e, true},
        {"dobrą"_e, 87, "dobry"_e, true},
        {"tę"_e, 93, "ten"_e, true},
        {"to"_e, 94, "ten"_e, true},
        {"te"_e, 95, "ten"_e, true},
        // Pronouns, as nouns of every case the form stands in (the
        // analysis makes them pronouns again by their code), and numerals.
        {"mnie"_e, 23, "ja"_e, true},
        {"mnie"_e, 210, "ja"_e, false},
        {"niego"_e, 30, "on"_e, true},
        {"nim"_e, 38, "on"_e, true},
        {"nim"_e, 38, "oni"_e, true},
        {"mu"_e, 3, "mu"_e, true},
        {"nie"_e, 4, "ono"_e, false},
        {"nie"_e, 210, "ono"_e, false},
        {"pięciu"_e, 66, "pięć"_e, true},
        {"dwoma"_e, 67, "dwa"_e, true},
    };
    for (const Case& c : cases) {
        std::string line = std::string(c.form) + '\\';
        line += static_cast<char>(c.category);
        line += c.base;
        SCOPED_TRACE(readable(line));
        EXPECT_EQ(references.contains(line), c.listed);
    }
}

// The aspect pairs of the shipped Spanish-Polish targets ("kupować *5
// <kupić *6>", read by the perfective rules): the first verb imperfective,
// its partner a verb of the other aspect used as it is (with "się" or
// without) that the generator conjugates, one partner a verb.  The converter proves each pair
// against the lexicon; this keeps the shipped files to it and to the pairs
// a reader refused.
TEST(SampleData, AspectPartnersAreVerbsOfTheOtherAspect) {
    // (headword, whether used with "się") -> the first digits of the codes
    // of its homonyms: "dodać_92 más *92#6 sumar *45", "pojawić_6ř aparecer".
    std::map<std::pair<std::string, bool>, std::set<char>> polishAspects;
    for (const std::string& line : sourceLines("polesp.sg")) {
        const std::size_t underscore = line.find('_');
        if (underscore == std::string::npos) continue;
        const std::string headword = line.substr(0, underscore);
        std::size_t code = underscore + 1;
        while (code < line.size()) {
            const std::size_t end = std::min(line.find(' ', code), line.find('#', code));
            const std::string_view c = std::string_view(line).substr(code, end - code);
            if (!c.empty()) polishAspects[{headword, c.find("ř"_e) != std::string_view::npos}].insert(c[0]);
            const std::size_t next = line.find('#', code);
            code = next == std::string::npos ? line.size() : next + 1;
        }
    }
    const std::string reflexive = "( " + std::string("się"_e) + ")?";
    const std::regex pair("([^ ,<>#]+) \\*([0-9]+)" + reflexive + " <([^ ,<>#]+) \\*([0-9]+)" + reflexive + ">");
    std::map<std::string, std::string> partnerOf;  // each verb of a pair -> its partner
    CreatePolishInflection();
    ModeScope mode(AppMode::SpanishToPolish);
    for (const std::string& line : sourceLines("esppol.sg")) {
        for (auto m = std::sregex_iterator(line.begin(), line.end(), pair); m != std::sregex_iterator(); ++m) {
            const std::string imperfective = (*m)[1], perfective = (*m)[4];
            SCOPED_TRACE(readable(line));
            EXPECT_EQ((*m)[2].str()[0], '5') << readable(imperfective) << " is not coded imperfective";
            EXPECT_EQ((*m)[5].str()[0], '6') << readable(perfective) << " is not coded perfective";
            EXPECT_EQ((*m)[3].matched, (*m)[6].matched) << "one verb of the pair takes \"się\"";
            EXPECT_NE(imperfective, perfective);
            // The rules conjugate the partner from the tag alone; where it is
            // a Polish headword too, that headword is of its aspect.
            EXPECT_EQ(codeFault(kPolishLangIndex, perfective, (*m)[5]), "") << readable(perfective);
            const bool withSie = (*m)[6].matched;
            if (const auto found = polishAspects.find({perfective, withSie}); found != polishAspects.end()) {
                EXPECT_TRUE(found->second.contains('6')) << readable(perfective) << " is imperfective";
            }
            if (const auto found = polishAspects.find({imperfective, withSie}); found != polishAspects.end()) {
                EXPECT_TRUE(found->second.contains('5')) << readable(imperfective) << " is perfective";
            }
            for (const auto& [verb, partner] : {std::pair{imperfective, perfective}, {perfective, imperfective}}) {
                const auto [known, inserted] = partnerOf.emplace(verb, partner);
                EXPECT_EQ(known->second, partner) << readable(verb) << " has two partners";
            }
        }
    }
    // Pairs the shipped data holds, and verbs of another family, or of the
    // same aspect, that the endings alone would pair.
    const std::pair<std::string_view, std::string_view> kPairs[] = {
        {"kupować"_e, "kupić"_e},  {"pokazywać"_e, "pokazać"_e},     {"używać"_e, "użyć"_e},
        {"zabijać"_e, "zabić"_e},  {"przesuwać"_e, "przesunąć"_e},   {"pisać"_e, "napisać"_e},
    };
    for (const auto& [imperfective, perfective] : kPairs)
        EXPECT_EQ(partnerOf[std::string(imperfective)], perfective) << readable(imperfective);
    const std::pair<std::string_view, std::string_view> kNoPairs[] = {
        {"podziwiać"_e, "podziwić"_e},  {"posiadać"_e, "posiadywać"_e}, {"podejrzewać"_e, "podejrzeć"_e},
        {"poważać"_e, "poważyć"_e},     {"nadymać"_e, "nadymić"_e},     {"porywać"_e, "poryć"_e},
        {"zrywać"_e, "zryć"_e},         {"wylatywać"_e, "wylatać"_e},   {"gwizdywać"_e, "gwizdnąć"_e},
        {"łykać"_e, "połykać"_e},       {"spać"_e, "spić"_e},
    };
    for (const auto& [one, other] : kNoPairs) EXPECT_NE(partnerOf[std::string(one)], other) << readable(one);
}

TEST(SampleData, WordFormsAreThoseTheToolWritesFromTheMainDictionaries) {
    const fs::path tool = kBuilt / "tools" / "sampleforms";
    ASSERT_TRUE(fs::exists(tool));
    TempFolder folder;
    for (const char* name : {"esppol.sg.txt", "polesp.sg.txt"})
        fs::copy_file(kData / name, folder / name);
    const fs::path forms = fs::path(VELQUOR_TEST_DATA) / ".." / ".." / "tools" / "sampleforms";
    const std::string command = "'" + tool.string() + "' '" + folder.path().string() + "' '" +
                                forms.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"esp.so.txt", "pol.so.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(folder / name) == readFile(kData / name))
            << "run tools/sampleforms after changing a main dictionary";
    }
}

TEST(SampleData, SmallFilesKeepTheirLineSyntax) {
    struct Case {
        const char* file;
        std::string_view separator;  // every line holds it after a non-empty key
        std::string_view after;      // and this after the separator ('' for anything)
    };
    const Case cases[] = {
        {"esppol.skl", "_", " = "}, {"esppol.skp", "_", " = "},
        {"polesp.skl", "_", " = "}, {"polesp.skp", "_", " = "},
        {"esppol.szd", "\x14", ""},  {"polesp.szd", "\x14", ""},
        {"esp.skt", "$=", ""},      {"esppol.snt", "_", ""},
        {"polesp.snt", "_", ""},
    };
    for (const Case& c : cases) {
        for (const std::string& line : sourceLines(c.file)) {
            SCOPED_TRACE(std::string(c.file) + ": " + readable(line));
            const std::size_t sep = line.find(c.separator);
            ASSERT_NE(sep, std::string::npos);
            EXPECT_GT(sep, 0u);
            const std::string rest = line.substr(sep + c.separator.size());
            if (!c.after.empty()) {
                // A collocation: a label ending in '.', then "=" and a translation.
                const std::size_t eq = rest.find(c.after);
                ASSERT_NE(eq, std::string::npos);
                EXPECT_TRUE(rest.substr(0, rest.find(' ')).ends_with('.'));
                EXPECT_FALSE(rest.substr(eq + c.after.size()).empty());
            }
            if (std::string_view(c.file) == "esp.skt") {
                // Members are compared byte for byte: no blank after a comma.
                EXPECT_EQ(rest.find(", "), std::string::npos);
                EXPECT_FALSE(rest.empty());
            }
            if (c.separator == "\x14") {
                EXPECT_FALSE(rest.empty()) << "a sentence without translation";
            }
        }
    }
}

namespace {

// The words a direction's dictionaries know, in lower case: the main
// dictionary's headwords and every word form; gathered once a process.
const std::unordered_set<std::string>& knownWords(const char* mainFile, const char* formsFile) {
    static std::map<std::string, std::unordered_set<std::string>> gathered;
    std::unordered_set<std::string>& known = gathered[mainFile];
    if (!known.empty()) return known;
    for (const std::string& line : sourceLines(mainFile)) known.insert(LowerCaseCP1250(headwordOf(line)));
    for (const std::string& line : sourceLines(formsFile))
        known.insert(LowerCaseCP1250(line.substr(0, line.find('\\'))));
    return known;
}

// One expected translation: "es" or "pl", the source sentence, the
// translation, and for a sentence the engine does not translate so yet,
// "gap: " with what the analysis still has to do.
struct SentencePair {
    std::string Direction, Source, Translation, Gap;
};

std::vector<SentencePair> sentencePairs() {
    std::vector<SentencePair> pairs;
    std::istringstream in(readFile(fs::path(VELQUOR_TEST_DATA) / "sample" / "sentence-pairs.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        SentencePair pair;
        std::istringstream fields(line);
        std::getline(fields, pair.Direction, '\t');
        std::getline(fields, pair.Source, '\t');
        std::getline(fields, pair.Translation, '\t');
        std::getline(fields, pair.Gap, '\t');
        pairs.push_back(pair);
    }
    return pairs;
}

// The text of a page: scripts and tags removed, lines joined by blanks.
std::string pageText(const fs::path& page) {
    std::string html = readFile(page);
    for (std::size_t at; (at = html.find("<script")) != std::string::npos;) {
        const std::size_t end = html.find("</script>", at);
        html.erase(at, end == std::string::npos ? std::string::npos : end + 9 - at);
    }
    std::string text;
    bool inTag = false;
    for (char ch : html) {
        if (ch == '<') {
            inTag = true;
        } else if (ch == '>') {
            inTag = false;
            text += ' ';
        } else if (!inTag) {
            text += ch == '\n' ? ' ' : ch;
        }
    }
    return text;
}

}  // namespace

TEST(SampleData, EveryWordOfTheSamplePagesIsInTheDictionaries) {
    struct Page {
        const char* file;
        const char* mainFile;
        const char* formsFile;
    };
    const Page pages[] = {
        {"es.html", "esppol.sg", "esp.so"}, {"es-frame.html", "esppol.sg", "esp.so"},
        {"pl.html", "polesp.sg", "pol.so"}, {"pl-frame.html", "polesp.sg", "pol.so"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        const std::unordered_set<std::string>& known = knownWords(p.mainFile, p.formsFile);
        std::vector<std::string> lines;
        TDictBuildError error;
        ASSERT_TRUE(ReadableToEngineLines(pageText(kData / "sample" / p.file), lines, error))
            << error.Message;
        for (const std::string& line : lines) {
            std::string word;
            for (std::size_t i = 0; i <= line.size(); ++i) {
                if (i < line.size() && IsLetterChar(line[i])) {
                    word += line[i];
                    continue;
                }
                if (!word.empty()) {
                    EXPECT_TRUE(known.contains(LowerCaseCP1250(word))) << readable(word);
                }
                word.clear();
            }
        }
    }
}

TEST(SampleData, ExpectedSentencePairsComeFromTheSamplePages) {
    const std::string es = pageText(kData / "sample" / "es.html") + pageText(kData / "sample" / "es-frame.html");
    const std::string pl = pageText(kData / "sample" / "pl.html") + pageText(kData / "sample" / "pl-frame.html");
    const std::vector<SentencePair> pairs = sentencePairs();
    ASSERT_FALSE(pairs.empty());
    for (const SentencePair& pair : pairs) {
        SCOPED_TRACE(pair.Source);
        ASSERT_TRUE(pair.Direction == "es" || pair.Direction == "pl");
        EXPECT_FALSE(pair.Translation.empty());
        EXPECT_TRUE(pair.Gap.empty() || (pair.Gap.starts_with("gap: ") && pair.Gap.size() > 5)) << pair.Gap;
        // "Buenos días." and "Dzień dobry." come from the sentence dictionary.
        if (pair.Source == "Buenos días." || pair.Source == "Dzień dobry.") continue;
        EXPECT_NE((pair.Direction == "es" ? es : pl).find(pair.Source), std::string::npos);
    }
}

namespace {

class SampleSentences : public ::testing::Test {
protected:
    void TearDown() override {
        scope_.reset();
        StopEngine();
        SetDictionaryFolder("");
        SetMode(AppMode::SpanishToPolish);
    }

    // The direction's dictionaries as the build stores them beside the
    // executables.
    void load(int mode) {
        scope_.reset();
        StartEngine();
        std::string error;
        ASSERT_TRUE(LoadDirection(mode, kBuilt.string(), false, error)) << error;
        scope_ = std::make_unique<TEngineSettingsScope>(TakeEngineSettings(*Settings));
    }

    std::unique_ptr<TEngineSettingsScope> scope_;
};

// The words of an 8-bit text: runs of letters and digits.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && (IsLetterChar(text[i]) || std::isdigit(static_cast<unsigned char>(text[i])))) {
            word += text[i];
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

TEST_F(SampleSentences, TranslateAsASpeakerOfBothLanguagesAccepts) {
    const std::vector<SentencePair> pairs = sentencePairs();
    ASSERT_FALSE(pairs.empty());
    for (const char* direction : {"es", "pl"}) {
        const bool spanish = std::string_view(direction) == "es";
        load(spanish ? 3 : 4);
        const std::unordered_set<std::string>& known =
            spanish ? knownWords("esppol.sg", "esp.so") : knownWords("polesp.sg", "pol.so");
        for (const SentencePair& pair : pairs) {
            if (pair.Direction != direction) continue;
            SCOPED_TRACE(pair.Source);
            const std::string translation = WideToUtf8(TranslateWideText(Utf8ToWide(pair.Source)));
            if (pair.Gap.empty()) {
                EXPECT_EQ(translation, pair.Translation);
                continue;
            }
            // Until the analysis closes the gap: a translation comes out,
            // every word the dictionaries do not know comes through as it
            // is written, and the row says it is still a gap.
            EXPECT_FALSE(translation.empty());
            const std::vector<std::string> out = wordsOf(WideToAnsi(Utf8ToWide(translation)));
            for (const std::string& word : wordsOf(WideToAnsi(Utf8ToWide(pair.Source)))) {
                if (known.contains(LowerCaseCP1250(word))) continue;
                EXPECT_NE(std::find(out.begin(), out.end(), word), out.end()) << "lost: " << readable(word);
            }
            EXPECT_NE(translation, pair.Translation) << "the gap is closed: remove its mark";
        }
    }
}
