// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the started program are Italian whatever the locale the
// test runs under: the buttons of both confirmation boxes and the context
// menu of a text field. A missing translation changes nothing and leaves
// nothing behind.

#include "window_fixture.h"

#include "app/app_main.h"
#include "app/qt_translation.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using zefra::test::control;
using zefra::ui::MainWindow;

namespace {

// Notes the button texts of the next message box shown and answers it with
// Cancel.
class ButtonTextReader : public QObject {
public:
    ButtonTextReader() { qApp->installEventFilter(this); }
    ~ButtonTextReader() override { qApp->removeEventFilter(this); }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box == nullptr || event->type() != QEvent::Show) {
            return false;
        }
        for (QAbstractButton *button : box->buttons()) {
            texts << button->text();
        }
        QMetaObject::invokeMethod(
            box, [box] { box->button(QMessageBox::Cancel)->click(); }, Qt::QueuedConnection);
        return false;
    }
};

QStringList actionTexts(const QMenu &menu) {
    QStringList texts;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0);
        }
    }
    return texts;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

public:
    explicit QtTranslationTest(MainWindow &window)
        : window_(window) {}

private slots:
    void confirmationBoxesReadOkAndAnnulla_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("exit") << QStringLiteral("CmdEsci");
        QTest::newRow("print") << QStringLiteral("Command2");
    }
    void confirmationBoxesReadOkAndAnnulla() {
        QFETCH(QString, command);
        ButtonTextReader reader;
        control<QPushButton>(window_, command.toStdString())->click();
        reader.texts.sort();
        QCOMPARE(reader.texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("OK")}));
        QVERIFY(window_.isVisible());
    }

    void textFieldMenusAreItalian_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("focal length") << QStringLiteral("TxtF");
        QTest::newRow("object size") << QStringLiteral("TxtDimOgg");
    }
    void textFieldMenusAreItalian() {
        QFETCH(QString, field);
        auto *edit = control<QLineEdit>(window_, field.toStdString());
        QVERIFY(edit != nullptr);
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        const QStringList texts = actionTexts(*menu);
        QVERIFY2(texts.contains(QStringLiteral("&Incolla")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("&Copia")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("&Paste")), qPrintable(texts.join(u'|')));
    }

    void missingTranslationInstallsNothing() {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const auto before = qApp->findChildren<QTranslator *>().size();
        QVERIFY(!zefra::app::installQtItalian(*qApp, empty.path()));
        QCOMPARE(qApp->findChildren<QTranslator *>().size(), before);
    }

    void translationFolderHoldsTheItalianFile() {
        QTranslator probe;
        QVERIFY(probe.load(QStringLiteral("qtbase_it"), zefra::app::qtTranslationFolder()));
        QVERIFY2(probe.language().startsWith(QStringLiteral("it")), qPrintable(probe.language()));
    }

private:
    MainWindow &window_;
};

int main(int argc, char **argv) {
    const zefra::test::ScopedWorkingDirectory workingDirectory;
    // The program's own command line sees its name alone; the options go to
    // the test runner (-v2, a test function's name, ...).
    return zefra::app::runApplication(1, argv, [&](QApplication &, MainWindow &window) {
        QtTranslationTest test(window);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "qt_translation_test.moc"
