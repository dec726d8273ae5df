// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt 6.4's Wayland client (Debian 12's Qt): a compositor may
// maximise or make full screen a window of a fixed size, through Qt's own
// title bar (its maximise button works on every window), its keys (Weston's
// Super+Shift+M and Super+Shift+F, sway's Super+F) or its menus, and Qt
// acknowledges the new state before the program hears of it. A window that
// then draws at its own size while maximised breaks the protocol: Weston
// ends the connection (and with it the program), mutter moves the window
// into the corner. To see it: run the program under Weston with
// QT_QPA_PLATFORM=wayland and press Super+Shift+M. Built for Qt 6.4 only
// (app_main.cpp): with a newer Qt it is left out, and the compositor tests in
// tests/e2e tell whether it is still needed.
//
// While a MaximiseUndo lives, every window of a fixed size that the program
// shows asks back at once from either state, at its own size and place.
// A maximised window draws nothing and asks for full screen, the one
// enlarged state in which it may draw at its own size; from full screen it
// draws one frame (Weston answers a request only once a frame in the state
// it leaves has been drawn) and asks to be restored. That frame is the flash
// a user may see: on Weston, the window without its title bar in the middle
// of the screen.

#include <QObject>

namespace zefra::app {

class MaximiseUndo : public QObject {
public:
    MaximiseUndo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace zefra::app
