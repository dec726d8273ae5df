// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The print module's one entry point, shared by the module that defines it
// and the program that looks it up by name when it first prints. Both are
// built from this tree with one compiler, so the entry passes C++ types.

#include "ui/printing/print_job.h"

#include "ui/printing/print_commitment.h"

namespace zefra::ui {

struct WindowPicture;

using PrintEntry = PrintOutcome (*)(WindowPicture &window, PrintCommitment &commitment);

inline constexpr char kPrintEntryName[] = "zefra_print_window";

} // namespace zefra::ui
