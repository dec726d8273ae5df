// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the platform that Qt is asked for has a display to open: a window
// system (X11, Wayland) that answers on its socket. Asked only once Qt has
// failed to start, to tell a missing display from any other failure.

#include <span>
#include <string>

namespace zefra::app {

// False when every platform asked for (by -platform among the program's
// arguments, else QT_QPA_PLATFORM, else X11 or Wayland) is a window system
// and none answers; true otherwise, also for platforms that need no window
// system.
bool displayForPlatform(std::span<const std::string> arguments);

} // namespace zefra::app
