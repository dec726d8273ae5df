// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/print_job.h"

#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"
#include "ui/printing/cups_hand_over.h"
#include "ui/printing/page_buffer.h"
#include "ui/printing/window_picture.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <string>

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

PrintOutcome printOnDefaultPrinter(WindowPicture &window, PrintCommitment &commitment) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        return PrintOutcome::NoDefaultPrinter;
    }
    if (commitment.givenUp()) {
        return PrintOutcome::Abandoned;
    }
    const PageBuffer pdf;
    if (!pdf.isOpen()) {
        return PrintOutcome::NotStarted;
    }
    // Qt's print engine for the queue lays the page out as the queue wants
    // it; given a file it writes the PDF there and leaves the hand-over,
    // whose job it would not let us cancel, to handOverToCups.
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(toQString(kPrintDocumentName));
    printer.setOutputFileName(pdf.path());
    if (!printPicture(window, printer)) {
        return PrintOutcome::PrinterFailed;
    }
    // A PostScript queue turns the page's PDF into PostScript with
    // ghostscript by default, which draws the page's CID fonts as Type 3
    // glyphs without their letters: the page looks right but its texts can
    // no longer be read or searched. Rendered with pdftocairo the fonts stay
    // TrueType with their letters. A job option, so the queue's own settings
    // are left as they are; filters that know no such option ignore it.
    const CupsPage page{.queue = defaultPrinter.printerName().section(u'/', 0, 0).toStdString(),
                        .title = std::string(kPrintDocumentName),
                        .options = {{"media", printer.pageLayout().pageSize().key().toStdString()},
                                    {"pdftops-renderer", "pdftocairo"}},
                        .pdfFd = pdf.fd()};
    return handOverToCups(page, commitment);
}

} // namespace zefra::ui
