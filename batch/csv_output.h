// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CSV output: UTF-8, ";" between fields, CR LF after each record, a
// header record, then one record per set of inputs: the inputs as the window
// shows them, the outcome, and each result caption's number as the window
// shows it, decimal comma and all, without its unit word.

#include <string>
#include <string_view>

#include "batch/inputs.h"
#include "core/form1.h"

namespace zefra::batch {

// A field, in double quotes when it holds ";", a quote or a line break.
void appendCsvField(std::string &out, std::string_view field);

void appendCsvHeader(std::string &out, bool exactField);

// The form after Ricalcola with the row's inputs; computed is false when the
// checks refused them: the outcome then says so and the result fields are
// empty.
void appendCsvRecord(std::string &out, const Form1 &form, const Row &row, bool computed,
                     bool exactField);

} // namespace zefra::batch
