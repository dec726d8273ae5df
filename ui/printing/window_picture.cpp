// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/window_picture.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zefra::ui {

namespace {

QColor flattened(const QColor &color, const QColor &background) {
    if (color.alpha() == 255) {
        return color;
    }
    const double a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + background.redF() * (1 - a)),
                            float(color.greenF() * a + background.greenF() * (1 - a)),
                            float(color.blueF() * a + background.blueF() * (1 - a)));
}

QBrush flattened(const QBrush &brush, const QColor &background) {
    if (const QGradient *gradient = brush.gradient()) {
        QGradient opaque = *gradient;
        QGradientStops stops = opaque.stops();
        for (QGradientStop &stop : stops) {
            stop.second = flattened(stop.second, background);
        }
        opaque.setStops(stops);
        QBrush flat(opaque);
        flat.setTransform(brush.transform());
        return flat;
    }
    if (brush.style() == Qt::NoBrush || brush.style() == Qt::TexturePattern) {
        return brush;
    }
    QBrush flat = brush;
    flat.setColor(flattened(brush.color(), background));
    return flat;
}

// A cosmetic pen is as wide in device pixels whatever the scale: on screen
// that is window pixels, at 1200 dpi a hairline. The page keeps it as wide
// as it looks.
QPen flattened(QPen pen, const QColor &background) {
    pen.setBrush(flattened(pen.brush(), background));
    if (pen.isCosmetic()) {
        pen.setWidthF(std::max(pen.widthF(), 1.0));
        pen.setCosmetic(false);
    }
    return pen;
}

// A font taken from a container or the application knows its properties
// without having them set; a picture keeps only the set ones and takes the
// rest from wherever it is played. So every property is set here.
QFont explicitFont(const QFont &font) {
    QFont full(font.families(), -1, font.weight(), font.italic());
    if (font.pointSizeF() > 0) {
        full.setPointSizeF(font.pointSizeF());
    } else {
        full.setPixelSize(font.pixelSize());
    }
    full.setStyleHint(font.styleHint(), font.styleStrategy());
    full.setStretch(font.stretch());
    full.setKerning(font.kerning());
    full.setFixedPitch(font.fixedPitch());
    full.setCapitalization(font.capitalization());
    full.setLetterSpacing(font.letterSpacingType(), font.letterSpacing());
    full.setWordSpacing(font.wordSpacing());
    full.setHintingPreference(font.hintingPreference());
    return full;
}

QImage flattened(const QImage &image, const QColor &background) {
    if (!image.hasAlphaChannel()) {
        return image;
    }
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(QPointF(), image);
    return flat;
}

// Hands every drawing command on to a painter on the picture.
class ForwardingEngine : public QPaintEngine {
public:
    ForwardingEngine(QPicture &picture, QColor background)
        : QPaintEngine(AllFeatures)
        , picture_(picture)
        , background_(background) {}

