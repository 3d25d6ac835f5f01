// Searches per second on a generated dictionary of 100,000 lines: every
// search halves over scrambled lines, unscrambling each line it compares.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "untCharSets.h"
#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlownikiTypy.h"
#include "untUtils.h"

namespace {

constexpr int kLineCount = 100000;

struct GeneratedDictionary {
    // Dictionary is constructed from the initializer list, so it exists before the two set-up
    // calls in the body run.
    GeneratedDictionary()
        : Dictionary(dkMain, skMainDictionary, kSpanishLangIndex, kPolishLangIndex, '_', 0, 0, 0,
                     0, "", CharSet(), CharSet(), CharSet(), CharSet(), CharSet()) {
        InitFoundation();
        CreateScrambler();
        // Spanish-looking words: letters with the digraph and accent cases
        // the collation has to weigh.
        static const std::string_view kPieces[] = {"a",  "e",  "i",  "o",  "u",  "b",  "c",
                                                   "ch", "d",  "l",  "ll", "m",  "n",  "ñ"_e,
                                                   "p",  "r",  "s",  "t",  "á"_e, "é"_e, "ó"_e};
        // A fixed seed makes each run of the same build search the same words.
        std::mt19937 rng(2026);
        // Both bounds are inclusive, hence the size less one. Length counts pieces, not letters:
        // three pieces such as "ch", "ll", "a" give five letters.
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1), length(3, 9);
        std::vector<std::string> lines;
        lines.reserve(kLineCount);
        for (int i = 0; i < kLineCount; ++i) {
            std::string word;
            for (int n = length(rng); n > 0; --n) word += kPieces[piece(rng)];
            Words.push_back(word);
            // No piece holds "z" or "q", so this key equals no generated word, yet it shares its
            // whole beginning with one.
            Misses.push_back(word + "zq");
            // Words can repeat, since three pieces out of 21 give only 9,261 combinations; the
            // number at the end still keeps each line distinct.
            std::string line = word;
            line.append("_tłumaczenie "_e).append(std::to_string(i));
            lines.push_back(std::move(line));
        }
        Lines = BuildStoredLines(lines, Dictionary);
        // Dictionary points into this same object, so a copied or moved GeneratedDictionary would
        // still refer to the old Lines.
        Dictionary.Lines = &Lines;
    }

    TTransSlownik Dictionary;
    TLineList Lines;
    std::vector<std::string> Words;
    std::vector<std::string> Misses;
};

GeneratedDictionary& generated() {
    // Built once, on the first call, which each benchmark makes before its timed loop.
    static GeneratedDictionary dictionary;
    return dictionary;
}

void BM_DictionarySearchHit(benchmark::State& state) {
    GeneratedDictionary& g = generated();
    std::size_t next = 0;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Dictionary.FindWord(g.Words[next], index));
        // 7919 shares no factor with 100,000, so every word is probed once before any index
        // returns: 0, 7919, ... 95028, then 2947.
        next = (next + 7919) % g.Words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionarySearchHit);

void BM_DictionarySearchMiss(benchmark::State& state) {
    GeneratedDictionary& g = generated();
    std::size_t next = 0;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Dictionary.FindWord(g.Misses[next], index));
        next = (next + 7919) % g.Misses.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionarySearchMiss);

// A capitalised word at a sentence start: the miss of the exact halving is
// followed by the relaxed passes on the last row.
void BM_DictionarySearchCapitalised(benchmark::State& state) {
    GeneratedDictionary& g = generated();
    std::size_t next = 0;
    TZnajdzOpcje opts;
    for (auto _ : state) {
        // Capitalizing the word and filling the options are timed along with the search.
        InitFindOptionsEx(Capitalize(g.Words[next], false), true, true, false, 0, false, false,
                          opts);
        benchmark::DoNotOptimize(g.Dictionary.Find(opts));
        next = (next + 7919) % g.Words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionarySearchCapitalised);

}  // namespace
