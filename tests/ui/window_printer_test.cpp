// SPDX-License-Identifier: GPL-3.0-or-later
// The print command with a print system of the test's own: a job that waits
// at a gate until the test opens it, as a slow or stalled print server makes
// the real one wait. While it waits the window recalculates and repaints; a
// second Stampa is told that a print is under way; a print system still
// silent at the bound is told as such and the page is given up; every
// outcome is told in its box, or in none.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"
#include "ui/printing/print_job.h"
#include "ui/printing/print_module_loader.h"
#include "ui/printing/window_printer.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using zefra::test::control;
using zefra::test::MessageBoxAnswerer;
using zefra::ui::PrintOutcome;
using Answer = zefra::test::MessageBoxAnswerer::Answer;

Q_DECLARE_METATYPE(zefra::ui::PrintOutcome)

namespace {

// What the jobs of one test saw, shared with their threads.
struct GatedPrintSystem {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int calls = 0;
    int returned = 0;
    QSize pictureSize;
    bool pictureEmpty = true;
    bool abandonedWhenLeft = false;

    void openGate() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    int callCount() {
        const std::lock_guard lock(mutex);
        return calls;
    }
    bool waitReturned(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return returned >= count; });
    }
};

// With commitFirst the job commits the print before it waits, as the real
// one does once the print server has the page.
zefra::ui::PrintJob gatedJob(const std::shared_ptr<GatedPrintSystem> &system, PrintOutcome outcome,
                             bool commitFirst = false) {
    return [system, outcome, commitFirst](zefra::ui::WindowPicture &window,
                                          zefra::ui::PrintCommitment &commitment) {
        std::unique_lock lock(system->mutex);
        ++system->calls;
        system->pictureSize = window.size;
        system->pictureEmpty = window.picture.isNull();
        if (commitFirst) {
            commitment.commit();
        }
        system->changed.wait(lock, [&] { return system->open; });
        system->abandonedWhenLeft = commitment.givenUp();
        ++system->returned;
        system->changed.notify_all();
        return outcome;
    };
}

// Paint events of the window and its controls.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &window)
        : window_(window) {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr &&
            (widget == &window_ || window_.isAncestorOf(widget))) {
            ++count_;
        }
        return false;
    }

private:
    QWidget &window_;
    int count_ = 0;
};

QString text(std::string_view utf8) {
    return zefra::ui::toQString(utf8);
}

} // namespace

class WindowPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qRegisterMetaType<PrintOutcome>();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        system_ = std::make_shared<GatedPrintSystem>();
        fixture_.emplace();
        QVERIFY(fixture_->show());
    }
    // Every test leaves with its print done, so no thread outlives it.
    void cleanup() {
        system_->openGate();
        QTRY_VERIFY(!printer().busy());
        fixture_.reset();
    }

    void windowAnswersWhileThePrintWaits() {
        printer().setPrintSystem(gatedJob(system_, PrintOutcome::Printed), 60s);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok};
        clickStampa();
        QCOMPARE(answerer.shown().size(), 1);
        QTRY_COMPARE(system_->callCount(), 1);
        QVERIFY(printer().busy());

        const PaintCounter paints(window());
        auto *focal = control<QLineEdit>(window(), "TxtF");
        focal->setFocus();
        QTest::keyClick(focal, Qt::Key_End);
        QTest::keyClicks(focal, "5");
        QCOMPARE(fixture_->recalculations.count(), 1);
        QCOMPARE(window().model().TxtF.Text, std::string("20005"));
        const QString mismatch = zefra::test::differenceFromModel(
            window(), zefra::test::recalculatedFrom(window().model()));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QTRY_VERIFY(paints.count() > 0);
        QVERIFY(printer().busy());

        system_->openGate();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().value<PrintOutcome>(), PrintOutcome::Printed);
        QVERIFY(!printer().busy());
        // The page is the window as it was at OK, and no box follows a print.
        QCOMPARE(system_->pictureSize, window().size());
        QVERIFY(!system_->pictureEmpty);
        QVERIFY(!system_->abandonedWhenLeft);
        QCOMPARE(answerer.shown().size(), 1);
    }

    void secondStampaSaysAPrintIsUnderWay() {
        printer().setPrintSystem(gatedJob(system_, PrintOutcome::Printed), 60s);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok, Answer::Cancel};
        clickStampa();
        QTRY_COMPARE(system_->callCount(), 1);

        clickStampa();
        QCOMPARE(answerer.shown().size(), 2);
        const MessageBoxAnswerer::Shown &busy = answerer.shown().back();
        QCOMPARE(busy.text, text(zefra::ui::kPrintBusy));
        QCOMPARE(busy.title, text(zefra::ui::kBoxTitle));
        QCOMPARE(busy.icon, QMessageBox::Warning);
        QCOMPARE(busy.buttons, QMessageBox::Ok);
        QCOMPARE(system_->callCount(), 1);

        // Once done, Stampa asks again.
        system_->openGate();
        QTRY_COMPARE(finished.count(), 1);
        clickStampa();
        QCOMPARE(answerer.shown().size(), 3);
        QCOMPARE(answerer.shown().back().text, text(zefra::ui::kPrintPrompt));
        QCOMPARE(system_->callCount(), 1);
    }

    void silentPrintSystemIsToldAtTheBound_data() {
        QTest::addColumn<PrintOutcome>("lateOutcome");
        QTest::newRow("printer found late") << PrintOutcome::Abandoned;
        QTest::newRow("no printer, late") << PrintOutcome::NoDefaultPrinter;
        QTest::newRow("failure, late") << PrintOutcome::PrinterFailed;
    }
    void silentPrintSystemIsToldAtTheBound() {
        QFETCH(PrintOutcome, lateOutcome);
        printer().setPrintSystem(gatedJob(system_, lateOutcome), 50ms);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok, Answer::Ok, Answer::Cancel};
        clickStampa();
        QTRY_COMPARE(answerer.shown().size(), 2);
        const MessageBoxAnswerer::Shown silent = answerer.shown().back();
        QCOMPARE(silent.text, text(zefra::ui::kPrintServiceSilent));
        QCOMPARE(silent.icon, QMessageBox::Warning);
        // No other print starts until the print system lets this one go, and
        // Stampa says why: the print system has not answered, not that a
        // print is under way.
        QVERIFY(printer().busy());
        QCOMPARE(finished.count(), 0);
        clickStampa();
        QCOMPARE(answerer.shown().size(), 3);
        QCOMPARE(answerer.shown().back().text, silent.text);
        QCOMPARE(system_->callCount(), 1);

        system_->openGate();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(system_->abandonedWhenLeft);
        // The late answer adds no box to the one that was told, and Stampa
        // asks again.
        QCOMPARE(answerer.shown().size(), 3);
        clickStampa();
        QCOMPARE(answerer.shown().size(), 4);
        QCOMPARE(answerer.shown().back().text, text(zefra::ui::kPrintPrompt));
    }

    // The print system took the page before the bound: the box says so, the
    // print stays under way, and its late answer is told like any other.
    void pageTakenBeforeTheBoundIsToldAsSuch_data() {
        QTest::addColumn<PrintOutcome>("lateOutcome");
        QTest::addColumn<QString>("told");
        QTest::newRow("printed late") << PrintOutcome::Printed << QString();
        QTest::newRow("failure, late")
            << PrintOutcome::PrinterFailed << text(zefra::ui::kPrintFailed);
    }
    void pageTakenBeforeTheBoundIsToldAsSuch() {
        QFETCH(PrintOutcome, lateOutcome);
        QFETCH(QString, told);
        printer().setPrintSystem(gatedJob(system_, lateOutcome, true), 50ms);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok};
        clickStampa();
        QTRY_COMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().back().text, text(zefra::ui::kPrintServiceSilentWithPage));
        QCOMPARE(answerer.shown().back().icon, QMessageBox::Warning);
        clickStampa();
        QCOMPARE(answerer.shown().size(), 3);
        QCOMPARE(answerer.shown().back().text, text(zefra::ui::kPrintBusy));

        system_->openGate();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().value<PrintOutcome>(), lateOutcome);
        QVERIFY(!system_->abandonedWhenLeft);
        QCOMPARE(answerer.shown().size(), told.isEmpty() ? 3 : 4);
        if (!told.isEmpty()) {
            QCOMPARE(answerer.shown().back().text, told);
        }
    }

    void eachOutcomeIsToldInItsBox_data() {
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::addColumn<QString>("told");
        QTest::newRow("printed") << PrintOutcome::Printed << QString();
        QTest::newRow("no default printer")
            << PrintOutcome::NoDefaultPrinter << text(zefra::ui::kNoDefaultPrinter);
        QTest::newRow("printer error")
            << PrintOutcome::PrinterFailed << text(zefra::ui::kPrintFailed);
        QTest::newRow("given up") << PrintOutcome::Abandoned << QString();
    }
    void eachOutcomeIsToldInItsBox() {
        QFETCH(PrintOutcome, outcome);
        QFETCH(QString, told);
        system_->openGate();
        printer().setPrintSystem(gatedJob(system_, outcome), 60s);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok};
        clickStampa();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().value<PrintOutcome>(), outcome);
        QCOMPARE(answerer.shown().size(), told.isEmpty() ? 1 : 2);
        if (!told.isEmpty()) {
            QCOMPARE(answerer.shown().back().text, told);
            QCOMPARE(answerer.shown().back().icon, QMessageBox::Warning);
        }
    }

    // The printing code comes from its module: one that is missing is told
    // in a box and the window goes on; the built one loads and prints (here
    // there is no print server, so it finds no default printer).
    void printModuleIsLoadedOrToldMissing_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("writeJunk");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << QDir::temp().filePath("no-such-folder/zefra-calc-print.so")
                                 << false << text(zefra::ui::kPrintUnavailable);
        QTest::newRow("not a module")
            << QStringLiteral("broken-print.so") << true << text(zefra::ui::kPrintUnavailable);
        QTest::newRow("built") << QStringLiteral(ZEFRA_PRINT_MODULE) << false
                               << text(zefra::ui::kNoDefaultPrinter);
    }
    void printModuleIsLoadedOrToldMissing() {
        QFETCH(QString, module);
        QFETCH(bool, writeJunk);
        QFETCH(QString, told);
        if (writeJunk) {
            module = fixture_->workingDirectory.filePath(module);
            QFile junk(module);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            QVERIFY(junk.write("not a shared object") > 0);
        }
        printer().setPrintSystem(zefra::ui::printJobFromModule(module), 60s);
        QSignalSpy finished(&printer(), &zefra::ui::WindowPrinter::finished);
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok};
        clickStampa();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().back().text, told);
        QVERIFY(window().isVisible());
    }

    void cancelPrintsNothing() {
        printer().setPrintSystem(gatedJob(system_, PrintOutcome::Printed), 60s);
        const MessageBoxAnswerer answerer{Answer::Cancel};
        clickStampa();
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(!printer().busy());
        QCOMPARE(system_->callCount(), 0);
    }

    // A window closed with its print under way: the page is given up, and
    // the job's thread ends on its own with nothing of the window left.
    void closedWindowGivesThePageUp() {
        std::optional<zefra::ui::MainWindow> window;
        window.emplace();
        window->windowPrinter().setPrintSystem(gatedJob(system_, PrintOutcome::Abandoned), 60s);
        window->windowPrinter().print();
        QTRY_COMPARE(system_->callCount(), 1);
        window.reset();
        system_->openGate();
        QVERIFY(system_->waitReturned(1));
        QVERIFY(system_->abandonedWhenLeft);
    }

private:
    zefra::ui::MainWindow &window() { return fixture_->window; }
    zefra::ui::WindowPrinter &printer() { return fixture_->window.windowPrinter(); }
    void clickStampa() {
        QTest::mouseClick(control<QPushButton>(window(), "Command2"), Qt::LeftButton);
    }

    std::shared_ptr<GatedPrintSystem> system_;
    std::optional<zefra::test::WindowFixture> fixture_;
};

QTEST_MAIN(WindowPrinterTest)
#include "window_printer_test.moc"