    bool begin(QPaintDevice *) override { return target_.begin(&picture_); }
    bool end() override { return target_.end(); }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) {
            pen_ = flattened(state.pen(), background_);
            target_.setPen(pen_);
        }
        if (flags & DirtyBrush) {
            brush_ = flattened(state.brush(), background_);
            target_.setBrush(brush_);
        }
        if (flags & DirtyBrushOrigin) {
            target_.setBrushOrigin(state.brushOrigin());
        }
        if (flags & DirtyFont) {
            target_.setFont(explicitFont(state.font()));
        }
        if (flags & DirtyBackground) {
            target_.setBackground(state.backgroundBrush());
        }
        if (flags & DirtyBackgroundMode) {
            target_.setBackgroundMode(state.backgroundMode());
        }
        // The same order as a picture's own engine keeps: the transform
        // before the clip that is given in its coordinates.
        if (flags & DirtyTransform) {
            transform_ = state.transform();
            target_.setTransform(transform_);
        }
        if (flags & DirtyClipEnabled) {
            target_.setClipping(state.isClipEnabled());
        }
        if (flags & DirtyClipRegion) {
            target_.setClipRegion(state.clipRegion(), state.clipOperation());
        }
        if (flags & DirtyClipPath) {
            target_.setClipPath(state.clipPath(), state.clipOperation());
        }
        if (flags & DirtyHints) {
            target_.setRenderHints(~QPainter::RenderHints(), false);
            target_.setRenderHints(state.renderHints(), true);
            aliased_ = !state.renderHints().testFlag(QPainter::Antialiasing);
        }
        if (flags & DirtyCompositionMode) {
            target_.setCompositionMode(state.compositionMode());
        }
        if (flags & DirtyOpacity) {
            target_.setOpacity(state.opacity());
        }
    }

    void drawRects(const QRectF *rects, int count) override {
        filledOutline([&] { target_.drawRects(rects, count); });
    }
    void drawLines(const QLineF *lines, int count) override {
        outline([&] { target_.drawLines(lines, count); });
    }
    void drawEllipse(const QRectF &rect) override {
        filledOutline([&] { target_.drawEllipse(rect); });
    }
    void drawPath(const QPainterPath &path) override {
        filledOutline([&] { target_.drawPath(path); });
    }
    void drawPoints(const QPointF *points, int count) override {
        outline([&] { target_.drawPoints(points, count); });
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        switch (mode) {
        case PolylineMode:
            outline([&] { target_.drawPolyline(points, count); });
            break;
        case ConvexMode:
            filledOutline([&] { target_.drawConvexPolygon(points, count); });
            break;
        case OddEvenMode:
            filledOutline([&] { target_.drawPolygon(points, count, Qt::OddEvenFill); });
            break;
        case WindingMode:
            filledOutline([&] { target_.drawPolygon(points, count, Qt::WindingFill); });
            break;
        }
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override {
        target_.drawImage(rect, flattened(pixmap.toImage(), background_), source);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override {
        target_.drawImage(rect, flattened(image, background_), source, flags);
    }
    // The decorations (underline and the like) come as lines of their own.
    void drawTextItem(const QPointF &position, const QTextItem &item) override {
        QFont font = explicitFont(item.font());
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        target_.setFont(font);
        target_.drawText(screenBaseline(position, font), item.text());
    }

private:
    // Without antialiasing the screen draws a line one pixel wide into the
    // pixels right of and below its mathematical line; the page draws it
    // centred on that line, half a pixel up and to the left of where the
    // window shows it. Such outlines are moved by that half pixel; fills
    // stay where they are.
    bool outlineShifts() const {
        return aliased_ && pen_.style() != Qt::NoPen && pen_.widthF() <= 1;
    }

    // The screen puts a line of text on the whole pixel row nearest to its
    // baseline. A picture plays text from the top of its line, one whole
    // screen ascent above the baseline, and the printer then adds its own
    // ascent, which is not rounded: the baseline is given so much lower.
    QPointF screenBaseline(QPointF position, const QFont &font) const {
        if (transform_.type() > QTransform::TxTranslate) {
            return position;
        }
        const double y = std::floor(position.y() + transform_.dy() + 0.5) - transform_.dy();
        return {position.x(), y + QFontMetrics(font).ascent() - printerAscent(font)};
    }

    // The font's ascent as a printer lays it out, in window pixels.
    double printerAscent(const QFont &font) const {
        return QFontMetricsF(font, &printerLike_).ascent() * picture_.logicalDpiY() / kPrinterDpi;
    }

    template <typename Draw> void outline(Draw draw) {
        if (!outlineShifts()) {
            draw();
            return;
        }
        target_.setTransform(transform_ * QTransform::fromTranslate(0.5, 0.5));
        draw();
        target_.setTransform(transform_);
    }

    template <typename Draw> void filledOutline(Draw draw) {
        if (!outlineShifts()) {
            draw();
            return;
        }
        if (brush_.style() != Qt::NoBrush) {
            target_.setPen(Qt::NoPen);
            draw();
            target_.setPen(pen_);
        }
        target_.setBrush(Qt::NoBrush);
        outline(draw);
        target_.setBrush(brush_);
    }

    static constexpr int kPrinterDpi = 1200;

    static QImage printerLikeDevice() {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(kPrinterDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kPrinterDpi / 0.0254));
        return image;
    }

    QPicture &picture_;
    QColor background_;
    QPainter target_;
    QImage printerLike_ = printerLikeDevice();
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    bool aliased_ = true;
};

// A paint device that records what is painted on it into a QPicture, as a
// QPainter on the picture would, except for transparency: translucent
// colours, gradients and images are recorded flattened onto a background
// colour, the one the window's controls stand on, and cosmetic pens are
// recorded one window pixel wide at least, as they look on screen. Lines one
// pixel wide drawn without antialiasing and the baselines of texts are
// recorded where the screen puts them, on whole pixels, rather than where a
// printer would draw them from the same coordinates, up to half a pixel off.
//
// Styles draw parts of controls with translucent outlines and through
// cached pixmaps with soft edges. Any transparency on a page, small as it
// is, makes the print system's PDF-to-PostScript step turn the whole page
// into one bitmap; an opaque page stays vector. The recorded images are
// QImages, which any thread may play, unlike QPixmaps.
class PictureRecorder : public QPaintDevice {
public:
    PictureRecorder(QPicture &picture, QSize size, QColor background);
    ~PictureRecorder() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPicture &picture_;
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

} // namespace

PictureRecorder::PictureRecorder(QPicture &picture, QSize size, QColor background)
    : picture_(picture)
    , size_(size)
    , engine_(std::make_unique<ForwardingEngine>(picture, background)) {}

PictureRecorder::~PictureRecorder() = default;

QPaintEngine *PictureRecorder::paintEngine() const {
    return engine_.get();
}

int PictureRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return qRound(size_.width() * 25.4 / picture_.logicalDpiX());
    case PdmHeightMM:
        return qRound(size_.height() * 25.4 / picture_.logicalDpiY());
    case PdmNumColors:
        return picture_.colorCount();
    case PdmDepth:
        return picture_.depth();
    // The picture's resolution, so that fonts are measured as the picture
    // measures them when it is played.
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return picture_.logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return picture_.logicalDpiY();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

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
