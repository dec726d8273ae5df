// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard alone: the tab order with its two
// option groups as single stops, arrows within a group, Alt+E, Enter and the
// space bar.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include "report_file/report_file.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using zefra::test::control;
using zefra::test::MessageBoxAnswerer;
using zefra::ui::MainWindow;

namespace {

QString focusName() {
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Closing a window here must not end the test's own event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        fixture_.emplace();
        QVERIFY(fixture_->show());
        QTRY_COMPARE(focusName(), QStringLiteral("TxtF"));
    }
    void cleanup() { fixture_.reset(); }

    void tabVisitsEachStopOnce_data() {
        QTest::addColumn<QStringList>("chosenFirst");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("start selections")
            << QStringList{}
            << QStringList{"CmbD",    "CmbFormato", "OptGradi",  "TxtDimOgg", "Opt1",
                           "CmdEsci", "Command2",   "ChkOutput", "TxtF"};
        QTest::newRow("other selections")
            << QStringList{"OptSecondi", "Opt4"}
            << QStringList{"CmbD",    "CmbFormato", "OptSecondi", "TxtDimOgg", "Opt4",
                           "CmdEsci", "Command2",   "ChkOutput",  "TxtF"};
    }
    void tabVisitsEachStopOnce() {
        QFETCH(QStringList, chosenFirst);
        QFETCH(QStringList, stops);
        for (const QString &name : chosenFirst) {
            fixture_->window.findChild<QRadioButton *>(name)->click();
        }
        control<QLineEdit>(fixture_->window, "TxtF")->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("TxtF"));

        QStringList forward;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusName();
        }
        QCOMPARE(forward, stops);

        QStringList backward;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            backward.prepend(focusName());
        }
        QStringList expectedBackward = stops;
        expectedBackward.move(expectedBackward.size() - 1, 0); // ends where it began, on TxtF
        QCOMPARE(backward, expectedBackward);
        QCOMPARE(fixture_->recalculations.count(), chosenFirst.size());
    }

    void arrowsMoveTheSelectionWithinAGroup() {
        // Opt1 is selected; its group is the stop after TxtDimOgg.
        control<QLineEdit>(fixture_->window, "TxtDimOgg")->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("TxtDimOgg"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Opt1"));

        const std::array<std::pair<Qt::Key, const char *>, 3> moves{{
            {Qt::Key_Down, "Opt2"},
            {Qt::Key_Right, "Opt4"},
            {Qt::Key_Up, "Opt3"},
        }};
        int steps = 0;
        for (const auto &[key, reached] : moves) {
            QTest::keyClick(QApplication::focusWidget(), key);
            ++steps;
            QCOMPARE(focusName(), QString::fromLatin1(reached));
            QVERIFY(fixture_->window.findChild<QRadioButton *>(reached)->isChecked());
            QCOMPARE(fixture_->recalculations.count(), steps);
        }
        QVERIFY(fixture_->window.model().Opt3.Value);
        QVERIFY(!fixture_->window.model().Opt1.Value && !fixture_->window.model().Opt2.Value &&
                !fixture_->window.model().Opt4.Value);
        QVERIFY(fixture_->window.model().OptGradi.Value); // the other group keeps its choice

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CmdEsci"));
    }

    void arrowsInTheUnitGroupRecalculateOncePerStep() {
        control<QRadioButton>(fixture_->window, "OptGradi")->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("OptGradi"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("OptSecondi"));
        QCOMPARE(fixture_->recalculations.count(), 2);
        QVERIFY(fixture_->window.model().OptSecondi.Value &&
                !fixture_->window.model().OptGradi.Value);
    }

    void altEPressesTheExitButton() {
        const MessageBoxAnswerer answerer{MessageBoxAnswerer::Answer::Cancel};
        QTest::keyClick(&fixture_->window, Qt::Key_E, Qt::AltModifier);
        // The access key animates the press: the click follows a moment later.
        QTRY_COMPARE(answerer.shown().size(), 1);
        QVERIFY(answerer.shown().front().text.startsWith(QStringLiteral("Grazie")));
        QVERIFY(fixture_->window.isVisible());
    }

    // Enter presses the command button that has the focus, and no other:
    // neither button is the window's default one.
    void enterPressesOnlyAFocusedButton() {
        const MessageBoxAnswerer answerer{MessageBoxAnswerer::Answer::Cancel};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(answerer.shown().size(), 0);
        QVERIFY(fixture_->window.isVisible());

        control<QPushButton>(fixture_->window, "Command2")->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("Command2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.shown().front().text, QStringLiteral("Vuoi VERAMENTE stampare?"));
        QCOMPARE(fixture_->recalculations.count(), 0);
    }

    void spaceTicksAndUnticksTheReportBox() {
        // ChkOutput is the stop before TxtF.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("ChkOutput"));
        auto *box = control<QCheckBox>(fixture_->window, "ChkOutput");
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QCOMPARE(fixture_->recalculations.count(), 1);
        QVERIFY(fixture_->reportCaughtUp());
        QVERIFY(QFileInfo::exists(zefra::ui::toQString(zefra::kReportFileName)));
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->isChecked());
        QCOMPARE(fixture_->window.model().ChkOutput.Value, 0);
        QCOMPARE(fixture_->recalculations.count(), 2);
    }

private:
    std::optional<zefra::test::WindowFixture> fixture_;
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
