// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells the user when the report file cannot be written: once when the
// failures begin, not again while they go on, and anew after a report has been
// written and a later one fails. The results stay shown all the while.

#include "core/form1.h"

class QWidget;

namespace zefra::ui {

class ReportNotice {
public:
    // Called after every recalculation with what it did with the report.
    void update(const zefra::ReportOutcome &outcome, QWidget *parent);

private:
    bool armed_ = true;
};

} // namespace zefra::ui
