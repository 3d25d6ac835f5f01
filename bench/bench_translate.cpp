// Words per second of the thread-free translation entry, one thread, for
// each direction (the first argument is the mode: 3 Spanish to Polish, 4
// Polish to Spanish):
// - whole texts of growing length (the second argument: that many words),
//   read and written piece by piece as trtext does.  Every length
//   translates the same million words (VELQUOR_BENCH_CASE_WORDS sets
//   another count; the corpus from its start, read over again as often as
//   it takes), cut into texts of that length and
//   translated one after the other as the worker translates pages, so the
//   rates of two lengths differ by the length alone and not by which words
//   they hold; the peak memory is that of the first text, so it shows what
//   one text of that length needs;
// - run-on sentences (that many words without an end mark), so the cost of
//   one long sentence shows;
// and the parsing of one dictionary entry of many meanings.
//
// The text is the corpus that bench/run renders: VELQUOR_BENCH_CORPUS names
// its folder (es/all.txt, pl/all.txt).  The dictionaries are those of
// VELQUOR_BENCH_DATA, else the build folder's sample dictionaries.  Each
// case should run in a process of its own (bench/run does), so that its
// peak memory is its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "BenchTranslation.h"

#include "untCharSets.h"
#include "untCodePage.h"
#include "untDictBuild.h"
#include "untEngineSettings.h"
#include "untTransSlowniki.h"
#include "untTranslateText.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }


// The language's corpus as UTF-8; '' when there is none.
std::string corpus(int Mode) {
    const std::string folder = bench::Environment("VELQUOR_BENCH_CORPUS");
    std::string text, error;
    if (folder.empty() ||
        !ReadWholeFile(folder + "/" + (Mode == 3 ? "es" : "pl") + "/all.txt", text, error))
        return "";
    return text;
}

// Words words of the corpus from the byte At on (left at the first byte of
// the word after them), the corpus read over again as often as it takes,
// handed out in pieces of 64 KiB of UTF-8 as trtext reads standard input;
// the text is never held whole.
class CorpusReader {
public:
    CorpusReader(const std::string& Corpus, std::size_t& At, std::size_t Words)
        : corpus_(Corpus), words_(Words), at_(At) {}

    bool operator()(std::u16string& Text) {
        std::string piece;
        while (piece.size() < (1u << 16) && !done_) {
            if (at_ == corpus_.size()) at_ = 0;
            const char c = corpus_[at_];
            const bool blank = isBlank(c);
            if (!blank && !inWord_ && started_ == words_) {
                done_ = true;  // the word after the last one
                break;
            }
            if (!blank && !inWord_) ++started_;
            inWord_ = !blank;
            piece += c;
            ++at_;
        }
        pending_ += piece;
        pending_.erase(0, Utf8ToWideAppend(pending_, done_, Text));
        return !done_;
    }

private:
    const std::string& corpus_;
    std::size_t words_;
    std::size_t started_ = 0;
    std::size_t& at_;
    bool inWord_ = false;
    bool done_ = false;
    std::string pending_;
};

// The corpus of the direction Mode, with the engine loaded for it; '' (and
// the case skipped) when either is missing.
std::string prepare(benchmark::State& State, int Mode) {
    std::string text = corpus(Mode);
    if (text.empty()) {
        State.SkipWithError("no corpus: run bench/run, or set VELQUOR_BENCH_CORPUS");
    } else if (!bench::LoadEngine(State, Mode)) {
        text.clear();
    }
    return text;
}

// The words every length of BM_TranslateCorpus translates:
// VELQUOR_BENCH_CASE_WORDS, else a million (fewer make a count of
// instructions under callgrind take minutes instead of an hour).  A length
// above it is one text of that length.
std::size_t corpusCaseWords(std::size_t Words) {
    const std::string set = bench::Environment("VELQUOR_BENCH_CASE_WORDS");
    const std::size_t words = set.empty() ? 1000000 : std::stoul(set);
    return std::max(words, Words);
}

void BM_TranslateCorpus(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const auto words = static_cast<std::size_t>(state.range(1));
    const std::string text = prepare(state, mode);
    if (text.empty()) return;
    const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
    const std::size_t caseWords = corpusCaseWords(words);
    std::size_t written = 0;
    double firstTextPeak = 0;
    for (auto _ : state) {
        std::size_t at = 0;
        for (std::size_t done = 0; done < caseWords; done += words) {
            CorpusReader reader(text, at, words);
            TranslateWideStream(reader, [&](std::u16string_view piece) { written += piece.size(); });
            if (firstTextPeak == 0) firstTextPeak = bench::PeakMemoryMiB();
        }
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * caseWords));
    state.counters["words"] = static_cast<double>(words);
    state.counters["peak_MiB"] = firstTextPeak;
}
BENCHMARK(BM_TranslateCorpus)
    ->ArgsProduct({{3, 4}, {1000, 10000, 100000, 1000000}})
    ->Unit(benchmark::kMillisecond);

// The first Words words of the corpus that are made of letters only,
// joined by blanks: one sentence without an end mark.
std::string runOn(const std::string& Corpus, std::size_t Words) {
    const std::u16string wide = Utf8ToWide(Corpus);
    std::u16string sentence, word;
    std::size_t taken = 0;
    while (taken < Words) {
        const std::size_t before = taken;
        for (std::size_t i = 0; i <= wide.size() && taken < Words; ++i) {
            if (i < wide.size() && IsLetterChar(WideCharToAnsi(wide[i]))) {
                word += wide[i];
                continue;
            }
            if (word.empty()) continue;
            if (!sentence.empty()) sentence += u' ';
            sentence += word;
            word.clear();
            ++taken;
        }
        if (taken == before) break;  // no words in the corpus
    }
    return WideToUtf8(sentence);
}

void BM_TranslateRunOnSentence(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const auto words = static_cast<std::size_t>(state.range(1));
    const std::string text = prepare(state, mode);
    if (text.empty()) return;
    const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
    const std::u16string sentence = Utf8ToWide(runOn(text, words));
    // One pass before the timing: a short sentence is timed over many
    // passes and a long one over a single pass, so without it the first
    // pass (which looks every word up in the dictionaries and builds their
    // indexes) would weigh on the long sentences alone, and the rates of
    // two lengths would differ by more than the length.
    benchmark::DoNotOptimize(TranslateWideText(sentence));
    for (auto _ : state) benchmark::DoNotOptimize(TranslateWideText(sentence));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
    state.counters["words"] = static_cast<double>(words);
    bench::CountPeakMemory(state);
}
BENCHMARK(BM_TranslateRunOnSentence)
    ->ArgsProduct({{3, 4}, {100, 1000, 10000, 50000}})
    ->Unit(benchmark::kMillisecond);

// One main-dictionary entry of Meanings meanings, each a word with its
// grammar code, parsed as the word look-up parses an entry.
void BM_ParseEntry(benchmark::State& state) {
    const auto meanings = static_cast<int>(state.range(0));
    if (!bench::LoadEngine(state, 3)) return;
    std::string line = "palabra_";
    for (int i = 0; i < meanings; ++i) line += (i ? ", slowo" : "slowo") + std::to_string(i) + " *1";
    TTransSlownikSlowo entry(dkMain);
    for (auto _ : state) {
        entry.Parse(line, false, *MainDictionary);
        benchmark::DoNotOptimize(entry.SubRecords.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * meanings);
    state.counters["meanings"] = meanings;
}
BENCHMARK(BM_ParseEntry)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
