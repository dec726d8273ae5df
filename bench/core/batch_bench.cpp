// SPDX-License-Identifier: GPL-3.0-or-later
// Computing without the window, a file of rows to CSV, against the core's own
// recalculation loop over the same inputs, side by side in one run: target at
// least half the core's rate, with the list's negatives and with a sensor and
// a pixel pitch in every row. And the peak memory of the run from a thousand
// rows to a million, each measured in a fresh process of its own: target
// flat; and for a line of 50 MB of ";" and for /dev/zero, which the run
// refuses at its bounds. TMPDIR chooses where the files of rows lie.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "batch/batch_run.h"
#include "core/cut.h"
#include "core/form1.h"
#include "core/tables.h"
#include "core/testo_numerico.h"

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
    std::size_t sensor; // of kSensors, in the rows that have one
    std::size_t pitch;
};

constexpr std::array<const char *, 5> kFocalLengths{"135", "300", "500", "1000,5", "2000"};
constexpr std::array<const char *, 4> kDeclinations{"0", "15", "45,5", "-30"};
constexpr std::array<const char *, 3> kObjects{"0,5", "30", "1800"};
constexpr std::array<const char *, 3> kUnitNames{"gradi", "primi", "secondi"};
constexpr std::array<const char *, 6> kPrintNames{"10 x 15", "13 x 18", "15 x 21",
                                                  "20 x 30", "30 x 45", "50 x 75"};
constexpr std::array<const char *, 3> kSensors{"23,5 x 15,6", "35,9 x 23,9", "7,1 x 11,3"};
constexpr std::array<const char *, 3> kPitches{"3,76", "5,95", "2,9"};
// Their values: the long side first.
constexpr std::array<std::array<double, 2>, 3> kSensorSides{
    {{23.5, 15.6}, {35.9, 23.9}, {11.3, 7.1}}};
constexpr std::array<double, 3> kPitchValues{3.76, 5.95, 2.9};

// Rows with the list's negatives, or with a sensor and a pitch in each.
enum Camera : std::int64_t { kListNegatives, kSensorAndPixel };

Inputs inputsOf(std::size_t i) {
    return {kFocalLengths[i % kFocalLengths.size()],
            kDeclinations[i / 5 % kDeclinations.size()],
            kObjects[i / 7 % kObjects.size()],
            i / 3 % zefra::kNegativeFormats.size(),
            i / 11 % kUnitNames.size(),
            i / 13 % kPrintNames.size(),
            i % kSensors.size(),
            i / 17 % kPitches.size()};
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

    // A file of rows, written once for each length and camera.
    std::string of(std::size_t rows, Camera camera) {
        const auto known = files_.find({rows, camera});
        if (known != files_.end()) {
            return known->second;
        }
        const std::string path =
            folder_ / ("rows-" + std::to_string(rows) + "-" + std::to_string(camera) + ".csv");
        std::FILE *file = std::fopen(path.c_str(), "wb");
        std::fputs(camera == kSensorAndPixel
                       ? "Focale;Declinazione;Sensore;Oggetto;Unità;Stampa;Pixel\r\n"
                       : "Focale;Declinazione;Negativo;Oggetto;Unità;Stampa\r\n",
                   file);
        for (std::size_t i = 0; i < rows; ++i) {
            const Inputs in = inputsOf(i);
            std::fprintf(file, "%s;%s;%s;%s;%s;%s", in.focale.c_str(), in.declinazione.c_str(),
                         camera == kSensorAndPixel
                             ? kSensors[in.sensor]
                             : std::string(zefra::kNegativeFormats[in.negative].entry).c_str(),
                         in.oggetto.c_str(), kUnitNames[in.unit], kPrintNames[in.print]);
            std::fprintf(file, camera == kSensorAndPixel ? ";%s\r\n" : "\r\n", kPitches[in.pitch]);
        }
        std::fclose(file);
        files_[{rows, camera}] = path;
        return path;
    }

    // One line of 50 MB of ";" after a header.
    std::string longLine() {
        const std::string path = folder_ / "long-line.csv";
        if (!std::filesystem::exists(path)) {
            std::FILE *file = std::fopen(path.c_str(), "wb");
            std::fputs("Focale\r\n", file);
            const std::string separators(1 << 20, ';');
            for (int i = 0; i < 50; ++i) {
                std::fwrite(separators.data(), 1, separators.size(), file);
            }
            std::fclose(file);
        }
        return path;
    }

private:
    std::filesystem::path folder_;
    std::map<std::pair<std::size_t, Camera>, std::string> files_;
};

