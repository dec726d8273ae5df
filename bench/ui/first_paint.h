// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up probes: a probe program builds its window, shows it and hands it to
// reportWindowReady, which runs the event loop until the window is ready for
// the user (drawn, active, every repaint that the focus caused flushed to the
// screen), prints when each phase ended and how much memory the process took
// at its peak, and ends the loop.

#include <cstdint>

class QApplication;
class QWidget;

namespace zefra::bench {

// One line on stdout, read by the benchmark that spawned the probe. Times are
// CLOCK_MONOTONIC, the clock of the whole system, so the spawning process can
// subtract its own reading: main began, the window was built and shown, its
// first paint began, that paint reached the display server, the window was
// activated, and the window was ready. Then the peak resident set.
inline constexpr const char *kProbeLineFormat =
    "main_at_ns=%lld shown_at_ns=%lld paint_at_ns=%lld flushed_at_ns=%lld active_at_ns=%lld "
    "ready_at_ns=%lld maxrss_kb=%ld";
inline constexpr int kProbeLineFields = 7;

std::int64_t monotonicNs();

// Called first thing in a probe's main: the time until then is the loading
// of the program and its libraries.
void markMainStarted();

int reportWindowReady(QApplication &app, QWidget &window);

} // namespace zefra::bench
