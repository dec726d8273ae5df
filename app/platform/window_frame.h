// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame that the window manager will draw around a window that is not
// shown yet. On X11 a window manager tells the frame of a window only once
// it manages it, after the window is shown; a window centred before then is
// centred without its frame and lands a title bar's height too low, and one
// centred again afterwards jumps. So the window manager is asked beforehand
// (_NET_REQUEST_FRAME_EXTENTS, which the common ones answer at once).

#include <QMargins>

class QWidget;

namespace zefra::app {

// The frame's width at each side; empty margins on other platforms, without
// a window manager that answers such a request, or with no answer within a
// quarter of a second.
QMargins frameBeforeShow(QWidget &window);

} // namespace zefra::app
