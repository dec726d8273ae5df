// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt 6.4's Wayland client (Debian 12's Qt): it tells the
// compositor only a box's parent, not that the box is modal, so a click on
// the window under the box gives that window the keyboard, and Qt drops
// every key pressed on a window that a box blocks before the program sees
// it. On X11 the window manager knows the box is modal and keeps it in
// front. To see it: open the exit box under mutter with
// QT_QPA_PLATFORM=wayland, click the window, press Escape: nothing happens.
// Built for Qt 6.4 only (app_main.cpp): with a newer Qt it is left out, and
// the compositor tests in tests/e2e tell whether it is still needed.
//
// While a ModalFocus lives, a window that the open modal box blocks asks,
// as soon as it has the keyboard, for the keyboard to go back to the box:
// mutter and KWin grant it, Weston 10 has no way to ask and stock sway 1.7
// only marks the box urgent. Until the box has the keyboard again, the keys
// that answer it (Escape, Return, Tab, the space bar) are handed to it.

#include <QObject>
#include <QPointer>
#include <QShortcut>

#include <vector>

class QWidget;
class QWindow;

namespace zefra::app {

class ModalFocus : public QObject {
public:
    ModalFocus();

private:
    void focusWindowChanged(QWindow *window);
    void handOver(QWidget &box, QKeyCombination key);
    void setHandedKeysEnabled(bool enabled);

    std::vector<QPointer<QShortcut>> handedKeys_; // while a blocked window has the keyboard
};

} // namespace zefra::app
