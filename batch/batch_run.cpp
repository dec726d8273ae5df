// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_run.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "batch/csv_output.h"
#include "batch/csv_reader.h"
#include "batch/inputs.h"
#include "batch/text_output.h"
#include "batch/window_texts.h"
#include "core/app_info.h"
#include "core/form1.h"
#include "core/input_checks.h"
#include "core/report_file.h"
#include "core/report_text.h"
#include "core/tables.h"
#include "core/write_failure_reason.h"

namespace zefra::batch {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

std::string unknownChoice(Column column, std::string_view value) {
    std::string what;
    switch (column) {
    case Column::Negativo:
        what = "negativo sconosciuto: ";
        break;
    case Column::Unita:
        what = "unità sconosciuta: ";
        break;
    case Column::Stampa:
        what = "formato di stampa sconosciuto: ";
        break;
    case Column::Focale:
    case Column::Declinazione:
    case Column::Oggetto:
        break;
    }
    return what + quoted(value) + " (" + choicesOf(column) + ")";
}

std::string_view inputName(TypedInput input) {
    switch (input) {
    case TypedInput::TxtF:
        return nameOf(Column::Focale);
    case TypedInput::TxtDimOgg:
        return nameOf(Column::Oggetto);
    case TypedInput::CmbD:
        return nameOf(Column::Declinazione);
    }
    return {};
}

void tell(std::FILE *err, std::string_view message) {
    std::string line(kExecutableName);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
}

std::string rowName(std::size_t number) {
    return "riga " + std::to_string(number);
}

// Output gathered in memory and handed to the stream in large pieces.
class Sink {
public:
    explicit Sink(std::FILE *out)
        : out_(out) {
        text.reserve(kFlushSize * 2);
    }
    void flushIfFull() {
        if (text.size() >= kFlushSize) {
            flush();
        }
    }
    void flush() {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out_) != text.size() &&
            error_ == 0) {
            error_ = errno != 0 ? errno : EIO;
        }
        text.clear();
    }
    // 0 when every byte reached the stream, else the system's error number.
    int finish() {
        flush();
        if (std::fflush(out_) != 0 && error_ == 0) {
            error_ = errno != 0 ? errno : EIO;
        }
        return error_;
    }

    std::string text;

private:
    std::FILE *out_;
    int error_ = 0;
};

class Run {
public:
    Run(const Request &request, std::FILE *out, std::FILE *err)
        : request_(request)
        , sink_(out)
        , err_(err) {
        if (request_.output == Output::Csv) {
            appendCsvHeader(sink_.text, request_.exactField);
        }
    }

    // A refused row is named in the message by its line: "riga 3", or
    // "dati.csv, riga 3" for a row of a file.
    void compute(const Row &row, std::string_view file, std::size_t line) {
        applyRow(form_, row);
        form_.Ricalcola();
        const bool computed = !form_.LabelErrore.Visible;
        if (!computed) {
            refused_ = true;
            tellRefusal(file, line);
        }
        switch (request_.output) {
        case Output::Csv:
            appendCsvRecord(sink_.text, form_, row, computed, request_.exactField);
            break;
        case Output::Testo:
            if (rows_ > 0) {
                sink_.text += '\n';
            }
            appendTextBlock(sink_.text, form_, row, computed, request_.exactField);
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
        ++rows_;
        sink_.flushIfFull();
    }

    std::size_t rows() const { return rows_; }

    int finish(int status) {
        // A report is all or nothing.
        if (status == kExitUsage && request_.output == Output::Report) {
            sink_.text.clear();
        }
        if (const int error = sink_.finish(); error != 0) {
            tell(err_, "scrittura dell'uscita non riuscita: " + writeFailureReason(error));
            return kExitUsage;
        }
        if (status != kExitAllComputed) {
            return status;
        }
        return refused_ ? kExitSomeRefused : kExitAllComputed;
    }

private:
    void tellRefusal(std::string_view file, std::size_t line) {
        std::string message(file);
        message += file.empty() ? "" : ", ";
        message += rowName(line);
        message += ": ";
        message += kErrorText.text;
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

    const Request &request_;
    Sink sink_;
    std::FILE *err_;
    Form1 form_;
    std::size_t rows_ = 0;
    bool refused_ = false;
};

int runAxes(const Request &request, Run &run) {
    Combinations combinations(request.axes);
    Row row;
    while (combinations.next(row)) {
        run.compute(row, {}, run.rows() + 1);
    }
    return kExitAllComputed;
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

int runFile(const Request &request, std::FILE *in, Run &run, std::FILE *err) {
    const bool standardInput = request.rowsFile == kStandardInput;
    const std::string fileName = standardInput ? "standard input" : request.rowsFile;
    std::unique_ptr<std::FILE, FileCloser> opened;
    if (!standardInput) {
        opened.reset(std::fopen(request.rowsFile.c_str(), "rb"));
        if (!opened) {
            tell(err, "impossibile leggere " + fileName + ": " +
                          (errno == ENOENT ? std::string("il file non esiste")
                                           : writeFailureReason(errno)));
            return kExitUsage;
        }
        in = opened.get();
    }
    const auto fault = [&](std::size_t line, std::string_view what) {
        tell(err, fileName + ", " + rowName(line) + ": " + std::string(what));
        return kExitUsage;
    };

    CsvReader reader(in);
    CsvReader::Result result = reader.next();
    if (result == CsvReader::Result::Malformed) {
        return fault(reader.line(), reader.error());
    }
    if (result == CsvReader::Result::End) {
        return fault(1, "manca l'intestazione con i nomi delle colonne");
    }
    std::vector<Column> columns;
    for (const std::string &name : reader.fields()) {
        const std::optional<Column> column = columnNamed(name);
        if (!column) {
            std::string known;
            for (const std::string_view n : kColumnNames) {
                known += known.empty() ? "" : ", ";
                known += n;
            }
            return fault(reader.line(),
                         "colonna sconosciuta: " + quoted(name) + " (" + known + ")");
        }
        for (const Column seen : columns) {
            if (seen == *column) {
                return fault(reader.line(), "colonna ripetuta: " + quoted(name));
            }
        }
        columns.push_back(*column);
    }

    // The columns of the file are set in every row; the others keep their
    // start values throughout.
    Row row = startRow();
    while ((result = reader.next()) == CsvReader::Result::Record) {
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
            if (!setInput(row, columns[i], fields[i])) {
                return fault(reader.line(), unknownChoice(columns[i], fields[i]));
            }
        }
        run.compute(row, fileName, reader.line());
    }
    if (result == CsvReader::Result::Malformed) {
        return fault(reader.line(),
                     reader.readError() != 0
                         ? "lettura non riuscita: " + writeFailureReason(reader.readError())
                         : std::string(reader.error()));
    }
    if (request.output == Output::Report && run.rows() == 0) {
        return fault(reader.line(), "l'uscita report vuole una riga di dati, il file non ne ha");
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
