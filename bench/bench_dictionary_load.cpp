// Load time of a generated main dictionary of about 50 MB, the way the
// program loads it behind the splash window: one file read and one split
// into stored lines, then the binding of every object.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "untDictBuild.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untTransSlowniki.h"
#include "untUtils.h"

namespace {

constexpr std::size_t kFileSize = 50u * 1024 * 1024;

// A program folder holding only the generated "esppol.sg": the other files
// are missing, as optional files may be, and cost nothing.
struct GeneratedFolder {
    GeneratedFolder() {
        InitFoundation();
        CreateScrambler();
        CreateDictionaries();
        SetMode(AppMode::SpanishToPolish);
        InitCharSets(SourceLang);

        std::string pattern = (std::filesystem::temp_directory_path() / "velquor-bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Folder = pattern;

        // Entries of a realistic length: a headword, labels, several
        // meanings with grammar codes.
        static const std::string_view kPieces[] = {"a", "e", "i", "o", "u", "b", "c", "ch", "d",
                                                   "l", "ll", "m", "n", "ñ"_e, "p", "r", "s",
                                                   "t", "á"_e, "é"_e, "ó"_e};
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1);
        std::uniform_int_distribution<int> length(3, 9);
        std::vector<std::string> lines;
        std::size_t size = 0;
        for (int i = 0; size < kFileSize; ++i) {
            std::string line;
            for (int n = length(rng); n > 0; --n) line += kPieces[piece(rng)];
            line += std::to_string(i);
            line.append("_0 dom *1, chata *3, mieszkanie *4#4 mieszkać *5, żyć *5 {pot.}"_e);
            size += line.size() + 1;
            lines.push_back(std::move(line));
        }
        std::unique_ptr<TTransSlownik> format = DictionaryForFile("esppol.sg", skMainDictionary,
                                                                  kSpanishLangIndex);
        const std::string text = StoredFileText(BuildStoredLines(lines, *format));
        Bytes = text.size();
        std::string error;
        if (!WriteFileAtomically(Folder + "/esppol.sg", text, error)) std::abort();
        SetDictionaryFolder(Folder);
    }
    ~GeneratedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    std::string Folder;
    std::size_t Bytes = 0;
};

GeneratedFolder& generated() {
    static GeneratedFolder folder;
    return folder;
}

void BM_LoadMainDictionary50MB(benchmark::State& state) {
    GeneratedFolder& folder = generated();
    for (auto _ : state) {
        // A main dictionary is read only while its list is empty.
        state.PauseTiming();
        TLineList().swap(*ForeignSourceMainLines);
        state.ResumeTiming();
        LoadDictionaries(false, "");
        benchmark::DoNotOptimize(MainDictionary->Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.Bytes));
    state.counters["lines"] = MainDictionary->Count();
}
BENCHMARK(BM_LoadMainDictionary50MB)->Unit(benchmark::kMillisecond);

}  // namespace
