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

// A probe that never paints must not hang the benchmark that waits for it.
constexpr int kGiveUpMs = 20000;

std::int64_t mainStartedAt = 0;

// Watches every paint event of the application; after the first one that
// belongs to the window, a zero timer runs once the whole paint pass (all
// children and the flush of the backing store) has returned to the loop.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget &window)
        : window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget != nullptr && widget->window() == &window_) {
                seen_ = true;
                QTimer::singleShot(0, this, &FirstPaintWatch::finish);
            }
        }
        return false;
    }

private:
    void finish() {
        // A round trip to the display server: the flushed image has arrived.
        QGuiApplication::sync();
        const std::int64_t paintedAt = monotonicNs();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(kProbeLineFormat, static_cast<long long>(mainStartedAt),
                    static_cast<long long>(paintedAt), usage.ru_maxrss);
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget &window_;
    bool seen_ = false;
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

int reportFirstPaint(QApplication &app, QWidget &window) {
    FirstPaintWatch watch(window);
    app.installEventFilter(&watch);
    QTimer::singleShot(kGiveUpMs, &app, [] {
        std::fprintf(stderr, "the window was not painted within %d ms\n", kGiveUpMs);
        QCoreApplication::exit(1);
    });
    if (!window.isVisible()) {
        window.show();
    }
    return app.exec();
}

} // namespace zefra::bench
