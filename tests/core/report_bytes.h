// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bytes of a file, the report the program writes right after the
// report box is ticked with every other input at its start value, and a
// recalculation whose report is written as the window's writer writes it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/credits.h"
#include "core/form1.h"
#include "report_file/report_file.h"

namespace zefra::test {

enum class ReportState { NotWritten, Written, Failed };

struct ReportOutcome {
    ReportState state = ReportState::NotWritten;
    std::string reason; // why, in Italian, when state is Failed
};

inline ReportOutcome recalculate(Form1 &form) {
    form.Ricalcola();
    if (!form.report) {
        return {};
    }
    std::string reason = replaceFileAtomically(std::string(kReportFileName), *form.report);
    const ReportState state = reason.empty() ? ReportState::Written : ReportState::Failed;
    return {.state = state, .reason = std::move(reason)};
}

inline std::string readBytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string creditLines() {
    return "Win Zefra-CALC v1.5\r\n"
           "di " +
           encodeWindows1252(kAuthorCredit) + "\r\n" + encodeWindows1252(kHomePage) + "\r\n" +
           "e-mail: " + encodeWindows1252(kContactEmail) + "\r\n";
}

// The report at the start values, with the film format as its caption gives
// it and, when an entry of the format list is picked, the print line.
inline std::string reportAtStartValues(const std::string &formatSizes,
                                       const std::string &printLine) {
    return "Win Zefra-CALC v1.5\r\n"
           "\r\n"
           "FOCALE 2000 mm\r\n"
           "\r\n"
           "DIMENSIONI DEL CAMPO FOTOGRAFATO\r\n"
           "Con un formato del negativo di " +
           formatSizes +
           " mm\r\n"
           "1,036 gradi x 0,691 gradi (1,246 gradi di diagonale)\r\n"
           "62,207 primi x 41,471 primi (74,763 primi di diagonale)\r\n"
           "3732,435 secondi x 2488,29 secondi (4485,828 secondi di diagonale)\r\n"
           "\r\n"
           "SCALA\r\n"
           "Sul negativo 1 mm corrispondono a:\r\n"
           "103,67 secondi o 1,72 primi\r\n"
           "\r\n"
           "DIMENSIONI DI UN OGGETTO\r\n"
           "Un oggetto di 0,5 Gradi\r\n"
           "sul negativo \xE8 di 17,361 mm.\r\n" +
           (printLine.empty() ? "" : printLine + "\r\n") +
           "\r\n"
           "TEMPO MASSIMO SENZA INSEGUIMENTO\r\n"
           "Per avere stelle di 40 micron\r\n"
           "con l'oggetto a 0 gradi di declinazione\r\n"
           "il tempo massimo \xE8 di 0,28 secondi\r\n"
           "\r\n"
           "\r\n" +
           creditLines();
}

// No entry of the format list picked, so no print line.
inline std::string startReport() {
    return reportAtStartValues("24 x 36", "");
}

} // namespace zefra::test
