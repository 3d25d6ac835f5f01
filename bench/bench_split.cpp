// Characters per second of the text splitter on page-sized runs: plain
// sentences, and the shapes a page can hold that would cost quadratic time
// or unbounded nesting if the splitter rescanned or recursed for them (long
// runs of opening brackets, deep brackets, runs of periods and ampersands).
// The word look-up is left out (the words only keep their tokens), so the
// numbers are those of the splitting itself.  Each shape runs at three
// sizes: the time per character should stay flat.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "untStaleApp.h"
#include "untTransWypTypy.h"
#include "untTransWypowiedzenia.h"
#include "untUtils.h"

namespace {

class PlainWord : public TCustomWypSlowo {
public:
    using TCustomWypSlowo::TCustomWypSlowo;
    void AnalyseToken() override {}
    void RefineMeanings() override {}
    void AnalyseMeanings() override {}
};

class PlainWords : public TCustomWypSlowa {
public:
    using TCustomWypSlowa::TCustomWypSlowa;
    ~PlainWords() override { Clear(); }
    std::unique_ptr<TCustomWypSlowo> NewWord() override { return std::make_unique<PlainWord>(this); }
    std::unique_ptr<TCustomWypGrupa> NewGroup() override {
        return std::make_unique<TCustomWypGrupa>(this);
    }
};

class PlainUtterance : public TCustomWypowiedzenie {
public:
    explicit PlainUtterance(TWypowiedzenia* owner) : TCustomWypowiedzenie(owner), words_(this) { BindWordList(); }
    TCustomWypSlowa& GetWords() override { return words_; }
    int FindInfinitive(int) override { return -1; }
    bool IsVerbHead(int) override { return false; }
    bool IsObjectOfVerb(int) override { return false; }
    int FindSubjectWord(int, bool) override { return -1; }

private:
    PlainWords words_;
};

std::unique_ptr<TCustomWypowiedzenie> makePlain(TWypowiedzenia& owner) {
    return std::make_unique<PlainUtterance>(&owner);
}

void setUp() {
    static const bool ready = [] {
        InitFoundation();
        RegisterUtteranceClass(kSpanishLangIndex, makePlain);
        return true;
    }();
    (void)ready;
}

std::string repeated(std::string_view unit, std::size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    text.resize(size);
    return text;
}

void runSplit(benchmark::State& state, const std::string& text) {
    setUp();
    const std::u16string wide(text.begin(), text.end());
    for (auto _ : state) {
        TWypowiedzenia list(nullptr, kSpanishLangIndex);
        list.Dictionaries = TSegmentationDictionaries();
        list.SplitText(text, wide, true, 0);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SplitSentences(benchmark::State& state) {
    runSplit(state, repeated("El perro come pan (con queso) y bebe agua, dijo. Luego sale. ",
                             static_cast<std::size_t>(state.range(0))));
}

void BM_SplitOpeningBracketRun(benchmark::State& state) {
    runSplit(state, "x" + std::string(static_cast<std::size_t>(state.range(0)), '('));
}

void BM_SplitDeepBrackets(benchmark::State& state) {
    const std::size_t depth = static_cast<std::size_t>(state.range(0)) / 3;
    runSplit(state, repeated("w(", 2 * depth) + std::string(depth, ')'));
}

void BM_SplitPeriodRun(benchmark::State& state) {
    runSplit(state, "a " + std::string(static_cast<std::size_t>(state.range(0)), '.'));
}

void BM_SplitAmpersandRun(benchmark::State& state) {
    runSplit(state, "a " + std::string(static_cast<std::size_t>(state.range(0)), '&') + " b");
}

}  // namespace

BENCHMARK(BM_SplitSentences)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitOpeningBracketRun)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitDeepBrackets)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPeriodRun)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAmpersandRun)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
