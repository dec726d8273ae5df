#pragma once

// Start-up probes: a probe program builds its window, shows it and hands it to
// reportFirstPaint, which runs the event loop until the window's first paint
// has been flushed to the screen, prints when that happened and how much
// memory the process took at its peak, and ends the loop.

#include <cstdint>

class QApplication;
class QWidget;

namespace zefra::bench {

// One line on stdout, read by the benchmark that spawned the probe: when main
// began and when the first paint was flushed (CLOCK_MONOTONIC, the clock of
// the whole system, so the spawning process can subtract its own reading),
// and the peak resident set.
inline constexpr const char *kProbeLineFormat = "main_at_ns=%lld painted_at_ns=%lld maxrss_kb=%ld";

std::int64_t monotonicNs();

// Called first thing in a probe's main: the time until then is the loading
// of the program and its libraries.
void markMainStarted();

int reportFirstPaint(QApplication &app, QWidget &window);

} // namespace zefra::bench
