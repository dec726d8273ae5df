// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a start-up probe program (see first_paint.h) as a child process and
// reads what it measured.

#include <optional>
#include <string>

namespace zefra::bench {

// Every time is from just before the spawn.
struct ProbeSample {
    double loadedMs = 0;  // main began: the program and its libraries loaded
    double shownMs = 0;   // the window built and shown
    double paintMs = 0;   // its first paint began
    double flushedMs = 0; // that paint reached the display server
    double activeMs = 0;  // the window was activated
    double readyMs = 0;   // drawn, active, and the focus's repaints flushed
    double maxRssMb = 0;  // peak resident set of the probe
};

// Empty when the probe failed or did not answer within the time limit; the
// reason is then in error.
std::optional<ProbeSample> runProbe(const std::string &path, std::string &error);

} // namespace zefra::bench
