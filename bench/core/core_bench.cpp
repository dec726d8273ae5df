// SPDX-License-Identifier: GPL-3.0-or-later
// One recalculation of the window model: on the start values with the report
// box unticked (what every keystroke costs; target at most 2 us), with the
// box ticked so that the report is written and renamed into place (target at
// most 100 us), and with a pasted text of a million characters. The file
// system decides most of the cost of the report, so the bare write and rename
// of a report-sized file is measured beside it; TMPDIR chooses where both run.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/form1.h"
#include "report_file/report_file.h"

namespace {

// The report goes to the working directory: the benchmark writes it into a
// directory of its own and removes it afterwards.
class ScopedWorkDir {
public:
    ScopedWorkDir()
        : previous_(std::filesystem::current_path()) {
        std::string pattern = std::filesystem::temp_directory_path() / "zefra-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            std::filesystem::current_path(path_);
        }
    }
    ~ScopedWorkDir() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScopedWorkDir(const ScopedWorkDir &) = delete;
    ScopedWorkDir &operator=(const ScopedWorkDir &) = delete;

    bool ready() const { return !path_.empty(); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void requireAccepted(benchmark::State &state, const zefra::Form1 &form) {
    if (form.LabelErrore.Visible) {
        state.SkipWithError("the input was rejected");
    }
}

void BM_RicalcolaWithoutReport(benchmark::State &state) {
    zefra::Form1 form;
    for (auto _ : state) {
        form.Ricalcola();
        benchmark::DoNotOptimize(form.LblZS.Caption.data());
        benchmark::ClobberMemory();
    }
    requireAccepted(state, form);
}
BENCHMARK(BM_RicalcolaWithoutReport);

void BM_RicalcolaWithReport(benchmark::State &state) {
    ScopedWorkDir dir;
    if (!dir.ready()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    zefra::Form1 form;
    form.ChkOutput.Value = 1;
    const std::string path(zefra::kReportFileName);
    std::string reason;
    for (auto _ : state) {
        form.Ricalcola();
        reason = zefra::replaceFileAtomically(path, *form.report);
        benchmark::ClobberMemory();
    }
    requireAccepted(state, form);
    if (!reason.empty()) {
        state.SkipWithError(("the report was not written: " + reason).c_str());
    }
}
BENCHMARK(BM_RicalcolaWithReport)->Unit(benchmark::kMicrosecond);

void BM_ReplaceFileAtomically(benchmark::State &state) {
    ScopedWorkDir dir;
    if (!dir.ready()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string bytes(720, 'x');
    const std::string path(zefra::kReportFileName);
    for (auto _ : state) {
        if (!zefra::replaceFileAtomically(path, bytes).empty()) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
}
BENCHMARK(BM_ReplaceFileAtomically)->Unit(benchmark::kMicrosecond);

// A focal length pasted with a million decimal zeros: checked and read
// without a noticeable pause.
void BM_RicalcolaMillionCharacterText(benchmark::State &state) {
    zefra::Form1 form;
    form.TxtF.Text = "2000," + std::string(1'000'000, '0');
    for (auto _ : state) {
        form.Ricalcola();
        benchmark::ClobberMemory();
    }
    requireAccepted(state, form);
}
BENCHMARK(BM_RicalcolaMillionCharacterText)->Unit(benchmark::kMillisecond);

} // namespace
