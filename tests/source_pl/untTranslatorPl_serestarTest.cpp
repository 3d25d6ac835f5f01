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
    std::set<int> AdjectivePhrases;
    bool IsObjectOfVerb(int a) override { return AdjectivePhrases.count(a) > 0; }
};

class SerEstar : public ::testing::Test {
public:
    driver_test::Direction direction_{4, kFolder};
    TWypowiedzenia list_{nullptr, kPolishLangIndex};
    Utterance u_{&list_};

    void sentence(std::string_view text) {
        u_.Words.Clear();
        u_.AdjectivePhrases.clear();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            u_.Words.AddToken(text.substr(start, end - start), start ? " " : "", "", u"",
                              start == 0, 0, 0, WordFlags{});
            start = end + 1;
        }
    }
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
             t.phrase(1, 1);
             t.u_.Words.WordAt(2).IncludeFlag(42);
         },
         ""},
        {"complement phrase ends the search", "być wysoki w dom"_e,
         [](SerEstar& t) {
             t.phrase(1, 1, 24);
             t.phrase(3, 3);
         },
         ""},
        {"predicative noun ends the search", "być lekarz w dom"_e,
         [](SerEstar& t) {
             t.u_.Words.WordAt(1).IncludeFlag(67);
             t.phrase(3, 3);
         },
         ""},
        {"place before a predicative noun", "w dom być lekarz"_e,
         [](SerEstar& t) {
             t.phrase(1, 1);
             t.u_.Words.WordAt(3).IncludeFlag(67);
         },
         ""},
        {"not output", "być w dom"_e,
         [](SerEstar& t) {
             t.phrase(2, 2);
             t.u_.Words.WordAt(0).IsOutput = false;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        if (c.marks) c.marks(*this);
        const int byc = u_.Words.WordAt(0).Text == "być"_e ? 0 : 2;
        u_.ChooseLexicalVariants();
        TWypSlowoPl& word = u_.Words.WordAt(byc);
        EXPECT_EQ(word.HasFlag(ModelFlag::Forced), !c.verb.empty());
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
    u_.Words.WordAt(0).ForceTranslation("haber *5");
    u_.ChooseLexicalVariants();
    EXPECT_EQ(u_.Words.WordAt(0).GetTranslationLemma(), "haber");
}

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
         [](SerEstar& t) { t.u_.Words.WordAt(2).IncludeFlag(191); }, true},
        {"agent flagged in another clause", "dom przez lekarz dom"_e,
         [](SerEstar& t) {
             t.u_.Words.WordAt(3).IncludeFlag(42);
             t.u_.Words.WordAt(3).IncludeFlag(191);
         },
         false},
        {"plain przez", "dom przez lekarz"_e, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        if (c.marks) c.marks(*this);
        u_.ResolvePrzez();
        EXPECT_EQ(u_.Words.WordAt(1).SourceText, c.agent ? "przez1" : "przez");
    }
}

TEST_F(SerEstar, PronounReadingsRuledOutByCase) {
    struct Case {
        const char* name;
        std::string_view text;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentence(c.text);
        phrase(0, 0).Cases = c.cases;
        TWypSlowoPl& word = u_.Words.WordAt(0);
        word.Meanings.Clear();
        for (const std::string& h : c.heads) word.Meanings.GetItem(word.Meanings.Add()).Headword = h;
        u_.PruneThirdPersonPronounReadings();
        std::vector<std::string> kept;
        for (int m = 0; m < word.Meanings.Count(); ++m) kept.push_back(word.Meanings.GetItem(m).Headword);
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
