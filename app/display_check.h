// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Without a display to open (no usable DISPLAY or WAYLAND_DISPLAY) Qt ends
// the program from inside QApplication's constructor with a fatal message and
// an abort. While a DisplayCheck lives, that fatal message instead ends the
// program with one Italian line on standard error and kExitNoDisplay. Qt's
// other messages meanwhile are held back and passed on when the check ends,
// so a failed start says one line and a good one loses nothing.

namespace zefra::ui {

class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;
};

} // namespace zefra::ui
