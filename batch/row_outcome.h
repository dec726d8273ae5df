// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a run made of one row besides the form's captions, and the columns
// that a run's output has besides the fixed ones.

#include <array>
#include <string>

namespace zefra::batch {

struct OutputColumns {
    bool exactField = false; // the true field's three angles
    bool pixel = false;      // the pitch, and the scale per pixel
};

struct RowOutcome {
    bool computed = false;                 // the checks accepted the inputs
    std::array<std::string, 3> exactField; // when asked for
    std::string pixelScale;                // when the row has a pitch
};

} // namespace zefra::batch
