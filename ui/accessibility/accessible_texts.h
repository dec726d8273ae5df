// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader learns about the controls of Form1 beyond what they
// show, by control name, beside the layout table: the name of each control
// that takes the focus and says nothing itself, the labels beside it that name
// it, what each result measures, the two option groups, the controls that
// only decorate, and what screen readers are told while the inputs are
// refused. Nothing here changes what the window shows.

#include "ui/controls/result_captions.h"

#include <array>
#include <span>
#include <string_view>

namespace zefra::ui {

// An option button that chooses the unit of a value, and the unit it names.
struct UnitOption {
    std::string_view button;
    std::string_view unit;
};

struct AccessibleText {
    std::string_view control;
    // Empty: the control's own text names it (labels, buttons, options).
    std::string_view name = {};
    std::string_view description = {};
    // The labels beside the control that say what it is: each one labels it.
    std::span<const std::string_view> labels = {};
    // The options for the unit of the value: the description ends with the
    // chosen one.
    std::span<const UnitOption> units = {};
};

inline constexpr std::array<std::string_view, 2> kFocalLengthLabels{"Label6", "Label7"};
inline constexpr std::array<std::string_view, 1> kDeclinationLabels{"Label18"};
inline constexpr std::array<std::string_view, 1> kFormatLabels{"Label5"};
inline constexpr std::array<std::string_view, 1> kObjectSizeLabels{"Label2"};
inline constexpr std::array<UnitOption, 3> kObjectSizeUnits{{
    {.button = "OptGradi", .unit = "gradi"},
    {.button = "OptPrimi", .unit = "primi"},
    {.button = "OptSecondi", .unit = "secondi"},
}};

// clang-format off
inline constexpr std::array kAccessibleTexts{
    // The inputs. The first one tells where the results are (result_keys.h).
    AccessibleText{.control = "TxtF", .name = "FOCALE (mm)",
                   .description = "Lunghezza focale dell'obiettivo o del telescopio, in "
                                  "millimetri. Con F6 si va ai risultati",
                   .labels = kFocalLengthLabels},
    AccessibleText{.control = "CmbD", .name = "Declinazione:",
                   .description = "Declinazione dell'oggetto ripreso, in gradi",
                   .labels = kDeclinationLabels},
    AccessibleText{.control = "CmbFormato", .name = "Seleziona la dimensione del negativo:",
                   .description = "Formato del negativo, in millimetri",
                   .labels = kFormatLabels},
    AccessibleText{.control = "TxtDimOgg", .name = "Un oggetto di:",
                   .description = "Dimensione angolare dell'oggetto, in",
                   .labels = kObjectSizeLabels, .units = kObjectSizeUnits},
};
// clang-format on

// A result is named by what it measures and the text it shows ("Larghezza del
// campo: 1,036 gradi"), so that it says what it is wherever a screen reader
// meets it. In this order the result keys (result_keys.h) go through them.
struct ResultQuantity {
    std::string_view control;
    std::string_view quantity;
};

// clang-format off
inline constexpr std::array<ResultQuantity, 14> kResultQuantities{{
    {.control = "LblSecondi", .quantity = "Tempo massimo di esposizione senza inseguimento"},
    {.control = "LblScalaSec", .quantity = "Sul negativo 1 mm corrisponde a"},
    {.control = "LblScalaPrimi", .quantity = "Sul negativo 1 mm corrisponde a"},
    {.control = "LblXG", .quantity = "Larghezza del campo"},
    {.control = "LblYG", .quantity = "Altezza del campo"},
    {.control = "LblZG", .quantity = "Diagonale del campo"},
    {.control = "LblXP", .quantity = "Larghezza del campo"},
    {.control = "LblYP", .quantity = "Altezza del campo"},
    {.control = "LblZP", .quantity = "Diagonale del campo"},
    {.control = "LblXS", .quantity = "Larghezza del campo"},
    {.control = "LblYS", .quantity = "Altezza del campo"},
    {.control = "LblZS", .quantity = "Diagonale del campo"},
    {.control = "LblDimPellicola", .quantity = "Dimensione dell'oggetto sul negativo"},
    {.control = "DimStampa", .quantity = "Dimensione dell'oggetto sulla stampa"},
}};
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

// Only decorate, or are never seen, or only mark rows of results whose names
// already say their unit (the signs of degrees, minutes and seconds): left
// out of what a screen reader finds.
inline constexpr std::array<std::string_view, 6> kNotAccessible{"Shape1",  "Line1",   "Label16",
                                                                "Label11", "Label12", "Label13"};

// While the inputs are refused, the description of each input starts with
// the error label's caption, and each result says that it comes from the last
// accepted inputs. When they are accepted again after the error was heard:
inline constexpr std::string_view kStaleResult = "dagli ultimi dati accettati";
inline constexpr std::string_view kInputsAcceptedAgain = "Input dei dati corretto";

// Heard when the result keys copy one result or all of them.
inline constexpr std::string_view kResultCopied = "Copiato";
inline constexpr std::string_view kAllResultsCopied = "Copiati tutti i risultati";

} // namespace zefra::ui
