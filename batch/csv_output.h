// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CSV output: UTF-8, ";" between fields, CR LF after each record, a
// header record, then one record per set of inputs: the inputs, the outcome,
// and each result caption's number as the window shows it, decimal comma
// and all, without its unit word. The input cells hold the values the row
// was computed from, written the same way, so that a spreadsheet set to
// Italian reads every cell as the number the program used.

#include <string>
#include <string_view>

#include "batch/inputs.h"
#include "batch/row_outcome.h"
#include "core/form1.h"

namespace zefra::batch {

// A field, in double quotes when it holds ";", a quote or a line break.
void appendCsvField(std::string &out, std::string_view field);

void appendCsvHeader(std::string &out, OutputColumns columns);

// The form after Ricalcola with the row's inputs. A refused row has its
// inputs as typed, the outcome saying so and empty result fields.
void appendCsvRecord(std::string &out, const Form1 &form, const Row &row, const RowOutcome &outcome,
                     OutputColumns columns);

} // namespace zefra::batch
