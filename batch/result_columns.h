// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fourteen result captions as CSV columns: the header of each, the label
// that shows it in the window and the unit word that the cell leaves out.

#include <array>
#include <string_view>

#include "core/captions.h"
#include "core/form1.h"

namespace zefra::batch {

inline constexpr std::string_view kOutcomeHeader = "Esito";
// After the fourteen, and the true field's when asked for.
inline constexpr std::string_view kPixelScaleHeader = "Scala (secondi/pixel)";

struct ResultColumn {
    std::string_view header;
    Label Form1::*label;
    std::string_view unit; // the caption's ending after its number
};

inline constexpr std::array<ResultColumn, 14> kResultColumns{{
    {.header = "Esposizione (s)", .label = &Form1::LblSecondi, .unit = kSecondi},
    {.header = "Scala (secondi/mm)", .label = &Form1::LblScalaSec, .unit = kSecondi},
    {.header = "Scala (primi/mm)", .label = &Form1::LblScalaPrimi, .unit = kPrimi},
    {.header = "Larghezza (gradi)", .label = &Form1::LblXG, .unit = kGradi},
    {.header = "Altezza (gradi)", .label = &Form1::LblYG, .unit = kGradi},
    {.header = "Diagonale (gradi)", .label = &Form1::LblZG, .unit = kGradi},
    {.header = "Larghezza (primi)", .label = &Form1::LblXP, .unit = kPrimi},
    {.header = "Altezza (primi)", .label = &Form1::LblYP, .unit = kPrimi},
    {.header = "Diagonale (primi)", .label = &Form1::LblZP, .unit = kPrimi},
    {.header = "Larghezza (secondi)", .label = &Form1::LblXS, .unit = kSecondi},
    {.header = "Altezza (secondi)", .label = &Form1::LblYS, .unit = kSecondi},
    {.header = "Diagonale (secondi)", .label = &Form1::LblZS, .unit = kSecondi},
    {.header = "Sul negativo (mm)", .label = &Form1::LblDimPellicola, .unit = kMillimetri},
    {.header = "Sulla stampa (mm)", .label = &Form1::DimStampa, .unit = kMillimetri},
}};

// The caption's number, as the window shows it, without its unit word; a
// caption that is no number ("oltre il limite") whole.
inline std::string_view captionNumber(std::string_view caption, std::string_view unit) {
    if (caption.ends_with(unit)) {
        caption.remove_suffix(unit.size());
    }
    return caption;
}

} // namespace zefra::batch
