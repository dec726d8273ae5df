// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Creates one control of the window from its row of the layout table, with its
// place, size, text at start, font, colours and tool tip. Creating a control
// raises none of the events the window handles: they are connected later.

#include "ui/controls/layout_table.h"

class QWidget;

namespace zefra::ui {

QWidget *createControl(const ControlRow &row, QWidget *container);

} // namespace zefra::ui
