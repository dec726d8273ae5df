// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cmath>

#include "core/captions.h"
#include "core/cut.h"
#include "core/form1.h"
#include "core/tables.h"

namespace zefra {

void Form1::CalcolaDimPellicola(RunValues &run) {
    const std::array<const OptionButton *, kObjectUnits.size()> options{&OptGradi, &OptPrimi,
                                                                        &OptSecondi};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i]->Value) {
            continue;
        }
        const ObjectUnit &unit = kObjectUnits[i];
        const double d = LeggiNumero(run.objectSize, Precision::Double);
        const double q = d / run.scale;
        const double m = unit.multiply ? (q * unit.factor) * 1000 : q * 1000;
        run.negativeSize = std::floor(m) / 1000;
        LblDimPellicola.Caption = captionOf(run.negativeSize, kMillimetri);
        run.unitWord = unit.word;
        return;
    }
}

void Form1::CalcolaDimStampa(RunValues &run) {
    const std::array<const OptionButton *, kPrintSizes.size()> options{&Opt1, &Opt2, &Opt3,
                                                                       &Opt4, &Opt5, &Opt6};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i]->Value) {
            continue;
        }
        const PrintSize &print = kPrintSizes[i];
        // From the cut size on the negative, not the unrounded quotient.
        DimStampa.Caption = captionOf(cutHundredths(run.negativeSize * print.factor), kMillimetri);
        run.printWord = print.word;
        return;
    }
}

} // namespace zefra
