// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon: a horizontal and a vertical yellow ruler crossing on a
// light-grey square, from 16 x 16 to 256 x 256 pixels, so a title bar or task
// switcher at any scale picks a size drawn for it.
//
// Nothing is decoded until a size is asked for, and then only that size, once
// for the life of the icon and its copies. On X11 the window system is handed
// every size with the window, for the title bar and the task switcher; where
// the desktop takes the icon from the desktop entry instead, the sizes it
// never asks for are never decoded.

#include <QIcon>
#include <QImage>

#include <map>

namespace zefra::ui {

// Pictures of the icon by their size in pixels.
using ProgramIconPictures = std::map<int, QImage>;

// Every size, decoded; may run on any thread once the application exists.
ProgramIconPictures decodeProgramIconPictures();

// The icon, with the pictures given already decoded.
QIcon programIcon(ProgramIconPictures decoded = {});

} // namespace zefra::ui
