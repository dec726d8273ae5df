// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/report_notice.h"

#include "report_file/report_file.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"

namespace zefra::ui {

void ReportNotice::update(const zefra::ReportOutcome &outcome, QWidget *parent) {
    switch (outcome.state) {
    case zefra::ReportState::Written:
        armed_ = true;
        break;
    case zefra::ReportState::Failed:
        if (armed_) {
            // Disarmed before the box shows: it is modal and runs its own loop.
            armed_ = false;
            warn(parent, QStringLiteral("%1 %2:\n%3")
                             .arg(toQString(kReportNotWritten), toQString(zefra::kReportFileName),
                                  toQString(outcome.reason)));
        }
        break;
    case zefra::ReportState::NotWritten:
        break;
    }
}

} // namespace zefra::ui
