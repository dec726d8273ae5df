// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the window's controls.

#include "ui/controls/layout_table.h"

#include <QFont>

namespace zefra::ui {

// The layout asks for "MS Sans Serif"; where that face is missing, as on a
// free desktop, Liberation Sans takes its place: its widths are close enough
// for the captions to wrap and fit as the layout intends.
QFont controlFont(const FontLook &look);

} // namespace zefra::ui
