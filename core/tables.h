// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed tables of the calculator: negative formats, object-size units and
// print sizes, in the order the window lists them.

#include <array>
#include <cstdint>
#include <string_view>

namespace zefra {

struct NegativeFormat {
    std::string_view entry; // the text of the format box's list entry
    std::int16_t width;     // long side, mm
    std::int16_t height;    // short side, mm
};

inline constexpr std::array<NegativeFormat, 7> kNegativeFormats{{
    {.entry = "  24 x  36", .width = 36, .height = 24},
    {.entry = "  45 x  60", .width = 60, .height = 45},
    {.entry = "  60 x  60", .width = 60, .height = 60},
    {.entry = "  60 x  70", .width = 70, .height = 60},
    {.entry = "  60 x  80", .width = 80, .height = 60},
    {.entry = "  90 x 120", .width = 120, .height = 90},
    {.entry = "102 x 127", .width = 127, .height = 102},
}};

// The negative used while no entry of the list is selected.
inline constexpr NegativeFormat kDefaultNegative{.entry = "", .width = 36, .height = 24};

struct ObjectUnit {
    double factor; // to arc seconds; 1 means no multiplication at all
    bool multiply;
    std::string_view word; // the unit word of the report
};

inline constexpr std::array<ObjectUnit, 3> kObjectUnits{{
    {.factor = 3600, .multiply = true, .word = "Gradi"},
    {.factor = 60, .multiply = true, .word = "Primi"},
    {.factor = 1, .multiply = false, .word = "Secondi"},
}};

// Enlargement from the 36 mm side of a 24 x 36 negative to the long side of
// the print, as the program has always written it (50 x 75 uses 20.8).
struct PrintSize {
    double factor;
    std::string_view word; // the print-format word of the report
};

inline constexpr std::array<PrintSize, 6> kPrintSizes{{
    {.factor = 4.1667, .word = "10x15"},
    {.factor = 5, .word = "13x18"},
    {.factor = 5.8333, .word = "15x21"},
    {.factor = 8.3333, .word = "20x30"},
    {.factor = 12.5, .word = "30X45"},
    {.factor = 20.8, .word = "50x75"},
}};

} // namespace zefra
