// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/window_printer.h"

#include "ui/controls/message_boxes.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"
#include "ui/printing/print_module_loader.h"

#include <QPromise>
#include <QWidget>

#include <system_error>
#include <thread>

namespace zefra::ui {

namespace {

struct OutcomeText {
    PrintOutcome outcome;
    std::string_view text;
};

// The outcomes the user is told of; a page printed or given up needs no box.
constexpr OutcomeText kOutcomeTexts[] = {
    {.outcome = PrintOutcome::NoDefaultPrinter, .text = kNoDefaultPrinter},
    {.outcome = PrintOutcome::PrinterFailed, .text = kPrintFailed},
    {.outcome = PrintOutcome::NotStarted, .text = kPrintCannotStart},
    {.outcome = PrintOutcome::Unavailable, .text = kPrintUnavailable},
};

void tellOutcome(QWidget &window, PrintOutcome outcome) {
    for (const OutcomeText &told : kOutcomeTexts) {
        if (told.outcome == outcome) {
            warn(&window, toQString(told.text));
        }
    }
}

} // namespace

WindowPrinter::WindowPrinter(QWidget &window)
    : window_(window)
    , job_(systemPrintJob())
    , answerBound_(kAnswerBound) {
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &WindowPrinter::answerBoundPassed);
    connect(&watcher_, &QFutureWatcher<PrintOutcome>::finished, this, &WindowPrinter::jobDone);
}

WindowPrinter::~WindowPrinter() {
    // A window closed while its print is under way gives the print up; the
    // thread owns all it uses and ends on its own.
    if (commitment_) {
        commitment_->giveUp();
    }
}

void WindowPrinter::setPrintSystem(PrintJob job, std::chrono::milliseconds answerBound) {
    job_ = std::move(job);
    answerBound_ = answerBound;
}

void WindowPrinter::print() {
    auto commitment = std::make_shared<PrintCommitment>();
    QPromise<PrintOutcome> promise;
    const QFuture<PrintOutcome> future = promise.future();
    std::promise<void> ended;
    std::future<void> endedFuture = ended.get_future();
    try {
        std::thread([job = job_, window = recordWindow(window_), promise = std::move(promise),
                     ended = std::move(ended), commitment]() mutable {
            promise.start();
            promise.addResult(job(window, *commitment));
            promise.finish();
            ended.set_value();
        }).detach();
    } catch (const std::system_error &) {
        // Out of threads (EAGAIN, as under ulimit -u): nothing was sent.
        tellOutcome(window_, PrintOutcome::NotStarted);
        emit finished(PrintOutcome::NotStarted);
        return;
    }
    commitment_ = std::move(commitment);
    ended_ = std::move(endedFuture);
    busy_ = true;
    toldSilent_ = false;
    watcher_.setFuture(future);
    answerTimer_.start(answerBound_);
}

void WindowPrinter::tellBusy() {
    // Once the silent print system was told, the print is given up and no
    // longer under way; until it answers, no other can be.
    warn(&window_, toQString(toldSilent_ ? kPrintServiceSilent : kPrintBusy));
}

bool WindowPrinter::leave(std::chrono::steady_clock::time_point left) {
    // No box any more: the window is gone.
    answerTimer_.stop();
    watcher_.disconnect(this);
    if (!busy_) {
        return true;
    }
    auto cancelFrom = left;
    if (!commitment_->givenUp()) {
        if (ended_.wait_until(left + kHandOverGrace) == std::future_status::ready) {
            return true;
        }
        // Committed already, the print is the print system's: the release
        // under way is waited for all the same.
        commitment_->giveUp();
        cancelFrom = std::chrono::steady_clock::now();
    }
    return ended_.wait_until(cancelFrom + kCancelBound) == std::future_status::ready;
}

void WindowPrinter::answerBoundPassed() {
    // A print the print system already took can no longer be held back:
    // the box says so, and the print stays under way until it answers.
    if (commitment_->giveUp()) {
        toldSilent_ = true;
        warn(&window_, toQString(kPrintServiceSilent));
    } else {
        warn(&window_, toQString(kPrintServiceSilentWithPage));
    }
}

void WindowPrinter::jobDone() {
    answerTimer_.stop();
    busy_ = false;
    const PrintOutcome outcome = watcher_.future().resultCount() > 0 ? watcher_.future().result()
                                                                     : PrintOutcome::PrinterFailed;
    // After the box about the silent print system, a late answer adds nothing.
    if (!toldSilent_) {
        tellOutcome(window_, outcome);
    }
    emit finished(outcome);
}

} // namespace zefra::ui
