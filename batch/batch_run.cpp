// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_run.h"

#include "batch/messages.h"
#include "batch/row_run.h"
#include "batch/rows_file.h"

namespace zefra::batch {
namespace {

int runAxes(const Request &request, Run &run) {
    Combinations combinations(request.axes);
    Row row;
    while (combinations.next(row)) {
        run.compute(row, {}, run.rows() + 1);
    }
    return kExitAllComputed;
}

} // namespace

std::optional<Output> outputNamed(std::string_view name) {
    for (std::size_t i = 0; i < kOutputNames.size(); ++i) {
        if (name == kOutputNames[i]) {
            return static_cast<Output>(i);
        }
    }
    return std::nullopt;
}

std::string requestProblem(const Request &request) {
    Row scratch = startRow();
    for (const Axis &axis : request.axes) {
        for (const std::string &value : axis.values) {
            if (!setInput(scratch, axis.column, value)) {
                return unknownChoice(axis.column, value);
            }
        }
    }
    if (request.output == Output::Report && request.rowsFile.empty() &&
        Combinations(request.axes).size() != 1) {
        return "l'uscita report vale per una sola riga di dati, le opzioni ne danno " +
               std::to_string(Combinations(request.axes).size());
    }
    return {};
}

int runBatch(const Request &request, std::FILE *in, std::FILE *out, std::FILE *err) {
    Run run(request, out, err);
    const int status =
        request.rowsFile.empty() ? runAxes(request, run) : runFile(request, in, run, err);
    return run.finish(status);
}

} // namespace zefra::batch
