// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout's places fit Qt's own styles, Fusion and Windows. Another style
// draws its controls larger than the places (Debian's Adwaita: combo boxes
// without their arrows, frames gone, the check box cut off): under such a
// style the window keeps Fusion for itself and its controls, in the user's
// colours. Its message boxes, built later, follow the user's style.

class QWidget;

namespace zefra::ui {

// Called once the window's controls exist.
void keepFittingStyle(QWidget &window);

} // namespace zefra::ui
