// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dark colour scheme, as a desktop sets one: light texts on dark faces,
// every role of the palette derived from the face colours. The reference
// images of the dark look are taken under it.

#include <QColor>
#include <QPalette>

namespace zefra::test {

inline QPalette darkPalette() {
    QPalette palette(QColor(30, 34, 40), QColor(40, 40, 48));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 210));
    palette.setColor(QPalette::ButtonText, QColor(250, 240, 120));
    palette.setColor(QPalette::Base, QColor(10, 10, 10));
    palette.setColor(QPalette::Text, QColor(200, 255, 200));
    palette.setColor(QPalette::Highlight, QColor(60, 110, 180));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
    palette.setColor(QPalette::ToolTipText, QColor(240, 240, 240));
    return palette;
}

} // namespace zefra::test
