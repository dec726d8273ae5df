// SPDX-License-Identifier: GPL-3.0-or-later
// The batch shows what the window shows: for sets of inputs that cover every
// negative, unit and print size, an exposure beyond the limit and each
// refused input, the CSV cells, the text output and the report equal what
// the window model gives when the same inputs are typed and picked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "batch_io.h"
#include "case_names.h"
#include "core/form1.h"
#include "form_helpers.h"
#include "report_bytes.h"
#include "report_file/report_file.h"
#include "scoped_temp_dir.h"

namespace zefra {
namespace {

using test::CaseName;
using test::csvRecords;
using test::PrintTo;
using test::Unit;

struct InputCase {
    std::string_view name;
    std::string_view focale;
    std::string_view declinazione;
    std::string_view oggetto;
    std::int16_t negative;  // entry picked, -1 for none
    std::string_view typed; // how the command line or file names the negative
    Unit unit;
    std::size_t print;        // 1 to 6, like Opt1 to Opt6
    std::string_view refused; // what the message names; empty when accepted
};

// The option captions of the window.
constexpr std::array<std::string_view, 3> kUnitCaptions{"Gradi", "Primi", "Secondi"};
constexpr std::array<std::string_view, 6> kPrintCaptions{"10 x 15", "13 x 18", "15 x 21",
                                                         "20 x 30", "30 x 45", "50 x 75"};
// The negative as the CSV writes it: none picked, then each entry.
constexpr std::array<std::string_view, 8> kPlainNegatives{
    "24 x 36", "24 x 36", "45 x 60", "60 x 60", "60 x 70", "60 x 80", "90 x 120", "102 x 127"};
// The same as the command line or a file may give them.
constexpr std::array<std::string_view, 3> kUnitValues{" gradi ", "PRIMI", "Secondi"};
constexpr std::array<std::string_view, 6> kPrintValues{"10 x 15",  "13x18", "15 X 21",
                                                       " 20 x 30", "30X45", "50  x 75"};

const InputCase kCases[] = {
    {"StartValues", "2000", "0", "0,5", -1, "", Unit::Gradi, 1, ""},
    {"Negative24x36Picked", "2000", "0", "30", 0, "24 x 36", Unit::Primi, 5, ""},
    {"Negative45x60", "300", "15", "1800", 1, "45x60", Unit::Secondi, 2, ""},
    {"Negative60x60", "1000,5", "30", "1,5", 2, "  60 x  60", Unit::Gradi, 3, ""},
    {"Negative60x70", "85", "-45", "2", 3, "60 X 70", Unit::Gradi, 4, ""},
    {"Negative60x80", "500", "45", "10", 4, "60x80", Unit::Primi, 6, ""},
    {"Negative90x120PointAsComma", "2.000", "-30.5", "0.5", 5, "90 x 120", Unit::Gradi, 1, ""},
    {"Negative102x127NearThePole", "135", "89,9999", "7", 6, "102x127", Unit::Secondi, 2, ""},
    {"ExposureBeyondTheLimit", "0,00000001", "0", "0,5", -1, "", Unit::Gradi, 1, ""},
    {"FocalNoNumber", "abc", "0", "0,5", -1, "", Unit::Gradi, 1, "Focale \"abc\""},
    {"FocalZero", "0", "0", "0,5", 0, "24x36", Unit::Gradi, 1, "Focale \"0\""},
    {"FocalTwoPoints", "2.5.1", "0", "0,5", -1, "", Unit::Gradi, 1, "Focale \"2.5.1\""},
    {"ObjectTooLarge", "2000", "0", "9999,5", -1, "", Unit::Gradi, 1, "Oggetto \"9999,5\""},
    {"ObjectPointAndComma", "2000", "0", "1.000,5", -1, "", Unit::Primi, 1, "Oggetto \"1.000,5\""},
    {"DeclinationBeyondThePole", "2000", "90", "0,5", -1, "", Unit::Gradi, 1,
     "Declinazione \"90\""},
    {"DeclinationTwoPoints", "2000", "2.5.1", "0,5", -1, "", Unit::Gradi, 1,
     "Declinazione \"2.5.1\""},
    {"FocalAndObjectBothNoNumber", "", "0", "x", -1, "", Unit::Gradi, 1,
     "Focale \"\", Oggetto \"x\""},
};

// The window model after the user types and picks the case's inputs.
Form1 windowWith(const InputCase &c) {
    Form1 form;
    form.TxtF.Text = c.focale;
    form.CmbD.Text = c.declinazione;
    form.TxtDimOgg.Text = c.oggetto;
    if (c.negative >= 0) {
        test::pickFormat(form, c.negative);
    }
    test::chooseUnit(form, c.unit);
    test::choosePrint(form, c.print);
    form.Ricalcola();
    return form;
}

std::string_view unitValue(const InputCase &c) {
    return kUnitValues[static_cast<std::size_t>(c.unit)];
}

// The case as options: every input given once.
batch::Request optionsFor(const InputCase &c, batch::Output output) {
    batch::Request request{.axes = {}, .rowsFile = {}, .output = output, .exactField = false};
    request.axes.push_back({batch::Column::Focale, {std::string(c.focale)}});
    request.axes.push_back({batch::Column::Declinazione, {std::string(c.declinazione)}});
    if (c.negative >= 0) {
        request.axes.push_back({batch::Column::Negativo, {std::string(c.typed)}});
    }
    request.axes.push_back({batch::Column::Oggetto, {std::string(c.oggetto)}});
    request.axes.push_back({batch::Column::Unita, {std::string(unitValue(c))}});
    request.axes.push_back({batch::Column::Stampa, {std::string(kPrintValues[c.print - 1])}});
    return request;
}

// The case as a one-row file; the negative's column only when one is picked.
std::string fileFor(const InputCase &c) {
    std::string header = "Focale;Declinazione;Oggetto;Unità;Stampa";
    std::string row = std::string(c.focale) + ";" + std::string(c.declinazione) + ";" +
                      std::string(c.oggetto) + ";" + std::string(unitValue(c)) + ";" +
                      std::string(kPrintValues[c.print - 1]);
    if (c.negative >= 0) {
        header += ";Negativo";
        row += ";" + std::string(c.typed);
    }
    return header + "\r\n" + row + "\r\n";
}

// The caption's number: the caption without the unit word after its last
// blank, or the whole caption when it holds no digit.
std::string numberOf(const std::string &caption) {
    if (caption.find_first_of("0123456789") == std::string::npos) {
        return caption;
    }
    return caption.substr(0, caption.rfind(' '));
}

const std::vector<std::string> kInputHeaders{"Focale",  "Declinazione", "Negativo",
                                             "Oggetto", "Unità",        "Stampa"};
const std::vector<std::string> kResultHeaders{"Esito",
                                              "Esposizione (s)",
                                              "Scala (secondi/mm)",
                                              "Scala (primi/mm)",
                                              "Larghezza (gradi)",
                                              "Altezza (gradi)",
                                              "Diagonale (gradi)",
                                              "Larghezza (primi)",
                                              "Altezza (primi)",
                                              "Diagonale (primi)",
                                              "Larghezza (secondi)",
                                              "Altezza (secondi)",
                                              "Diagonale (secondi)",
                                              "Sul negativo (mm)",
                                              "Sulla stampa (mm)"};

class SameAsTheWindow : public testing::TestWithParam<InputCase> {};

TEST_P(SameAsTheWindow, CsvCellsAreTheCaptionNumbers) {
    const InputCase &c = GetParam();
    const Form1 window = windowWith(c);
    const auto outcome = test::runBatchOn(test::fromStandardInput(batch::Output::Csv), fileFor(c));
    const auto records = csvRecords(outcome.out);
    ASSERT_EQ(records.size(), 2u) << outcome.out;

    std::vector<std::string> headers = kInputHeaders;
    headers.insert(headers.end(), kResultHeaders.begin(), kResultHeaders.end());
    EXPECT_EQ(records[0], headers);

    const std::vector<std::string> &cells = records[1];
    ASSERT_EQ(cells.size(), headers.size());
    // The numbers as they are written, CellWritten's job; the choices
    // spelled one way.
    EXPECT_EQ(cells[2], kPlainNegatives[static_cast<std::size_t>(c.negative + 1)]);
    EXPECT_EQ(cells[4], kUnitCaptions[static_cast<std::size_t>(c.unit)]);
    EXPECT_EQ(cells[5], kPrintCaptions[c.print - 1]);

    if (c.refused.empty()) {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(cells[6], "");
        const test::Captions captions = test::captionsOf(window);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            EXPECT_EQ(cells[7 + i], numberOf(captions[i])) << kResultHeaders[1 + i];
        }
    } else {
        ASSERT_TRUE(window.LabelErrore.Visible) << "the window must refuse the case";
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(cells[6], "Errore nell'input dei dati");
        // Computed from nothing, the numbers stay as typed.
        EXPECT_EQ(std::vector(cells.begin(), cells.begin() + 4),
                  (std::vector<std::string>{std::string(c.focale), std::string(c.declinazione),
                                            cells[2], std::string(c.oggetto)}));
        for (std::size_t i = 7; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i], "") << headers[i];
        }
        EXPECT_EQ(outcome.err, "zefra-calc: standard input, riga 2: Errore nell'input dei dati: " +
                                   std::string(c.refused) + "\n");
    }
}

