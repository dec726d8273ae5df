// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's window, started as the program starts it, for the start-up
// benchmark.

#include "first_paint.h"

#include "app/app_main.h"
#include "ui/window/main_window.h"

#include <QApplication>

int main(int argc, char **argv) {
    zefra::bench::markMainStarted();
    return zefra::app::runApplication(argc, argv,
                                      [](QApplication &app, zefra::ui::MainWindow &window) {
                                          return zefra::bench::reportWindowReady(app, window);
                                      });
}
