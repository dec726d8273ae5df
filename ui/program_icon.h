#pragma once

// The program's icon: a horizontal and a vertical yellow ruler crossing on a
// light-grey square, from 16 x 16 to 256 x 256 pixels, so a title bar or task
// switcher at any scale picks a size drawn for it.
//
// Nothing is decoded until a size is asked for, and then only that size. The
// icon lists the title-bar and switcher sizes as its own, the ones the window
// system takes with every window it is given; the large sizes are drawn on
// request only, which on the desktop comes from the desktop entry's installed
// icons instead.

#include <QIcon>

namespace zefra::ui {

QIcon programIcon();

} // namespace zefra::ui
