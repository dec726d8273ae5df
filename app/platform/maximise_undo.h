// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On native Wayland Qt 6.4 draws the title bar itself and gives every window
// a working maximise button, fixed size or not. A click on it asks the
// compositor to maximise; the compositor answers with the size of its screen,
// and a window that then keeps drawing itself at its own size breaks the
// protocol: Weston ends the connection (and with it the program), mutter
// moves the window into the corner.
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
