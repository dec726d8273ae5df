// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/program_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <map>

namespace zefra::ui {

namespace {

constexpr std::array<int, 8> kDrawnSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The smallest drawn size that covers the request, else the largest.
int drawnSizeFor(const QSize &size) {
    const int wanted = std::max(size.width(), size.height());
    const auto covering =
        std::ranges::find_if(kDrawnSizes, [wanted](int drawn) { return drawn >= wanted; });
    return covering != kDrawnSizes.end() ? *covering : kDrawnSizes.back();
}

// The resource is a PNG, read by Qt's own reader: told the format and not to
// guess, the reader spares loading every image plugin to ask it whether it
// knows the file. The pixels are kept as the X11 window system takes them,
// straight alpha in 32 bits, so that handing them over converts nothing.
QImage decodedPicture(int pixels) {
    QImageReader reader(QStringLiteral(":/zefra/icons/zefra-calc-%1.png").arg(pixels), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Every mode and state shows the same picture: the icon only ever marks the
// program's windows.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(ProgramIconPictures decoded) {
        for (auto &[pixels, picture] : decoded) {
            pixmaps_.emplace(pixels,
                             QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion));
        }
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

    QString key() const override { return QStringLiteral("ZefraProgramIcon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int drawn : kDrawnSizes) {
            sizes.append(QSize(drawn, drawn));
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int drawn = drawnSizeFor(size);
        return QSize(drawn, drawn).boundedTo(size);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override {
        const QPixmap &drawn = decoded(drawnSizeFor(size));
        if (drawn.size() == size || drawn.isNull()) {
            return drawn;
        }
        return drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    const QPixmap &decoded(int pixels) {
        auto [entry, added] = pixmaps_.try_emplace(pixels);
        if (added) {
            entry->second = QPixmap::fromImage(decodedPicture(pixels), Qt::NoFormatConversion);
        }
        return entry->second;
    }

    std::map<int, QPixmap> pixmaps_;
};

} // namespace

ProgramIconPictures decodeProgramIconPictures() {
    ProgramIconPictures pictures;
    for (const int drawn : kDrawnSizes) {
        pictures.emplace(drawn, decodedPicture(drawn));
    }
    return pictures;
}

QIcon programIcon(ProgramIconPictures decoded) {
    return QIcon(new ProgramIconEngine(std::move(decoded)));
}

} // namespace zefra::ui
