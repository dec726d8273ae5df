// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_picture.h"

#include "ui/picture_recorder.h"

#include <QPainter>
#include <QWidget>

namespace zefra::ui {

WindowPicture recordWindow(QWidget &window) {
    WindowPicture recorded;
    recorded.size = window.size();
    // Rendered into a picture, the widgets keep their drawing commands; only
    // what the style itself caches as small pixmaps stays an image. Rendered
    // straight onto a printer, Qt would draw them into one window-sized bitmap.
    PictureRecorder recorder(recorded.picture, recorded.size,
                             window.palette().color(QPalette::Window));
    QPainter painter(&recorder);
    window.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return recorded;
}

} // namespace zefra::ui