// The line of the block that starts with the heading, or "" when none does.
std::string lineStartingWith(const std::string &block, std::string_view heading) {
    for (const std::string &line : test::split(block, "\n")) {
        if (line.starts_with(heading)) {
            return line;
        }
    }
    return {};
}

std::string lineContaining(const std::string &block, std::string_view text) {
    for (const std::string &line : test::split(block, "\n")) {
        if (line.find(text) != std::string::npos) {
            return line;
        }
    }
    return {};
}

// The words of the line after its first piece, blanks between them dropped.
std::vector<std::string> cellsAfter(const std::string &line, std::string_view first) {
    std::vector<std::string> cells;
    const std::string rest = line.substr(line.find(first) + first.size());
    for (const std::string &piece : test::split(rest, "  ")) {
        const auto begin = piece.find_first_not_of(' ');
        if (begin != std::string::npos) {
            cells.push_back(piece.substr(begin));
        }
    }
    return cells;
}

// Values start in one column, two blanks after the longest heading, "Tempo
// massimo di esposizione senza inseguimento".
constexpr std::size_t kValueColumn = 49;

// Where a column starts in a UTF-8 line: a terminal gives every character
// of these texts one column, whatever its bytes.
std::size_t byteOfColumn(const std::string &line, std::size_t column) {
    std::size_t byte = 0;
    for (std::size_t seen = 0; byte < line.size(); ++byte) {
        if ((static_cast<unsigned char>(line[byte]) & 0xC0) != 0x80 && seen++ == column) {
            break;
        }
    }
    return byte;
}

