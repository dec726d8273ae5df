// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window, read through Qt's accessible
// interfaces as the platform's bridge reads them: every row of the layout in
// the tree once or, for the decorations, not at all; a name for every control
// that takes the focus, from the labels beside it, the one before it first;
// named option groups whose buttons say where they stand; each result named by
// what it measures, its text and where it stands, reached with F6 and the
// arrow keys, copied with Ctrl+C; the error label a plain label (when a screen
// reader hears of the error is error_announcement_test's); the window a window
// named by its title. Switching accessibility on changes nothing the window
// shows.

#include "window_fixture.h"

#include "ui/controls/layout_table.h"
#include "ui/controls/result_captions.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <memory>

using zefra::test::control;
using zefra::ui::toQString;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

QAccessibleInterface *interfaceOf(const QWidget &window, const QString &name) {
    return QAccessible::queryAccessibleInterface(window.findChild<QObject *>(name));
}

// Every interface below root, each with the path that reached it.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (child != nullptr) {
            found << child;
            collect(child, found);
        }
    }
}

QStringList objectNames(const QList<QPair<QAccessibleInterface *, QAccessible::Relation>> &rels) {
    QStringList names;
    for (const auto &[iface, relation] : rels) {
        names << (iface != nullptr && iface->object() != nullptr ? iface->object()->objectName()
                                                                 : QStringLiteral("?"));
    }
    return names;
}

