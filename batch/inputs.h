// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One set of inputs of the window, as the command line and the CSV file give
// it, and putting it into the window model as if the user had typed it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "batch/camera.h"
#include "core/form1.h"

namespace zefra::batch {

// The input columns, in the order the CSV output lists them. A sensor has
// no column of its own there: the negative's shows its sides.
enum class Column { Focale, Declinazione, Negativo, Oggetto, Unita, Stampa, Pixel, Sensore };

inline constexpr std::array<std::string_view, 8> kColumnNames{
    "Focale", "Declinazione", "Negativo", "Oggetto", "Unità", "Stampa", "Pixel", "Sensore"};

inline std::string_view nameOf(Column column) {
    return kColumnNames[static_cast<std::size_t>(column)];
}

// The column a CSV header names: its name ignoring blanks and case, the
// unit's also without its accent.
std::optional<Column> columnNamed(std::string_view name);

// A column of results that the CSV output writes after the inputs: a file
// of rows may hold them, as the program wrote it, and they are not read.
bool isResultColumn(std::string_view name);

// The entries that a choice accepts, as a user would write them
// ("24 x 36, 45 x 60, ..."), for a message.
std::string choicesOf(Column column);

struct Row {
    std::string focale; // the three numbers as typed
    std::string declinazione;
    std::string oggetto;
    std::int16_t negativo = -1;    // entry of the negative list; -1 when none is picked
    std::size_t unita = 0;         // of kObjectUnits
    std::size_t stampa = 0;        // of kPrintSizes
    std::optional<Sensor> sensore; // in place of the list's negative
    std::optional<Pitch> pixel;
};

// The inputs of the window as it opens.
Row startRow();

// Sets one input of the row from its text: a number as typed; a negative, a
// print size or a unit by its entry, ignoring blanks and the case of letters
// ("60x60" is "  60 x  60", "PRIMI" is "Primi"); a sensor by its sides, which
// a negative may also give with their unit, as the CSV output writes a
// sensor's ("23,5 x 15,6 mm"); a pixel pitch, none when empty. False, leaving the row alone,
// when the text names none of these.
bool setInput(Row &row, Column column, std::string_view text);

// Puts the row into the form the way the user would: typing the numbers,
// picking the negative's entry (or leaving the start text when none is
// picked) and choosing one option of each group. The report box is left
// unticked: the file in the working directory is never written.
void applyRow(Form1 &form, const Row &row);

// What the window shows for the unit and the print size of a row.
std::string_view unitCaption(const Row &row);
std::string_view printCaption(const Row &row);

// The negative as the output writes it, one way for each: the entry with
// single blanks ("60 x 60", "24 x 36" when none is picked), or the sides of
// the sensor.
std::string_view negativeCell(const Row &row);

} // namespace zefra::batch
