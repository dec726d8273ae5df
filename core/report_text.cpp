// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_text.h"

#include <initializer_list>

#include "core/credits.h"

namespace zefra {
namespace {

void addLine(std::string &report, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        report += piece;
    }
    report += "\r\n";
}

} // namespace

// It formats no number of its own.
std::string reportText(const Form1 &form, std::string_view unitWord, std::string_view printWord) {
    std::string r;
    r.reserve(1024);
    addLine(r, {"Win Zefra-CALC v1.5"});
    addLine(r, {});
    addLine(r, {"FOCALE ", form.TxtF.Text, " mm"});
    addLine(r, {});
    addLine(r, {"DIMENSIONI DEL CAMPO FOTOGRAFATO"});
    addLine(r, {"Con un formato del negativo di ", form.CmbFormato.Text, " mm"});
    addLine(r, {form.LblXG.Caption, " x ", form.LblYG.Caption, " (", form.LblZG.Caption,
                " di diagonale)"});
    addLine(r, {form.LblXP.Caption, " x ", form.LblYP.Caption, " (", form.LblZP.Caption,
                " di diagonale)"});
    addLine(r, {form.LblXS.Caption, " x ", form.LblYS.Caption, " (", form.LblZS.Caption,
                " di diagonale)"});
    addLine(r, {});
    addLine(r, {"SCALA"});
    addLine(r, {"Sul negativo 1 mm corrispondono a:"});
    addLine(r, {form.LblScalaSec.Caption, " o ", form.LblScalaPrimi.Caption});
    addLine(r, {});
    addLine(r, {"DIMENSIONI DI UN OGGETTO"});
    addLine(r, {"Un oggetto di ", form.TxtDimOgg.Text, " ", unitWord});
    addLine(r, {"sul negativo è di ", form.LblDimPellicola.Caption});
    // The print factors hold for the 24 x 36 negative only.
    if (form.CmbFormato.ListIndex == 0) {
        addLine(r, {"su una stampa ", printWord, " l'oggetto sarà di ", form.DimStampa.Caption});
    }
    addLine(r, {});
    addLine(r, {"TEMPO MASSIMO SENZA INSEGUIMENTO"});
    addLine(r, {"Per avere stelle di 40 micron"});
    addLine(r, {"con l'oggetto a ", form.CmbD.Text, " gradi di declinazione"});
    addLine(r, {"il tempo massimo è di ", form.LblSecondi.Caption});
    addLine(r, {});
    addLine(r, {});
    addLine(r, {"Win Zefra-CALC v1.5"});
    addLine(r, {"di ", kAuthorCredit});
    addLine(r, {kHomePage});
    addLine(r, {"e-mail: ", kContactEmail});
    return r;
}

} // namespace zefra
