// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_run.h"

#include <algorithm>
#include <new>

#include "batch/messages.h"
#include "batch/row_run.h"
#include "batch/rows_file.h"

namespace zefra::batch {
namespace {

bool hasAxis(const Request &request, Column column) {
    return std::any_of(request.axes.begin(), request.axes.end(),
                       [column](const Axis &axis) { return axis.column == column; });
}

int runAxes(const Request &request, Run &run) {
    run.begin(hasAxis(request, Column::Pixel));
    Combinations combinations(request.axes);
    Row row;
    while (!run.failed() && combinations.next(row)) {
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
            // An empty pitch is no pitch in a file; given as an option it
            // is an unset variable.
            if (axis.column == Column::Pixel && value.empty()) {
                return "--pixel vuole il passo dei pixel in micrometri";
            }
            if (!setInput(scratch, axis.column, value)) {
                return unknownChoice(axis.column, value);
            }
        }
    }
    if (request.rowsFile && request.rowsFile->empty()) {
        return "--righe vuole il nome di un file, o - per lo standard input";
    }
    if (hasAxis(request, Column::Negativo) && hasAxis(request, Column::Sensore)) {
        return "--negativo e --sensore danno entrambi il negativo: se ne usa uno";
    }
    // The report is the window's file, which has no line for these.
    if (request.output == Output::Report && request.exactField) {
        return "--campo-esatto non vale con l'uscita report, che è quella della finestra";
    }
    if (request.output == Output::Report &&
        (hasAxis(request, Column::Sensore) || hasAxis(request, Column::Pixel))) {
        return "--sensore e --pixel non valgono con l'uscita report, che è quella della finestra";
    }
    if (request.output == Output::Report && !request.rowsFile &&
        Combinations(request.axes).size() != 1) {
        return "l'uscita report vale per una sola riga di dati, le opzioni ne danno " +
               std::to_string(Combinations(request.axes).size());
    }
    return {};
}

int runBatch(const Request &request, std::FILE *in, std::FILE *out, std::FILE *err) {
    // Told without taking memory, of which there is none left.
    const auto outOfMemory = [err] {
        std::fputs("zefra-calc: memoria esaurita\n", err);
        return kExitUsage;
    };
    try {
        Run run(request, out, err);
        int status = kExitUsage;
        try {
            status = request.rowsFile ? runFile(request, in, run, err) : runAxes(request, run);
        } catch (const std::bad_alloc &) {
            status = outOfMemory();
        }
        return run.finish(status);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}

} // namespace zefra::batch
