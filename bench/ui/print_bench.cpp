// SPDX-License-Identifier: GPL-3.0-or-later
// Preparing the printed page of the window on a 1200 dpi printer (Qt's PDF
// output into a file): the window recorded as drawing commands and played on
// the page, against the window rendered straight onto the printer, which Qt
// does through one bitmap of the page's size. Counters: the PDF's size and
// how much the process's peak memory grew during the benchmark.

#include "ui/printing/print_job.h"
#include "ui/printing/window_picture.h"
#include "ui/window/main_window.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr int kDpi = 1200;

// Peak resident memory of the process so far, in kB.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void toPdf(QPrinter &printer, const QString &file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(kDpi);
}

// The window straight onto the printer, scaled to the page as the program
// scales its picture.
bool renderStraight(QWidget &window, QPrinter &printer) {
    QPainter painter(&printer);
    const QRectF page = painter.viewport();
    const double scale = std::min(page.width() / window.width(), page.height() / window.height());
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    window.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

template <typename Print> void benchPage(benchmark::State &state, Print print) {
    QTemporaryDir dir;
    zefra::ui::MainWindow window;
    window.show();
    if (!dir.isValid() || !QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("no window");
        return;
    }
    const QString file = dir.filePath("page.pdf");
    const long peakBefore = peakKilobytes();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, file);
        if (!print(window, printer)) {
            state.SkipWithError("printing failed");
            return;
        }
    }
    state.counters["pdf_kB"] = double(QFile(file).size()) / 1024;
    state.counters["peak_growth_MB"] = double(peakKilobytes() - peakBefore) / 1024;
}

void BM_RecordWindow(benchmark::State &state) {
    zefra::ui::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(zefra::ui::recordWindow(window));
    }
}
BENCHMARK(BM_RecordWindow)->Unit(benchmark::kMillisecond);

// Recording included: the program records on the GUI thread and plays the
// picture on the print thread.
void BM_PrintPage1200dpiRecorded(benchmark::State &state) {
    benchPage(state, [](QWidget &window, QPrinter &printer) {
        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(window);
        return zefra::ui::printPicture(picture, printer);
    });
}
BENCHMARK(BM_PrintPage1200dpiRecorded)->Unit(benchmark::kMillisecond);

// Registered last: its bitmap raises the process's peak for what follows.
void BM_PrintPage1200dpiStraight(benchmark::State &state) {
    benchPage(state, renderStraight);
}
BENCHMARK(BM_PrintPage1200dpiStraight)->Unit(benchmark::kMillisecond);

} // namespace
