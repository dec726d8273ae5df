// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/control_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zefra::ui {

namespace {

const QString kLayoutFamily = QStringLiteral("MS Sans Serif");
const QString kFallbackFamily = QStringLiteral("Liberation Sans");

// Liberation Sans runs about 6% wider than the face the layout was drawn
// for: condensed by that much, single-line captions such as "mm" and
// "(solo per il 24 x 36)" fit their labels.
constexpr int kFallbackStretch = 94;

// Looked up once, in the list of installed families: matching a font for
// every control would cost more than building the whole window.
bool layoutFamilyInstalled() {
    static const bool installed = QFontDatabase::hasFamily(kLayoutFamily);
    return installed;
}

} // namespace

QFont controlFont(const FontLook &look) {
    QFont font;
    font.setFamilies(QStringList{kLayoutFamily, kFallbackFamily});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    if (!layoutFamilyInstalled()) {
        font.setStretch(kFallbackStretch);
    }
    return font;
}

void loadFontEngines(const QWidget &window) {
    QSet<QString> loaded;
    const auto controls = window.findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        const QFont &font = control->font();
        if (control->isVisibleTo(&window) && !loaded.contains(font.key())) {
            loaded.insert(font.key());
            // Asking for a measure makes the engine.
            static_cast<void>(QFontMetrics(font).height());
        }
    }
}

} // namespace zefra::ui