bool takesFocus(zefra::ui::Kind kind) {
    using zefra::ui::Kind;
    return kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::OptionButton ||
           kind == Kind::CheckBox || kind == Kind::CommandButton;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(fixture_->show());
        QTRY_VERIFY(!fixture_->window.grab().isNull());
        before_ = fixture_->window.grab().toImage();
        // As an assistive technology does, after the window is up.
        QAccessible::setActive(true);
    }

    void switchingAccessibilityOnChangesNothingShown() {
        QCOMPARE(window().grab().toImage(), before_);
    }

    void windowIsAWindowNamedByItsTitle() {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window());
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Win ZEFRA - calc   v1.6"));
    }

    void everyRowIsInTheTreeOnceOrLeftOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inTree");
        for (const zefra::ui::ControlRow &row : zefra::ui::kLayout) {
            // The signs of degrees, minutes and seconds only mark rows of
            // results whose names say their unit.
            const bool decoration = row.name == "Shape1" || row.name == "Line1" ||
                                    row.name == "Label16" || row.name == "Label11" ||
                                    row.name == "Label12" || row.name == "Label13";
            QTest::newRow(row.name.data()) << toQString(row.name) << !decoration;
        }
    }
    void everyRowIsInTheTreeOnceOrLeftOut() {
        QFETCH(QString, name);
        QFETCH(bool, inTree);
        QList<QAccessibleInterface *> tree;
        collect(QAccessible::queryAccessibleInterface(&window()), tree);
        QAccessibleInterface *iface = interfaceOf(window(), name);
        QVERIFY(iface != nullptr);
        QCOMPARE(tree.count(iface), inTree ? 1 : 0);
        if (inTree) {
            // Down from the window and up from the control meet.
            QAccessibleInterface *parent = iface->parent();
            QVERIFY(parent != nullptr);
            const int index = parent->indexOfChild(iface);
            QVERIFY(index >= 0);
            QCOMPARE(parent->child(index), iface);
        }
    }

    void focusableControlsHaveNamesThatAreNotTheirValues_data() {
        QTest::addColumn<QString>("name");
        for (const zefra::ui::ControlRow &row : zefra::ui::kLayout) {
            if (takesFocus(row.kind)) {
                QTest::newRow(row.name.data()) << toQString(row.name);
            }
        }
    }
    void focusableControlsHaveNamesThatAreNotTheirValues() {
        QFETCH(QString, name);
        QAccessibleInterface *iface = interfaceOf(window(), name);
        QVERIFY(iface != nullptr);
        const QString accessibleName = iface->text(QAccessible::Name);
        QVERIFY2(!accessibleName.trimmed().isEmpty(), qPrintable(name));
        QVERIFY2(accessibleName != iface->text(QAccessible::Value), qPrintable(accessibleName));
    }

    void inputsAreNamedByTheLabelsBesideThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        // In order: a screen reader takes the first as the label.
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("TxtF") << QStringLiteral("TxtF") << QAccessible::EditableText
                              << QStringLiteral("FOCALE (mm)")
                              << QStringList{QStringLiteral("Label6"), QStringLiteral("Label7")};
        QTest::newRow("CmbD") << QStringLiteral("CmbD") << QAccessible::ComboBox
                              << QStringLiteral("Declinazione:")
                              << QStringList{QStringLiteral("Label18")};
        QTest::newRow("CmbFormato") << QStringLiteral("CmbFormato") << QAccessible::ComboBox
                                    << QStringLiteral("Seleziona la dimensione del negativo:")
                                    << QStringList{QStringLiteral("Label5")};
        QTest::newRow("TxtDimOgg")
            << QStringLiteral("TxtDimOgg") << QAccessible::EditableText
            << QStringLiteral("Un oggetto di:") << QStringList{QStringLiteral("Label2")};
    }
    void inputsAreNamedByTheLabelsBesideThem() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        QAccessibleInterface *iface = interfaceOf(window(), control);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
        QCOMPARE(objectNames(iface->relations(QAccessible::Label)), labels);
        for (const QString &label : labels) {
            QAccessibleInterface *labelIface = interfaceOf(window(), label);
            QCOMPARE(objectNames(labelIface->relations(QAccessible::Labelled)),
                     QStringList{control});
        }
    }

    void comboBoxKeepsItsNameWhateverItShows_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("entry");
        QTest::newRow("CmbFormato") << QStringLiteral("CmbFormato") << 1;
        QTest::newRow("CmbD") << QStringLiteral("CmbD") << 3;
    }
    void comboBoxKeepsItsNameWhateverItShows() {
        QFETCH(QString, control);
        QFETCH(int, entry);
        auto *combo = window().findChild<QComboBox *>(control);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
        const QString name = iface->text(QAccessible::Name);
        combo->setCurrentIndex(entry);
        QCOMPARE(iface->text(QAccessible::Value), combo->itemText(entry));
        QCOMPARE(iface->text(QAccessible::Name), name);
        // The list and the edit field, as Qt's own combo boxes have them.
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->child(1)->role(), QAccessible::EditableText);
        QCOMPARE(iface->child(1)->text(QAccessible::Name), name);
        QCOMPARE(iface->child(0)->childCount(), combo->count());
        // Its text is its value, for a review of the screen, and takes no edits.
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), combo->itemText(entry));
        text->setSelection(0, 0, 1);
        QVERIFY(!combo->lineEdit()->hasSelectedText());
    }

    void optionButtonsSitInNamedGroups_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("unit") << QStringLiteral("Frame3")
                              << QStringLiteral("Un oggetto di: unità di misura")
                              << QStringList{QStringLiteral("OptGradi"), QStringLiteral("OptPrimi"),
                                             QStringLiteral("OptSecondi")};
        QTest::newRow("print size")
            << QStringLiteral("Frame4") << QStringLiteral("Formato della stampa")
            << QStringList{QStringLiteral("Opt1"), QStringLiteral("Opt2"), QStringLiteral("Opt3"),
                           QStringLiteral("Opt4"), QStringLiteral("Opt5"), QStringLiteral("Opt6")};
    }
    void optionButtonsSitInNamedGroups() {
        QFETCH(QString, container);
        QFETCH(QString, group);
        QFETCH(QStringList, buttons);
        QAccessibleInterface *groupIface = interfaceOf(window(), buttons.first())->parent();
        QVERIFY(groupIface != nullptr);
        QCOMPARE(groupIface->role(), QAccessible::Grouping);
        QCOMPARE(groupIface->text(QAccessible::Name), group);
        QCOMPARE(groupIface->parent(), interfaceOf(window(), container));
        QStringList children;
        for (int i = 0; i < groupIface->childCount(); ++i) {
            children << groupIface->child(i)->object()->objectName();
        }
        QCOMPARE(children, buttons);
        for (int i = 0; i < buttons.size(); ++i) {
            QAccessibleInterface *iface = interfaceOf(window(), buttons.at(i));
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->parent(), groupIface);
            QVERIFY(iface->state().checkable);
            // Where it stands, which Qt cannot tell a screen reader otherwise.
            QCOMPARE(iface->text(QAccessible::Description),
                     QStringLiteral("%1 di %2").arg(i + 1).arg(buttons.size()));
        }
        // The group spans its buttons, so a point on a button finds it.
        const QRect first = interfaceOf(window(), buttons.first())->rect();
        QVERIFY(groupIface->rect().contains(first));
        QCOMPARE(groupIface->childAt(first.center().x(), first.center().y()),
                 interfaceOf(window(), buttons.first()));
    }

    void choosingAnOptionIsSeenAsChecked() {
        auto *button = window().findChild<QAbstractButton *>(QStringLiteral("OptPrimi"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(!iface->state().checked);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(button->isChecked());
        QVERIFY(iface->state().checked);
        QVERIFY(!interfaceOf(window(), QStringLiteral("OptGradi"))->state().checked);
    }

    void resultsAreNamedByWhatTheyMeasureAndTheirText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("LblSecondi")
            << QStringLiteral("LblSecondi")
            << QStringLiteral(
                   "Tempo massimo di esposizione senza inseguimento: 0,28 secondi, 1 di 14");
        QTest::newRow("LblXG") << QStringLiteral("LblXG")
                               << QStringLiteral("Larghezza del campo: 1,036 gradi, 4 di 14");
        QTest::newRow("LblZS") << QStringLiteral("LblZS")
                               << QStringLiteral("Diagonale del campo: 4485,828 secondi, 12 di 14");
        QTest::newRow("LblScalaSec")
            << QStringLiteral("LblScalaSec")
            << QStringLiteral("Sul negativo 1 mm corrisponde a: 103,67 secondi, 2 di 14");
    }
    void resultsAreNamedByWhatTheyMeasureAndTheirText() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface *iface = interfaceOf(window(), control);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->state().focusable);
    }

    void everyResultSaysWhatItMeasuresAndWhereItStands() {
        QSet<QString> names;
        int place = 0;
        for (const zefra::ui::ResultCaption &result : zefra::ui::kResultCaptions) {
            auto *label = control<QLabel>(window(), result.control);
            const QString name =
                QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            QVERIFY2(
                name.endsWith(QStringLiteral(": %1, %2 di 14").arg(label->text()).arg(++place)),
                qPrintable(name));
            names << name;
        }
        QCOMPARE(names.size(), static_cast<qsizetype>(zefra::ui::kResultCaptions.size()));
    }

    void resultNamesFollowTheRecalculation() {
        auto *focal = control<QLineEdit>(window(), "TxtF");
        QAccessibleInterface *iface = interfaceOf(window(), QStringLiteral("LblXG"));
        const QString before = iface->text(QAccessible::Name);
        focal->setFocus();
        QTest::keyClick(focal, Qt::Key_End);
        QTest::keyClicks(focal, "0");
        QTRY_VERIFY(iface->text(QAccessible::Name) != before);
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("Larghezza del campo: %1, 4 di 14")
                     .arg(control<QLabel>(window(), "LblXG")->text()));
        QTest::keyClick(focal, Qt::Key_Backspace);
    }

    // F6 takes the focus from the field to the results and back; the arrow
    // keys go through them; Tab goes back and on. A click leaves them alone.
    void resultKeysGoThroughTheResultsAndBack() {
        auto *focal = control<QLineEdit>(window(), "TxtF");
        focal->setFocus();
        QTRY_VERIFY(focal->hasFocus());
        const auto focused = [] {
            QWidget *focus = QApplication::focusWidget();
            return focus != nullptr ? focus->objectName() : QString();
        };
        QTest::keyClick(focal, Qt::Key_F6);
        QCOMPARE(focused(), QStringLiteral("LblSecondi"));
        QVERIFY(interfaceOf(window(), QStringLiteral("LblSecondi"))->state().focused);
        for (std::size_t i = 1; i < zefra::ui::kResultCaptions.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(focused(), toQString(zefra::ui::kResultCaptions[i].control));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("DimStampa"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("LblDimPellicola"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(focused(), QStringLiteral("LblSecondi"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(focused(), QStringLiteral("DimStampa"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(focused(), QStringLiteral("TxtF"));
        // Back at the result last heard; F6 again returns.
        QTest::keyClick(focal, Qt::Key_F6);
        QCOMPARE(focused(), QStringLiteral("DimStampa"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(focused(), QStringLiteral("TxtF"));
        // Tab from a result: the stop after the field.
        QTest::keyClick(focal, Qt::Key_F6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("CmbD"));
        QTest::mouseClick(control<QLabel>(window(), "LblXG"), Qt::LeftButton);
        QCOMPARE(focused(), QStringLiteral("CmbD"));
        focal->setFocus();
    }

    // Not a notification: one would be spoken the moment the label appears,
    // at the first "0" of "0,5".
    void errorLabelIsALabelSeenOnlyWhileShown() {
        auto *focal = control<QLineEdit>(window(), "TxtF");
        QAccessibleInterface *iface = interfaceOf(window(), QStringLiteral("LabelErrore"));
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Errore nell'input dei dati"));
        QVERIFY(iface->state().invisible);
        focal->setFocus();
        QTest::keyClick(focal, Qt::Key_End);
        QTest::keyClicks(focal, "x");
        QTRY_VERIFY(!iface->state().invisible);
        QTest::keyClick(focal, Qt::Key_Backspace);
        QTRY_VERIFY(iface->state().invisible);
    }

    // Ctrl+C in the results copies the result heard as its text; Ctrl+Shift+C
    // all of them, one a line, in the order of the result keys.
    void resultKeysCopyTheResults() {
        auto *focal = control<QLineEdit>(window(), "TxtF");
        focal->setFocus();
        QTest::keyClick(focal, Qt::Key_F6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LblXG"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Larghezza del campo: 1,036 gradi"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.first(),
                 QStringLiteral("Tempo massimo di esposizione senza inseguimento: 0,28 secondi"));
        QCOMPARE(lines.at(3), QStringLiteral("Larghezza del campo: 1,036 gradi"));
        QCOMPARE(lines.at(13), QStringLiteral("Dimensione dell'oggetto sulla stampa: ") +
                                   control<QLabel>(window(), "DimStampa")->text());
        QCOMPARE(lines.last(), QString());
        // Still in the results, and the field as it was.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LblXG"));
        QCOMPARE(focal->text(), QStringLiteral("2000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // Back from the results, the field's caret and selection are as they
    // were, whichever way the selection ran: the next BackSpace takes only
    // what was selected.
    void leavingTheResultsRestoresCaretAndSelection_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("caret alone, Escape") << "TxtF" << 2 << 2 << "Escape";
        QTest::newRow("forwards, F6") << "TxtF" << 1 << 3 << "F6";
        QTest::newRow("backwards, Escape") << "TxtDimOgg" << 3 << 1 << "Escape";
        QTest::newRow("combo box, F6") << "CmbD" << 0 << 1 << "F6";
    }
    void leavingTheResultsRestoresCaretAndSelection() {
        QFETCH(QString, field);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(QString, leaveBy);
        QWidget *input = window().findChild<QWidget *>(field);
        auto *combo = qobject_cast<QComboBox *>(input);
        QLineEdit *edit = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit *>(input);
        input->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        edit->setSelection(anchor, cursor - anchor);
        const QString text = edit->text();
        const QString selected = edit->selectedText();
        QTest::keyClick(edit, Qt::Key_F6);
        QVERIFY(!edit->hasFocus());
        QTest::keyClick(QApplication::focusWidget(),
                        leaveBy == QStringLiteral("F6") ? Qt::Key_F6 : Qt::Key_Escape);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->cursorPosition(), cursor);
        QCOMPARE(edit->selectedText(), selected);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text().size(),
                 text.size() - std::max<qsizetype>(selected.size(), cursor > 0 ? 1 : 0));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void decorationsAreNotFoundAtTheirPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Shape1") << QStringLiteral("Shape1");
        QTest::newRow("Line1") << QStringLiteral("Line1");
    }
    void decorationsAreNotFoundAtTheirPlace() {
        QFETCH(QString, name);
        auto *decoration = window().findChild<QWidget *>(name);
        QVERIFY(decoration != nullptr);
        // A corner of the shape, on its outline, where no other control lies.
        const QPoint corner = decoration->mapToGlobal(QPoint(0, 0));
        QAccessibleInterface *container = QAccessible::queryAccessibleInterface(&window());
        QAccessibleInterface *hit = container->childAt(corner.x(), corner.y());
        while (hit != nullptr) {
            QVERIFY(hit->object() != decoration);
            hit = hit->childAt(corner.x(), corner.y());
        }
    }

private:
    QWidget &window() { return fixture_->window; }

    std::unique_ptr<zefra::test::WindowFixture> fixture_ =
        std::make_unique<zefra::test::WindowFixture>();
    QImage before_;
};

QTEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
