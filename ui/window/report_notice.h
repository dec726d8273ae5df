// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells the user when the report file cannot be written: once when the
// failures begin, not again while they go on, and anew after a report has been
// written and a later one fails. The results stay shown all the while. The
// writer goes on while the box is open; a failure it meets meanwhile is told
// by that box, and opens no second one over it.

#include <string>

class QWidget;

namespace zefra::ui {

class ReportNotice {
public:
    // Called after every write of the report: the empty string when it was
    // written, else the reason in Italian.
    void update(const std::string &failure, QWidget *parent);

private:
    bool armed_ = true;
    bool showing_ = false;
};

} // namespace zefra::ui
