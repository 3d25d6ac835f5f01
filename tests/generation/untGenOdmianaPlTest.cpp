#include "untGenOdmianaPl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "untEngineText.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlPrzymiotnikN.h"
#include "untGenPlRzeczownikN.h"
#include "untWordLists.h"

namespace {

// A module with three cells: the lemma, the lemma with "-s", and a cell the
// rules leave empty.  The code "none" names no paradigm; the code "all"
// also fills the third cell.
class TTestModule final : public TBaseModulOdmiany {
public:
    TTestModule() : TBaseModulOdmiany(nullptr, 0) { FinishCreate(); }

    bool generated = false;

protected:
    void InitCells() override {
        CellIds = {1, 2, 3};
        CellNames = {"base", "plus", "rare"};
        CellCount = 3;
    }
    void InitSyncretisms() override {}
    void AfterGenerate() override {}
    bool GenerateParadigm() override {
        generated = true;
        if (Code == "none") return false;
        SplitAffixes();
        BaseLemma = StripTrailingDigits(Lemma);
        SetForm(1, BaseLemma);
        SetForm(2, BaseLemma + "s");
        SetForm(2, 2, BaseLemma + "z");
        if (Code == "all") SetForm(3, BaseLemma + "!");
        PutBackFixedPrefix();
        return true;
    }
};

}  // namespace

TEST(TBaseModulOdmiany, EmptyLemmaRunsNoRule) {
    TTestModule module;
    EXPECT_FALSE(module.Prepare("", "x"));
    EXPECT_FALSE(module.generated);
    EXPECT_EQ(module.Form(1), "");
}

TEST(TBaseModulOdmiany, CodeWithoutParadigmFails) {
    TTestModule module;
    EXPECT_FALSE(module.Prepare("kot", "none"));
    EXPECT_TRUE(module.generated);
}

TEST(TBaseModulOdmiany, MultiWordLemmaInflectsItsLastWordOnly) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("stary dobry kot", "x"));
    EXPECT_EQ(module.FixedPrefix, "stary dobry ");
    EXPECT_EQ(module.Lemma, "kot");
    EXPECT_EQ(module.Form(1), "stary dobry kot");
    EXPECT_EQ(module.Form(2), "stary dobry kots");
    EXPECT_EQ(module.Form(2, 2), "stary dobry kotz");
    // An empty cell gets no prefix: it stays empty for the caller to notice.
    EXPECT_EQ(module.Form(3), "");
}

TEST(TBaseModulOdmiany, MultiWordLemmaWithoutCodeStaysWhole) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("stary kot", ""));
    EXPECT_EQ(module.FixedPrefix, "");
    EXPECT_EQ(module.Form(1), "stary kot");
}

TEST(TBaseModulOdmiany, HomonymDigitsReachNoForm) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("zamek2", "x"));
    EXPECT_EQ(module.BaseLemma, "zamek");
    EXPECT_EQ(module.Form(1), "zamek");
    EXPECT_EQ(module.Form(2), "zameks");
}

TEST(TBaseModulOdmiany, SecondRequestSharesNoStateWithTheFirst) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    ASSERT_EQ(module.Form(3), "dobry kot!");
    ASSERT_TRUE(module.Prepare("pies", "x"));
    EXPECT_EQ(module.FixedPrefix, "");
    EXPECT_EQ(module.Form(1), "pies");
    EXPECT_EQ(module.Form(3), "");
    // A failing request leaves nothing of the previous paradigm either.
    EXPECT_FALSE(module.Prepare("", "all"));
    EXPECT_EQ(module.Form(1), "");
    EXPECT_EQ(module.Form(2, 2), "");
}

TEST(TBaseModulOdmiany, CellsOutOfRangeReadEmptyAndIgnoreWrites) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("kot", "x"));
    for (auto [cell, variant] : {std::pair{0, 1}, {85, 1}, {-3, 1}, {1, 0}, {1, 5}}) {
        SCOPED_TRACE(std::to_string(cell) + "/" + std::to_string(variant));
        module.SetForm(cell, variant, "x");
        EXPECT_EQ(module.Form(cell, variant), "");
    }
    EXPECT_EQ(module.Form(1), "kot");
}

TEST(TBaseModulOdmiany, CopyAllVariantsCopiesEveryVariant) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("kot", "x"));
    module.SetForm(2, 4, "d");
    module.CopyAllVariants(2, 3);
    EXPECT_EQ(module.Form(3, 1), "kots");
    EXPECT_EQ(module.Form(3, 2), "kotz");
    EXPECT_EQ(module.Form(3, 3), "");
    EXPECT_EQ(module.Form(3, 4), "d");
}

TEST(TOdmianaPolski, OwnerLivesBetweenCreateAndFree) {
    ASSERT_EQ(PolishInflection, nullptr);
    CreatePolishInflection();
    ASSERT_NE(PolishInflection, nullptr);
    TOdmianaPolski* first = PolishInflection;
    CreatePolishInflection();
    EXPECT_EQ(PolishInflection, first);
    ASSERT_NE(PolishInflection->NounModule, nullptr);
    EXPECT_EQ(PolishInflection->NounModule->Owner, PolishInflection);
    EXPECT_EQ(PolishInflection->NounModule->CellCount, 13);
    EXPECT_EQ(PolishInflection->Language, 0);
    FreePolishInflection();
    EXPECT_EQ(PolishInflection, nullptr);
    FreePolishInflection();
    EXPECT_EQ(PolishInflection, nullptr);
}

