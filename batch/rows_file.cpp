// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/rows_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "batch/csv_reader.h"
#include "batch/inputs.h"
#include "batch/messages.h"
#include "report_file/unique_fd.h"
#include "report_file/write_failure_reason.h"

#include <fcntl.h>

namespace zefra::batch {

int runFile(const Request &request, std::FILE *in, Run &run, std::FILE *err) {
    const bool standardInput = *request.rowsFile == kStandardInput;
    const std::string fileName = standardInput ? "standard input" : *request.rowsFile;
    UniqueFd opened;
    if (!standardInput) {
        opened.reset(::open(request.rowsFile->c_str(), O_RDONLY | O_CLOEXEC));
        if (!opened) {
            tell(err, "impossibile leggere " + fileName + ": " +
                          (errno == ENOENT ? std::string("il file non esiste")
                                           : writeFailureReason(errno)));
            return kExitUsage;
        }
    }
    const auto fault = [&](std::size_t line, std::string_view what) {
        tell(err, fileName + ", " + rowName(line) + ": " + std::string(what));
        return kExitUsage;
    };

    CsvReader reader(standardInput ? ::fileno(in) : opened.get(), [&run] { run.handOut(); });
    const auto malformed = [&] {
        return fault(reader.line(),
                     reader.readError() != 0
                         ? "lettura non riuscita: " + writeFailureReason(reader.readError())
                         : std::string(reader.error()));
    };
    CsvReader::Result result = reader.next();
    if (result == CsvReader::Result::Malformed) {
        return malformed();
    }
    if (result == CsvReader::Result::End) {
        return fault(1, "manca l'intestazione con i nomi delle colonne");
    }
    // The input of each column; none for a column of results, which a file
    // the program wrote holds.
    std::vector<std::optional<Column>> columns;
    const auto has = [&](Column wanted) {
        return std::find(columns.begin(), columns.end(), wanted) != columns.end();
    };
    for (const std::string &name : reader.fields()) {
        const std::optional<Column> column = columnNamed(name);
        if (!column && !isResultColumn(name)) {
            std::string known;
            for (const std::string_view n : kColumnNames) {
                known += known.empty() ? "" : ", ";
                known += n;
            }
            return fault(reader.line(),
                         "colonna sconosciuta: " + quoted(name) + " (" + known + ")");
        }
        if (column && has(*column)) {
            return fault(reader.line(), "colonna ripetuta: " + quoted(name));
        }
        columns.push_back(column);
    }
    if (has(Column::Negativo) && has(Column::Sensore)) {
        return fault(reader.line(), "le colonne Negativo e Sensore danno entrambe il negativo: "
                                    "se ne usa una");
    }
    run.begin(has(Column::Pixel));

    // The columns of the file are set in every row; the others keep their
    // start values throughout.
    Row row = startRow();
    while (!run.failed() && (result = reader.next()) == CsvReader::Result::Record) {
        const auto fields = reader.fields();
        if (fields.size() != columns.size()) {
            return fault(reader.line(), std::to_string(fields.size()) +
                                            " campi, l'intestazione ne ha " +
                                            std::to_string(columns.size()));
        }
        if (request.output == Output::Report && run.rows() == 1) {
            return fault(reader.line(), "l'uscita report vale per una sola riga di dati");
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] && !setInput(row, *columns[i], fields[i])) {
                return fault(reader.line(), unknownChoice(*columns[i], fields[i]));
            }
        }
        if (request.output == Output::Report && (row.sensore || row.pixel)) {
            return fault(reader.line(), "un sensore o un pixel non vale con l'uscita report, "
                                        "che è quella della finestra");
        }
        run.compute(row, fileName, reader.line());
    }
    if (result == CsvReader::Result::Malformed) {
        return malformed();
    }
    if (request.output == Output::Report && run.rows() == 0) {
        return fault(reader.line(), "l'uscita report vuole una riga di dati, il file non ne ha");
    }
    return kExitAllComputed;
}

} // namespace zefra::batch
