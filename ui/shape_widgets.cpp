#include "ui/shape_widgets.h"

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
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

DottedLine::DottedLine(QWidget *parent)
    : QWidget(parent) {
    makeDrawnOnly(*this);
}

void DottedLine::paintEvent(QPaintEvent *) {
    // Every other pixel, so the dots stay crisp at any pen setting.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 0));
    for (int x = 0; x < width(); x += 2) {
        painter.drawPoint(x, 0);
    }
}

} // namespace zefra::ui
