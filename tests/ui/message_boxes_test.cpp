// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation boxes of the two command buttons, the warning about a
// report that cannot be written, and leaving the window.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include "core/credits.h"
#include "report_file/report_file.h"
#include "report_file/write_failure_reason.h"
#include "ui/controls/message_boxes.h"
#include "ui/window/farewell_text.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <optional>

using zefra::test::control;
using zefra::test::differenceFromModel;
using zefra::test::MessageBoxAnswerer;
using zefra::ui::MainWindow;
using zefra::ui::toQString;
using Answer = MessageBoxAnswerer::Answer;

Q_DECLARE_METATYPE(MessageBoxAnswerer::Answer)

namespace {

// Every way to answer a confirmation box; OK and Enter go on, the others cancel.
void addAnswers(const char *goesOn) {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>(goesOn);
    QTest::newRow("OK") << Answer::Ok << true;
    QTest::newRow("Enter") << Answer::Enter << true;
    QTest::newRow("Cancel") << Answer::Cancel << false;
    QTest::newRow("Esc") << Answer::Escape << false;
    QTest::newRow("box closed") << Answer::CloseBox << false;
}

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        // No print server here, so printing meets no default printer.
        qputenv("CUPS_SERVER", QDir::temp().filePath("zefra-no-print-server.sock").toUtf8());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "a default printer is still reachable");
    }

    void init() {
        fixture_.emplace();
        QVERIFY(fixture_->show());
    }
    void cleanup() { fixture_.reset(); }

    void farewellTextIsBuiltWithItsLineBreaks() {
        QCOMPARE(zefra::ui::farewellText("scrivi@example.org"),
                 QStringLiteral("Grazie per aver utilizzato questo programma\r\r\n"
                                "Per critiche e consigli scrivete a:\r\r\n"
                                "scrivi@example.org\r\r\n"
                                "Vuoi VERAMENTE uscire?\r"));
    }

    void lineBreaksAreShownAsTheyMean_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a\nb";
        QTest::newRow("CR, then CR LF") << "a\r\r\nb"
                                        << "a\n\nb";
        QTest::newRow("CR at the end") << "a\r"
                                       << "a\n";
        QTest::newRow("LF alone") << "a\nb"
                                  << "a\nb";
        QTest::newRow("LF CR") << "a\n\rb"
                               << "a\n\nb";
        QTest::newRow("no break") << "Vuoi VERAMENTE stampare?"
                                  << "Vuoi VERAMENTE stampare?";
    }
    void lineBreaksAreShownAsTheyMean() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(zefra::ui::withDisplayLineBreaks(text), shown);
    }

    void exitBox_data() { addAnswers("closes"); }
    void exitBox() {
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        const MessageBoxAnswerer answerer{answer};
        QTest::mouseClick(control<QPushButton>(fixture_->window, "CmdEsci"), Qt::LeftButton);

        QCOMPARE(answerer.shown().size(), 1);
        const MessageBoxAnswerer::Shown &box = answerer.shown().front();
        QCOMPARE(box.title, QStringLiteral("Zefra-CALC  v1.5"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Ok);
        QCOMPARE(box.escapeButton, QMessageBox::Cancel);
        QCOMPARE(box.text, QStringLiteral("Grazie per aver utilizzato questo programma\n\n"
                                          "Per critiche e consigli scrivete a:\n\n") +
                               toQString(zefra::kContactEmail) +
                               QStringLiteral("\n\nVuoi VERAMENTE uscire?\n"));
        QCOMPARE(fixture_->window.isVisible(), !closes);
        QCOMPARE(fixture_->recalculations.count(), 0);
    }

    void printBox_data() { addAnswers("prints"); }
    void printBox() {
        QFETCH(Answer, answer);
        QFETCH(bool, prints);
        const MessageBoxAnswerer answerer{answer, Answer::Ok};
        QTest::mouseClick(control<QPushButton>(fixture_->window, "Command2"), Qt::LeftButton);

        QVERIFY(!answerer.shown().isEmpty());
        const MessageBoxAnswerer::Shown &box = answerer.shown().front();
        QCOMPARE(box.title, QStringLiteral("Zefra-CALC  v1.5"));
        QCOMPARE(box.text, QStringLiteral("Vuoi VERAMENTE stampare?"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Ok);
        // With no default printer, printing says so in a second box, as soon
        // as the print system has answered.
        QTRY_COMPARE(answerer.shown().size(), prints ? 2 : 1);
        if (prints) {
            const MessageBoxAnswerer::Shown &noPrinter = answerer.shown().back();
            QCOMPARE(noPrinter.title, QStringLiteral("Zefra-CALC  v1.5"));
            QCOMPARE(noPrinter.icon, QMessageBox::Warning);
            QCOMPARE(noPrinter.text,
                     QStringLiteral("Nessuna stampante predefinita: impossibile stampare."));
        }
        QVERIFY(fixture_->window.isVisible());
        QCOMPARE(fixture_->recalculations.count(), 0);
    }

    void closeButtonClosesAtOnceWithoutABox() {
        const MessageBoxAnswerer answerer;
        QVERIFY(fixture_->window.close());
        QVERIFY(!fixture_->window.isVisible());
        QCOMPARE(answerer.shown().size(), 0);
        QVERIFY(!QFileInfo::exists(toQString(zefra::kReportFileName)));
    }

    // However far the writer is behind, the last report is on the disk once
    // the window is gone.
    void lastReportIsOnTheDiskOnceTheWindowIsGone() {
        std::string last;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::mouseClick(control<QCheckBox>(window, "ChkOutput"), Qt::LeftButton);
            auto *focal = control<QLineEdit>(window, "TxtF");
            QTest::keyClick(focal, Qt::Key_End);
            for (const Qt::Key key :
                 {Qt::Key_1, Qt::Key_Backspace, Qt::Key_2, Qt::Key_Backspace, Qt::Key_5}) {
                QTest::keyClick(focal, key);
            }
            QVERIFY(window.model().report);
            last = *window.model().report;
        }
        QFile report(toQString(zefra::kReportFileName));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(report.readAll().toStdString(), last);
        QVERIFY(QByteArray::fromStdString(last).contains("FOCALE 20005 mm"));
    }

    // A directory in the way of the report makes every write fail. The
    // writer tells the window from its own thread: each step waits for it to
    // catch up and for its word to arrive.
    void reportFailureIsToldOncePerRunOfFailures() {
        const QString report = toQString(zefra::kReportFileName);
        QVERIFY(QDir().mkdir(report));
        const MessageBoxAnswerer answerer;
        auto *focal = control<QLineEdit>(fixture_->window, "TxtF");

        QTest::mouseClick(control<QCheckBox>(fixture_->window, "ChkOutput"), Qt::LeftButton);
        QTRY_COMPARE(answerer.shown().size(), 1);
        const MessageBoxAnswerer::Shown &box = answerer.shown().front();
        QCOMPARE(box.title, QStringLiteral("Zefra-CALC  v1.5"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.text.contains(report));
        QVERIFY(box.text.contains(toQString(zefra::writeFailureReason(EISDIR))));

        QTest::keyClick(focal, Qt::Key_End);
        QTest::keyClicks(focal, "0");
        QVERIFY(fixture_->reportCaughtUp());
        QCOMPARE(answerer.shown().size(), 1); // the failure goes on: no second box
        QString mismatch = differenceFromModel(fixture_->window, fixture_->window.model());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch)); // results stay shown
        QVERIFY(control<QLabel>(fixture_->window, "LabelErrore")->isHidden());

        QVERIFY(QDir().rmdir(report));
        QTest::keyClick(focal, Qt::Key_Backspace);
        QVERIFY(fixture_->reportCaughtUp());
        QVERIFY(QFileInfo(report).isFile());
        QCOMPARE(answerer.shown().size(), 1);

        QVERIFY(QFile::remove(report));
        QVERIFY(QDir().mkdir(report));
        QTest::keyClicks(focal, "0");
        QTRY_COMPARE(answerer.shown().size(), 2); // failing anew after a write: told again
        QCOMPARE(fixture_->recalculations.count(), 4);
    }

private:
    std::optional<zefra::test::WindowFixture> fixture_;
};

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
