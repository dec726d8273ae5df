// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The field's true angular width, height and diagonal, 2 atan(side / 2F) in
// degrees, for users comparing with their photographs. The window's captions
// keep the program's own rule (24 mm of negative at the scale of the centre);
// these are a separate reading and never feed them.

#include <array>
#include <string>
#include <string_view>

#include "core/form1.h"

namespace zefra::batch {

inline constexpr std::array<std::string_view, 3> kExactFieldHeaders{
    "Larghezza esatta (gradi)", "Altezza esatta (gradi)", "Diagonale esatta (gradi)"};
// The row of the text output's field table that holds them.
inline constexpr std::string_view kExactFieldMark = "° esatti";

// Width, height and diagonal of a negative of these sides in millimetres,
// at the focal length of a form whose inputs the checks accepted, each with
// three decimals, rounded, and the decimal comma.
std::array<std::string, 3> exactField(const Form1 &form, double width, double height);

} // namespace zefra::batch
