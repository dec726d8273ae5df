// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt's X11 platform (seen with Debian 12's Qt 6.4): a window
// not shown yet has no frame in Qt's geometry, as an X11 window manager
// tells the frame of a window only once it manages it, after the window is
// shown. A window centred before then is centred without its frame
// and lands a title bar's height too low, and one centred again afterwards
// jumps. To see it: centre a fixed-size QWidget on its screen before show()
// under an X11 window manager such as openbox and compare the gaps above and
// below. So the window manager is asked beforehand
// (_NET_REQUEST_FRAME_EXTENTS, which the common ones answer at once). The
// lateness is X11's, not one Qt version's: no version check.

#include <QMargins>

class QWidget;

namespace zefra::app {

// The frame's width at each side; empty margins on other platforms, without
// a window manager that answers such a request, or with no answer within a
// quarter of a second.
QMargins frameBeforeShow(QWidget &window);

} // namespace zefra::app
