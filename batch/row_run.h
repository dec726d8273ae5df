// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One row after another through the window model: its inputs put in the
// way the user would, Ricalcola, the output appended and a refusal told.

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "batch/batch_run.h"
#include "batch/inputs.h"
#include "batch/output_sink.h"
#include "batch/row_outcome.h"
#include "core/form1.h"

namespace zefra::batch {

class Run {
public:
    Run(const Request &request, std::FILE *out, std::FILE *err);

    // Before the first row, once the columns are known: with pixel, the
    // rows may carry a pitch.
    void begin(bool pixel);

    // A refused row is named in the message by its line: "riga 3", or
    // "dati.csv, riga 3" for a row of a file.
    void compute(const Row &row, std::string_view file, std::size_t line);

    std::size_t rows() const { return rows_; }

    // Hands out the rows computed so far, before the run waits for more; a
    // report waits for its end, being all or nothing.
    void handOut();
    // A write has failed: the run stops, and finish says why.
    bool failed() const { return sink_.failed(); }

    // Hands out what is left and gives the exit status, status being how the
    // rows ended.
    int finish(int status);

private:
    void computeRow(const Row &row, std::string_view file, std::size_t line);
    void tellRefusal(std::string_view file, std::size_t line);

    const Request &request_;
    Sink sink_;
    std::FILE *err_;
    Form1 form_;
    OutputColumns columns_;
    RowOutcome outcome_; // of the row in hand, kept for its memory
    std::size_t rows_ = 0;
    bool refused_ = false;
};

} // namespace zefra::batch
