#pragma once

// Runs a start-up probe program (see first_paint.h) as a child process and
// reads what it measured.

#include <optional>
#include <string>

namespace zefra::bench {

struct ProbeSample {
    double loadedMs = 0;  // from just before the spawn to the start of main
    double paintedMs = 0; // from just before the spawn to the first flushed paint
    double maxRssMb = 0;  // peak resident set of the probe
};

// Empty when the probe failed or did not answer within the time limit; the
// reason is then in error.
std::optional<ProbeSample> runProbe(const std::string &path, std::string &error);

} // namespace zefra::bench
