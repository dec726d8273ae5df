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

#include "core/form1.h"

namespace zefra::batch {

// The input columns, in the order the CSV output lists them.
enum class Column { Focale, Declinazione, Negativo, Oggetto, Unita, Stampa };

inline constexpr std::array<std::string_view, 6> kColumnNames{"Focale",  "Declinazione", "Negativo",
                                                              "Oggetto", "Unità",        "Stampa"};

inline std::string_view nameOf(Column column) {
    return kColumnNames[static_cast<std::size_t>(column)];
}

// The column a CSV header names: its name ignoring blanks and case, the
// unit's also without its accent.
std::optional<Column> columnNamed(std::string_view name);

// The entries that a choice accepts, as a user would write them
// ("24 x 36, 45 x 60, ..."), for a message.
std::string choicesOf(Column column);

struct Row {
    std::string focale; // the three numbers as typed
    std::string declinazione;
    std::string oggetto;
    std::int16_t negativo = -1; // entry of the negative list; -1 when none is picked
    std::size_t unita = 0;      // of kObjectUnits
    std::size_t stampa = 0;     // of kPrintSizes
};

// The inputs of the window as it opens.
Row startRow();

// Sets one input of the row from its text: a number as typed; a negative, a
// print size or a unit by its entry, ignoring blanks and the case of letters
// ("60x60" is "  60 x  60", "PRIMI" is "Primi"). False, leaving the row
// alone, when the text names no entry.
bool setInput(Row &row, Column column, std::string_view text);

// Puts the row into the form the way the user would: typing the numbers,
// picking the negative's entry (or leaving the start text when none is
// picked) and choosing one option of each group. The report box is left
// unticked: the file in the working directory is never written.
void applyRow(Form1 &form, const Row &row);

// What the window shows for the unit and the print size of a row.
std::string_view unitCaption(const Row &row);
std::string_view printCaption(const Row &row);

} // namespace zefra::batch
