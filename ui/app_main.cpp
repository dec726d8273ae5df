#include "ui/app_main.h"

#include "ui/main_window.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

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
    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    MainWindow window;
    centreOnScreen(window);
    window.show();
    centreOnScreen(window);
    window.activateWindow();
    return exec(app, window);
}

} // namespace zefra::ui
