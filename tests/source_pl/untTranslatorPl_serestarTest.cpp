/*
 * Tries the stages that settle single words of a Polish utterance for Spanish: "ser" or "estar"
 * for "być", the agent's "przez", pronoun readings, hours told by ordinals, and the government of
 * groups. A test first calls sentence(), which empties the shared utterance and splits the text at
 * spaces, then sets the categories, flags and groups by hand, and then calls the one stage under
 * test. No earlier stage runs, so a stage sees just what the dictionary lookup and the test have
 * put there. That order matters, because groups and flags refer to the words of the current
 * sentence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(VELQUOR_BUILD_DIR) / "tests" / "data" / "pl-serestar";

// The bare adjective phrases are named by hand: their search is not under
// test here.
class Utterance : public TWypowiedzeniePl {
public:
    using TWypowiedzeniePl::TWypowiedzeniePl;
    // Indexes of the words to be taken as part of a bare adjective phrase. They belong to one
    // sentence, which is why sentence() clears them with the words.
    std::set<int> AdjectivePhrases;
    bool IsObjectOfVerb(int a) override { return AdjectivePhrases.count(a) > 0; }
};

class SerEstar : public ::testing::Test {
public:
    // The order of these three members matters: the direction is set up before any utterance
    // exists, and the utterance is given the address of the list, so the list must be built before
    // it and destroyed after it.
    driver_test::Direction direction_{AppMode::PolishToSpanish, kFolder};
    TWypowiedzenia list_{nullptr, kPolishLangIndex};
    Utterance u_{&list_};

    // Words are separated by single spaces; two in a row would add an empty word. For "w dom" the
    // first find gives 1 and adds "w", then none is found, the end becomes 5 and "dom" is added,
    // and start 6 ends the loop.
    void sentence(std::string_view text) {
        u_.Words.Clear();
        u_.AdjectivePhrases.clear();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            // The first word has no space before it and is marked as the first; later words carry
            // the space that separated them.
            u_.Words.AddToken(text.substr(start, end - start), start ? " " : "", "", u"",
                              start == 0, 0, 0, WordFlags{});
            start = end + 1;
        }
    }
    // Makes a phrase group over the words first to last, both included, and returns it by
    // reference so that a test can go on to set its cases or roles.
    TCustomWypGrupa& phrase(int first, int last, int kind = 0) {
        TCustomWypGrupa& g = u_.Words.GroupAt(u_.Words.AddGroup(first, GroupLevel::Phrase));
        g.SetLastWord(last);
        g.Kind = kind;
        return g;
    }
};

TEST_F(SerEstar, BycTakesSerOrEstar) {
    struct Case {
        const char* name;
        std::string_view text;
        // Adds the groups and flags a row needs once its sentence exists; a null function leaves
        // the words bare.
        std::function<void(SerEstar&)> marks;
        // The Spanish verb, or "" when "być" keeps its own translations.
        std::string_view verb;
    } cases[] = {
        {"state adjective", "być zadowolony"_e,
         [](SerEstar& t) { t.phrase(1, 1, 17); t.u_.AdjectivePhrases = {1}; }, "estar"},
        {"quality adjective", "być wysoki"_e,
         [](SerEstar& t) { t.phrase(1, 1, 17); t.u_.AdjectivePhrases = {1}; }, "ser"},
        {"state adjective in a kind 11 phrase", "być zadowolony"_e,
         [](SerEstar& t) { t.phrase(1, 1, 11); t.u_.AdjectivePhrases = {1}; }, "estar"},
        {"adjective phrase of another kind", "być zadowolony"_e,
         [](SerEstar& t) { t.phrase(1, 1, 0); t.u_.AdjectivePhrases = {1}; }, ""},
        {"predicative that is no adjective phrase", "być wysoki"_e,
         [](SerEstar& t) { t.phrase(1, 1, 17); }, ""},
        {"place after", "być w dom"_e, [](SerEstar& t) { t.phrase(2, 2); }, "estar"},
        {"place before", "w dom być"_e, [](SerEstar& t) { t.phrase(1, 1); }, "estar"},
        {"en without a phrase after it", "być w dom"_e, nullptr, ""},
        {"place in another clause", "w dom być"_e,
         [](SerEstar& t) {
             // The place phrase stays, but "być" at 2 now opens a clause of its own, so "w dom"
             // lies in the clause before it and no longer counts.
             t.phrase(1, 1);
             t.u_.Words.WordAt(2).IncludeFlag(WordFlag::ClauseStart);
         },
         ""},
        {"complement phrase ends the search", "być wysoki w dom"_e,
         [](SerEstar& t) {
             // The phrase of kind 24 stands between "być" and the place. The search forward meets
             // it first and stops, so the place behind it does not bring "estar".
             t.phrase(1, 1, 24);
             t.phrase(3, 3);
         },
         ""},
        {"predicative noun ends the search", "być lekarz w dom"_e,
         [](SerEstar& t) {
             // The flag on "lekarz" has the same effect as a complement phrase: the place at word
             // 3 is not reached.
             t.u_.Words.WordAt(1).IncludeFlag(WordFlag::ORZ);
             t.phrase(3, 3);
         },
         ""},
        {"place before a predicative noun", "w dom być lekarz"_e,
         [](SerEstar& t) {
             // Here the place stands before "być" and would give "estar" by itself; the flagged
             // noun after the verb rules it out as well.
             t.phrase(1, 1);
             t.u_.Words.WordAt(3).IncludeFlag(WordFlag::ORZ);
         },
         ""},
        {"not output", "być w dom"_e,
         [](SerEstar& t) {
             // The same words and phrase as in the "place after" row, which gives "estar", so the
             // missing output alone accounts for the difference.
             t.phrase(2, 2);
             t.u_.Words.WordAt(0).IsOutput = false;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        if (c.marks) c.marks(*this);
        // "być" stands at 0 or at 2 in all rows; a new row must keep to one of these places or
        // this index will be wrong.
        const int byc = u_.Words.WordAt(0).Text == "być"_e ? 0 : 2;
        u_.ChooseLexicalVariants();
        TWypSlowoPl& word = u_.Words.WordAt(byc);
        // The Forced flag shows that a verb was chosen. Where it is absent the lemma is not looked
        // at, since "być" then keeps the translations of its entry.
        EXPECT_EQ(word.HasFlag(WordFlag::Forced), !c.verb.empty());
        if (!c.verb.empty()) {
            EXPECT_EQ(word.GetTranslationLemma(), c.verb);
        }
    }
}

// A translation a collocation already forced stays first.
TEST_F(SerEstar, ForcedTranslationIsKept) {
    sentence("być zadowolony"_e);
    phrase(1, 1, 17);
    u_.AdjectivePhrases = {1};
    // Without this line the set-up equals the first row of the table above and would give "estar".
    // The forced text carries an extra "*5", which is not part of the lemma compared below.
    u_.Words.WordAt(0).ForceTranslation("haber *5");
    u_.ChooseLexicalVariants();
    EXPECT_EQ(u_.Words.WordAt(0).GetTranslationLemma(), "haber");
}

// "przez" is re-keyed to "przez1" when it introduces an agent. Two signs lead to that: a
// participle category on the word before, where 152 and 160 pass and 161 does not, or a
// PassiveAgent flag within its clause.
TEST_F(SerEstar, PrzezOfAPassiveAgent) {
    struct Case {
        const char* name;
        std::string_view text;
        std::function<void(SerEstar&)> marks;
        bool agent;
    } cases[] = {
        {"after a participle", "dom przez lekarz"_e,
         [](SerEstar& t) { t.u_.Words.WordAt(0).Category = 152; }, true},
        {"after the last participle category", "dom przez lekarz"_e,
         [](SerEstar& t) { t.u_.Words.WordAt(0).Category = 160; }, true},
        {"after a word past the participles", "dom przez lekarz"_e,
         [](SerEstar& t) { t.u_.Words.WordAt(0).Category = 161; }, false},
        {"agent flagged in the clause", "dom przez lekarz"_e,
         [](SerEstar& t) { t.u_.Words.WordAt(2).IncludeFlag(WordFlag::PassiveAgent); }, true},
        {"agent flagged in another clause", "dom przez lekarz dom"_e,
         [](SerEstar& t) {
             // Both flags go on the last word, so the clause with "przez" ends before it and the
             // agent mark lies outside.
             t.u_.Words.WordAt(3).IncludeFlag(WordFlag::ClauseStart);
             t.u_.Words.WordAt(3).IncludeFlag(WordFlag::PassiveAgent);
         },
         false},
        {"plain przez", "dom przez lekarz"_e, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        if (c.marks) c.marks(*this);
        u_.ResolvePrzez();
        // "przez" is word 1 in all rows. The re-keying shows in SourceText, which otherwise keeps
        // the plain word.
        EXPECT_EQ(u_.Words.WordAt(1).SourceText, c.agent ? "przez1" : "przez");
    }
}

// Readings are dropped when the cases of the word's group contradict them. With "go" in case 4 the
// readings "jego" and "ono" go and "on" stays; with "24" both "on" and "ono" stay. Where "jego" is
// the sole reading it is kept, so the word is not left empty.
TEST_F(SerEstar, PronounReadingsRuledOutByCase) {
    struct Case {
        const char* name;
        std::string_view text;
        // The possible cases of the group, one character for each; empty means that they are not
        // known.
        std::string_view cases;
        std::vector<std::string> heads;
        std::vector<std::string> kept;
    } cases[] = {
        {"go not genitive", "go", "4", {"on", "jego", "ono"}, {"on"}},
        {"go genitive", "go", "24", {"on", "ono"}, {"on", "ono"}},
        {"niego not genitive", "niego", "4", {"ono", "on"}, {"on"}},
        {"go without an on reading", "go", "4", {"jego"}, {"jego"}},
        {"nim neither locative nor instrumental", "nim", "C", {"on", "ono", "oni", "one"},
         {"oni", "one"}},
        {"nim instrumental singular", "nim", "5", {"on", "ono", "oni", "one"}, {"on", "ono"}},
        {"nim locative", "nim", "6C", {"on", "ono", "oni", "one"}, {"on", "ono", "oni", "one"}},
        {"other word", "dom", "4", {"on", "dom"}, {"on", "dom"}},
        // A group whose cases are not known rules nothing out: "Z nim" used
        // to lose "on" and "ono" and come out as "con ellas".
        {"nim of a group without cases", "nim", "", {"on", "ono", "oni", "one"},
         {"on", "ono", "oni", "one"}},
        {"go of a group without cases", "go", "", {"on", "jego"}, {"on", "jego"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        phrase(0, 0).Cases = c.cases;
        TWypSlowoPl& word = u_.Words.WordAt(0);
        // The readings from the dictionary give way to the row's headwords, so the outcome does
        // not depend on what the entries contain.
        word.Meanings.Clear();
        for (const std::string& h : c.heads) word.Meanings.GetItem(word.Meanings.Add()).Headword = h;
        u_.PruneThirdPersonPronounReadings();
        std::vector<std::string> kept;
        // Read back in order: dropping a reading must not rearrange those that remain.
        for (int m = 0; m < word.Meanings.Count(); ++m) kept.push_back(word.Meanings.GetItem(m).Headword);
        EXPECT_EQ(kept, c.kept);
    }
    // An ungrouped word has no case of its own either.
    sentence("nim");
    // No group is made this time, so the stage has no cases to go by and both readings must
    // survive.
    TWypSlowoPl& word = u_.Words.WordAt(0);
    word.Meanings.Clear();
    for (const char* h : {"on", "oni"}) word.Meanings.GetItem(word.Meanings.Add()).Headword = h;
    u_.PruneThirdPersonPronounReadings();
    EXPECT_EQ(word.Meanings.Count(), 2);
}

// The hour goes as digits into the FixedText of the first ordinal. For "dwudziesty pierwszy" that
// is 20 + 1 = 21, and the second ordinal is then kept out of the output so that it is not said
// twice. Twenty with a fifth would make 25 and thirty is no hour, so both are left as they were.
TEST_F(SerEstar, OrdinalsTellingTheHour) {
    struct Case {
        const char* name;
        std::string_view text;
        int first, last;  // the ordinals' phrase
        // Given to the ordinals of the phrase. With 85 the number is read as an hour after "do";
        // with 80 the same words stay unchanged.
        int category;
        // Every word's FixedText, SourceText and IsOutput after the stage.
        std::vector<std::string> fixed;
        std::vector<std::string_view> source;
        std::vector<bool> output;
        // Whether the phrase has been given the role P, which here happens in the two rows with
        // "godzina" and not after a bare preposition.
        bool hourRole;
    } cases[] = {
        {"two-word ordinal after o", "o dwudziesty pierwszy"_e, 1, 2, 85,
         {"", "21", ""}, {"o1G", "dwudziesty"_e, "pierwszy"}, {true, true, false}, false},
        {"o already re-keyed", "o1 dwudziesty pierwszy"_e, 1, 2, 85,
         {"", "21", ""}, {"o1G", "dwudziesty"_e, "pierwszy"}, {true, true, false}, false},
        {"after do", "do piąty"_e, 1, 1, 85, {"", "5"}, {"do", "piąty"_e}, {true, true}, false},
        {"godzina before", "godzina piąty"_e, 0, 1, 85,
         {"", "5"}, {"godzina1", "piąty"_e}, {true, true}, true},
        {"godzina after", "piąty godzina"_e, 0, 1, 85,
         {"5", ""}, {"piąty"_e, "godzina1"}, {true, true}, true},
        {"no hour word and no preposition", "do piąty"_e, 1, 1, 80,
         {"", ""}, {"do", "piąty"_e}, {true, true}, false},
        {"twenty and a second ordinal above four", "o dwudziesty piąty"_e, 1, 2, 85,
         {"", "", ""}, {"o", "dwudziesty"_e, "piąty"_e}, {true, true, true}, false},
        {"no hour of the day", "o trzydziesty"_e, 1, 1, 85,
         {"", ""}, {"o", "trzydziesty"_e}, {true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        phrase(c.first, c.last);
        for (int a = c.first; a <= c.last; ++a) {
            // The phrase may contain "godzina" itself, which is no ordinal and must not receive
            // the ordinals' category.
            if (!u_.TextEquals(a, "godzina")) u_.Words.WordAt(a).Category = c.category;
        }
        u_.ResolveClockTimes();
        std::vector<std::string> fixed;
        std::vector<std::string_view> source;
        std::vector<bool> output;
        for (int a = 0; a < u_.Words.Count(); ++a) {
            fixed.push_back(u_.Words.WordAt(a).FixedText);
            source.push_back(u_.Words.WordAt(a).SourceText);
            output.push_back(u_.Words.WordAt(a).IsOutput);
        }
        // The vectors are compared whole, so a row must list one value for each word of its
        // sentence, unchanged words included.
        EXPECT_EQ(fixed, c.fixed);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(u_.GroupHasRole(c.first, PhraseRole::P), c.hourRole);
    }
}

// A verb passes its preposition and case to the group it governs: "dawać" with a group in case 3
// gives "a" and 3. With case 4 nothing in its entry fits and the group stays as it was. For a noun
// followed by a preposition, the Spanish word goes to the preposition's FixedText instead and the
// group receives the case alone.
TEST_F(SerEstar, GroupsTakeTheGovernmentOfTheirGovernor) {
    struct Word {
        int category, wordClass;
    };
    // The category and class pairs the rows are built from; as no analysis has run, these alone
    // tell the stage which word is a governor and which a preposition.
    const Word verb{101, WordClass::Verb}, infinitive{100, WordClass::Verb},
        impersonal{146, WordClass::Verb}, noun{11, WordClass::Noun},
        preposition{91, WordClass::Preposition};
    struct Case {
        const char* name;
        std::string_view text;
        // Parallel to the words of the text: entry k describes word k.
        std::vector<Word> words;
        std::vector<int> phrases;  // one-word phrase groups
        std::string_view cases;
        int role;  // a role every phrase has beforehand; 0 none
        // Per phrase: its preposition texts (joined), Case and roles 37/15.
        std::vector<std::string> texts;
        // The case the group ends up with, 0 where no government was applied. Of the two groups
        // before "dawać" in one row, the first gets 3 and the second keeps 0.
        std::vector<int> caseCodes;
        std::string prepositionText;  // FixedText of word 1
    } cases[] = {
        {"verb government", "dawać dom"_e, {verb, noun}, {1}, "3", 0, {"a"}, {3}, ""},
        {"no item for the case", "dawać dom"_e, {verb, noun}, {1}, "4", 0, {""}, {0}, ""},
        {"attached group is left alone", "dawać dom"_e, {verb, noun}, {1}, "3", 24, {""}, {0}, ""},
        {"noun before the preposition", "wiara w dom", {noun, preposition, noun}, {2}, "6", 0,
         {""}, {6}, "en"},
        {"the preposition's reading digit is not asked", "wiara w1 dom", {noun, preposition, noun}, {2},
         "6", 0, {""}, {6}, "en"},
        {"only one group before the governor", "dom dom dawać"_e, {noun, noun, verb}, {0, 1}, "3", 0,
         {"a", ""}, {3, 0}, ""},
        {"infinitive after an impersonal predicate", "trzeba dawać dom"_e,
         {impersonal, infinitive, noun}, {2}, "3", 0, {"a"}, {3}, ""},
        {"infinitive after a personal verb", "dawać dawać dom"_e,
         {verb, infinitive, noun}, {2}, "3", 0, {"a"}, {3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        for (std::size_t k = 0; k < c.words.size(); ++k) {
            TWypSlowoPl& w = u_.Words.WordAt(static_cast<int>(k));
            w.Category = c.words[k].category;
            w.WordClass = c.words[k].wordClass;
        }
        std::vector<TCustomWypGrupa*> groups;
        // The groups' addresses are kept while more are added, so this relies on a group staying
        // in place as the list grows.
        for (int a : c.phrases) {
            groups.push_back(&phrase(a, a));
            groups.back()->Cases = c.cases;
            if (c.role) groups.back()->IncludeRole(c.role);
        }
        // One stage handles all the rows, those with noun or personal verb governors as well as
        // the impersonal one.
        u_.ResolveImpersonalPredicatives();
        std::vector<std::string> texts;
        std::vector<int> caseCodes;
        for (TCustomWypGrupa* g : groups) {
            std::string joined;
            for (const std::string& t : g->PrepositionTexts) joined += (joined.empty() ? "" : "|") + t;
            texts.push_back(joined);
            caseCodes.push_back(g->Case);
            // The role VB and the preposition texts go together: a group with a case but no text
            // of its own, as after "wiara w", does not get the role.
            EXPECT_EQ(g->HasRole(PhraseRole::VB), !joined.empty());
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(caseCodes, c.caseCodes);
        EXPECT_EQ(u_.Words.WordAt(1).FixedText, c.prepositionText);
    }
}

// The entries write no "no preposition" target, so it is set by hand: every
// government of Word then asks for no preposition.
void governWithoutPreposition(TWypSlowoPl& word) {
    // Changes the readings the word has at this moment, so it must run after sentence() has filled
    // them and before the stage reads them; a word without readings is left as it is.
    for (int m = 0; m < word.Meanings.Count(); ++m) {
        TTransSlownikPodrekordy& records = word.Meanings.GetItem(m).Entry.Edit().SubRecords;
        for (int r = 0; r < records.Count(); ++r) {
            TTransSlownikZnaczenia& translations = records.GetItem(r)->Meanings;
            for (int t = 0; t < translations.Count(); ++t) {
                TTransSlownikRekcje& items = translations.GetItem(t)->Government;
                for (int k = 0; k < items.Count(); ++k) items.GetItem(k)->TargetPreposition = "0";
            }
        }
    }
}

TEST_F(SerEstar, GovernmentWithoutPreposition) {
    struct Case {
        const char* name;
        std::string_view text;
        // A prepositionWord of -1 means that the sentence has none, and it also makes word 0 a
        // governing verb instead of a noun.
        int phraseWord, prepositionWord;
        std::string_view cases;
        int caseCode;
    } cases[] = {
        {"after the governing noun's preposition", "wiara w dom", 2, 1, "6", 6},
        {"object of the verb", "dawać dom"_e, 1, -1, "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        TWypSlowoPl& governor = u_.Words.WordAt(0);
        governor.Category = c.prepositionWord < 0 ? 101 : 11;
        governor.WordClass = c.prepositionWord < 0 ? WordClass::Verb : WordClass::Noun;
        governWithoutPreposition(governor);
        if (c.prepositionWord >= 0) {
            u_.Words.WordAt(c.prepositionWord).Category = 91;
            u_.Words.WordAt(c.prepositionWord).WordClass = WordClass::Preposition;
        }
        TCustomWypGrupa& group = phrase(c.phraseWord, c.phraseWord);
        group.Cases = c.cases;
        u_.ResolveImpersonalPredicatives();
        // A government that asks for no preposition gives the role SD in place of VB. The case is
        // still handed over, so dropping the preposition does not lose the link to the governor.
        EXPECT_TRUE(group.HasRole(PhraseRole::SD));
        EXPECT_FALSE(group.HasRole(PhraseRole::VB));
        EXPECT_TRUE(group.PrepositionTexts.empty());
        EXPECT_EQ(group.Case, c.caseCode);
        if (c.prepositionWord >= 0) {
            // The source preposition loses its category and gets no fixed text, whereas under the
            // ordinary government of "wiara" the same word received "en".
            EXPECT_EQ(u_.Words.WordAt(c.prepositionWord).Category, 0);
            EXPECT_EQ(u_.Words.WordAt(c.prepositionWord).FixedText, "");
        }
    }
}

}  // namespace
