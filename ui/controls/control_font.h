// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the window's controls.

#include "ui/controls/layout_table.h"

#include <QFont>

class QWidget;

namespace zefra::ui {

// The layout asks for "MS Sans Serif"; where that face is missing, as on a
// free desktop, Liberation Sans takes its place: its widths are close enough
// for the captions to wrap and fit as the layout intends.
QFont controlFont(const FontLook &look);

// Makes the font engines of every font that the window's visible controls
// show, for the first paint to find them made: called while the display
// server maps the window, the time the program would otherwise wait for it.
void loadFontEngines(const QWidget &window);

} // namespace zefra::ui
