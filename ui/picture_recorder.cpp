#include "ui/picture_recorder.h"

#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>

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
            target_.setPen(flattened(state.pen(), background_));
        }
        if (flags & DirtyBrush) {
            target_.setBrush(flattened(state.brush(), background_));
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
            target_.setTransform(state.transform());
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
        }
        if (flags & DirtyCompositionMode) {
            target_.setCompositionMode(state.compositionMode());
        }
        if (flags & DirtyOpacity) {
            target_.setOpacity(state.opacity());
        }
    }

    void drawRects(const QRectF *rects, int count) override { target_.drawRects(rects, count); }
    void drawLines(const QLineF *lines, int count) override { target_.drawLines(lines, count); }
    void drawEllipse(const QRectF &rect) override { target_.drawEllipse(rect); }
    void drawPath(const QPainterPath &path) override { target_.drawPath(path); }
    void drawPoints(const QPointF *points, int count) override {
        target_.drawPoints(points, count);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        switch (mode) {
        case PolylineMode:
            target_.drawPolyline(points, count);
            break;
        case ConvexMode:
            target_.drawConvexPolygon(points, count);
            break;
        case OddEvenMode:
            target_.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            target_.drawPolygon(points, count, Qt::WindingFill);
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
        target_.drawText(position, item.text());
    }

private:
    QPicture &picture_;
    QColor background_;
    QPainter target_;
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

} // namespace zefra::ui
