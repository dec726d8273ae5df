// SPDX-License-Identifier: GPL-3.0-or-later
// One typed character's full round trip in the calculator's focal-length field
// (key event, Ricalcola, fourteen captions, repaint, flush) against the same
// round trip in a bare window whose slot only sets fourteen label texts. Each
// iteration types into both windows, in alternating order; the counters
// compare the medians. With report:1 the report box is ticked, so every
// keystroke also hands a report to the writer's thread, which rewrites
// Zefra-out.txt in the working folder, whose file system the label names;
// window_max_us shows the worst keystroke. At the end the file must hold the
// last report.

#include "bare_twin.h"
#include "median.h"

#include "report_file/report_file.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/vfs.h>

namespace {

using Clock = std::chrono::steady_clock;
using zefra::bench::median;

constexpr auto kPaintTimeout = std::chrono::seconds(2);
constexpr int kWarmUpRounds = 50;

struct Target {
    QWidget *window;
    QLineEdit *field;
    std::function<QString()> caption; // a result caption that every keystroke changes
    std::vector<double> us;
    long paints = 0;
};

// Counts the paint events of each target's window, to know when the repaint
// that a keystroke caused has been done.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::vector<Target *> targets)
        : targets_(std::move(targets)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            if (auto *widget = qobject_cast<QWidget *>(watched)) {
                for (Target *t : targets_) {
                    t->paints += widget->window() == t->window ? 1 : 0;
                }
            }
        }
        return false;
    }

private:
    std::vector<Target *> targets_;
};

// Types one key and returns once the window has repainted and the display
// server has the new image; false when the captions did not change or
// nothing was repainted in time.
bool roundTrip(Target &t, Qt::Key key, bool record) {
    const QString before = t.caption();
    const long paintsBefore = t.paints;
    const auto start = Clock::now();
    QTest::keyClick(t.field, key);
    while (t.paints == paintsBefore) {
        if (Clock::now() - start > kPaintTimeout) {
            return false;
        }
        QCoreApplication::processEvents();
    }
    QGuiApplication::sync();
    const auto end = Clock::now();
    if (record) {
        t.us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return t.caption() != before;
}

void showAndSettle(QWidget &window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qFatal("window not exposed");
    }
    QCoreApplication::processEvents();
}

// Once the writer has caught up, the file holds the last report.
bool lastReportWritten(zefra::ui::MainWindow &window) {
    if (!window.reportWriter().caughtUp(Clock::now() + zefra::ui::MainWindow::kLastReportBound)) {
        return false;
    }
    QFile file(QString::fromUtf8(zefra::kReportFileName.data(), zefra::kReportFileName.size()));
    return window.model().report && file.open(QIODevice::ReadOnly) &&
           file.readAll().toStdString() == *window.model().report;
}

// The file system of the working folder, where the report is written.
std::string workingFileSystem() {
    struct statfs fs {};
    if (::statfs(".", &fs) != 0) {
        return "?";
    }
    switch (fs.f_type) {
    case 0xEF53:
        return "ext4";
    case 0x58465342:
        return "xfs";
    case 0x01021994:
        return "tmpfs";
    case 0x9123683E:
        return "btrfs";
    case 0x65735546:
        return "fuse";
    default:
        return "fs 0x" + QString::number(static_cast<qulonglong>(fs.f_type), 16).toStdString();
    }
}

void BM_KeystrokeVersusBareWindow(benchmark::State &state) {
    const bool withReport = state.range(0) != 0;
    // The text cursor would blink and paint on its own.
    QApplication::setCursorFlashTime(0);

    zefra::ui::MainWindow window;
    auto *txtF = window.findChild<QLineEdit *>(QStringLiteral("TxtF"));
    if (txtF == nullptr) {
        state.SkipWithError("no TxtF line edit in the window");
        return;
    }
    if (withReport) {
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("ChkOutput"));
        if (box == nullptr) {
            state.SkipWithError("no ChkOutput check box in the window");
            return;
        }
        box->click();
        if (!lastReportWritten(window)) {
            state.SkipWithError("no report written");
            return;
        }
    }
    zefra::bench::BareTwin bare;
    // Side by side where the screen allows, so neither covers the other.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    bare.move(screen.right() - bare.width(), screen.top());
    showAndSettle(window);
    showAndSettle(bare);
    txtF->end(false);
    bare.field()->end(false);

    Target real{
        .window = &window,
        .field = txtF,
        .caption = [&window] { return QString::fromStdString(window.model().LblScalaSec.Caption); },
        .us = {}};
    Target twin{.window = &bare,
                .field = bare.field(),
                .caption = [&bare] { return bare.firstCaption(); },
                .us = {}};
    PaintCounter counter({&real, &twin});
    qApp->installEventFilter(&counter);

    // "2000" and "20001" take turns: both are accepted and give other results.
    bool typeDigit = true;
    auto both = [&](bool realFirst, bool record) {
        const Qt::Key key = typeDigit ? Qt::Key_1 : Qt::Key_Backspace;
        typeDigit = !typeDigit;
        Target &first = realFirst ? real : twin;
        Target &second = realFirst ? twin : real;
        return roundTrip(first, key, record) && roundTrip(second, key, record);
    };
    for (int i = 0; i < kWarmUpRounds; ++i) {
        if (!both(i % 2 == 0, false)) {
            state.SkipWithError("a keystroke changed no caption or was not repainted");
            return;
        }
    }
    bool realFirst = true;
    for (auto _ : state) {
        if (!both(realFirst, true)) {
            state.SkipWithError("a keystroke changed no caption or was not repainted");
            break;
        }
        state.SetIterationTime(real.us.back() / 1e6);
        realFirst = !realFirst;
    }
    qApp->removeEventFilter(&counter);
    const double realUs = median(real.us);
    const double bareUs = median(twin.us);
    state.counters["window_us"] = realUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = realUs / bareUs;
    state.counters["window_max_us"] =
        real.us.empty() ? 0 : *std::max_element(real.us.begin(), real.us.end());
    if (withReport && !lastReportWritten(window)) {
        state.SkipWithError("the last report was not written");
    }
    state.SetLabel(QGuiApplication::platformName().toStdString() +
                   (withReport ? ", report on " + workingFileSystem() : ""));
}

} // namespace

BENCHMARK(BM_KeystrokeVersusBareWindow)
    ->ArgName("report")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
