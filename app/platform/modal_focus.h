// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11 the window manager knows a box is modal and keeps it in front of
// its window. A Wayland compositor that is not told (Qt 6.4 tells it only the
// box's parent) lets a click give the keyboard to the window under the box,
// where Qt then drops every key until the user clicks the box again. While a
// ModalFocus lives, a window that the open modal box blocks hands the
// keyboard straight back to the box.

#include <QObject>

class QWindow;

namespace zefra::app {

class ModalFocus : public QObject {
public:
    ModalFocus();

private:
    void focusWindowChanged(QWindow *window);
};

} // namespace zefra::app
