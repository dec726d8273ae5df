// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon: a horizontal and a vertical yellow ruler crossing on a
// light-grey square, drawn from 16 x 16 to 256 x 256 pixels, so that a title
// bar or task switcher at any size and device pixel ratio takes a picture
// drawn for it.

#include <QIcon>

namespace zefra::ui {

QIcon programIcon();

} // namespace zefra::ui
