// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/credits.h"
#include "core/form1.h"
#include "core/report_file.h"

namespace zefra {
namespace {

void addLine(std::string &report, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        report += piece;
    }
    report += "\r\n";
}

} // namespace

// The report repeats the inputs as typed and the captions as shown; it
// formats no number of its own.
void Form1::ScriviFileOutput(const RunValues &run) {
    if (ChkOutput.Value != 1) {
        return;
    }
    std::string r;
    r.reserve(1024);
    addLine(r, {"Win Zefra-CALC v1.5"});
    addLine(r, {});
    addLine(r, {"FOCALE ", TxtF.Text, " mm"});
    addLine(r, {});
    addLine(r, {"DIMENSIONI DEL CAMPO FOTOGRAFATO"});
    addLine(r, {"Con un formato del negativo di ", CmbFormato.Text, " mm"});
    addLine(r, {LblXG.Caption, " x ", LblYG.Caption, " (", LblZG.Caption, " di diagonale)"});
    addLine(r, {LblXP.Caption, " x ", LblYP.Caption, " (", LblZP.Caption, " di diagonale)"});
    addLine(r, {LblXS.Caption, " x ", LblYS.Caption, " (", LblZS.Caption, " di diagonale)"});
    addLine(r, {});
    addLine(r, {"SCALA"});
    addLine(r, {"Sul negativo 1 mm corrispondono a:"});
    addLine(r, {LblScalaSec.Caption, " o ", LblScalaPrimi.Caption});
    addLine(r, {});
    addLine(r, {"DIMENSIONI DI UN OGGETTO"});
    addLine(r, {"Un oggetto di ", TxtDimOgg.Text, " ", run.unitWord});
    addLine(r, {"sul negativo è di ", LblDimPellicola.Caption});
    // The print factors hold for the 24 x 36 negative only.
    if (CmbFormato.ListIndex == 0) {
        addLine(r, {"su una stampa ", run.printWord, " l'oggetto sarà di ", DimStampa.Caption});
    }
    addLine(r, {});
    addLine(r, {"TEMPO MASSIMO SENZA INSEGUIMENTO"});
    addLine(r, {"Per avere stelle di 40 micron"});
    addLine(r, {"con l'oggetto a ", CmbD.Text, " gradi di declinazione"});
    addLine(r, {"il tempo massimo è di ", LblSecondi.Caption});
    addLine(r, {});
    addLine(r, {});
    addLine(r, {"Win Zefra-CALC v1.5"});
    addLine(r, {"di ", kAuthorCredit});
    addLine(r, {kHomePage});
    addLine(r, {"e-mail: ", kContactEmail});

    std::string reason = replaceFileAtomically(std::string(kReportFileName), encodeWindows1252(r));
    if (reason.empty()) {
        report = {.state = ReportState::Written, .reason = {}};
    } else {
        report = {.state = ReportState::Failed, .reason = std::move(reason)};
    }
}

} // namespace zefra
