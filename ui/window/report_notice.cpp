// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/report_notice.h"

#include "report_file/report_file.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"

namespace zefra::ui {

void ReportNotice::update(const std::string &failure, QWidget *parent) {
    if (failure.empty()) {
        armed_ = true;
        return;
    }
    // Disarmed before the box shows: it is modal and runs its own loop. A
    // failure met while it is open is told by it.
    const bool tell = armed_ && !showing_;
    armed_ = false;
    if (!tell) {
        return;
    }
    showing_ = true;
    warn(parent, QStringLiteral("%1 %2:\n%3")
                     .arg(toQString(kReportNotWritten), toQString(zefra::kReportFileName),
                          toQString(failure)));
    showing_ = false;
}

} // namespace zefra::ui
