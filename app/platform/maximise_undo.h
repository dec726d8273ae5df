// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt 6.4's Wayland client (Debian 12's Qt): the title bar it
// draws itself gives every window a working maximise button, fixed size or
// not. A click on it asks the compositor to maximise; the compositor answers
// with the size of its screen, and a window that then keeps drawing itself
// at its own size breaks the protocol: Weston ends the connection (and with
// it the program), mutter moves the window into the corner. To see it: run
// the program under Weston with QT_QPA_PLATFORM=wayland and click the
// button. Built for Qt 6.4 only (app_main.cpp): with a newer Qt it is left
// out, and the compositor tests in tests/e2e tell whether it is still
// needed.
//
// While a MaximiseUndo lives, every window of a fixed size that the program
// shows has its maximised state undone at once: the window takes the size
// the compositor gave it for one frame, asks to be restored and, once back
// at its own size, is fixed again. The compositor puts it back where it was.

#include <QObject>

namespace zefra::app {

class MaximiseUndo : public QObject {
public:
    MaximiseUndo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace zefra::app
