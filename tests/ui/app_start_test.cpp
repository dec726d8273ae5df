// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts and ends: the window that runApplication shows,
// centred with the focus in TxtF, and the event loop that ends with it.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include "app/app_main.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using zefra::test::control;
using zefra::test::MessageBoxAnswerer;
using zefra::ui::MainWindow;

namespace {

// The code a failed wait returns, far from the 0 of a loop that quit.
constexpr int kLoopDidNotEnd = 99;

// Runs the application's event loop after start() has been queued, and
// gives up after a generous bound rather than hang.
int runEventLoop(QApplication &app, const std::function<void()> &start) {
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &app, [&app] { app.exit(kLoopDidNotEnd); });
    bound.start(20000);
    QTimer::singleShot(0, &app, start);
    return QApplication::exec();
}

} // namespace

class AppStartTest : public QObject {
    Q_OBJECT

public:
    AppStartTest(QApplication &app, MainWindow &window)
        : app_(app)
        , window_(window) {}

private slots:
    void windowIsShownCentredWithTheFocusInTxtF() {
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        QVERIFY(window_.isVisible());
        const QRect screen = window_.screen()->availableGeometry();
        const QRect frame = window_.frameGeometry();
        QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 1 &&
                     std::abs(frame.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(window_, "TxtF"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void exitBoxCancelKeepsTheProgramRunning() {
        const MessageBoxAnswerer answerer{MessageBoxAnswerer::Answer::Cancel};
        control<QPushButton>(window_, "CmdEsci")->click();
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(window_.isVisible());
    }

    void okInTheExitBoxEndsTheProgram() {
        const MessageBoxAnswerer answerer{MessageBoxAnswerer::Answer::Ok};
        const int code =
            runEventLoop(app_, [this] { control<QPushButton>(window_, "CmdEsci")->click(); });
        QCOMPARE(code, 0);
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(!window_.isVisible());
    }

    void closeButtonEndsTheProgramWithoutABox() {
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
        const MessageBoxAnswerer answerer;
        const int code = runEventLoop(app_, [this] { window_.close(); });
        QCOMPARE(code, 0);
        QCOMPARE(answerer.shown().size(), 0);
    }

private:
    QApplication &app_;
    MainWindow &window_;
};

int main(int argc, char **argv) {
    const zefra::test::ScopedWorkingDirectory workingDirectory;
    // The program's own command line sees its name alone; the options go to
    // the test runner (-v2, a test function's name, ...).
    return zefra::app::runApplication(1, argv, [&](QApplication &app, MainWindow &window) {
        AppStartTest test(app, window);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "app_start_test.moc"
