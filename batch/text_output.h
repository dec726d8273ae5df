// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text output, for a terminal: for each set of inputs, the inputs and
// the fourteen captions as the window shows them, under the window's own
// headings, UTF-8, in aligned columns.

#include <string>

#include "batch/inputs.h"
#include "batch/row_outcome.h"
#include "core/form1.h"

namespace zefra::batch {

// The form after Ricalcola with the row's inputs; for a refused row the
// block ends with the error label's text instead of the results.
void appendTextBlock(std::string &out, const Form1 &form, const Row &row, const RowOutcome &outcome,
                     OutputColumns columns);

} // namespace zefra::batch
