// Words per second of the thread-free translation entry on real text, one
// thread, for each direction (the first argument is the mode: 3 Spanish to
// Polish, 4 Polish to Spanish) and for texts of growing length (the second:
// about that many words), so the cost of one long text shows.
//
// The text is the start of the corpus that bench/run renders:
// VELQUOR_BENCH_CORPUS names its folder (es/all.txt, pl/all.txt).  The
// dictionaries are those of VELQUOR_BENCH_DATA, else the build folder's
// sample dictionaries.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchTranslation.h"

#include "untDictBuild.h"
#include "untTranslateText.h"
#include "untUtils.h"

namespace {

// Words of Text: runs of bytes that are not blanks or line ends.
std::size_t wordCount(std::string_view Text) {
    std::size_t words = 0;
    bool inWord = false;
    for (char c : Text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

// The first Words words of the language's corpus, to the end of their
// paragraph; '' when there is no corpus.
std::string corpusStart(const std::string& Language, std::size_t Words) {
    const std::string folder = bench::Environment("VELQUOR_BENCH_CORPUS");
    std::string text, error;
    if (folder.empty() || !ReadWholeFile(folder + "/" + Language + "/all.txt", text, error))
        return "";
    std::size_t end = 0, words = 0;
    while (words < Words) {
        const std::size_t next = text.find("\n\n", end);
        if (next == std::string::npos) return text;
        words += wordCount(std::string_view(text).substr(end, next - end));
        end = next + 2;
    }
    return text.substr(0, end);
}

void BM_TranslateCorpus(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string utf8 =
        corpusStart(mode == 3 ? "es" : "pl", static_cast<std::size_t>(state.range(1)));
    if (utf8.empty()) {
        state.SkipWithError("no corpus: run bench/run, or set VELQUOR_BENCH_CORPUS");
        return;
    }
    if (!bench::LoadEngine(state, mode)) return;
    const std::u16string text = Utf8ToWide(utf8);
    const std::size_t words = wordCount(utf8);
    for (auto _ : state) benchmark::DoNotOptimize(TranslateWideText(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
    state.counters["words"] = static_cast<double>(words);
    bench::CountPeakMemory(state);
}
BENCHMARK(BM_TranslateCorpus)
    ->ArgsProduct({{3, 4}, {5000, 20000, 80000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
