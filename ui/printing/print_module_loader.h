// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt Print Support is loaded when the program first prints, not at start:
// the printing code is a module of its own beside the program, loaded on the
// print thread the first time a job runs. A missing or broken module makes
// every print end as Unavailable, which the window tells in a box.

#include "ui/printing/window_printer.h"

#include <QString>

namespace zefra::ui {

// The print job of the module at modulePath.
PrintJob printJobFromModule(const QString &modulePath);

// The program's print job: the module in its folder relative to the
// program's own, the same in the build tree and installed.
PrintJob systemPrintJob();

} // namespace zefra::ui