TEST(TOdmianaPolski, GenerateEntryDispatchesOnTheCode) {
    TOdmianaPolski owner;
    ASSERT_TRUE(owner.GenerateEntry("kot", "kot *2"));
    EXPECT_EQ(owner.NounModule->Form(TOdmianaPolskiRzeczownik::gen), "kota");
    // No module serves these codes.
    for (std::string_view entry : {"kot", "kot *", "kot *9", "kot *x"}) {
        SCOPED_TRACE(std::string(entry));
        EXPECT_FALSE(owner.GenerateEntry("kot", entry));
    }
}

namespace {

// Everything a request leaves in a module, for comparing two modules.
std::string moduleState(const TBaseModulOdmiany& module) {
    std::string text = module.Lemma + "|" + module.Code + "|" + module.BaseLemma + "|" + module.FixedPrefix + "|" +
                       (module.SingularOnly ? "s" : "") + (module.PluralOnly ? "p" : "") +
                       (module.Perfective ? "d" : "");
    for (int id = 1; id <= TBaseModulOdmiany::MaxCellId; ++id)
        for (int v = 1; v <= TBaseModulOdmiany::VariantCount; ++v) text += "|" + module.Form(id, v);
    return text;
}

}  // namespace

TEST(TBaseModulOdmiany, KeptParadigmIsPutBackWithoutABuild) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    const std::string first = moduleState(module);
    // A caller that writes into the table changes only the table.
    module.SetForm(1, "x");
    ASSERT_TRUE(module.Prepare("pies", "x"));
    module.generated = false;
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    EXPECT_FALSE(module.generated);
    EXPECT_EQ(moduleState(module), first);
    EXPECT_FALSE(module.Prepare("kot", "none"));
    module.generated = false;
    EXPECT_FALSE(module.Prepare("kot", "none"));
    EXPECT_FALSE(module.generated);
    // The same lemma with another code is another paradigm.
    EXPECT_TRUE(module.Prepare("kot", "x"));
    EXPECT_TRUE(module.generated);
    EXPECT_EQ(module.Form(1), "kot");
}

// A kept paradigm is read in place once put back: a caller's writes into
// that table must not reach the kept paradigm, nor the next request of it.
TEST(TBaseModulOdmiany, WritesIntoAPutBackTableLeaveTheKeptParadigm) {
    TTestModule module;
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    const std::string first = moduleState(module);
    ASSERT_TRUE(module.Prepare("pies", "x"));
    const std::string second = moduleState(module);
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    module.SetForm(1, "x");
    module.CopyAllVariants(2, 3);
    EXPECT_EQ(module.Form(1), "x");
    EXPECT_EQ(module.Form(3, 2), "dobry kotz");
    module.PutBackFixedPrefix();
    EXPECT_EQ(module.Form(2), "dobry dobry kots");
    module.ClearTable();
    EXPECT_EQ(module.Form(2), "");
    module.generated = false;
    ASSERT_TRUE(module.Prepare("pies", "x"));
    EXPECT_EQ(moduleState(module), second);
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    EXPECT_FALSE(module.generated);
    EXPECT_EQ(moduleState(module), first);
    // A request with an empty lemma leaves the kept paradigms alone too.
    EXPECT_FALSE(module.Prepare("", "all"));
    EXPECT_EQ(module.Form(1), "");
    ASSERT_TRUE(module.Prepare("dobry kot", "all"));
    EXPECT_EQ(moduleState(module), first);
    EXPECT_FALSE(module.generated);
}

// The kept paradigms of the Polish modules answer as modules that never
// built anything: lemmas asked again, in another order, and more of them
// than a module keeps, so that they replace each other.
TEST(TOdmianaPolski, KeptParadigmsAnswerAsFreshModules) {
    const std::pair<std::string_view, std::string_view> listed[] = {
        {"kot", "kot *2"},           {"praca", "praca *3"},         {"dobry", "dobry *7"},
        {"pisać"_e, "pisać *5"_e},   {"zrobić"_e, "zrobić *6"_e},   {"drzwi", "drzwi *47"},
        {"ten", "ten *96"},          {"powinien", "powinien *5"},   {"nowy dom", "nowy dom *1"},
        {"plik", "plik *11"},        {"kot", "kot *1"},             {"czytać"_e, "czytać *51"_e},
    };
    std::vector<std::pair<std::string, std::string>> requests;
    for (const auto& [lemma, entry] : listed) requests.emplace_back(lemma, entry);
    for (std::size_t i = 0; i < TBaseModulOdmiany::KeptParadigmCount + 20; ++i) {
        const std::string word = "dom" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i);
        requests.emplace_back(word, word + " *1");
    }
    TOdmianaPolski kept;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const auto& [lemma, entry] = requests[round == 1 ? requests.size() - 1 - i : i];
            SCOPED_TRACE(entry + " round " + std::to_string(round));
            TOdmianaPolski fresh;
            EXPECT_EQ(kept.GenerateEntry(lemma, entry), fresh.GenerateEntry(lemma, entry));
            // The module that served the request; the others keep what
            // they held before.
            const char first = entry[entry.find(" *") + 2];
            const auto served = [first](TOdmianaPolski& owner) -> TBaseModulOdmiany& {
                if (first == '5' || first == '6') return *owner.VerbModule;
                if (first >= '7') return *owner.AdjectiveModule;
                return *owner.NounModule;
            };
            EXPECT_EQ(moduleState(served(kept)), moduleState(served(fresh)));
        }
    }
}
