// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/csv_output.h"

#include <algorithm>

#include "batch/exact_field.h"
#include "batch/result_columns.h"
#include "core/window_texts.h"

namespace zefra::batch {
namespace {

constexpr std::string_view kOutcomeHeader = "Esito";
constexpr std::string_view kRecordEnd = "\r\n";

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

void appendCsvHeader(std::string &out, bool exactField) {
    for (const std::string_view name : kColumnNames) {
        out += name;
        out += ';';
    }
    out += kOutcomeHeader;
    for (const ResultColumn &column : kResultColumns) {
        out += ';';
        out += column.header;
    }
    if (exactField) {
        for (const std::string_view header : kExactFieldHeaders) {
            out += ';';
            out += header;
        }
    }
    out += kRecordEnd;
}

void appendCsvRecord(std::string &out, const Form1 &form, const Row &row, bool computed,
                     bool exactField) {
    for (const std::string_view input :
         {std::string_view(form.TxtF.Text), std::string_view(form.CmbD.Text),
          std::string_view(form.CmbFormato.Text), std::string_view(form.TxtDimOgg.Text),
          unitCaption(row), printCaption(row)}) {
        appendCsvField(out, input);
        out += ';';
    }
    if (computed) {
        for (const ResultColumn &column : kResultColumns) {
            out += ';';
            out += captionNumber((form.*column.label).Caption, column.unit);
        }
        if (exactField) {
            for (const std::string &angle : batch::exactField(form)) {
                out += ';';
                out += angle;
            }
        }
    } else {
        out += kErrorText;
        out.append(kResultColumns.size() + (exactField ? kExactFieldHeaders.size() : 0), ';');
    }
    out += kRecordEnd;
}

} // namespace zefra::batch
