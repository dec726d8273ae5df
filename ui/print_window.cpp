#include "ui/print_window.h"

#include "ui/qt_text.h"
#include "ui/ui_texts.h"
#include "ui/window_picture.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace zefra::ui {

bool printPicture(WindowPicture &window, QPrinter &printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The viewport is the printable area of the page in device pixels.
    const QRectF page = painter.viewport();
    const QSizeF size = window.size;
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate(page.x() + (page.width() - size.width() * scale) / 2,
                      page.y() + (page.height() - size.height() * scale) / 2);
    // A picture plays itself scaled from its own resolution to the device's;
    // the window's scale to the page replaces that factor.
    const double played = double(printer.logicalDpiX()) / window.picture.logicalDpiX();
    painter.scale(scale / played, scale / played);
    painter.drawPicture(0, 0, window.picture);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

PrintOutcome printOnDefaultPrinter(WindowPicture &window, const std::atomic<bool> &abandoned) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        return PrintOutcome::NoDefaultPrinter;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(toQString(kPrintDocumentName));
    if (abandoned) {
        return PrintOutcome::Abandoned;
    }
    return printPicture(window, printer) ? PrintOutcome::Printed : PrintOutcome::PrinterFailed;
}

} // namespace zefra::ui
