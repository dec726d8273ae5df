// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace zefra::bench {

namespace {

// A probe that never gets ready must not hang the benchmark that waits for it.
constexpr int kGiveUpMs = 20000;

std::int64_t mainStartedAt = 0;

// Watches the paint events and the activation of the window. The window is
// ready once it has been painted and activated and the repaints that the
// activation asked for (the focused control, its frame) have been flushed:
// a zero timer after each of those steps drains the posted updates and, when
// both have happened, makes a round trip to the display server, so that the
// flushed image has arrived there.
class ReadyWatch : public QObject {
public:
    explicit ReadyWatch(QWidget &window)
        : window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && paintAt_ == 0) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget != nullptr && widget->window() == &window_) {
                paintAt_ = monotonicNs();
                QTimer::singleShot(0, this, &ReadyWatch::painted);
            }
        } else if (event->type() == QEvent::WindowActivate && watched == &window_ &&
                   activeAt_ == 0) {
            activeAt_ = monotonicNs();
            QTimer::singleShot(0, this, &ReadyWatch::check);
        }
        return false;
    }

    // Some platforms activate the window as it is shown, before the loop runs.
    void start(std::int64_t shownAt) {
        shownAt_ = shownAt;
        if (window_.isActiveWindow()) {
            activeAt_ = shownAt;
        }
    }

private:
    void painted() {
        QGuiApplication::sync();
        flushedAt_ = monotonicNs();
        check();
    }

    void check() {
        if (flushedAt_ == 0 || activeAt_ == 0 || done_) {
            return;
        }
        done_ = true;
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
        const std::int64_t readyAt = monotonicNs();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(kProbeLineFormat, static_cast<long long>(mainStartedAt),
                    static_cast<long long>(shownAt_), static_cast<long long>(paintAt_),
                    static_cast<long long>(flushedAt_), static_cast<long long>(activeAt_),
                    static_cast<long long>(readyAt), usage.ru_maxrss);
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget &window_;
    std::int64_t shownAt_ = 0;
    std::int64_t paintAt_ = 0;
    std::int64_t flushedAt_ = 0;
    std::int64_t activeAt_ = 0;
    bool done_ = false;
};

} // namespace

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void markMainStarted() {
    mainStartedAt = monotonicNs();
}

int reportWindowReady(QApplication &app, QWidget &window) {
    ReadyWatch watch(window);
    app.installEventFilter(&watch);
    QTimer::singleShot(kGiveUpMs, &app, [] {
        std::fprintf(stderr, "the window was not ready within %d ms\n", kGiveUpMs);
        QCoreApplication::exit(1);
    });
    watch.start(monotonicNs());
    return app.exec();
}

} // namespace zefra::bench
