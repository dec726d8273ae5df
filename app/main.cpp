// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_main.h"
#include "ui/window/main_window.h"

#include <QApplication>

int main(int argc, char **argv) {
    return zefra::app::runApplication(
        argc, argv, [](QApplication &app, zefra::ui::MainWindow &) { return app.exec(); });
}
