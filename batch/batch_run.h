// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Computing without the window: every set of inputs goes through the window
// model and its Ricalcola, the very cycle the window runs after a keystroke,
// and its captions go out as text, as CSV or as the report. Nothing here
// needs a display, and the report file in the working directory is never
// written.

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/combinations.h"

namespace zefra::batch {

enum class Output { Testo, Csv, Report };

inline constexpr std::array<std::string_view, 3> kOutputNames{"testo", "csv", "report"};

std::optional<Output> outputNamed(std::string_view name);

inline constexpr int kExitAllComputed = 0;
inline constexpr int kExitSomeRefused = 1;
inline constexpr int kExitUsage = 2;

// Standard input as the file of rows.
inline constexpr std::string_view kStandardInput = "-";

struct Request {
    std::vector<Axis> axes;              // the inputs given, in the order first given
    std::optional<std::string> rowsFile; // the CSV file of rows; none when the rows are the axes'
    Output output = Output::Testo;
    bool exactField = false;
};

// What is wrong with the request before anything is read or computed, in
// Italian: a value that names no negative, unit or print size, an empty name
// of the file of rows (an unset variable of a script), a report asked for
// more than one set of inputs or with what the window's report has no line
// for. Empty when nothing is.
std::string requestProblem(const Request &request);

// Computes every row and writes the output to out, one row at a time: the
// file of rows is read as a stream, so its length takes no memory, and what
// is computed goes out before the run waits for more rows. Each refused row
// and each fault is told on err. The exit status: kExitAllComputed,
// kExitSomeRefused, or kExitUsage for a fault of the file of rows, at whose
// line the run stops, a failed write to out, which stops it at once, or
// memory run out, after the rows already written.
int runBatch(const Request &request, std::FILE *in, std::FILE *out, std::FILE *err);

} // namespace zefra::batch
