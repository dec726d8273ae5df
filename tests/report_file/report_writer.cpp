// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the report in the working folder as the program does after each
// keystroke, with the focal length taking turns between 2000 and 1000:
// report_writer N writes N reports, report_writer 0 keeps writing until it is
// killed. Prints the reason and ends with status 1 when a report fails.
// A process of its own, for the tests that kill the writer or cut the power
// under it, and for those that need a fresh program start.

#include <cstdio>
#include <cstdlib>

#include <string>

#include "core/form1.h"
#include "report_file/report_file.h"

int main(int argc, char **argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1;
    zefra::Form1 form;
    form.ChkOutput.Value = 1;
    for (long i = 0; count == 0 || i < count; ++i) {
        form.TxtF.Text = i % 2 == 0 ? "2000" : "1000";
        form.Ricalcola();
        const std::string reason =
            zefra::replaceFileAtomically(std::string(zefra::kReportFileName), *form.report);
        if (!reason.empty()) {
            std::printf("%s\n", reason.c_str());
            return 1;
        }
    }
    return 0;
}
