// The look-up of a word in the user, priority, reference and main
// dictionaries of a Spanish-source direction, and what the narrowing and the
// candidates make of its readings in the automatic, manual and
// interpretation modes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LookUpMemoryTestSupport.h"
#include "LookupTestSupport.h"
#include "untDictBuild.h"
#include "untEngineSettings.h"
#include "untEngineText.h"
#include "untKod.h"
#include "untTransLookUpMemory.h"
#include "untTransSlownikiInne.h"
#include "untTransSlowniki.h"

namespace {

using lookup_test::candidates;
using lookup_test::headwords;
using lookup_test::SettingsScope;
using lookup_test::Word;
using main_format_test::makeMainDictionary;
using main_format_test::ModeScope;

// A reference line: form, class byte, base form, and the weight's marker.
std::string ref(std::string_view form, int cls, std::string_view base, int weight = 50) {
    return BuildEntryText(form, static_cast<char>(cls), base, '\\', weight);
}

// The four dictionaries of the direction, bound to the program's globals
// for the test's life.
class Dictionaries {
public:
    Dictionaries()
        : savedMain_(MainDictionary), savedUser_(UserDictionary),
          savedPriority_(PriorityDictionary), savedForms_(FormReferences) {
        CreateScrambler();
        user_ = mainFormat(dkUser, skUserDictionary,
                           {"casa_2 chałupa *3"_e, "libro_1 tom *11"});
        priority_ = mainFormat(dkPriority, skOtherDictionary,
                               {"casa_2 dom *11", "hola_9 cześć *8"_e, "sol_1 słońce *4"_e});
        main_ = mainFormat(dkMain, skMainDictionary,
                           {"casa_2 kamienica *3", "perro_1 pies *21", "perra_2 suka *3",
                            "gatos_1 koty *47", "libro_1 książka *3"_e, "ya_x już *8"_e,
                            "leer_45 czytać *5 <przeczytać *6>"_e, "banco_1 bank *3, ławka *3"_e,
                            "banca_2 bank *3", "vacío_"_e, "de_91 z *91 $2", "dar_44 dawać *5"_e});
        forms_ = std::make_unique<TTransSlownikOdwolan>(kSpanishLangIndex, kPolishLangIndex);
        formLines_ = BuildStoredLines(
            {ref("casa", 9, "casa"), ref("casas", 7, "casa"), ref("perros", 7, "perro", 80),
             ref("perros", 7, "perra"), ref("gatos", 3, "gato"), ref("soles", 7, "sol"),
             ref("bancos", 3, "banco"), ref("bancos", 7, "banca"), ref("vacíos"_e, 3, "vacío"_e),
             ref("dé"_e, 101, "dar")},
            *forms_);
        forms_->Lines = &formLines_;

        MainDictionary = &main_->dictionary;
        UserDictionary = &user_->dictionary;
        PriorityDictionary = &priority_->dictionary;
        FormReferences = forms_.get();
    }
    ~Dictionaries() {
        MainDictionary = savedMain_;
        UserDictionary = savedUser_;
        PriorityDictionary = savedPriority_;
        FormReferences = savedForms_;
    }
    Dictionaries(const Dictionaries&) = delete;
    Dictionaries& operator=(const Dictionaries&) = delete;

private:
    struct MainFormat {
        TTransSlownikGlowny& dictionary;
        std::unique_ptr<TTransSlownikGlowny> owned;
        TLineList lines;
    };
    static std::unique_ptr<MainFormat> mainFormat(std::uint8_t kind, int scrambleKind,
                                                  std::initializer_list<std::string_view> text) {
        const std::vector<std::string> lines(text.begin(), text.end());
        auto dictionary = makeMainDictionary(AppMode::SpanishToPolish);
        dictionary->Kind = kind;
        dictionary->Entry.Kind = kind;
        dictionary->ScrambleKind = scrambleKind;
        TTransSlownikGlowny& d = *dictionary;
        auto bound = std::unique_ptr<MainFormat>(new MainFormat{d, std::move(dictionary), {}});
        bound->lines = BuildStoredLines(lines, d);
        d.Lines = &bound->lines;
        return bound;
    }

