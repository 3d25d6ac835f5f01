// Words per second of one long page through the HTML road of `trtext --html`
// (the translation worker, its synchronised calls, the recording of every
// word's alternatives and the ordering a double-click then asks for), one
// thread, for each direction (first argument: mode 3 Spanish to Polish, 4
// Polish to Spanish) and for pages of growing length (second: about that
// many words).  The page translates a paragraph at a time, so the rate
// should stay flat from the shortest page to the longest: a rate that
// falls with the length shows a cost that grows faster than the page.
//
// The page is the start of the corpus that bench/run renders
// (VELQUOR_BENCH_CORPUS: es/all.html, pl/all.html), or without it the sample
// page, its paragraphs over and over up to the length.  The dictionaries are those
// of VELQUOR_BENCH_DATA, else the build folder's sample dictionaries.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchTranslation.h"

#include "untAlternatives.h"
#include "untDictBuild.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUtils.h"

namespace {

// Words of the text of an HTML line: runs of bytes outside tags that are
// not blanks.
std::size_t wordCount(std::string_view Html) {
    std::size_t words = 0;
    bool inWord = false, inTag = false;
    for (char c : Html) {
        if (c == '<') inTag = true;
        const bool blank = inTag || c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank && !inWord) ++words;
        inWord = !blank;
        if (c == '>') inTag = false;
    }
    return words;
}

// The paragraph lines of Page (the lines that start with "<p>" or "<h").
std::vector<std::string> paragraphsOf(const std::string& Page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Page.size()) {
        std::size_t end = Page.find('\n', start);
        if (end == std::string::npos) end = Page.size();
        const std::string line = Page.substr(start, end - start);
        if (line.rfind("<p>", 0) == 0 || line.rfind("<h", 0) == 0 || line.rfind("<li>", 0) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A page body of about Words words, a paragraph a line: the paragraphs of
// the first kStretch words of the source, over and over, so that pages of
// every length hold the same text and only their length differs.
constexpr std::size_t kStretch = 10000;

std::string pageOf(const std::string& Language, std::size_t Words) {
    std::string source, error;
    const std::string corpus = bench::Environment("VELQUOR_BENCH_CORPUS");
    if (corpus.empty() || !ReadWholeFile(corpus + "/" + Language + "/all.html", source, error)) {
        if (!ReadWholeFile(std::string(VELQUOR_BUILD_DIR) + "/sample/" + Language + ".html", source, error))
            return "";
    }
    std::vector<std::string> paragraphs;
    std::size_t stretch = 0;
    for (const std::string& paragraph : paragraphsOf(source)) {
        if (stretch >= kStretch) break;
        paragraphs.push_back(paragraph);
        stretch += wordCount(paragraph);
    }
    if (paragraphs.empty()) return "";
    std::string page;
    std::size_t words = 0;
    for (std::size_t i = 0; words < Words; i = (i + 1) % paragraphs.size()) {
        page += paragraphs[i];
        page += '\n';
        words += wordCount(paragraphs[i]);
    }
    return page;
}

void BM_TranslateHtmlPage(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string utf8 = pageOf(mode == 3 ? "es" : "pl", static_cast<std::size_t>(state.range(1)));
    if (utf8.empty()) {
        state.SkipWithError("no page: build the sample data, or set VELQUOR_BENCH_CORPUS");
        return;
    }
    if (!bench::LoadEngine(state, mode)) return;
    const std::u16string page = Utf8ToWide(utf8);
    const std::size_t words = wordCount(utf8);
    for (auto _ : state) {
        TAltLists alternatives;
        const THtmlTranslation result = TranslateHtmlWithWorker(page, alternatives);
        // The order is made when a double-click reads the list.
        benchmark::DoNotOptimize(alternatives.FindFirst("a"));
        benchmark::DoNotOptimize(result.OutputHtml.size());
        if (result.ErrorKind != 0) {
            state.SkipWithError("the translation failed");
            break;
        }
        state.counters["alternatives"] = static_cast<double>(alternatives.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
    state.counters["words"] = static_cast<double>(words);
    bench::CountPeakMemory(state);
}
BENCHMARK(BM_TranslateHtmlPage)
    ->ArgsProduct({{3, 4}, {10000, 50000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // the worker's time, not only the waiting thread's
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
