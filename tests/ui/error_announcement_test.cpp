// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of refused inputs: no alarm while a right
// value is typed; the error once the refused input has stood a moment, or at
// once when the user leaves the field; the inputs' descriptions saying so
// meanwhile, the results saying that they come from the last accepted inputs;
// the error withdrawn when the inputs are accepted again. The red label shows
// at once, as it always has. Offscreen, Qt passes no accessibility events on,
// so this reads what they would tell: the descriptions and the window's
// notification. How often Orca speaks is heard in the Orca test.

#include "window_fixture.h"

#include "ui/accessibility/accessible_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

using zefra::test::control;
using zefra::ui::toQString;

namespace {

const QString kError = QStringLiteral("Errore nell'input dei dati");
const QString kAcceptedAgain = QStringLiteral("Input dei dati corretto");

} // namespace

class ErrorAnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(fixture_->show());
        QAccessible::setActive(true);
        const QList<QObject *> all = fixture_->window.findChildren<QObject *>();
        const auto found = std::ranges::find_if(all, [](QObject *object) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            return iface != nullptr && iface->role() == QAccessible::Notification;
        });
        QVERIFY(found != all.end());
        notification_ = QAccessible::queryAccessibleInterface(*found);
        // Not one of the window's controls: no place on the screen.
        QVERIFY(qobject_cast<QWidget *>(*found) == nullptr);
    }

    void init() {
        // Every field as at start, the error withdrawn.
        for (const auto &[field, text] :
             {std::pair("TxtF", "2000"), std::pair("CmbD", "0"), std::pair("TxtDimOgg", "0,5")}) {
            QTest::keyClicks(focusedEmpty(field), text);
        }
        QVERIFY(!errorShown());
        QVERIFY(!description("TxtF").startsWith(kError));
    }

    // The first "0" of "0,5" and the sign of "-30" are refused only until the
    // next key: typed at a steady pace, and then left, nothing is said.
    void aRightValueTypedRaisesNoAlarm_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusedFirst");
        QTest::newRow("focal length below 1") << "TxtF"
                                              << "0,5"
                                              << "0";
        QTest::newRow("southern declination") << "CmbD"
                                              << "-30"
                                              << "-";
        QTest::newRow("object below 1") << "TxtDimOgg"
                                        << "0,2"
                                        << "0";
    }
    void aRightValueTypedRaisesNoAlarm() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, refusedFirst);
        const QString said = message();
        QWidget *input = focusedEmpty(field);
        QTest::keyClicks(input, refusedFirst);
        QVERIFY(errorShown());
        QVERIFY(!description(field).startsWith(kError));
        QTest::keyClicks(input, text.mid(refusedFirst.size()));
        QVERIFY(!errorShown());
        QTest::keyClick(input, Qt::Key_Tab);
        QTRY_VERIFY(!input->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(message(), said);
        QVERIFY(!description(field).startsWith(kError));
    }

    // Heard once the input has stood a moment: the notification says the
    // error label's caption, and the descriptions say it meanwhile. The error
    // is withdrawn with a phrase of its own.
    void aRefusedInputIsHeardAfterAPauseAndWithdrawn() {
        const QString said = message();
        QWidget *input = focusedEmpty("TxtF");
        QTest::keyClicks(input, "135x");
        QElapsedTimer sinceKey;
        sinceKey.start();
        QVERIFY(errorShown());
        QVERIFY(!description("TxtF").startsWith(kError));
        QCOMPARE(message(), said);
        QTRY_COMPARE(message(), kError);
        QVERIFY2(sinceKey.elapsed() >= 900, "heard before the pause was over");
        QVERIFY(!notification_->state().invisible);
        // Where-am-I in any input says so.
        for (const char *field : {"TxtF", "CmbD", "CmbFormato", "TxtDimOgg"}) {
            QVERIFY2(description(field).startsWith(kError + QStringLiteral(". ")), field);
        }
        QTest::keyClicks(input, "y");
        QTest::keyClick(input, Qt::Key_Backspace);
        QVERIFY(description("TxtF").startsWith(kError));
        QTest::keyClick(input, Qt::Key_Backspace);
        QVERIFY(!errorShown());
        QCOMPARE(description("TxtF"), QStringLiteral("Lunghezza focale dell'obiettivo o del "
                                                     "telescopio, in millimetri. Con F6 si va ai "
                                                     "risultati"));
        QCOMPARE(message(), kAcceptedAgain);
        QVERIFY(!notification_->state().invisible);
    }

    // Leaving the field for a control that is no input: a notification, once
    // the focus has moved on.
    void leavingARefusedFieldTellsAtOnce() {
        QWidget *input = focusedEmpty("TxtDimOgg");
        QTest::keyClicks(input, "0,2x");
        QTest::keyClick(input, Qt::Key_Tab);
        QVERIFY(!input->hasFocus());
        QTRY_COMPARE(message(), kError);
        QVERIFY(description("TxtDimOgg").startsWith(kError));
        QVERIFY(description("TxtF").startsWith(kError));
    }

    // Leaving the field for another input: that input's description has the
    // error as the focus reaches it, and no notification says it twice.
    void leavingForAnotherInputTellsInItsDescription() {
        const QString said = message();
        QWidget *input = focusedEmpty("TxtF");
        QTest::keyClicks(input, "2000x");
        QTest::keyClick(input, Qt::Key_Tab);
        QVERIFY(control<QComboBox>(fixture_->window, "CmbD")->hasFocus());
        QVERIFY(description("CmbD").startsWith(kError));
        QCoreApplication::processEvents();
        QCOMPARE(message(), said);
    }

    // While refused, every result says it comes from the last accepted
    // inputs, at once, with the caption it had.
    void resultsSayTheyComeFromTheLastAcceptedInputs() {
        auto *label = control<QLabel>(fixture_->window, "LblSecondi");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        const QString caption = label->text();
        const QString accepted =
            QStringLiteral("Tempo massimo di esposizione senza inseguimento: %1, 1 di 14")
                .arg(caption);
        QCOMPARE(iface->text(QAccessible::Name), accepted);
        QWidget *input = focusedEmpty("TxtF");
        QTest::keyClicks(input, "2000x");
        QCOMPARE(label->text(), caption);
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("Tempo massimo di esposizione senza inseguimento: %1, dagli "
                                "ultimi dati accettati, 1 di 14")
                     .arg(caption));
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(iface->text(QAccessible::Name), accepted);
    }

    // The object's size names the unit chosen beside it.
    void objectSizeNamesItsUnit() {
        const QString size = QStringLiteral("Dimensione angolare dell'oggetto, in ");
        QCOMPARE(description("TxtDimOgg"), size + QStringLiteral("gradi"));
        control<QRadioButton>(fixture_->window, "OptSecondi")->click();
        QCOMPARE(description("TxtDimOgg"), size + QStringLiteral("secondi"));
        control<QRadioButton>(fixture_->window, "OptGradi")->click();
        QCOMPARE(description("TxtDimOgg"), size + QStringLiteral("gradi"));
    }

private:
    bool errorShown() const {
        return !control<QLabel>(fixture_->window, "LabelErrore")->isHidden();
    }

    QString description(const QString &field) const {
        return QAccessible::queryAccessibleInterface(fixture_->window.findChild<QWidget *>(field))
            ->text(QAccessible::Description);
    }

    QLineEdit *editOf(const QString &field) const {
        if (auto *combo = fixture_->window.findChild<QComboBox *>(field)) {
            return combo->lineEdit();
        }
        return fixture_->window.findChild<QLineEdit *>(field);
    }

    // The field with the focus and no text, as the user clears it.
    QWidget *focusedEmpty(const QString &field) {
        QLineEdit *edit = editOf(field);
        QWidget *input = fixture_->window.findChild<QWidget *>(field);
        input->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        return edit;
    }

    QString message() const { return notification_->text(QAccessible::Name); }

    QAccessibleInterface *notification_ = nullptr;
    std::unique_ptr<zefra::test::WindowFixture> fixture_ =
        std::make_unique<zefra::test::WindowFixture>();
};

QTEST_MAIN(ErrorAnnouncementTest)

#include "error_announcement_test.moc"
