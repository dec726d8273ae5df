// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/form1.h"
#include "core/report_text.h"
#include "report_file/report_file.h"

namespace zefra {

// The report repeats the inputs as typed and the captions as shown.
void Form1::ScriviFileOutput(const RunValues &run) {
    if (ChkOutput.Value != 1) {
        return;
    }
    report = encodeWindows1252(reportText(*this, run.unitWord, run.printWord));
}

} // namespace zefra
