// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing the recorded window: one page, the window's picture scaled to fit
// the printable area with its aspect kept, and centred. Everything here may
// wait on the print system, so it runs off the GUI thread.

#include "ui/printing/print_commitment.h"

class QPrinter;

namespace zefra::ui {

struct WindowPicture;

// How one print of the window ended, as the print system told it.
enum class PrintOutcome {
    Printed,
    NoDefaultPrinter,
    PrinterFailed,
    // Given up, because the window stopped waiting: nothing of it printed.
    Abandoned,
    // The print could not start for want of a thread or of memory.
    NotStarted,
    // The printing code could not be loaded.
    Unavailable,
};

// False when the printer cannot be started or reports an error.
bool printPicture(WindowPicture &window, QPrinter &printer);

// Looks up the default printer and prints the window on it; once given up,
// nothing of it prints (see handOverToCups).
PrintOutcome printOnDefaultPrinter(WindowPicture &window, PrintCommitment &commitment);

} // namespace zefra::ui
