// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/program_icon.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace zefra::ui {

QIcon programIcon() {
    const QDir pictures(QStringLiteral(":/zefra/icons"));
    QIcon icon;
    for (const QString &file : pictures.entryList(QDir::Files)) {
        // Told the format and not to guess, the reader spares loading every
        // image plugin to ask whether it knows the file. The pixels are kept
        // as the X11 window system takes them, straight alpha in 32 bits, so
        // that handing them over converts nothing.
        QImageReader reader(pictures.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read().convertToFormat(QImage::Format_ARGB32),
                                          Qt::NoFormatConversion));
    }
    return icon;
}

} // namespace zefra::ui
