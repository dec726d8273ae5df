// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the core tests: the fourteen result labels by name, and
// choosing options the way the window does (one true per group).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/form1.h"

namespace zefra::test {

struct ResultLabel {
    std::string_view name;
    Label Form1::*label;
};

inline constexpr std::array<ResultLabel, 14> kResultLabels{{
    {.name = "LblSecondi", .label = &Form1::LblSecondi},
    {.name = "LblScalaSec", .label = &Form1::LblScalaSec},
    {.name = "LblScalaPrimi", .label = &Form1::LblScalaPrimi},
    {.name = "LblXG", .label = &Form1::LblXG},
    {.name = "LblYG", .label = &Form1::LblYG},
    {.name = "LblZG", .label = &Form1::LblZG},
    {.name = "LblXP", .label = &Form1::LblXP},
    {.name = "LblYP", .label = &Form1::LblYP},
    {.name = "LblZP", .label = &Form1::LblZP},
    {.name = "LblXS", .label = &Form1::LblXS},
    {.name = "LblYS", .label = &Form1::LblYS},
    {.name = "LblZS", .label = &Form1::LblZS},
    {.name = "LblDimPellicola", .label = &Form1::LblDimPellicola},
    {.name = "DimStampa", .label = &Form1::DimStampa},
}};

using Captions = std::array<std::string, kResultLabels.size()>;

inline Captions captionsOf(const Form1 &form) {
    Captions captions;
    for (std::size_t i = 0; i < kResultLabels.size(); ++i) {
        captions[i] = (form.*kResultLabels[i].label).Caption;
    }
    return captions;
}

// Puts a caption that no calculation can produce into every result label, so
// that a test can tell which labels a run has written.
inline void markCaptionsStale(Form1 &form) {
    for (const ResultLabel &result : kResultLabels) {
        (form.*result.label).Caption = "stale";
    }
}

// The captions of the window that opens, as every recalculation of the start
// values writes them.
inline const Captions kStartCaptions{
    "0,28 secondi",    "103,67 secondi",   "1,72 primi",   "1,036 gradi",  "0,691 gradi",
    "1,246 gradi",     "62,207 primi",     "41,471 primi", "74,763 primi", "3732,435 secondi",
    "2488,29 secondi", "4485,828 secondi", "17,361 mm.",   "72,33 mm.",
};

enum class Unit : std::size_t { Gradi, Primi, Secondi };

inline constexpr std::array<OptionButton Form1::*, 3> kUnitOptions{
    &Form1::OptGradi, &Form1::OptPrimi, &Form1::OptSecondi};
inline constexpr std::array<OptionButton Form1::*, 6> kPrintOptions{
    &Form1::Opt1, &Form1::Opt2, &Form1::Opt3, &Form1::Opt4, &Form1::Opt5, &Form1::Opt6};

inline void chooseUnit(Form1 &form, Unit unit) {
    for (std::size_t i = 0; i < kUnitOptions.size(); ++i) {
        (form.*kUnitOptions[i]).Value = (i == static_cast<std::size_t>(unit));
    }
}

// number counts from 1, like the options Opt1 to Opt6.
inline void choosePrint(Form1 &form, std::size_t number) {
    for (std::size_t i = 0; i < kPrintOptions.size(); ++i) {
        (form.*kPrintOptions[i]).Value = (i + 1 == number);
    }
}

// The window's state after the user picks entry index of the format list.
inline constexpr std::array<std::string_view, 7> kFormatEntries{
    "  24 x  36", "  45 x  60", "  60 x  60", "  60 x  70",
    "  60 x  80", "  90 x 120", "102 x 127"};

enum class Input { TxtF, TxtDimOgg, CmbD };

inline std::string &textOf(Form1 &form, Input input) {
    switch (input) {
    case Input::TxtF:
        return form.TxtF.Text;
    case Input::TxtDimOgg:
        return form.TxtDimOgg.Text;
    case Input::CmbD:
        return form.CmbD.Text;
    }
    return form.TxtF.Text;
}

inline void pickFormat(Form1 &form, std::int16_t index) {
    form.CmbFormato.ListIndex = index;
    form.CmbFormato.Text = std::string(kFormatEntries.at(static_cast<std::size_t>(index)));
}

} // namespace zefra::test
