// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_main.h"

#include "core/file_size_signal.h"
#include "ui/app_info.h"
#include "ui/command_line.h"
#include "ui/display_check.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/qt_translation.h"
#include "ui/start_up_preload.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <optional>

namespace zefra::ui {

namespace {

// Centres the window with its frame as far as the platform knows the frame:
// before the window is first shown only its client area is known.
void centreOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.frameGeometry().size(),
                                    screen->availableGeometry())
                    .topLeft());
}

} // namespace

int runApplication(int argc, char **argv,
                   const std::function<int(QApplication &, MainWindow &)> &exec) {
    zefra::ignoreFileSizeSignal();
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
    StartUpPreload preload;
    std::optional<DisplayCheck> displayCheck(std::in_place);
    QApplication app(argc, argv);
    preload.applicationCreated();
    displayCheck.reset();
    QGuiApplication::setDesktopFileName(toQString(kAppId));
    installQtItalian(app, qtTranslationFolder());
    preload.waitForFontConfig();
    MainWindow window;
    // The same icon as the window's own, with its pictures already decoded
    // on the second thread.
    window.setWindowIcon(programIcon(preload.takeIconPictures()));
    centreOnScreen(window);
    window.show();
    // The window's own icon, so that the two share the pictures decoded for
    // the window system; given once the window is shown, because Qt creating
    // a window hands the window system the application's icon first and the
    // window's own after it, every size of it each time.
    QApplication::setWindowIcon(window.windowIcon());
    centreOnScreen(window);
    window.activateWindow();
    loadFontEngines(window);
    return exec(app, window);
}

} // namespace zefra::ui
