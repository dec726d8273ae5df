// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader learns about the controls of Form1 beyond what they
// show, by control name, beside the layout table: the name of each control
// that takes the focus and says nothing itself, the labels beside it that name
// it, a description of what each result is, the two option groups, and the
// controls that only decorate. Nothing here changes what the window shows.

#include "ui/controls/result_captions.h"

#include <array>
#include <span>
#include <string_view>

namespace zefra::ui {

struct AccessibleText {
    std::string_view control;
    // Empty: the control's own text names it (labels, buttons, options).
    std::string_view name = {};
    std::string_view description = {};
    // The labels beside the control that say what it is: each one labels it.
    std::span<const std::string_view> labels = {};
};

inline constexpr std::array<std::string_view, 2> kFocalLengthLabels{"Label6", "Label7"};
inline constexpr std::array<std::string_view, 1> kDeclinationLabels{"Label18"};
inline constexpr std::array<std::string_view, 1> kFormatLabels{"Label5"};
inline constexpr std::array<std::string_view, 1> kObjectSizeLabels{"Label2"};

// clang-format off
inline constexpr std::array kAccessibleTexts{
    // The inputs.
    AccessibleText{.control = "TxtF", .name = "FOCALE (mm)",
                   .description = "Lunghezza focale dell'obiettivo o del telescopio, in millimetri",
                   .labels = kFocalLengthLabels},
    AccessibleText{.control = "CmbD", .name = "Declinazione:",
                   .description = "Declinazione dell'oggetto ripreso, in gradi",
                   .labels = kDeclinationLabels},
    AccessibleText{.control = "CmbFormato", .name = "Seleziona la dimensione del negativo:",
                   .description = "Formato del negativo, in millimetri",
                   .labels = kFormatLabels},
    AccessibleText{.control = "TxtDimOgg", .name = "Un oggetto di:",
                   .description = "Dimensione angolare dell'oggetto, nell'unità scelta accanto",
                   .labels = kObjectSizeLabels},

    // The results: each one's text is its name.
    AccessibleText{.control = "LblSecondi",
                   .description = "Tempo massimo di esposizione senza inseguimento"},
    AccessibleText{.control = "LblScalaSec",
                   .description = "Secondi d'arco di cielo coperti da 1 mm del negativo"},
    AccessibleText{.control = "LblScalaPrimi",
                   .description = "Primi d'arco di cielo coperti da 1 mm del negativo"},
    AccessibleText{.control = "LblXG", .description = "Larghezza del campo fotografato, in gradi"},
    AccessibleText{.control = "LblYG", .description = "Altezza del campo fotografato, in gradi"},
    AccessibleText{.control = "LblZG", .description = "Diagonale del campo fotografato, in gradi"},
    AccessibleText{.control = "LblXP", .description = "Larghezza del campo fotografato, in primi d'arco"},
    AccessibleText{.control = "LblYP", .description = "Altezza del campo fotografato, in primi d'arco"},
    AccessibleText{.control = "LblZP", .description = "Diagonale del campo fotografato, in primi d'arco"},
    AccessibleText{.control = "LblXS", .description = "Larghezza del campo fotografato, in secondi d'arco"},
    AccessibleText{.control = "LblYS", .description = "Altezza del campo fotografato, in secondi d'arco"},
    AccessibleText{.control = "LblZS", .description = "Diagonale del campo fotografato, in secondi d'arco"},
    AccessibleText{.control = "LblDimPellicola",
                   .description = "Dimensione dell'oggetto sul negativo"},
    AccessibleText{.control = "DimStampa",
                   .description = "Dimensione dell'oggetto sulla stampa del formato scelto"},
};
// clang-format on

// The option buttons of one container form a group; a screen reader hears
// the group's name with each of its buttons.
struct AccessibleGroup {
    std::string_view container;
    std::string_view name;
};

inline constexpr std::array<AccessibleGroup, 2> kAccessibleGroups{{
    {.container = "Frame3", .name = "Un oggetto di: unità di misura"},
    {.container = "Frame4", .name = "Formato della stampa"},
}};

// Only decorate, or are never seen: left out of what a screen reader finds.
inline constexpr std::array<std::string_view, 3> kNotAccessible{"Shape1", "Line1", "Label16"};

// Announced as an alert when it appears.
inline constexpr std::string_view kAlertLabel = kErrorLabel;

} // namespace zefra::ui
