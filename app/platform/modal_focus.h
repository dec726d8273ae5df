// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt 6.4's Wayland client (Debian 12's Qt): it tells the
// compositor only a box's parent, not that the box is modal, so a click
// gives the keyboard to the window under the box, where Qt then drops every
// key until the user clicks the box again. On X11 the window manager knows
// the box is modal and keeps it in front. To see it: open the exit box under
// mutter, sway or Weston with QT_QPA_PLATFORM=wayland, click the window,
// press Escape. Built for Qt 6.4 only (app_main.cpp): with a newer Qt it is
// left out, and the compositor tests in tests/e2e tell whether it is still
// needed.
//
// While a ModalFocus lives, a window that the open modal box blocks asks for
// the keyboard to go back to the box; until the compositor grants it (mutter
// may not, sway only marks the box urgent, Weston 10 has no way), the keys
// pressed on the blocked window are handed to the box, which answers them as
// its own (the compositor tests show it under mutter and KWin). Under sway
// 1.7 it does not help: after the click no key reaches the program at all.

#include <QObject>

class QWindow;

namespace zefra::app {

class ModalFocus : public QObject {
public:
    ModalFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusWindowChanged(QWindow *window);

    bool handingOver_ = false;
};

} // namespace zefra::app
