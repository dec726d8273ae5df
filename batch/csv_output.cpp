// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/csv_output.h"

#include <algorithm>

#include "batch/camera.h"
#include "batch/exact_field.h"
#include "batch/result_columns.h"
#include "core/testo_numerico.h"
#include "core/window_texts.h"

namespace zefra::batch {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

std::string_view pixelCell(const Row &row) {
    return row.pixel ? std::string_view(row.pixel->shown) : std::string_view();
}

} // namespace

void appendCsvField(std::string &out, std::string_view field) {
    const auto special = [](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(field.begin(), field.end(), special)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void appendCsvHeader(std::string &out, OutputColumns columns) {
    for (const Column input : {Column::Focale, Column::Declinazione, Column::Negativo,
                               Column::Oggetto, Column::Unita, Column::Stampa}) {
        out += nameOf(input);
        out += ';';
    }
    if (columns.pixel) {
        out += nameOf(Column::Pixel);
        out += ';';
    }
    out += kOutcomeHeader;
    for (const ResultColumn &column : kResultColumns) {
        out += ';';
        out += column.header;
    }
    if (columns.exactField) {
        for (const std::string_view header : kExactFieldHeaders) {
            out += ';';
            out += header;
        }
    }
    if (columns.pixel) {
        out += ';';
        out += kPixelScaleHeader;
    }
    out += kRecordEnd;
}

void appendCsvRecord(std::string &out, const Form1 &form, const Row &row, const RowOutcome &outcome,
                     OutputColumns columns) {
    // A refused row computed nothing: its numbers stay as typed, which the
    // message names.
    const auto number = [&](const std::string &typed) {
        if (outcome.computed) {
            out += numberCell(typed);
        } else {
            appendCsvField(out, typed);
        }
        out += ';';
    };
    const auto choice = [&](std::string_view text) {
        out += text;
        out += ';';
    };
    number(form.TxtF.Text);
    number(form.CmbD.Text);
    choice(negativeCell(row));
    number(form.TxtDimOgg.Text);
    choice(unitCaption(row));
    choice(printCaption(row));
    if (columns.pixel) {
        choice(pixelCell(row));
    }
    const std::size_t extras =
        (columns.exactField ? kExactFieldHeaders.size() : 0) + (columns.pixel ? 1 : 0);
    if (!outcome.computed) {
        out += kErrorText;
        out.append(kResultColumns.size() + extras, ';');
        out += kRecordEnd;
        return;
    }
    for (const ResultColumn &column : kResultColumns) {
        out += ';';
        // The print size holds for the 24 x 36 negative, never for a sensor.
        if (!(row.sensore && column.label == &Form1::DimStampa)) {
            out += captionNumber((form.*column.label).Caption, column.unit);
        }
    }
    if (columns.exactField) {
        for (const std::string &angle : outcome.exactField) {
            out += ';';
            out += angle;
        }
    }
    if (columns.pixel) {
        out += ';';
        out += outcome.pixelScale;
    }
    out += kRecordEnd;
}

} // namespace zefra::batch
