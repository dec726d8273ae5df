// Start-up of the calculator against the smallest Qt Widgets window: each
// iteration spawns both probe programs, in alternating order so that a slow
// phase of the machine hits both, and the counters compare the medians.

#include "median.h"
#include "spawn_probe.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using zefra::bench::median;
using zefra::bench::ProbeSample;

struct Series {
    std::vector<double> loadedMs;
    std::vector<double> ms;
    std::vector<double> rssMb;

    void add(const ProbeSample &s) {
        loadedMs.push_back(s.loadedMs);
        ms.push_back(s.paintedMs);
        rssMb.push_back(s.maxRssMb);
    }
};

void BM_StartUpVersusBareWindow(benchmark::State &state) {
    Series window;
    Series bare;
    bool windowFirst = true;
    std::string error;
    for (auto _ : state) {
        double windowMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isWindow = (turn == 0) == windowFirst;
            const auto sample =
                zefra::bench::runProbe(isWindow ? ZEFRA_PROBE_WINDOW : ZEFRA_PROBE_BARE, error);
            if (!sample) {
                state.SkipWithError(error.c_str());
                return;
            }
            (isWindow ? window : bare).add(*sample);
            if (isWindow) {
                windowMs = sample->paintedMs;
            }
        }
        state.SetIterationTime(windowMs / 1000.0);
        windowFirst = !windowFirst;
    }
    const double windowMs = median(window.ms);
    const double bareMs = median(bare.ms);
    const double windowRss = median(window.rssMb);
    const double bareRss = median(bare.rssMb);
    state.counters["window_ms"] = windowMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["time_ratio"] = windowMs / bareMs;
    state.counters["window_rss_MB"] = windowRss;
    state.counters["bare_rss_MB"] = bareRss;
    state.counters["rss_ratio"] = windowRss / bareRss;
    // The part of the start-up spent loading the program and its libraries.
    state.counters["window_load_ms"] = median(window.loadedMs);
    state.counters["bare_load_ms"] = median(bare.loadedMs);
}

} // namespace

BENCHMARK(BM_StartUpVersusBareWindow)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
