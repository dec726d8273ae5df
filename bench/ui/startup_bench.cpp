// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the calculator against the smallest Qt Widgets window: each
// round spawns both probe programs, in alternating order so that a slow phase
// of the machine hits both, and compares the two. The ratios are medians of
// the rounds' own ratios; the phases are medians of each probe's phases.

#include "median.h"
#include "spawn_probe.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using zefra::bench::median;
using zefra::bench::ProbeSample;

constexpr int kRounds = 30;

struct Series {
    std::vector<ProbeSample> samples;

    double medianOf(double (*phase)(const ProbeSample &)) const {
        std::vector<double> values;
        for (const ProbeSample &s : samples) {
            values.push_back(phase(s));
        }
        return median(values);
    }
};

// Where the time of a start goes, each phase from the end of the one before.
struct Phase {
    const char *name;
    double (*ms)(const ProbeSample &);
};

constexpr Phase kPhases[] = {
    {"load", [](const ProbeSample &s) { return s.loadedMs; }},
    {"build", [](const ProbeSample &s) { return s.shownMs - s.loadedMs; }},
    {"to_paint", [](const ProbeSample &s) { return s.paintMs - s.shownMs; }},
    {"paint", [](const ProbeSample &s) { return s.flushedMs - s.paintMs; }},
    {"to_ready", [](const ProbeSample &s) { return s.readyMs - s.flushedMs; }},
};

void BM_StartUpVersusBareWindow(benchmark::State &state) {
    Series window;
    Series bare;
    std::vector<double> timeRatios;
    std::vector<double> rssRatios;
    bool windowFirst = true;
    std::string error;
    for (auto _ : state) {
        std::optional<ProbeSample> round[2]; // the window's, the bare one's
        for (int turn = 0; turn < 2; ++turn) {
            const bool isWindow = (turn == 0) == windowFirst;
            round[isWindow ? 0 : 1] =
                zefra::bench::runProbe(isWindow ? ZEFRA_PROBE_WINDOW : ZEFRA_PROBE_BARE, error);
            if (!round[isWindow ? 0 : 1]) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        window.samples.push_back(*round[0]);
        bare.samples.push_back(*round[1]);
        timeRatios.push_back(round[0]->readyMs / round[1]->readyMs);
        rssRatios.push_back(round[0]->maxRssMb / round[1]->maxRssMb);
        state.SetIterationTime(round[0]->readyMs / 1000.0);
        windowFirst = !windowFirst;
    }
    state.counters["time_ratio"] = median(timeRatios);
    state.counters["rss_ratio"] = median(rssRatios);
    state.counters["window_ms"] = window.medianOf([](const ProbeSample &s) { return s.readyMs; });
    state.counters["bare_ms"] = bare.medianOf([](const ProbeSample &s) { return s.readyMs; });
    state.counters["window_rss_MB"] =
        window.medianOf([](const ProbeSample &s) { return s.maxRssMb; });
    state.counters["bare_rss_MB"] = bare.medianOf([](const ProbeSample &s) { return s.maxRssMb; });
    for (const Phase &phase : kPhases) {
        state.counters[std::string("window_") + phase.name + "_ms"] = window.medianOf(phase.ms);
        state.counters[std::string("bare_") + phase.name + "_ms"] = bare.medianOf(phase.ms);
    }
}

} // namespace

BENCHMARK(BM_StartUpVersusBareWindow)
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
