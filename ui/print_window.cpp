#include "ui/print_window.h"

#include "ui/message_boxes.h"
#include "ui/qt_text.h"
#include "ui/ui_texts.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

namespace zefra::ui {

bool printWidget(QWidget &widget, QPrinter &printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The viewport is the printable area of the page in device pixels.
    const QRectF page = painter.viewport();
    const QSizeF size = widget.size();
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate(page.x() + (page.width() - size.width() * scale) / 2,
                      page.y() + (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    widget.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

void printOnDefaultPrinter(QWidget &widget) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        warn(&widget, toQString(kNoDefaultPrinter));
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(toQString(kPrintDocumentName));
    if (!printWidget(widget, printer)) {
        warn(&widget, toQString(kPrintFailed));
    }
}

} // namespace zefra::ui
