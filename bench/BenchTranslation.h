#pragma once

// What the translation benchmarks share: the environment bench/run sets
// (VELQUOR_BENCH_CORPUS, VELQUOR_BENCH_DATA), the engine on its data folder,
// and the peak memory as a counter.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "untTranslateText.h"

namespace bench {

inline std::string Environment(const char* Name) {
    const char* value = std::getenv(Name);
    return value != nullptr ? value : "";
}

// Starts the engine in the direction Mode with the dictionaries of
// VELQUOR_BENCH_DATA, else the build folder's sample dictionaries; false,
// with the benchmark marked failed, when they cannot be read.
inline bool LoadEngine(benchmark::State& State, int Mode) {
    StartEngine();
    std::string folder = Environment("VELQUOR_BENCH_DATA"), error;
    if (folder.empty()) folder = VELQUOR_BUILD_DIR;
    if (!LoadDirection(Mode, folder, false, error)) {
        State.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// The peak resident memory of the process so far, in MiB.
inline double PeakMemoryMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void CountPeakMemory(benchmark::State& State) { State.counters["peak_MiB"] = PeakMemoryMiB(); }

}  // namespace bench
