#include "ui/window_picture.h"

#include <QPainter>
#include <QWidget>

namespace zefra::ui {

WindowPicture recordWindow(QWidget &window) {
    WindowPicture recorded;
    recorded.size = window.size();
    // Rendered into a picture, the widgets keep their drawing commands; only
    // what the style itself caches as small pixmaps stays a pixmap. Rendered
    // straight onto a printer, Qt would draw them into one window-sized bitmap.
    QPainter recorder(&recorded.picture);
    window.render(&recorder, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    return recorded;
}

} // namespace zefra::ui
