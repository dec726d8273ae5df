// SPDX-License-Identifier: GPL-3.0-or-later
// Which user actions recalculate, and how often: every recalculation is
// counted through MainWindow::recalculated, and after each the window must
// show what the core computes from the same inputs.

#include "window_fixture.h"

#include "report_file/report_file.h"
#include "ui/window/main_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTestEventList>

#include <array>
#include <optional>

using zefra::test::control;
using zefra::test::differenceFromModel;
using zefra::test::recalculatedFrom;
using zefra::ui::MainWindow;
using zefra::ui::toQString;

namespace {

QTestEventList clearAndType(const QString &text) {
    QTestEventList events;
    events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    events.addKeyClicks(text);
    return events;
}

} // namespace

class WindowEventsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture_.emplace();
        QVERIFY(fixture_->show());
    }
    void cleanup() { fixture_.reset(); }

    void eachTypedCharacterRecalculatesOnce() {
        auto *focal = control<QLineEdit>(fixture_->window, "TxtF");
        clearAndType("1000").simulate(focal);
        QCOMPARE(fixture_->recalculations.count(), 4);
        QCOMPARE(fixture_->window.model().TxtF.Text, std::string("1000"));
        QCOMPARE(control<QLabel>(fixture_->window, "LblSecondi")->text(),
                 QStringLiteral("0,55 secondi"));
        QCOMPARE(control<QLabel>(fixture_->window, "LblScalaSec")->text(),
                 QStringLiteral("207,35 secondi"));
        QCOMPARE(control<QLabel>(fixture_->window, "LblXG")->text(), QStringLiteral("2,073 gradi"));
        QCOMPARE(control<QLabel>(fixture_->window, "LblDimPellicola")->text(),
                 QStringLiteral("8,68 mm."));
        QCOMPARE(control<QLabel>(fixture_->window, "DimStampa")->text(),
                 QStringLiteral("36,16 mm."));
        QVERIFY(control<QLabel>(fixture_->window, "LabelErrore")->isHidden());
    }

    void deletingTheLastCharacterShowsTheErrorAndKeepsTheResults() {
        auto *focal = control<QLineEdit>(fixture_->window, "TxtF");
        QTest::keyClick(focal, Qt::Key_End);
        const QString scaleBefore = control<QLabel>(fixture_->window, "LblScalaSec")->text();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(focal, Qt::Key_Backspace);
        }
        QCOMPARE(fixture_->recalculations.count(), 4);
        QCOMPARE(focal->text(), QString());
        QVERIFY(control<QLabel>(fixture_->window, "LabelErrore")->isVisible());
        QVERIFY(fixture_->window.model().LabelErrore.Visible);
        QVERIFY(control<QLabel>(fixture_->window, "LblScalaSec")->text() !=
                scaleBefore); // "200" was accepted
        const QString shownAfterError = control<QLabel>(fixture_->window, "LblScalaSec")->text();
        QTest::keyClicks(focal, "5");
        QCOMPARE(fixture_->recalculations.count(), 5);
        QVERIFY(control<QLabel>(fixture_->window, "LabelErrore")->isHidden());
        QVERIFY(control<QLabel>(fixture_->window, "LblScalaSec")->text() != shownAfterError);
    }

    // Edits that are not typing into a recalculating field, or that are, counted.
    void editsRecalculateOncePerChange_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<int>("recalculations");
        QTestEventList moves;
        moves.addKeyClick(Qt::Key_Home);
        moves.addKeyClick(Qt::Key_Right);
        moves.addKeyClick(Qt::Key_End);
        QTest::newRow("TxtF: caret moves") << "TxtF" << moves << 0;
        QTestEventList cut;
        cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
        QTest::newRow("TxtF: select all and cut") << "TxtF" << cut << 1;
        QTest::newRow("TxtDimOgg: two characters") << "TxtDimOgg" << clearAndType("12") << 2;
        QTest::newRow("CmbD: two characters") << "CmbD" << clearAndType("45") << 2;
        QTestEventList enteredEntry = clearAndType("45");
        enteredEntry.addKeyClick(Qt::Key_Return);
        QTest::newRow("CmbD: an entry's text and Enter") << "CmbD" << enteredEntry << 2;
        QTestEventList leftEntry = clearAndType("30");
        leftEntry.addKeyClick(Qt::Key_Tab);
        QTest::newRow("CmbD: an entry's text and Tab") << "CmbD" << leftEntry << 2;
        QTest::newRow("CmbFormato: typing") << "CmbFormato" << clearAndType("13 x 18") << 0;
        QTestEventList formatEntry = clearAndType("102 x 127");
        formatEntry.addKeyClick(Qt::Key_Return);
        formatEntry.addKeyClick(Qt::Key_Tab);
        QTest::newRow("CmbFormato: an entry's text, Enter and Tab")
            << "CmbFormato" << formatEntry << 0;
    }
    void editsRecalculateOncePerChange() {
        QFETCH(QString, name);
        QFETCH(QTestEventList, events);
        QFETCH(int, recalculations);
        auto *widget = fixture_->window.findChild<QWidget *>(name);
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        events.simulate(widget);
        QCOMPARE(fixture_->recalculations.count(), recalculations);
        const QString mismatch = differenceFromModel(fixture_->window, fixture_->window.model());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void typingIntoTheFormatBoxKeepsItsListAndItsText() {
        auto *combo = control<QComboBox>(fixture_->window, "CmbFormato");
        const QString captionsBefore = control<QLabel>(fixture_->window, "LblXG")->text();
        combo->setFocus(); // a completer would act on a focused field only
        QTRY_VERIFY(combo->hasFocus());
        clearAndType("  4").simulate(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("  4")); // nothing completed
        QCOMPARE(fixture_->window.model().CmbFormato.ListIndex, -1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->count(), 7); // nothing inserted
        QCOMPARE(combo->itemText(1), QStringLiteral("  45 x  60"));
        QCOMPARE(fixture_->recalculations.count(), 0);
        QCOMPARE(control<QLabel>(fixture_->window, "LblXG")->text(), captionsBefore);
        QCOMPARE(fixture_->window.model().CmbFormato.Text, std::string("  4"));
    }

    void formatIndexFollowsTheTextShown() {
        auto *combo = control<QComboBox>(fixture_->window, "CmbFormato");
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down); // entry 1, "  45 x  60"
        QCOMPARE(fixture_->window.model().CmbFormato.ListIndex, 1);
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(combo->currentText(), QStringLiteral("  45 x  6"));
        QCOMPARE(fixture_->window.model().CmbFormato.ListIndex, -1);
        QTest::keyClicks(combo, "0");
        QCOMPARE(fixture_->window.model().CmbFormato.ListIndex, 1);
        QCOMPARE(fixture_->recalculations.count(), 2); // the two picks, no typing
    }

    void pickingFromAListRecalculatesOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("CmbD: 45") << "CmbD" << 3 << "45";
        QTest::newRow("CmbFormato: 45 x 60") << "CmbFormato" << 1 << "  45 x  60";
        QTest::newRow("CmbFormato: 60 x 70") << "CmbFormato" << 3 << "  60 x  70";
        QTest::newRow("CmbFormato: 102 x 127") << "CmbFormato" << 6 << "102 x 127";
    }
    void pickingFromAListRecalculatesOnce() {
        QFETCH(QString, name);
        QFETCH(int, entry);
        QFETCH(QString, text);
        auto *combo = fixture_->window.findChild<QComboBox *>(name);
        // The arrow button at the right end drops the list down.
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 5, combo->height() / 2));
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(combo->model()->index(entry, 0));
        // As a hand does: over the entry first, then the click.
        QTest::mouseMove(list->viewport(), item.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());

        QCOMPARE(fixture_->recalculations.count(), 1);
        QCOMPARE(combo->currentText(), text);
        zefra::Form1 inputs;
        if (name == QStringLiteral("CmbD")) {
            QCOMPARE(fixture_->window.model().CmbD.Text, text.toStdString());
            inputs.CmbD.Text = text.toStdString();
        } else {
            QCOMPARE(fixture_->window.model().CmbFormato.ListIndex, entry);
            QCOMPARE(fixture_->window.model().CmbFormato.Text, text.toStdString());
            inputs.CmbFormato = {text.toStdString(), static_cast<std::int16_t>(entry)};
        }
        const QString mismatch = differenceFromModel(fixture_->window, recalculatedFrom(inputs));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(control<QLabel>(fixture_->window, "LblXG")->text() != QStringLiteral("XG"));
    }

    void arrowKeysOnAClosedListPickOncePerStep() {
        auto *declination = control<QComboBox>(fixture_->window, "CmbD");
        QTest::keyClick(declination, Qt::Key_Down);
        QTest::keyClick(declination, Qt::Key_Down);
        QTest::keyClick(declination, Qt::Key_Down);
        QCOMPARE(fixture_->recalculations.count(), 3);
        QCOMPARE(declination->currentText(), QStringLiteral("30"));
        QCOMPARE(fixture_->window.model().CmbD.Text, std::string("30"));
    }

    void choosingAnOptionRecalculatesOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keptSelected"); // the other group's choice
        for (const char *unit : {"OptPrimi", "OptSecondi"}) {
            QTest::newRow(unit) << unit << "Opt1";
        }
        for (const char *print : {"Opt2", "Opt4", "Opt6"}) {
            QTest::newRow(print) << print << "OptGradi";
        }
    }
    void choosingAnOptionRecalculatesOnce() {
        QFETCH(QString, name);
        QFETCH(QString, keptSelected);
        auto *button = fixture_->window.findChild<QRadioButton *>(name);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fixture_->recalculations.count(), 1);
        QVERIFY(button->isChecked());
        QVERIFY(fixture_->window.findChild<QRadioButton *>(keptSelected)->isChecked());

        const zefra::Form1 &model = fixture_->window.model();
        const std::array<std::pair<const char *, bool>, 9> values{{
            {"OptGradi", model.OptGradi.Value},
            {"OptPrimi", model.OptPrimi.Value},
            {"OptSecondi", model.OptSecondi.Value},
            {"Opt1", model.Opt1.Value},
            {"Opt2", model.Opt2.Value},
            {"Opt3", model.Opt3.Value},
            {"Opt4", model.Opt4.Value},
            {"Opt5", model.Opt5.Value},
            {"Opt6", model.Opt6.Value},
        }};
        for (const auto &[option, value] : values) {
            QVERIFY2(value == (option == name || option == keptSelected), option);
        }
        const QString mismatch = differenceFromModel(fixture_->window, recalculatedFrom(model));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The button already selected changes nothing and recalculates nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fixture_->recalculations.count(), 1);
    }

    void eachTickAndUntickRecalculates() {
        auto *box = control<QCheckBox>(fixture_->window, "ChkOutput");
        const QString report = toQString(zefra::kReportFileName);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(fixture_->recalculations.count(), 1);
        QCOMPARE(fixture_->window.model().ChkOutput.Value, 1);
        QVERIFY(fixture_->reportCaughtUp());
        QVERIFY(QFileInfo::exists(report));

        QVERIFY(QFile::remove(report));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(fixture_->recalculations.count(), 2);
        QCOMPARE(fixture_->window.model().ChkOutput.Value, 0);
        QVERIFY(fixture_->reportCaughtUp());
        QVERIFY(!QFileInfo::exists(report)); // unticked: nothing written

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(fixture_->recalculations.count(), 3);
        QVERIFY(box->isChecked());
        QVERIFY(fixture_->reportCaughtUp());
        QVERIFY(QFileInfo::exists(report));
    }

private:
    std::optional<zefra::test::WindowFixture> fixture_;
};

QTEST_MAIN(WindowEventsTest)
#include "window_events_test.moc"
