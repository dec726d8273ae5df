// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "core/captions.h"
#include "core/cut.h"
#include "core/form1.h"
#include "core/tables.h"

namespace zefra {

void Form1::LatiNegativo(RunValues &run) const {
    NegativeFormat format = kDefaultNegative;
    if (CmbFormato.ListIndex >= 0 &&
        static_cast<std::size_t>(CmbFormato.ListIndex) < kNegativeFormats.size()) {
        format = kNegativeFormats[static_cast<std::size_t>(CmbFormato.ListIndex)];
    }
    run.width = format.width;
    run.height = format.height;
}

// The angle that 24 mm of negative subtend, 2 atan(12 / F), times 8640. The
// focal length is read in single precision: 18,8 mm gives 9816,85, not 9816,84.
void Form1::CalcolaScala(RunValues &run) {
    const auto focaleSingola = static_cast<float>(LeggiNumero(run.focalLength, Precision::Single));
    const double f = focaleSingola;
    const double t = 24 / (f + f);
    const double a = std::atan(t);
    const double s = ((a + a) * 24) * 360;
    const double p = ((a + a) * 24) * 6;
    LblScalaSec.Caption = captionOf(cutHundredths(s), kSecondi);
    LblScalaPrimi.Caption = captionOf(cutHundredths(p), kPrimi);
    run.scale = s;
}

void Form1::CalcolaCampo(const RunValues &run) {
    const double s = run.scale;
    const double w = run.width;
    const double h = run.height;
    const double xg = (w * s) / 3600;
    const double yg = (h * s) / 3600;
    const double xp = (w * s) / 60;
    const double yp = (h * s) / 60;
    const double xs = w * s;
    const double ys = h * s;
    // The diagonals come from the uncut sides.
    const double zg = cutThousandths(std::sqrt(xg * xg + yg * yg));
    const double zp = cutThousandths(std::sqrt(xp * xp + yp * yp));
    const double zs = cutThousandths(std::sqrt(xs * xs + ys * ys));

    LblXG.Caption = captionOf(cutThousandths(xg), kGradi);
    LblXP.Caption = captionOf(cutThousandths(xp), kPrimi);
    LblXS.Caption = captionOf(cutThousandths(xs), kSecondi);
    LblYG.Caption = captionOf(cutThousandths(yg), kGradi);
    LblYP.Caption = captionOf(cutThousandths(yp), kPrimi);
    LblYS.Caption = captionOf(cutThousandths(ys), kSecondi);
    LblZG.Caption = captionOf(zg, kGradi);
    LblZP.Caption = captionOf(zp, kPrimi);
    LblZS.Caption = captionOf(zs, kSecondi);
}

} // namespace zefra
