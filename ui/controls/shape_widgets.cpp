// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/shape_widgets.h"

#include <QPainter>

namespace zefra::ui {

namespace {

void makeDrawnOnly(QWidget &widget) {
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setAttribute(Qt::WA_NoSystemBackground);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setForegroundRole(QPalette::WindowText);
}

} // namespace

OutlineBox::OutlineBox(QWidget *parent)
    : QWidget(parent) {
    makeDrawnOnly(*this);
}

void OutlineBox::paintEvent(QPaintEvent *) {
    // One window pixel wide rather than cosmetic, so that the outline grows
    // with the page when the window is printed at the printer's resolution.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

DottedLine::DottedLine(QWidget *parent)
    : QWidget(parent) {
    makeDrawnOnly(*this);
}

void DottedLine::paintEvent(QPaintEvent *) {
    // Every other pixel, so the dots stay crisp; one window pixel wide, like
    // the outline, so that they survive printing.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1));
    for (int x = 0; x < width(); x += 2) {
        painter.drawPoint(x, 0);
    }
}

} // namespace zefra::ui
