// Words per second of the nominal groups of a Polish sentence: a noun
// followed by a long run of attributes joined by commas ("dom duży, stary,
// ..."), the shape in which every new attribute used to be compared with
// every earlier one.  The words carry the features the stages before the
// groups give them, so only the group building is measured.  Each size
// should take the same time per word.

#include <benchmark/benchmark.h>

#include <string>

#include "untStaleApp.h"
#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace {

void setUp() {
    static const bool ready = [] {
        InitFoundation();
        RegisterPolishUtterance();
        return true;
    }();
    (void)ready;
}

// A masculine inanimate noun in the nominative or accusative, and the
// masculine nominative of an adjective, which agrees with it in both.
constexpr int kNounCategory = 17;
constexpr int kAdjectiveCategory = 81;

void giveFeatures(TWypowiedzeniePl& utterance) {
    for (int k = 0; k < utterance.Words.Count(); ++k) {
        TWypSlowoPl& w = utterance.Words.WordAt(k);
        w.Meanings.Clear();
        w.Flags.reset();
        w.GenderSet.reset();
        if (k == 0) {
            w.SetWordText("dom");
            w.Category = kNounCategory;
            w.WordClass = WordClass::Noun;
            w.Cases = "147";
            w.GenderSet.set(Gender::MasculineInanimate);
            w.Gender = Gender::MasculineInanimate;
            w.Number = 1;
        } else if (k % 2 == 0) {
            w.SetWordText(",");
            w.Category = -1;
            w.WordClass = WordClass::None;
        } else {
            w.SetWordText("stary");
            w.Category = kAdjectiveCategory;
            w.WordClass = WordClass::Adjective;
        }
    }
    utterance.InitCategorySets();
}

void BM_PolishGroupOfAttributes(benchmark::State& state) {
    setUp();
    const int words = static_cast<int>(state.range(0));
    std::string tokens;
    for (int k = 0; k < words; ++k) tokens += (k ? " w" : "w") + std::to_string(k);
    const std::u16string wide(tokens.begin(), tokens.end());
    for (auto _ : state) {
        state.PauseTiming();
        TWypowiedzenia list(nullptr, kPolishLangIndex);
        list.SplitText(tokens, wide, true, 0);
        auto& utterance = static_cast<TWypowiedzeniePl&>(*list.GetItem(0));
        giveFeatures(utterance);
        state.ResumeTiming();
        utterance.BuildGroups();
        benchmark::DoNotOptimize(utterance.Words.GroupCount());
        if (utterance.Words.GroupCount() != 1 || utterance.Words.GetGroup(0).LastWord != words - 1) {
            state.SkipWithError("the run of attributes did not make one group");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_PolishGroupOfAttributes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
