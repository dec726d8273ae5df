// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the print module: printing the window on the default
// printer, with Qt Print Support, which only this module links.

#include "ui/printing/print_entry.h"
#include "ui/printing/print_job.h"

#include <QtGlobal>

// Named as kPrintEntryName says, with the type of PrintEntry.
extern "C" Q_DECL_EXPORT zefra::ui::PrintOutcome
zefra_print_window(zefra::ui::WindowPicture &window, zefra::ui::PrintCommitment &commitment) {
    return zefra::ui::printOnDefaultPrinter(window, commitment);
}
