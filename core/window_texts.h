// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the window's labels and options that the batch also shows
// around the captions: the window's layout and the batch both read them
// here. The comment names the control that shows each in the window.

#include <array>
#include <string_view>

namespace zefra {

// clang-format off
inline constexpr std::string_view kFocaleHeading = "FOCALE";                                  // Label6
inline constexpr std::string_view kFocaleUnit = "mm";                                         // Label7
inline constexpr std::string_view kNegativeHeading = "Seleziona la dimensione del negativo:"; // Label5
inline constexpr std::string_view kObjectHeading = "Un oggetto di:";                          // Label2
inline constexpr std::string_view kPrintHeading = "Formato della stampa:";                    // Label15
inline constexpr std::string_view kPrintNote = "(solo per il 24 x 36)";                       // Label20
inline constexpr std::string_view kDeclinationHeading = "Declinazione:";                      // Label18
inline constexpr std::string_view kExposureHeading = "Tempo massimo di esposizione senza inseguimento"; // Label22
inline constexpr std::string_view kScaleHeading = "Sul negativo 1 mm corrisponde a:";         // Label1
inline constexpr std::string_view kScaleJoin = "o";                                           // Label4
inline constexpr std::string_view kFieldHeading = "Dimensioni del campo fotografato";         // Label14
inline constexpr std::string_view kWidthHeading = "Larghezza";                                // Label8
inline constexpr std::string_view kHeightHeading = "Altezza";                                 // Label9
inline constexpr std::string_view kDiagonalHeading = "Diagonale";                             // Label10
inline constexpr std::string_view kDegreesMark = "°";                                         // Label11
inline constexpr std::string_view kMinutesMark = "'";                                         // Label12
inline constexpr std::string_view kSecondsMark = "''";                                        // Label13
inline constexpr std::string_view kObjectSizeHeading = "Dimensioni di un oggetto:";           // Label21
inline constexpr std::string_view kOnNegativeHeading = "sarà sul negativo di";                // Label3
inline constexpr std::string_view kOnPrintHeading = "Dimensione sulla stampa:";               // Label17
inline constexpr std::string_view kErrorText = "Errore nell'input dei dati";                  // LabelErrore
// clang-format on

// OptGradi, OptPrimi, OptSecondi.
inline constexpr std::array<std::string_view, 3> kUnitCaptions{"Gradi", "Primi", "Secondi"};
// Opt1 to Opt6.
inline constexpr std::array<std::string_view, 6> kPrintCaptions{"10 x 15", "13 x 18", "15 x 21",
                                                                "20 x 30", "30 x 45", "50 x 75"};

} // namespace zefra
