// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the program as it starts, pixel for pixel against images taken
// from a build known to be right: the window itself, settled with the focus
// and the cursor in TxtF, each combo box's open list, a message box and the
// tool tips. The images are read back from what the window system was given
// (the offscreen platform's backing stores), not drawn again for the test.
//
// ZEFRA_LOOK_PALETTE=dark runs it under a dark palette set before the
// application starts, as a desktop's colour scheme is. ZEFRA_LOOK_WRITE=1
// writes the images of this build as the new references instead of comparing.
// The images hold the window in Liberation Sans and the boxes and tool tips
// in DejaVu Sans, named here as the desktop's font whatever this machine
// prefers: without those fonts the test skips.

#include "dark_palette.h"
#include "look_fonts.h"
#include "window_fixture.h"

#include "app/app_main.h"
#include "ui/window/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <optional>

using zefra::test::control;
using zefra::test::darkPalette;
using zefra::ui::MainWindow;

namespace {

constexpr int kSettleMs = 5000;
// CTest's SKIP_RETURN_CODE of this test.
constexpr int kSkipped = 77;

bool darkRun() {
    return qEnvironmentVariable("ZEFRA_LOOK_PALETTE") == QStringLiteral("dark");
}

bool writingReferences() {
    return qEnvironmentVariableIntValue("ZEFRA_LOOK_WRITE") == 1;
}

QString referencePath(const QString &name) {
    const QString palette = darkRun() ? QStringLiteral("dark") : QStringLiteral("default");
    return QStringLiteral(ZEFRA_LOOK_DIR "/%1-%2.png").arg(name, palette);
}

// What the window system shows of a top-level window.
QImage shownImage(const QWidget &widget) {
    const QWindow *window = widget.windowHandle();
    if (window == nullptr || !window->isExposed()) {
        return {};
    }
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the images are equal pixel for pixel; else how they differ.
QString difference(const QImage &shown, const QImage &expected) {
    if (expected.isNull()) {
        return QStringLiteral("no reference image");
    }
    if (shown.size() != expected.size()) {
        return QStringLiteral("%1x%2 shown, %3x%4 expected")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    int count = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                first = count == 0 ? QPoint(x, y) : first;
                ++count;
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return QStringLiteral("%1 pixels differ, the first at %2,%3: #%4 shown, #%5 expected")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(shown.pixel(first) & 0xffffff, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(first) & 0xffffff, 6, 16, QLatin1Char('0'));
}

// Waits for the widget's window to show the reference image; empty when it
// does, else the last difference (the shown image is then saved next to the
// test program for a look). When writing references, waits for the image to
// stop changing and writes it.
QString settlesToReference(const QWidget &widget, const QString &name) {
    const QString path = referencePath(name);
    if (writingReferences()) {
        QImage previous;
        QImage current;
        const bool settled = QTest::qWaitFor(
            [&] {
                previous = current;
                current = shownImage(widget);
                return !current.isNull() && current == previous;
            },
            kSettleMs);
        if (!settled) {
            return QStringLiteral("the image kept changing");
        }
        // Never a pass: a run that writes has compared nothing.
        return (current.save(path) ? QStringLiteral("written ") : QStringLiteral("cannot write ")) +
               path;
    }
    const QImage expected(path);
    QImage shown;
    const bool same = QTest::qWaitFor(
        [&] {
            shown = shownImage(widget);
            return difference(shown, expected).isEmpty();
        },
        kSettleMs);
    const QString why = difference(shown, expected);
    if (!same) {
        shown.save(QCoreApplication::applicationDirPath() + QDir::separator() +
                   QFileInfo(path).fileName().replace(QStringLiteral(".png"),
                                                      QStringLiteral("-shown.png")));
    }
    return why;
}

QWidget *shownToolTip() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

class StartLookTest : public QObject {
    Q_OBJECT

public:
    explicit StartLookTest(MainWindow &window)
        : window_(window) {}

private slots:
    void initTestCase() {
        // A steady cursor: a blinking one would be caught in either phase.
        QApplication::setCursorFlashTime(0);
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void windowOpensFocusedAsBefore() {
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(window_, "TxtF"));
        const QString why = settlesToReference(window_, QStringLiteral("window"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void comboListOpensInTheComboFont_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("negative size") << QStringLiteral("CmbD");
        QTest::newRow("print size") << QStringLiteral("CmbFormato");
    }
    void comboListOpensInTheComboFont() {
        QFETCH(QString, name);
        auto *combo = control<QComboBox>(window_, name.toStdString());
        QVERIFY(combo != nullptr);
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QFontInfo listFont(list->font());
        const QFontInfo comboFont(combo->font());
        const QString why = settlesToReference(*list->window(), QStringLiteral("list-") + name);
        combo->hidePopup();
        QCOMPARE(listFont.family(), comboFont.family());
        QCOMPARE(listFont.pointSizeF(), comboFont.pointSizeF());
        QCOMPARE(listFont.bold(), comboFont.bold());
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void messageBoxLooksAsBefore() {
        std::optional<QString> why;
        QTimer::singleShot(0, this, [&why] {
            const bool opened = QTest::qWaitFor(
                [] { return QApplication::activeModalWidget() != nullptr; }, kSettleMs);
            auto *box =
                opened ? qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) : nullptr;
            if (box == nullptr) {
                why = QStringLiteral("no message box opened");
                return;
            }
            why = settlesToReference(*box, QStringLiteral("exit-box"));
            box->button(QMessageBox::Cancel)->click();
        });
        control<QPushButton>(window_, "CmdEsci")->click();
        QVERIFY(why.has_value());
        QVERIFY2(why->isEmpty(), qPrintable(*why));
        QVERIFY(window_.isVisible());
    }

    void toolTipLooksAsBefore_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain text") << QStringLiteral("Command2");
        QTest::newRow("credits") << QStringLiteral("Label19");
    }
    void toolTipLooksAsBefore() {
        QFETCH(QString, name);
        auto *widget = control<QWidget>(window_, name.toStdString());
        QVERIFY(widget != nullptr);
        const QPoint at(4, 4);
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &help);
        QTRY_VERIFY(shownToolTip() != nullptr);
        QWidget *tip = shownToolTip();
        const QString why = settlesToReference(*tip, QStringLiteral("tip-") + name);
        tip->hide();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

private:
    MainWindow &window_;
};

int main(int argc, char **argv) {
    const zefra::test::ScopedWorkingDirectory workingDirectory;
    if (darkRun()) {
        QApplication::setPalette(darkPalette());
    }
    // The boxes and tool tips take the desktop's font: DejaVu Sans here, at
    // the 9 points Qt gives a desktop that names none.
    QApplication::setFont(QFont(QString::fromLatin1(zefra::test::kBoxFont.family), 9));
    // The program's own command line sees its name alone; the options go to
    // the test runner (-v2, a test function's name, ...).
    return zefra::app::runApplication(1, argv, [&](QApplication &, MainWindow &window) {
        for (const auto &font : {zefra::test::kControlFont, zefra::test::kBoxFont}) {
            const QString missing = zefra::test::missingFont(font);
            if (!missing.isEmpty()) {
                std::printf("SKIP: %s\n", qPrintable(missing));
                return kSkipped;
            }
        }
        StartLookTest test(window);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "start_look_test.moc"
