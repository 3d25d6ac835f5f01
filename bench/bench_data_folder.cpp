// Start-up and search cost on a whole data folder, for each direction (the
// argument is the mode: AppMode::SpanishToPolish or AppMode::PolishToSpanish).
//
// The folder is VELQUOR_BENCH_DATA, else the build folder with the sample
// dictionaries; bench/run points it at the generated folders of a real
// dictionary's size as well, so the numbers show how both costs grow.
//
// Start-up is what runs behind the splash window: the dictionary objects
// are created and the direction's files read and bound.  The searches probe
// keys taken from the loaded lines themselves: hits, misses, a capitalised
// word at a sentence start, and the full reference search of a word form.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untUtils.h"

namespace {

std::string dataFolder() {
    const char* folder = std::getenv("VELQUOR_BENCH_DATA");
    return folder != nullptr && *folder != '\0' ? folder : VELQUOR_BUILD_DIR;
}

// The process's peak resident memory so far, in MiB.
double peakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Loads the direction of Mode from the data folder into fresh objects.
void startUp(int Mode) {
    CreateDictionaries();
    SetMode(Mode);
    InitCharSets(SourceLang);
    LoadDictionaries(false, "");
}

struct Once {
    Once() {
        InitFoundation();
        CreateScrambler();
        SetDictionaryFolder(dataFolder());
    }
};

void prepare() { static Once once; }

void BM_StartUp(benchmark::State& state) {
    prepare();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        startUp(mode);
        state.PauseTiming();
        state.counters["headwords"] = MainDictionary->Count();
        state.counters["forms"] = FormReferences->Count();
        FreeDictionaries();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakMiB();
    if (state.counters["headwords"] == 0) state.SkipWithError("no main dictionary in the folder");
}
BENCHMARK(BM_StartUp)->Arg(AppMode::SpanishToPolish)->Arg(AppMode::PolishToSpanish)->Unit(benchmark::kMillisecond);

// Keys of about 4096 lines spread over Dictionary.
std::vector<std::string> keysOf(TTransSlownik& Dictionary) {
    std::vector<std::string> keys;
    const int step = std::max(1, Dictionary.Count() / 4096);
    std::string key;
    for (int i = 0; i < Dictionary.Count(); i += step) {
        Dictionary.GetKey(i, key);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

// The direction of Mode loaded, with keys of its main dictionary and of its
// word-form references.
struct Loaded {
    std::vector<std::string> Headwords, Forms;
};

const Loaded& loaded(int Mode) {
    prepare();
    static int current = 0;
    static Loaded keys;
    if (current != Mode) {
        FreeDictionaries();
        startUp(Mode);
        keys.Headwords = keysOf(*MainDictionary);
        keys.Forms = keysOf(*FormReferences);
        current = Mode;
    }
    return keys;
}

template <typename Probe>
void probeAll(benchmark::State& state, const std::vector<std::string>& Keys, int Lines,
              Probe probe) {
    if (Keys.empty()) {
        state.SkipWithError("the folder's dictionary is empty");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe(Keys[next]));
        next = (next + 1) % Keys.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["lines"] = Lines;
}

void BM_SearchHeadwordHit(benchmark::State& state) {
    const Loaded& keys = loaded(static_cast<int>(state.range(0)));
    int index = 0;
    probeAll(state, keys.Headwords, MainDictionary->Count(),
             [&](const std::string& key) { return MainDictionary->FindWord(key, index); });
}
BENCHMARK(BM_SearchHeadwordHit)->Arg(AppMode::SpanishToPolish)->Arg(AppMode::PolishToSpanish);

void BM_SearchHeadwordMiss(benchmark::State& state) {
    const Loaded& keys = loaded(static_cast<int>(state.range(0)));
    std::vector<std::string> misses;
    for (const std::string& key : keys.Headwords) misses.push_back(key + "zq");
    int index = 0;
    probeAll(state, misses, MainDictionary->Count(),
             [&](const std::string& key) { return MainDictionary->FindWord(key, index); });
}
BENCHMARK(BM_SearchHeadwordMiss)->Arg(AppMode::SpanishToPolish)->Arg(AppMode::PolishToSpanish);

// A sentence's first word: the exact halving misses and the relaxed passes
// run on the last row.
void BM_SearchCapitalised(benchmark::State& state) {
    const Loaded& keys = loaded(static_cast<int>(state.range(0)));
    std::vector<std::string> capitalised;
    for (const std::string& key : keys.Headwords) capitalised.push_back(Capitalize(key, false));
    TZnajdzOpcje opts;
    probeAll(state, capitalised, MainDictionary->Count(), [&](const std::string& key) {
        InitFindOptionsEx(key, true, true, false, 0, false, false, opts);
        return MainDictionary->Find(opts);
    });
}
BENCHMARK(BM_SearchCapitalised)->Arg(AppMode::SpanishToPolish)->Arg(AppMode::PolishToSpanish);

// Every reference of a form, heaviest first: what each word of a sentence
// costs before its analysis.
void BM_SearchFormReferences(benchmark::State& state) {
    const Loaded& keys = loaded(static_cast<int>(state.range(0)));
    TZnajdzOpcje opts;
    probeAll(state, keys.Forms, FormReferences->Count(), [&](const std::string& key) {
        InitFindOptions(key, false, opts);
        return FormReferences->Find(opts);
    });
}
BENCHMARK(BM_SearchFormReferences)->Arg(AppMode::SpanishToPolish)->Arg(AppMode::PolishToSpanish);

}  // namespace
