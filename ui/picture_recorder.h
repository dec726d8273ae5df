// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QSize>

#include <memory>

namespace zefra::ui {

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

} // namespace zefra::ui
