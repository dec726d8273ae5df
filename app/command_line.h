// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line, answered before any window or display: help
// and version are printed and end the program; the inputs given as options
// or a file of rows are computed without a window, and the results printed
// end the program; anything it does not know is an error.

#include <optional>

namespace zefra::app {

// Exit statuses of the program besides 0.
// No window: no display to open it on, or Qt could not start.
inline constexpr int kExitNoWindow = 1;
inline constexpr int kExitBadCommandLine = 2;

// The exit status when the command line asks for help or the version (0,
// after printing them), computes without the window (the batch's status) or
// is wrong (kExitBadCommandLine, after saying why and how to call the
// program); nothing when the window is to open.
std::optional<int> answerCommandLine(int argc, char **argv);

} // namespace zefra::app
