// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: the smallest Qt Widgets window, one
// label in a window of the calculator's size, shown and activated as the
// calculator's window is, measured the same way.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv) {
    zefra::bench::markMainStarted();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zefra"));
    window.setFixedSize(646, 464);
    QLabel label(QStringLiteral("Zefra-CALC"), &window);
    label.move(16, 16);
    window.show();
    window.activateWindow();
    return zefra::bench::reportWindowReady(app, window);
}
