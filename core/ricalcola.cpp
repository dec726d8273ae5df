// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form1.h"
#include "core/input_checks.h"
#include "core/testo_numerico.h"

namespace zefra {

void Form1::Ricalcola() {
    report = {};
    LabelErrore.Visible = false;
    // The first check that answers false ends the cycle.
    for (const InputCheck &check : kInputChecks) {
        if (!(this->*check.run)()) {
            SegnalaErrore();
            return;
        }
    }
    Calcola();
}

void Form1::SegnalaErrore() {
    LabelErrore.Visible = true;
}

void Form1::Calcola() {
    RunValues run;
    run.focalLength = NormalizzaPunto(TxtF.Text);
    run.objectSize = NormalizzaPunto(TxtDimOgg.Text);
    run.declination = NormalizzaPunto(CmbD.Text);

    CalcolaTempoMassimo(run);
    LatiNegativo(run);
    CalcolaScala(run);
    CalcolaCampo(run);
    CalcolaDimPellicola(run);
    CalcolaDimStampa(run);
    LabelErrore.Visible = false;
    ScriviFileOutput(run);
}

} // namespace zefra
