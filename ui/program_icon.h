#pragma once

// The program's icon: a horizontal and a vertical yellow ruler crossing on a
// light-grey square, from 16 x 16 to 256 x 256 pixels, so a title bar or task
// switcher at any scale picks a size drawn for it.

#include <QIcon>

namespace zefra::ui {

QIcon programIcon();

} // namespace zefra::ui
