// Comparisons per second of the dictionary collation, the inner loop of
// every dictionary search.  Each run walks a fixed list of key pairs shaped
// like the probes of a binary search: most pairs share a prefix and differ
// late, some differ only in case, accents or punctuation.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "untCollation.h"
#include "untCharSets.h"
#include "untEngineText.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs makePairs(const std::string& letters, const std::string& extras, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> length(3, 12), letter(0, letters.size() - 1),
        extra(0, extras.size() - 1), kind(0, 9);
    Pairs pairs;
    while (pairs.size() < 4096) {
        std::string a;
        for (std::size_t n = length(rng); n > 0; --n) a += letters[letter(rng)];
        std::string b = a;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, a.size() - 1)(rng);
        switch (kind(rng)) {
            case 0: b[at] = UpCaseCharCP1250(b[at]); break;  // case only
            case 1: b.insert(at, 1, extras[extra(rng)]); break;  // accent or punctuation
            case 2: b += '.'; break;                              // trailing skipped byte
            default: b[at] = letters[letter(rng)]; break;         // differs at some letter
        }
        pairs.emplace_back(std::move(a), std::move(b));
    }
    return pairs;
}

void runPairs(benchmark::State& state, const Pairs& pairs, LangCode code) {
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[next];
        benchmark::DoNotOptimize(CompareWords(a, b, code, 0x100));
        next = (next + 1) % pairs.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_CompareWordsPolish(benchmark::State& state) {
    static const Pairs pairs =
        makePairs(std::string("abcdefghijklmnoprstuwyząćęłńóśźż"_e), std::string("ĄĆ.,-é"_e), 4);
    runPairs(state, pairs, 4);
}

void BM_CompareWordsSpanish(benchmark::State& state) {
    static const Pairs pairs = makePairs(std::string("abcdefghijlmnopqrstuvxyzáéíóúñ"_e) + "chll",
                                         std::string("ÁÉü.,-"_e), 6);
    runPairs(state, pairs, 6);
}

void BM_CompareWordsBytes(benchmark::State& state) {
    static const Pairs pairs =
        makePairs(std::string("abcdefghijklmnoprstuwyząćęłńóśźż"_e), std::string("ĄĆ.,-é"_e), 0);
    runPairs(state, pairs, 0);
}

}  // namespace

BENCHMARK(BM_CompareWordsPolish);
BENCHMARK(BM_CompareWordsSpanish);
BENCHMARK(BM_CompareWordsBytes);
