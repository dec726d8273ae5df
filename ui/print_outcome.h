// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How one print of the window ended, as the print system told it.

namespace zefra::ui {

enum class PrintOutcome {
    Printed,
    NoDefaultPrinter,
    PrinterFailed,
    // Given up before the page was sent, because the window stopped waiting.
    Abandoned,
    // The printing code could not be loaded.
    Unavailable,
};

} // namespace zefra::ui
