// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Handing the rendered page to the print server so that a print the window
// has given up never comes out. The job is created held, so the server
// prints nothing of it until it is released; once the server, asked anew,
// says that it holds the job with its page, the print is committed and the
// job released, unless the window gave the print up first; it counts as
// printed once the server, asked again, tells the job released. Whenever the
// server answers after the window gave up (creating the job, taking the
// page), the job is cancelled at once. A program that ends before the
// release leaves at most a held job, which never prints by itself.

#include "ui/printing/print_commitment.h"
#include "ui/printing/print_job.h"

#include <string>
#include <utility>
#include <vector>

namespace zefra::ui {

struct CupsPage {
    // The queue's name, without an instance.
    std::string queue;
    std::string title;
    // Job options, name and value.
    std::vector<std::pair<std::string, std::string>> options;
    // A PDF document, read from offset 0 to its end.
    int pdfFd = -1;
};

PrintOutcome handOverToCups(const CupsPage &page, PrintCommitment &commitment);

} // namespace zefra::ui
