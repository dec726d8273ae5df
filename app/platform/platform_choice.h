// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for the faults of Qt 6.4's Wayland client (Debian 12's Qt; see
// maximise_undo.h and modal_focus.h): the display platform the program asks
// Qt for when the user names none. Built for Qt 6.4 only (app_main.cpp):
// with a newer Qt, Qt's own choice holds.
//
// In a Wayland session that also offers an X server (GNOME's XWayland, which
// the session starts when a program connects to it) the window opens on X11:
// there the window manager draws the title bar and honours the fixed size
// (no maximise button), centres the boxes over the window and keeps them in
// front of it until they are answered. On native Wayland Qt 6.4 draws the
// title bar itself, with a maximise button it offers every window, and the
// compositor places the boxes wherever it likes. Wayland stays the fallback
// when the X server cannot be reached (asked for at once, with one line that
// says so, where DISPLAY names an X server that does not answer), and the
// only platform of a session without one. QT_QPA_PLATFORM or -platform, when
// given, decide alone.

namespace zefra::app {

// Called before QApplication is created and before any other thread starts:
// it sets QT_QPA_PLATFORM for the process.
void choosePlatform(int argc, char **argv);

} // namespace zefra::app