RowsFiles &rowsFiles() {
    static RowsFiles files;
    return files;
}

int runFileToCsv(const std::string &path) {
    // The run's own status: 2 for the inputs past its bounds.
    std::FILE *sink = std::fopen("/dev/null", "w");
    const int status = zefra::batch::runBatch(
        {.axes = {}, .rowsFile = path, .output = zefra::batch::Output::Csv, .exactField = false},
        stdin, sink, sink);
    std::fclose(sink);
    return status;
}

// What the window does for each row: the inputs typed and picked, then
// Ricalcola. With a sensor and a pitch, the core's own steps for them
// besides: the scale again, the field from the sensor's sides, the product
// for the pixel.
void coreLoop(const std::vector<Inputs> &rows, zefra::Form1 &form, Camera camera) {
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
        if (camera == kSensorAndPixel) {
            zefra::RunValues run;
            run.focalLength = zefra::NormalizzaPunto(form.TxtF.Text);
            form.CalcolaScala(run);
            run.width = kSensorSides[in.sensor][0];
            run.height = kSensorSides[in.sensor][1];
            form.CalcolaCampo(run);
            const std::string pixel = zefra::formatCaption(
                zefra::cutHundredths((run.scale * kPitchValues[in.pitch]) / 1000));
            benchmark::DoNotOptimize(pixel.data());
        }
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
        coreLoop(rows, form, kListNegatives);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The counter core_rate_ratio is this rate over the core loop's on the same
// rows, timed in the same benchmark (target at least 0.5); with a sensor,
// list_core_rate_ratio is it over the window's loop on the list's negatives.
void BM_FileToCsv(benchmark::State &state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const auto camera = static_cast<Camera>(state.range(1));
    const std::string path = rowsFiles().of(rows, camera);
    const std::vector<Inputs> inputs = inputRows(rows);
    zefra::Form1 form;
    double coreSeconds = 0;
    double listCoreSeconds = 0;
    double batchSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runFileToCsv(path) != zefra::batch::kExitAllComputed) {
            state.SkipWithError("a row was refused");
            return;
        }
        const auto middle = std::chrono::steady_clock::now();
        state.PauseTiming();
        coreLoop(inputs, form, camera);
        const auto end = std::chrono::steady_clock::now();
        coreSeconds += std::chrono::duration<double>(end - middle).count();
        batchSeconds += std::chrono::duration<double>(middle - start).count();
        if (camera == kSensorAndPixel) {
            coreLoop(inputs, form, kListNegatives);
            listCoreSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["core_rate_ratio"] = coreSeconds / batchSeconds;
    if (camera == kSensorAndPixel) {
        state.counters["list_core_rate_ratio"] = listCoreSeconds / batchSeconds;
    }
}

// Each run in a process of its own, so that its peak is its own; false when
// it did not end with the status expected.
bool peakOfRun(const std::string &path, int expected, long &peakKib) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "zefra_batch_bench", kChildArgument, path.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expected) {
        return false;
    }
    peakKib = std::max(peakKib, usage.ru_maxrss);
    return true;
}

void BM_FileToCsvPeakMemory(benchmark::State &state) {
    const std::string path = rowsFiles().of(static_cast<std::size_t>(state.range(0)),
                                            static_cast<Camera>(state.range(1)));
    long peakKib = 0;
    for (auto _ : state) {
        if (!peakOfRun(path, zefra::batch::kExitAllComputed, peakKib)) {
            state.SkipWithError("the batch did not run");
            return;
        }
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}

// Refused at the first line past the bounds, with status 2.
void BM_PeakMemoryPastTheBounds(benchmark::State &state) {
    const std::string path = state.range(0) == 0 ? rowsFiles().longLine() : "/dev/zero";
    long peakKib = 0;
    for (auto _ : state) {
        if (!peakOfRun(path, zefra::batch::kExitUsage, peakKib)) {
            state.SkipWithError("the batch did not stop at its bounds");
            return;
        }
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}

BENCHMARK(BM_CoreRecalculationLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileToCsv)
    ->ArgsProduct({{1'000'000}, {kListNegatives, kSensorAndPixel}})
    ->ArgNames({"rows", "sensor_pixel"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FileToCsvPeakMemory)
    ->ArgsProduct({{1'000, 10'000, 100'000, 1'000'000}, {kListNegatives, kSensorAndPixel}})
    ->ArgNames({"rows", "sensor_pixel"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// 0: one line of 50 MB of ";"; 1: /dev/zero.
BENCHMARK(BM_PeakMemoryPastTheBounds)
    ->DenseRange(0, 1)
    ->ArgName("dev_zero")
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
