// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_main.h"

#include "app/command_line.h"
#include "app/platform/maximise_undo.h"
#include "app/platform/modal_focus.h"
#include "app/platform/platform_choice.h"
#include "app/platform/wayland_teardown.h"
#include "app/platform/window_frame.h"
#include "app/qt_translation.h"
#include "app/session_end.h"
#include "app/start_up_check.h"
#include "core/app_info.h"
#include "report_file/file_size_signal.h"
#include "ui/controls/control_font.h"
#include "ui/controls/qt_text.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace zefra::app {

namespace {

// Centres the window, with the frame the window manager will draw, before it
// is first shown: once shown it stays where it is. A window wider or taller
// than the screen's free area (a small screen at a large scale) starts at its
// left or top edge instead, so that the title bar stays on the screen.
void centreOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = frameBeforeShow(window);
    const QRect available = screen->availableGeometry();
    QRect framed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                       window.size().grownBy(frame), available);
    framed.moveTopLeft(
        {std::max(framed.left(), available.left()), std::max(framed.top(), available.top())});
    window.setGeometry(framed.marginsRemoved(frame));
}

} // namespace

int runApplication(int argc, char **argv,
                   const std::function<int(QApplication &, ui::MainWindow &)> &exec) {
    zefra::ignoreFileSizeSignal();
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    choosePlatform(argc, argv);
#endif
    std::optional<StartUpCheck> startUpCheck(std::in_place, argc, argv);
    QApplication app(argc, argv);
    startUpCheck->applicationCreated();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    std::optional<MaximiseUndo> maximiseUndo;
    std::optional<ModalFocus> modalFocus;
    if (QGuiApplication::platformName() == u"wayland") {
        maximiseUndo.emplace();
        modalFocus.emplace();
    }
#endif
    QGuiApplication::setDesktopFileName(ui::toQString(kAppId));
    installQtItalian(app, qtTranslationFolder());
    ui::MainWindow window;
    centreOnScreen(window);
    window.show();
    leaveOnTermination();
    startUpCheck.reset();
    // Message boxes take the window's icon; given once the window is shown,
    // because Qt creating a window hands the window system the application's
    // icon first and the window's own after it, every size of it each time.
    QApplication::setWindowIcon(window.windowIcon());
    window.activateWindow();
    ui::loadFontEngines(window);
    const int status = exec(app, window);
    endWithoutWaylandTeardown(status);
    return status;
}

} // namespace zefra::app
