// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the window's labels and options that the text output shows
// around the captions, by the control that shows them in the window.

#include <array>
#include <string_view>

namespace zefra::batch {

struct WindowText {
    std::string_view control;
    std::string_view text;
};

inline constexpr WindowText kFocaleHeading{"Label6", "FOCALE"};
inline constexpr WindowText kFocaleUnit{"Label7", "mm"};
inline constexpr WindowText kNegativeHeading{"Label5", "Seleziona la dimensione del negativo:"};
inline constexpr WindowText kObjectHeading{"Label2", "Un oggetto di:"};
inline constexpr WindowText kPrintHeading{"Label15", "Formato della stampa:"};
inline constexpr WindowText kPrintNote{"Label20", "(solo per il 24 x 36)"};
inline constexpr WindowText kDeclinationHeading{"Label18", "Declinazione:"};
inline constexpr WindowText kExposureHeading{"Label22",
                                             "Tempo massimo di esposizione senza inseguimento"};
inline constexpr WindowText kScaleHeading{"Label1", "Sul negativo 1 mm corrisponde a:"};
inline constexpr WindowText kScaleJoin{"Label4", "o"};
inline constexpr WindowText kFieldHeading{"Label14", "Dimensioni del campo fotografato"};
inline constexpr WindowText kWidthHeading{"Label8", "Larghezza"};
inline constexpr WindowText kHeightHeading{"Label9", "Altezza"};
inline constexpr WindowText kDiagonalHeading{"Label10", "Diagonale"};
inline constexpr WindowText kDegreesMark{"Label11", "°"};
inline constexpr WindowText kMinutesMark{"Label12", "'"};
inline constexpr WindowText kSecondsMark{"Label13", "''"};
inline constexpr WindowText kObjectSizeHeading{"Label21", "Dimensioni di un oggetto:"};
inline constexpr WindowText kOnNegativeHeading{"Label3", "sarà sul negativo di"};
inline constexpr WindowText kOnPrintHeading{"Label17", "Dimensione sulla stampa:"};
inline constexpr WindowText kErrorText{"LabelErrore", "Errore nell'input dei dati"};

// The captions of the unit options and the print options, in list order.
inline constexpr std::array<WindowText, 3> kUnitCaptions{{
    {"OptGradi", "Gradi"},
    {"OptPrimi", "Primi"},
    {"OptSecondi", "Secondi"},
}};
inline constexpr std::array<WindowText, 6> kPrintCaptions{{
    {"Opt1", "10 x 15"},
    {"Opt2", "13 x 18"},
    {"Opt3", "15 x 21"},
    {"Opt4", "20 x 30"},
    {"Opt5", "30 x 45"},
    {"Opt6", "50 x 75"},
}};

inline constexpr std::array kWindowTexts{
    kFocaleHeading, kFocaleUnit,         kNegativeHeading,   kObjectHeading,     kPrintHeading,
    kPrintNote,     kDeclinationHeading, kExposureHeading,   kScaleHeading,      kScaleJoin,
    kFieldHeading,  kWidthHeading,       kHeightHeading,     kDiagonalHeading,   kDegreesMark,
    kMinutesMark,   kSecondsMark,        kObjectSizeHeading, kOnNegativeHeading, kOnPrintHeading,
    kErrorText,
};

} // namespace zefra::batch
