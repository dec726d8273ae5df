// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The print command's work after OK, kept off the GUI thread. The window is
// recorded at once, as it looks at that moment; looking up the printer and
// making and sending the job then run on a thread of their own, because the
// print system may take any time to answer (a stalled print server holds
// the printer look-up for minutes). Meanwhile the window goes on repainting
// and recalculating. The outcome comes back to the GUI thread: a failure is
// told in a box; a print system that has not answered within the bound is
// told as such, and nothing of that print comes out: the job gives the page
// up, or cancels what the print system took, as soon as it answers. Only a
// print system that already took the whole page for printing cannot be held
// back, and the box then says that instead.
//
// One print at a time: until the thread is done, busy() stays true. When the
// program leaves, a print under way gets a few seconds more to reach the
// print system, so that a page the user asked for still comes out when the
// print system answers in time; then it is given up, and the print system
// gets a moment to cancel what it took. A print system that answers neither
// must not hold the program up for longer (see leave()).

#include "ui/printing/print_job.h"
#include "ui/printing/window_picture.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

class QWidget;

namespace zefra::ui {

// Prints the picture; runs on the print thread. Once the print is given up
// it must print nothing and answer Abandoned; it commits the print before
// the step after which it could no longer keep to that.
using PrintJob = std::function<PrintOutcome(WindowPicture &, PrintCommitment &commitment)>;

class WindowPrinter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAnswerBound{15000};
    // When the program is left: how long a print under way may still take
    // to reach the print system, and then how long the print system has to
    // cancel a print given up.
    static constexpr std::chrono::milliseconds kHandOverGrace{3000};
    static constexpr std::chrono::milliseconds kCancelBound{2000};

    explicit WindowPrinter(QWidget &window);
    ~WindowPrinter() override;

    // The job and the bound that print() uses; systemPrintJob() and
    // kAnswerBound unless set otherwise.
    void setPrintSystem(PrintJob job, std::chrono::milliseconds answerBound);

    bool busy() const { return busy_; }

    // Records the window and starts printing it.
    void print();

    // The box that says why no print can start while busy(): a print is
    // under way, or the print system has not answered the last one.
    void tellBusy();

    // The program leaves at the time given, its window gone: waits for the
    // print under way within the bounds above, telling nothing; a print
    // already given up gets no grace. False when its thread still waits on
    // the print system.
    bool leave(std::chrono::steady_clock::time_point left);

signals:
    // Once per print(), when its thread is done and any box about it closed.
    void finished(zefra::ui::PrintOutcome outcome);

private:
    void jobDone();
    void answerBoundPassed();

    QWidget &window_;
    PrintJob job_;
    std::chrono::milliseconds answerBound_;
    QFutureWatcher<PrintOutcome> watcher_;
    QTimer answerTimer_;
    std::shared_ptr<PrintCommitment> commitment_;
    std::future<void> ended_;
    bool busy_ = false;
    bool toldSilent_ = false;
};

} // namespace zefra::ui
