// SPDX-License-Identifier: GPL-3.0-or-later
// Computing without the window, a file of rows to CSV, against the core's own
// recalculation loop over the same inputs, side by side in one run: target at
// least half the core's rate. And the peak memory of the run from a thousand
// rows to a million, each measured in a fresh process of its own: target
// flat. TMPDIR chooses where the files of rows lie.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "batch/batch_run.h"
#include "core/form1.h"
#include "core/tables.h"

namespace {

constexpr const char *kChildArgument = "--zefra-batch-child";

// The inputs of row i, varied over every negative, unit and print size.
struct Inputs {
    std::string focale;
    std::string declinazione;
    std::string oggetto;
    std::size_t negative;
    std::size_t unit;
    std::size_t print;
};

constexpr std::array<const char *, 5> kFocalLengths{"135", "300", "500", "1000,5", "2000"};
constexpr std::array<const char *, 4> kDeclinations{"0", "15", "45,5", "-30"};
constexpr std::array<const char *, 3> kObjects{"0,5", "30", "1800"};
constexpr std::array<const char *, 3> kUnitNames{"gradi", "primi", "secondi"};
constexpr std::array<const char *, 6> kPrintNames{"10 x 15", "13 x 18", "15 x 21",
                                                  "20 x 30", "30 x 45", "50 x 75"};

Inputs inputsOf(std::size_t i) {
    return {kFocalLengths[i % kFocalLengths.size()],
            kDeclinations[i / 5 % kDeclinations.size()],
            kObjects[i / 7 % kObjects.size()],
            i / 3 % zefra::kNegativeFormats.size(),
            i / 11 % kUnitNames.size(),
            i / 13 % kPrintNames.size()};
}

class RowsFiles {
public:
    RowsFiles() {
        std::string pattern = std::filesystem::temp_directory_path() / "zefra-batch-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~RowsFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A file of rows, written once for each length.
    std::string of(std::size_t rows) {
        const auto known = files_.find(rows);
        if (known != files_.end()) {
            return known->second;
        }
        const std::string path = folder_ / ("rows-" + std::to_string(rows) + ".csv");
        std::FILE *file = std::fopen(path.c_str(), "wb");
        std::fputs("Focale;Declinazione;Negativo;Oggetto;Unità;Stampa\r\n", file);
        for (std::size_t i = 0; i < rows; ++i) {
            const Inputs in = inputsOf(i);
            std::fprintf(file, "%s;%s;%s;%s;%s;%s\r\n", in.focale.c_str(), in.declinazione.c_str(),
                         std::string(zefra::kNegativeFormats[in.negative].entry).c_str(),
                         in.oggetto.c_str(), kUnitNames[in.unit], kPrintNames[in.print]);
        }
        std::fclose(file);
        files_[rows] = path;
        return path;
    }

private:
    std::filesystem::path folder_;
    std::map<std::size_t, std::string> files_;
};

RowsFiles &rowsFiles() {
    static RowsFiles files;
    return files;
}

int runFileToCsv(const std::string &path) {
    std::FILE *sink = std::fopen("/dev/null", "w");
    const int status = zefra::batch::runBatch(
        {.axes = {}, .rowsFile = path, .output = zefra::batch::Output::Csv, .exactField = false},
        stdin, sink, sink);
    std::fclose(sink);
    return status;
}

// What the window does for each row: the inputs typed and picked, then
// Ricalcola.
void coreLoop(const std::vector<Inputs> &rows, zefra::Form1 &form) {
    const std::array<zefra::OptionButton zefra::Form1::*, 3> units{
        &zefra::Form1::OptGradi, &zefra::Form1::OptPrimi, &zefra::Form1::OptSecondi};
    const std::array<zefra::OptionButton zefra::Form1::*, 6> prints{
        &zefra::Form1::Opt1, &zefra::Form1::Opt2, &zefra::Form1::Opt3,
        &zefra::Form1::Opt4, &zefra::Form1::Opt5, &zefra::Form1::Opt6};
    for (const Inputs &in : rows) {
        form.TxtF.Text = in.focale;
        form.CmbD.Text = in.declinazione;
        form.TxtDimOgg.Text = in.oggetto;
        form.CmbFormato.ListIndex = static_cast<std::int16_t>(in.negative);
        form.CmbFormato.Text = zefra::kNegativeFormats[in.negative].entry;
        for (std::size_t u = 0; u < units.size(); ++u) {
            (form.*units[u]).Value = u == in.unit;
        }
        for (std::size_t p = 0; p < prints.size(); ++p) {
            (form.*prints[p]).Value = p == in.print;
        }
        form.Ricalcola();
        benchmark::DoNotOptimize(form.LblZS.Caption.data());
    }
}

std::vector<Inputs> inputRows(std::size_t rows) {
    std::vector<Inputs> inputs;
    inputs.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        inputs.push_back(inputsOf(i));
    }
    return inputs;
}

void BM_CoreRecalculationLoop(benchmark::State &state) {
    const std::vector<Inputs> rows = inputRows(static_cast<std::size_t>(state.range(0)));
    zefra::Form1 form;
    for (auto _ : state) {
        coreLoop(rows, form);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The counter core_rate_ratio is this rate over the core loop's, timed in the
// same benchmark on the same rows (target at least 0.5).
void BM_FileToCsv(benchmark::State &state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::string path = rowsFiles().of(rows);
    const std::vector<Inputs> inputs = inputRows(rows);
    zefra::Form1 form;
    double coreSeconds = 0;
    double batchSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runFileToCsv(path) != zefra::batch::kExitAllComputed) {
            state.SkipWithError("a row was refused");
            return;
        }
        const auto middle = std::chrono::steady_clock::now();
        state.PauseTiming();
        coreLoop(inputs, form);
        coreSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
        batchSeconds += std::chrono::duration<double>(middle - start).count();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["core_rate_ratio"] = coreSeconds / batchSeconds;
}

// Each run in a process of its own, so that its peak is its own.
void BM_FileToCsvPeakMemory(benchmark::State &state) {
    const std::string path = rowsFiles().of(static_cast<std::size_t>(state.range(0)));
    long peakKib = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/proc/self/exe", "zefra_batch_bench", kChildArgument, path.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the batch did not run");
            return;
        }
        peakKib = std::max(peakKib, usage.ru_maxrss);
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}

BENCHMARK(BM_CoreRecalculationLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileToCsv)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FileToCsvPeakMemory)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildArgument) == 0) {
        return runFileToCsv(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