// The value of a line that starts with the heading, from the value column.
std::string valueAfter(const std::string &line, std::string_view heading) {
    const std::size_t start = byteOfColumn(line, kValueColumn);
    if (!line.starts_with(heading) || start >= line.size() ||
        line.find_first_not_of(' ', heading.size()) < start) {
        return "not aligned: " + line;
    }
    return line.substr(start);
}

TEST_P(SameAsTheWindow, TextShowsTheInputsAndCaptionsUnderTheWindowsHeadings) {
    const InputCase &c = GetParam();
    const Form1 window = windowWith(c);
    const auto outcome = test::runBatchOn(optionsFor(c, batch::Output::Testo));
    const std::string &text = outcome.out;

    EXPECT_EQ(valueAfter(lineStartingWith(text, "FOCALE"), "FOCALE"),
              std::string(c.focale) + " mm");
    EXPECT_EQ(valueAfter(lineStartingWith(text, "Seleziona la dimensione del negativo:"),
                         "Seleziona la dimensione del negativo:"),
              window.CmbFormato.Text);
    EXPECT_EQ(valueAfter(lineStartingWith(text, "Declinazione:"), "Declinazione:"), c.declinazione);
    if (!c.refused.empty()) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(text.ends_with("\nErrore nell'input dei dati\n")) << text;
        EXPECT_EQ(lineStartingWith(text, "Tempo massimo"), "") << text;
        return;
    }
    EXPECT_EQ(outcome.status, 0);
    const auto after = [&](std::string_view heading) {
        return valueAfter(lineStartingWith(text, heading), heading);
    };
    EXPECT_EQ(after("Tempo massimo di esposizione senza inseguimento"), window.LblSecondi.Caption);
    EXPECT_EQ(after("Sul negativo 1 mm corrisponde a:"),
              window.LblScalaSec.Caption + " o " + window.LblScalaPrimi.Caption);
    EXPECT_EQ(cellsAfter(lineContaining(text, "Larghezza"), ""),
              (std::vector<std::string>{"Larghezza", "Altezza", "Diagonale"}));
    EXPECT_EQ(cellsAfter(lineStartingWith(text, "  °"), "°"),
              (std::vector{window.LblXG.Caption, window.LblYG.Caption, window.LblZG.Caption}));
    EXPECT_EQ(cellsAfter(lineStartingWith(text, "  ' "), "'"),
              (std::vector{window.LblXP.Caption, window.LblYP.Caption, window.LblZP.Caption}));
    EXPECT_EQ(cellsAfter(lineStartingWith(text, "  ''"), "''"),
              (std::vector{window.LblXS.Caption, window.LblYS.Caption, window.LblZS.Caption}));
    EXPECT_EQ(after("  sarà sul negativo di"), window.LblDimPellicola.Caption);
    EXPECT_EQ(after("  Dimensione sulla stampa:"), window.DimStampa.Caption);
}

