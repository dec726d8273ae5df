// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Any camera, besides the film formats of the window's list: a sensor or a
// film of any size, whose sides take the place of the list entry's, and the
// pitch of its pixels. The window keeps its list; these are the batch's own.

#include <optional>
#include <string>
#include <string_view>

#include "core/form1.h"

namespace zefra::batch {

// Each side, and the pitch, above 0 and at most this many millimetres or
// micrometres: past a plate of a metre no camera is meant.
inline constexpr double kLargestSide = 1000;
inline constexpr double kLargestPitch = 1000;

// Each keeps what it was read from, so that a file's column that repeats
// one value is read once.
struct Sensor {
    double width = 0;  // the long side, mm, as the window's list has it
    double height = 0; // the short side
    std::string shown; // the sides in the order given, "23,5 x 15,6 mm"
    std::string typed;
};

struct Pitch {
    double micrometres = 0;
    std::string shown; // as the cells write numbers, "3,76"
    std::string typed;
};

// Two sides in millimetres, "23,5 x 15,6", "23.5x15.6" or "15,6 × 23,5 mm",
// each a number as the window reads one; nothing when the text is not that.
std::optional<Sensor> sensorNamed(std::string_view text);

// A pixel pitch in micrometres, "3,76" or "3.76"; nothing when it is not one.
std::optional<Pitch> pitchNamed(std::string_view text);

// A number as the cells write it: the value the window reads from the
// text, decimal comma, no thousands mark. "1.000" gives "1".
std::string numberCell(std::string_view text);

// After Ricalcola has accepted the inputs. With a sensor, the nine field
// captions again from its sides, by the program's own rule, at the focal
// length's scale. With a pitch, the arc seconds of sky one pixel spans: the
// scale per millimetre times the pitch over 1000, cut to hundredths like the
// scale captions; empty without one.
std::string applyCamera(Form1 &form, const std::optional<Sensor> &sensor,
                        const std::optional<Pitch> &pitch);

} // namespace zefra::batch
