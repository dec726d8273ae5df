// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The labels that show the results of a recalculation, with the caption of the
// window model that each one shows.

#include "core/form1.h"

#include <array>
#include <string_view>

namespace zefra::ui {

struct ResultCaption {
    std::string_view control;
    zefra::Label zefra::Form1::*caption;
};

inline constexpr std::array<ResultCaption, 14> kResultCaptions{{
    {.control = "LblSecondi", .caption = &zefra::Form1::LblSecondi},
    {.control = "LblScalaSec", .caption = &zefra::Form1::LblScalaSec},
    {.control = "LblScalaPrimi", .caption = &zefra::Form1::LblScalaPrimi},
    {.control = "LblXG", .caption = &zefra::Form1::LblXG},
    {.control = "LblYG", .caption = &zefra::Form1::LblYG},
    {.control = "LblZG", .caption = &zefra::Form1::LblZG},
    {.control = "LblXP", .caption = &zefra::Form1::LblXP},
    {.control = "LblYP", .caption = &zefra::Form1::LblYP},
    {.control = "LblZP", .caption = &zefra::Form1::LblZP},
    {.control = "LblXS", .caption = &zefra::Form1::LblXS},
    {.control = "LblYS", .caption = &zefra::Form1::LblYS},
    {.control = "LblZS", .caption = &zefra::Form1::LblZS},
    {.control = "LblDimPellicola", .caption = &zefra::Form1::LblDimPellicola},
    {.control = "DimStampa", .caption = &zefra::Form1::DimStampa},
}};

inline constexpr std::string_view kErrorLabel = "LabelErrore";

} // namespace zefra::ui
