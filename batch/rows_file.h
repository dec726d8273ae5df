// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a CSV file: its header names the input columns, each record
// after it is a set of inputs; the file is read as a stream.

#include <cstdio>

#include "batch/batch_run.h"
#include "batch/row_run.h"

namespace zefra::batch {

// Computes every row of request.rowsFile (in when it is "-"); gives
// kExitUsage, after telling err why, at the first fault of the file or when
// it cannot be read, else kExitAllComputed.
int runFile(const Request &request, std::FILE *in, Run &run, std::FILE *err);

} // namespace zefra::batch
