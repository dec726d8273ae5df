// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Qt tells a screen reader about Form1 where its own accessible
// interfaces say too little or the wrong thing: the window is a window named
// by its title; a combo box is named by its label, not by its current value;
// the option buttons of a container sit in a named group; a result says what
// it measures; the decorations are left out of the tree. The error label is a
// plain label: a screen reader hears of the error from error_announcement.h,
// not the moment the label appears.
//
// Qt builds an object's interface when it is first asked for one and keeps
// it, sometimes while the object is still being set up. So the interfaces
// choose by class and window only, and read names, groups and roles from the
// controls each time they are asked.

namespace zefra::ui {

// Installs the interfaces for the window's controls, once per program;
// before the first control is created.
void installAccessibleInterfaces();

} // namespace zefra::ui
