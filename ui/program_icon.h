#pragma once

// The program's icon: a horizontal and a vertical yellow ruler crossing on a
// light-grey square, in 32 x 32 and 16 x 16 pixels.

#include <QIcon>

namespace zefra::ui {

QIcon programIcon();

} // namespace zefra::ui
