// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text output, for a terminal: for each set of inputs, the inputs and
// the fourteen captions as the window shows them, under the window's own
// headings, UTF-8, in aligned columns.

#include <string>

#include "batch/inputs.h"
#include "core/form1.h"

namespace zefra::batch {

// The form after Ricalcola with the row's inputs; when computed is false the
// block ends with the error label's text instead of the results.
void appendTextBlock(std::string &out, const Form1 &form, const Row &row, bool computed,
                     bool exactField);

} // namespace zefra::batch