TEST_P(SameAsTheWindow, ReportIsTheBytesTheWindowWrites) {
    const InputCase &c = GetParam();
    test::ScopedTempDir dir;
    Form1 window = windowWith(c);
    window.ChkOutput.Value = 1;
    window.Ricalcola();
    const std::string written = window.report.value_or("");

    const auto outcome = test::runBatchOn(optionsFor(c, batch::Output::Report));
    EXPECT_EQ(outcome.out, written);
    EXPECT_EQ(outcome.status, c.refused.empty() ? 0 : 1);
    EXPECT_FALSE(std::filesystem::exists(kReportFileName))
        << "the batch must leave the report file of the working directory alone";
    if (c.name == std::string_view("StartValues")) {
        EXPECT_EQ(outcome.out, test::startReport());
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, SameAsTheWindow, testing::ValuesIn(kCases), CaseName{});

// Anchors the comparison to known figures: the window's start captions, and
// the exposure word where the window has no number.
TEST(BatchCsv, StartValuesAndTheLimitAsTheWindowShowsThem) {
    const auto start = test::runBatchOn(
        {.axes = {}, .rowsFile = {}, .output = batch::Output::Csv, .exactField = false});
    const auto records = csvRecords(start.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::vector(records[1].begin(), records[1].begin() + 10),
              (std::vector<std::string>{"2000", "0", "24 x 36", "0,5", "Gradi", "10 x 15", "",
                                        "0,28", "103,67", "1,72"}));
    EXPECT_EQ(records[1].back(), "72,33");

    const auto beyond = test::runBatchOn({.axes = {{batch::Column::Focale, {"0,00000001"}}},
                                          .rowsFile = {},
                                          .output = batch::Output::Csv,
                                          .exactField = false});
    EXPECT_EQ(csvRecords(beyond.out).at(1).at(7), "oltre il limite");
}

} // namespace
} // namespace zefra
