// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/row_run.h"

#include <cerrno>
#include <new>

#include "batch/camera.h"
#include "batch/csv_output.h"
#include "batch/exact_field.h"
#include "batch/messages.h"
#include "batch/text_output.h"
#include "core/input_checks.h"
#include "core/report_text.h"
#include "core/tables.h"
#include "core/window_texts.h"
#include "report_file/report_file.h"
#include "report_file/write_failure_reason.h"

namespace zefra::batch {

Run::Run(const Request &request, std::FILE *out, std::FILE *err)
    : request_(request)
    , sink_(out)
    , err_(err) {}

void Run::begin(bool pixel) {
    columns_ = {.exactField = request_.exactField, .pixel = pixel};
    if (request_.output == Output::Csv) {
        appendCsvHeader(sink_.text, columns_);
    }
}

void Run::compute(const Row &row, std::string_view file, std::size_t line) {
    // Out of memory halfway through a row leaves none of it.
    const std::size_t before = sink_.text.size();
    try {
        computeRow(row, file, line);
    } catch (const std::bad_alloc &) {
        sink_.text.resize(before);
        throw;
    }
    ++rows_;
    sink_.flushIfFull();
}

void Run::handOut() {
    if (request_.output != Output::Report) {
        sink_.flush();
    }
}

void Run::computeRow(const Row &row, std::string_view file, std::size_t line) {
    applyRow(form_, row);
    form_.Ricalcola();
    const bool computed = !form_.LabelErrore.Visible;
    outcome_.computed = computed;
    outcome_.pixelScale.clear();
    if (!computed) {
        refused_ = true;
        tellRefusal(file, line);
    } else {
        outcome_.pixelScale = applyCamera(form_, row.sensore, row.pixel);
        if (columns_.exactField) {
            RunValues sides;
            form_.LatiNegativo(sides);
            outcome_.exactField = row.sensore
                                      ? exactField(form_, row.sensore->width, row.sensore->height)
                                      : exactField(form_, sides.width, sides.height);
        }
    }
    switch (request_.output) {
    case Output::Csv:
        appendCsvRecord(sink_.text, form_, row, outcome_, columns_);
        break;
    case Output::Testo:
        if (rows_ > 0) {
            sink_.text += '\n';
        }
        appendTextBlock(sink_.text, form_, row, outcome_, columns_);
        break;
    case Output::Report:
        // The bytes the window writes into the report file with the box
        // ticked; a refused row writes none.
        if (computed) {
            sink_.text = encodeWindows1252(
                reportText(form_, kObjectUnits[row.unita].word, kPrintSizes[row.stampa].word));
        }
        break;
    }
}

int Run::finish(int status) {
    // A report is all or nothing.
    if (status == kExitUsage && request_.output == Output::Report) {
        sink_.text.clear();
    }
    if (const int error = sink_.finish(); error != 0) {
        tell(err_, "scrittura dell'uscita non riuscita: " +
                       (error == EPIPE ? std::string("chi la leggeva l'ha chiusa")
                                       : writeFailureReason(error)));
        return kExitUsage;
    }
    if (status != kExitAllComputed) {
        return status;
    }
    return refused_ ? kExitSomeRefused : kExitAllComputed;
}

void Run::tellRefusal(std::string_view file, std::size_t line) {
    std::string message(file);
    message += file.empty() ? "" : ", ";
    message += rowName(line);
    message += ": ";
    message += kErrorText;
    if (const InputCheck *check = firstRefusingCheck(form_)) {
        const char *separator = ": ";
        for (const TypedInput input : refusedInputs(form_, *check)) {
            message += separator;
            message += inputName(input);
            message += ' ';
            message += quoted(textOf(form_, input));
            separator = ", ";
        }
    }
    tell(err_, message);
}

} // namespace zefra::batch
