// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/shape_widgets.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace zefra::ui {

namespace {

void makeDrawnOnly(QWidget &widget) {
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setAttribute(Qt::WA_NoSystemBackground);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setForegroundRole(QPalette::WindowText);
}

// The pixels of the device that the widget covers, rounded as Qt rounds the
// widget's own area at a fractional scale (the corner and the size each to
// the nearest pixel), and the stroke: one window pixel, in whole device
// pixels. Drawn as fills of whole device pixels, the outline keeps four
// edges of one width and the dots one period at every scale; a one-pixel
// pen would straddle pixel borders and lose part of its width to the clip.
// At scale 1, and in the picture recorded for printing, these are the
// widget's own pixels.
class DevicePixels {
public:
    DevicePixels(QPainter &painter, const QWidget &widget)
        : painter_(painter)
        , toDevice_(painter.deviceTransform()) {
        const QPointF origin = toDevice_.map(QPointF(0, 0));
        area_ =
            QRect(qRound(origin.x()), qRound(origin.y()), qRound(widget.width() * toDevice_.m11()),
                  qRound(widget.height() * toDevice_.m22()));
        stroke_ = std::max(1, qRound(toDevice_.m11()));
    }

    const QRect &area() const { return area_; }
    int stroke() const { return stroke_; }

    void fill(const std::vector<QRect> &pixels, const QColor &colour) {
        const QTransform toWidget = toDevice_.inverted();
        std::vector<QRectF> rects;
        rects.reserve(pixels.size());
        for (const QRect &rect : pixels) {
            rects.push_back(toWidget.mapRect(QRectF(rect)));
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawRects(rects.data(), static_cast<int>(rects.size()));
    }

private:
    QPainter &painter_;
    QTransform toDevice_;
    QRect area_;
    int stroke_ = 1;
};

} // namespace

OutlineBox::OutlineBox(QWidget *parent)
    : QWidget(parent) {
    makeDrawnOnly(*this);
}

void OutlineBox::paintEvent(QPaintEvent *) {
    // Fills rather than a cosmetic pen, so that the outline grows with the
    // page when the window is printed at the printer's resolution.
    QPainter painter(this);
    DevicePixels device(painter, *this);
    const QRect &area = device.area();
    const int stroke = device.stroke();
    device.fill({QRect(area.left(), area.top(), area.width(), stroke),
                 QRect(area.left(), area.bottom() - stroke + 1, area.width(), stroke),
                 QRect(area.left(), area.top(), stroke, area.height()),
                 QRect(area.right() - stroke + 1, area.top(), stroke, area.height())},
                palette().color(foregroundRole()));
}

DottedLine::DottedLine(QWidget *parent)
    : QWidget(parent) {
    makeDrawnOnly(*this);
}

void DottedLine::paintEvent(QPaintEvent *) {
    // A dot every other stroke, so the dots stay crisp; fills, like the
    // outline, so that they survive printing.
    QPainter painter(this);
    DevicePixels device(painter, *this);
    const QRect &area = device.area();
    const int stroke = device.stroke();
    std::vector<QRect> dots;
    for (int x = area.left(); x < area.left() + area.width(); x += 2 * stroke) {
        dots.emplace_back(x, area.top(), std::min(stroke, area.left() + area.width() - x),
                          std::min(stroke, area.height()));
    }
    device.fill(dots, palette().color(foregroundRole()));
}

} // namespace zefra::ui
