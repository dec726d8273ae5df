// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout is measured in twips (1/1440 inch); at 96 dots per inch 15 twips
// make one pixel. Qt's device-independent pixels are 96 dpi pixels, so the
// high-DPI scaling of the platform takes care of denser screens.

namespace zefra::ui {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel. A whole number of twips is never exactly half
// way between two pixels, so there are no ties to break.
constexpr int twipsToPixels(int twips) {
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

} // namespace zefra::ui