    TTransSlownikGlowny* savedMain_;
    TTransSlownikGlowny* savedUser_;
    TTransSlownikGlowny* savedPriority_;
    TTransSlownikOdwolan* savedForms_;
    std::unique_ptr<MainFormat> user_, priority_, main_;
    std::unique_ptr<TTransSlownikOdwolan> forms_;
    TLineList formLines_;
};

std::string joined(TCustomWypSlowo& word, int (*field)(const TZnaczenie&)) {
    std::string text;
    for (int i = 0; i < word.Meanings.Count(); ++i)
        text += (i ? "|" : "") + std::to_string(field(word.Meanings.GetItem(i)));
    return text;
}
int kindOf(const TZnaczenie& m) { return m.DictionaryKind; }
int weightOf(const TZnaczenie& m) { return m.Weight; }
int categoryOf(const TZnaczenie& m) { return m.Category; }

class LookUpInDictionaries : public ::testing::Test {
protected:
    ModeScope identity_{3};
    SettingsScope settings_{0};
    Dictionaries dictionaries_;
};

TEST_F(LookUpInDictionaries, EachDictionaryInItsTurn) {
    struct Case {
        std::string_view token;
        bool found;
        std::string_view headwords, kinds, weights, categories;
    } cases[] = {
        // The user and the priority dictionary; the references give the
        // priority reading its category, and the main dictionary is not
        // asked.
        {"casa", true, "casa|casa", "2|3", "100|50", "5|9"},
        // A user reading stands for the main dictionary's.
        {"libro", true, "libro", "2", "100", "1"},
        // A form only the references know: one reading per base form found,
        // weighted by its reference.
        {"casas", true, "casa", "0", "50", "7"},
        {"perros", true, "perro|perra", "0|0", "80|50", "7|7"},
        // A base form only the priority dictionary knows.
        {"soles", true, "sol", "3", "50", "7"},
        // No base form is anywhere: the form itself in the main dictionary.
        {"gatos", true, "gatos", "0", "50", "1"},
        // A priority entry that no reference knows: its own label.
        {"hola", true, "hola", "3", "50", "250"},
        // A label that names no class: an adverb.
        {"ya", true, "ya", "0", "50", "250"},
        // Entries without sub-records are no hits.
        {"vacío"_e, false, "", "", "", ""},
        {"vacíos"_e, false, "", "", "", ""},
        {"xyz", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        Word word;
        word.Text = std::string(c.token);
        EXPECT_EQ(word.LookUpInDictionaries(c.token, false, false), c.found);
        EXPECT_EQ(headwords(word), c.headwords);
        EXPECT_EQ(joined(word, kindOf), c.kinds);
        EXPECT_EQ(joined(word, weightOf), c.weights);
        EXPECT_EQ(joined(word, categoryOf), c.categories);
        EXPECT_EQ(word.Refined, c.found ? 1 : 0);
        EXPECT_EQ(word.Analysed, c.found ? 1 : 0);
    }
}

TEST_F(LookUpInDictionaries, KeepsACopyOfTheEntryAndItsRow) {
    Word word;
    ASSERT_TRUE(word.LookUpInDictionaries("perros", false, true));
    EXPECT_EQ(word.Refined, 0);
    TZnaczenie& perro = word.Meanings.GetItem(0);
    EXPECT_EQ(perro.Entry->Headword, "perro");
    EXPECT_EQ(perro.WordClass, WordClass::Noun);
    std::string key;
    MainDictionary->GetKey(perro.EntryIndex, key);
    EXPECT_EQ(key, "perro");
    // Reading another entry leaves the copy alone.
    MainDictionary->GetEntry(0);
    EXPECT_EQ(perro.Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText(), "pies");
}

TEST_F(LookUpInDictionaries, RelaxedSearchTakesTheKeyAndHowItsCaseDiffered) {
    struct Case {
        std::string_view token;
        std::string_view text;
        std::string_view headwords;
        bool capitalised, titleCase, allCaps;
    } cases[] = {
        {"Casa", "casa", "casa|casa", true, false, false},
        {"CASA", "casa", "casa|casa", false, false, true},
        {"Libro", "libro", "libro", true, false, false},
        {"Perros", "perros", "perro|perra", true, false, false},
        {"casa", "casa", "casa|casa", false, false, false},
        // Used to find "dé" (of "dar") among the word forms, by case and
        // accent, before the plain headword "de" of the main dictionary.
        {"De", "de", "de", true, false, false},
        {"DE", "de", "de", false, false, true},
        {"Dé"_e, "dé"_e, "dar", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        Word word;
        word.Text = std::string(c.token);
        EXPECT_TRUE(word.LookUpInDictionaries(c.token, true, false));
        EXPECT_EQ(word.Text, c.text);
        EXPECT_EQ(headwords(word), c.headwords);
        EXPECT_EQ(word.FoundCapitalised, c.capitalised);
        EXPECT_EQ(word.FoundTitleCase, c.titleCase);
        EXPECT_EQ(word.FoundAllCaps, c.allCaps);
    }
    Word exact;
    EXPECT_FALSE(exact.LookUpInDictionaries("Casa", false, false));
}

TEST_F(LookUpInDictionaries, WithoutDictionariesNothingIsFound) {
    MainDictionary = nullptr;
    UserDictionary = nullptr;
    PriorityDictionary = nullptr;
    FormReferences = nullptr;
    Word word;
    EXPECT_FALSE(word.LookUpInDictionaries("casa", true, false));
    word.ForceTranslation("dom *11");
    EXPECT_FALSE(word.HasFlag(WordFlag::Forced));
}

// ---------------------------------------------------------------------------
// From the look-up to the candidates

TEST_F(LookUpInDictionaries, CandidatesByWorkMode) {
    struct Case {
        std::string_view name;
        int mode;
        std::string_view token;
        std::vector<int> flags;
        int subject;  // the ticked profile's field; 0 the general one
        std::string_view built;
    } cases[] = {
        {"automatic: a user reading of the profile wins", WorkMode::ContextualAutomatic, "casa", {}, 0, "chałupa *3"_e},
        {"automatic: user reading of another profile stays beside", WorkMode::ContextualAutomatic, "casa", {}, 8,
         "chałupa *3|dom *11"_e},
        {"automatic: the heavier reference only", WorkMode::ContextualAutomatic, "perros", {}, 0, "pies *21"},
        {"manual: every reading", WorkMode::ContextualManual, "perros", {}, 0, "pies *21|suka *3"},
        {"manual: every reading, user first", WorkMode::ContextualManual, "casa", {}, 0, "chałupa *3|dom *11"_e},
        {"manual: the same translation once", WorkMode::ContextualManual, "bancos", {}, 0, "bank *3|ławka *3"_e},
        {"interpretation: every reading", WorkMode::LikelySemanticInterpretations, "perros", {}, 0, "pies *21|suka *3"},
        {"interpretation with the pruning flag", WorkMode::LikelySemanticInterpretations, "perros", {WordFlag::ClassDecided}, 0, "pies *21"},
        {"automatic: one reading, one unmarked translation", WorkMode::ContextualAutomatic, "banco", {}, 0, "bank *3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsScope settings(c.mode, true,
                                     TCategorySet().set(static_cast<std::size_t>(c.subject)));
        Word word;
        word.Text = std::string(c.token);
        for (int f : c.flags) word.IncludeFlag(f);
        ASSERT_TRUE(word.LookUpWord());
        word.ExpandMeanings();
        word.BuildTranslations();
        EXPECT_EQ(candidates(word), c.built);
    }
}

TEST_F(LookUpInDictionaries, ForcedTranslationsAreSplitAndComeFirst) {
    struct Case {
        std::string_view texts;
        std::string_view translations;
        std::string_view built;
        bool output;
    } cases[] = {
        {"robić *5/zrobić *6"_e, "robić|zrobić|czytać|przeczytać"_e, "robić *5|zrobić *6"_e, true},
        {"pół */2"_e, "pół|czytać|przeczytać"_e, "pół */2"_e, true},
        {"", "|czytać|przeczytać"_e, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        Word word;
        word.Text = "leer";
        ASSERT_TRUE(word.LookUpWord());
        word.ForceTranslation(c.texts);
        EXPECT_TRUE(word.HasFlag(WordFlag::Forced));
        EXPECT_EQ(word.IsOutput, c.output);
        const TTransSlownikZnaczenia& translations =
            word.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings;
        std::string all;
        int forced = 0;
        for (int i = 0; i < translations.Count(); ++i) {
            all += (i ? "|" : "") + translations.GetItem(i)->GetText();
            if (translations.GetItem(i)->Added) ++forced;
        }
        EXPECT_EQ(all, c.translations);
        EXPECT_EQ(forced, translations.Count() - 2);
        word.ExpandMeanings();
        word.BuildTranslations();
        EXPECT_EQ(candidates(word), c.built);
    }
}

TEST_F(LookUpInDictionaries, UserReadingsTakeNoForcedTranslation) {
    Word word;
    word.Text = "casa";
    ASSERT_TRUE(word.LookUpWord());
    word.ForceTranslation("budynek *11");
    EXPECT_EQ(word.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings.Count(), 1);
    EXPECT_EQ(word.Meanings.GetItem(1).Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText(),
              "budynek");
}

// ---------------------------------------------------------------------------
// The memory of earlier look-ups

class RememberedLookUp : public LookUpInDictionaries {
protected:
    void SetUp() override { memory().Clear(); }
    static TLookUpMemory& memory() { return TLookUpMemory::ForThread(kSpanishLangIndex); }
};

TEST_F(RememberedLookUp, AnswersAsTheSearchesDid) {
    struct Case {
        std::string_view token;
        bool relaxed, sentenceStart;
    } cases[] = {
        {"casa", false, false},   {"casa", true, false},   {"Casa", true, false},
        {"Casa", true, true},     {"CASA", true, false},   {"perros", false, false},
        {"Perros", true, true},   {"soles", false, false}, {"bancos", false, false},
        {"hola", false, false},   {"ya", true, false},     {"De", true, false},
        {"Dé"_e, true, false},    {"vacíos"_e, true, false}, {"xyz", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + (c.relaxed ? " relaxed" : "") + (c.sentenceStart ? " start" : ""));
        auto lookUp = [&c](Word& word) {
            word.Text = std::string(c.token);
            word.CapitalFlag = c.sentenceStart;
            return word.LookUpInDictionaries(c.token, c.relaxed, false);
        };
        Word searched, remembered;
        const bool found = lookUp(searched);
        const std::size_t hits = memory().Hits();
        EXPECT_EQ(lookUp(remembered), found);
        EXPECT_GT(memory().Hits(), hits);
        EXPECT_EQ(lookup_memory_test::picture(remembered), lookup_memory_test::picture(searched));
        EXPECT_EQ(remembered.Refined, searched.Refined);
    }
}

TEST_F(RememberedLookUp, WhatTheWordStartsWithIsPartOfTheKey) {
    // The same token read as a sentence start, or after a case was already
    // found, or with a text of its own, is searched again.
    Word plain;
    plain.Text = "Casa";
    ASSERT_TRUE(plain.LookUpInDictionaries("Casa", true, false));
    const std::size_t hits = memory().Hits();
    Word start, marked, other;
    start.Text = "Casa";
    start.CapitalFlag = true;
    start.LookUpInDictionaries("Casa", true, false);
    marked.Text = "Casa";
    marked.FoundAllCaps = true;
    marked.LookUpInDictionaries("Casa", true, false);
    other.Text = "perros";
    other.LookUpInDictionaries("Casa", true, false);
    EXPECT_EQ(memory().Hits(), hits);
    EXPECT_TRUE(marked.FoundAllCaps);
    // A word that has readings already adds to them: never from the memory.
    Word twice;
    twice.Text = "casa";
    twice.LookUpInDictionaries("casa", false, false);
    twice.LookUpInDictionaries("casa", false, false);
    EXPECT_EQ(headwords(twice), "casa|casa|casa|casa");
}

TEST_F(RememberedLookUp, TheSearchSettingsArePartOfTheKey) {
    // The settings reach the searches through the word-search options
    // alone: what the searches gave under some settings must not answer a
    // token met under others, and a setting they never read must not
    // cost a search.
    Word word;
    word.Text = "casa";
    auto keyUnder = [&word](const std::function<void(TEngineSettings&)>& change) {
        auto snapshot = std::make_shared<TEngineSettings>();
        change(*snapshot);
        const TEngineSettingsScope scope(snapshot);
        return TLookUpMemory::KeyOf("casa", 1, word);
    };
    const std::string plain = keyUnder([](TEngineSettings&) {});
    const struct {
        const char* name;
        std::function<void(TEngineSettings&)> change;
    } rows[] = {
        {"archaic text", [](TEngineSettings& o) { o.TekstArchaiczny = true; }},
        {"no sharp s", [](TEngineSettings& o) { o.DeuSS = false; }},
        {"two letters", [](TEngineSettings& o) { o.DeuZapisDwiemaLiterami = true; }},
        {"capitals not translated", [](TEngineSettings& o) { o.TlumaczWielkimi = false; }},
        {"capitalised not translated", [](TEngineSettings& o) { o.TlumaczZWielkiej = false; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(keyUnder(row.change), plain);
    }
    EXPECT_EQ(keyUnder([](TEngineSettings& o) { o.ZmieniajSzykPL = false; }), plain);
}

TEST_F(RememberedLookUp, WhatAWordDoesWithItsReadingsStaysInTheWord) {
    Word first;
    first.Text = "libro";
    ASSERT_TRUE(first.LookUpWord());
    first.ForceTranslation("tomik *11");
    first.Meanings.GetItem(0).Weight = 3;
    Word second;
    second.Text = "libro";
    ASSERT_TRUE(second.LookUpWord());
    EXPECT_EQ(second.Meanings.GetItem(0).Weight, 100);
    EXPECT_EQ(second.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings.Count(), 1);
}

TEST_F(RememberedLookUp, SeesEveryChangeOfTheDictionaries) {
    auto translation = [](std::string_view token) {
        Word word;
        word.Text = std::string(token);
        if (!word.LookUpWord()) return std::string("-");
        return word.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText();
    };
    ASSERT_EQ(translation("libro"), "tom");
    ASSERT_EQ(translation("libro"), "tom");
    // The user edits the entry.
    int row = -1;
    ASSERT_TRUE(UserDictionary->FindWord("libro", row));
    StoreLine(*UserDictionary, row, "libro_1 tomik *11");
    // The dictionary keeps the entry it parsed last whatever happens to its
    // row: drop it each time, so that only the memory is on trial.
    UserDictionary->CachedRow = -1;
    EXPECT_EQ(translation("libro"), "tomik");
    // The lines are rewritten behind the dictionary's back, as a new list
    // built in the place of the old one would be.
    TLineList& lines = *UserDictionary->Lines;
    const TLineList saved = lines;
    std::string line;
    ScrambleLine("libro_1 wolumin *11", *UserDictionary, line);
    lines.back() = line;
    UserDictionary->CachedRow = -1;
    EXPECT_EQ(translation("libro"), "wolumin");
    lines = saved;
    UserDictionary->CachedRow = -1;
    // Another set of dictionaries: no user dictionary.
    TTransSlownikGlowny* user = UserDictionary;
    UserDictionary = nullptr;
    EXPECT_EQ(translation("libro"), "książka"_e);
    UserDictionary = user;
    EXPECT_EQ(translation("libro"), "tomik");
}

TEST_F(RememberedLookUp, ASteadyScopeComparesTheLinesOnceAndStillSeesEdits) {
    auto translation = [](std::string_view token) {
        Word word;
        word.Text = std::string(token);
        if (!word.LookUpWord()) return std::string("-");
        return word.Meanings.GetItem(0).Entry->SubRecords.GetItem(0)->Meanings.GetItem(0)->GetText();
    };
    TLineList& lines = *UserDictionary->Lines;
    const TLineList saved = lines;
    int row = -1;
    ASSERT_TRUE(UserDictionary->FindWord("libro", row));
    std::string rewritten;
    ScrambleLine("libro_1 wolumin *11", *UserDictionary, rewritten);
    {
        const TLookUpMemory::TSteadyDictionaries steady;
        ASSERT_EQ(translation("libro"), "tom");
        // Within the scope a line rewritten behind the dictionary's back
        // is not looked for: the remembered answer stands.
        lines[static_cast<std::size_t>(row)] = rewritten;
        UserDictionary->CachedRow = -1;
        EXPECT_EQ(translation("libro"), "tom");
        // An edit through the dictionary is seen at once.
        StoreLine(*UserDictionary, row, "libro_1 tomik *11");
        UserDictionary->CachedRow = -1;
        EXPECT_EQ(translation("libro"), "tomik");
        {
            // A nested scope is the same scope.
            const TLookUpMemory::TSteadyDictionaries inner;
            EXPECT_EQ(translation("libro"), "tomik");
        }
        // So is a dictionary bound anew.
        TTransSlownikGlowny* user = UserDictionary;
        UserDictionary = nullptr;
        EXPECT_EQ(translation("libro"), "książka"_e);
        UserDictionary = user;
        EXPECT_EQ(translation("libro"), "tomik");
    }
    // The next scope compares the lines again on its first look-up.
    lines[static_cast<std::size_t>(row)] = rewritten;
    UserDictionary->CachedRow = -1;
    {
        const TLookUpMemory::TSteadyDictionaries steady;
        EXPECT_EQ(translation("libro"), "wolumin");
    }
    lines = saved;
    UserDictionary->CachedRow = -1;
}

TEST_F(RememberedLookUp, TheStampSeesAByteOfTheFirstOrLastLineRewritten) {
    // A line rewritten in place keeps its length and storage: every byte
    // of it counts, wherever it falls in the steps of the comparison.
    // Lines of every length around the steps too, put in place of the
    // first and the last one.
    ASSERT_TRUE(MainDictionary && MainDictionary->Lines);
    TLineList& lines = *MainDictionary->Lines;
    ASSERT_GE(lines.size(), 2u);
    const TLineList saved = lines;
    std::vector<std::string> texts{lines.front(), lines.back()};
    const std::string longer = "perro_1 pies *21, psisko *21, kundel *21";
    for (std::size_t length = 1; length <= longer.size(); ++length) texts.push_back(longer.substr(0, length));
    for (std::string* line : {&lines.front(), &lines.back()}) {
        for (const std::string& text : texts) {
            *line = text;
            for (std::size_t at = 0; at < line->size(); ++at) {
                SCOPED_TRACE(*line + " @" + std::to_string(at));
                const TLookUpMemory::TStamp stamp = TLookUpMemory::currentStamp();
                ASSERT_TRUE(TLookUpMemory::sameStamp(stamp));
                const char kept = (*line)[at];
                (*line)[at] = static_cast<char>(kept ^ 0x20);
                EXPECT_FALSE(TLookUpMemory::sameStamp(stamp));
                (*line)[at] = kept;
                EXPECT_TRUE(TLookUpMemory::sameStamp(stamp));
            }
        }
        *line = line == &lines.front() ? saved.front() : saved.back();
    }
    lines = saved;
}

TEST_F(RememberedLookUp, StaysWithinItsBoundAndKeepsTheTokensInUse) {
    auto lookUp = [](const std::string& token) {
        Word word;
        word.Text = token;
        word.LookUpInDictionaries(token, false, false);
    };
    lookUp("casa");
    for (std::size_t i = 0; i < 2 * TLookUpMemory::kMaxTokens; ++i) {
        lookUp("x" + std::to_string(i));
        if (i % 100 == 0) lookUp("casa");
        ASSERT_LE(memory().Size(), TLookUpMemory::kMaxTokens);
    }
    const std::size_t hits = memory().Hits();
    lookUp("casa");
    EXPECT_EQ(memory().Hits(), hits + 1);
    lookUp("x1");
    EXPECT_EQ(memory().Hits(), hits + 1);
}

}  // namespace
