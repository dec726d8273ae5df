// SPDX-License-Identifier: GPL-3.0-or-later
// Cells a spreadsheet reads right: each input as the value the row was
// computed from, written like the results; and the program reading its own
// CSV back, headers in any letter case and encoding, result columns and all.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "batch_io.h"
#include "case_names.h"

namespace zefra {
namespace {

using batch::Column;
using batch::Output;
using batch::Request;
using test::CaseName;
using test::csvRecords;
using test::PrintTo;

struct CellCase {
    std::string_view name;
    Column column;
    std::string_view typed;
    std::size_t field; // of the record
    std::string_view written;
};

class Cell : public testing::TestWithParam<CellCase> {};

TEST_P(Cell, HoldsTheValueTheRowWasComputedFrom) {
    const CellCase &c = GetParam();
    const auto outcome = test::runBatchOn({.axes = {{c.column, {std::string(c.typed)}}},
                                           .rowsFile = {},
                                           .output = Output::Csv,
                                           .exactField = false});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(csvRecords(outcome.out).at(1).at(c.field), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Cell,
    testing::Values(
        // Computed as 1 mm, not 1000: the cell must not read as a thousand.
        CellCase{"FocalPointAsComma", Column::Focale, "1.000", 0, "1"},
        CellCase{"FocalPointBeforeDecimals", Column::Focale, "2000.5", 0, "2000,5"},
        CellCase{"FocalComma", Column::Focale, "135,5", 0, "135,5"},
        CellCase{"FocalBlanks", Column::Focale, " 135 ", 0, "135"},
        CellCase{"FocalExponent", Column::Focale, "1e3", 0, "1000"},
        CellCase{"FocalCommaFirst", Column::Focale, ",5", 0, "0,5"},
        CellCase{"FocalSignAndZero", Column::Focale, "+0135", 0, "135"},
        CellCase{"FocalTiny", Column::Focale, "0,00000001", 0, "0,00000001"},
        CellCase{"DeclinationPoint", Column::Declinazione, "-30.5", 1, "-30,5"},
        CellCase{"DeclinationAtTheBound", Column::Declinazione, "89,9999", 1, "89,9999"},
        CellCase{"DeclinationMinusZero", Column::Declinazione, "-0", 1, "0"},
        CellCase{"ObjectPoint", Column::Oggetto, "45.5", 3, "45,5"},
        CellCase{"ObjectPointAsComma", Column::Oggetto, "1.000", 3, "1"},
        CellCase{"ObjectTrailingZero", Column::Oggetto, "0,50", 3, "0,5"},
        CellCase{"ObjectWholeWithComma", Column::Oggetto, "100,0", 3, "100"},
        CellCase{"ObjectLeadingZeros", Column::Oggetto, "007", 3, "7"},
        // Fifteen significant digits, as every caption has.
        CellCase{"ObjectSixteenDigits", Column::Oggetto, "0,1234567890123456", 3,
                 "0,123456789012346"},
        CellCase{"ObjectFifteenDigits", Column::Oggetto, "1,23456789012345", 3, "1,23456789012345"},
        CellCase{"NegativeWithoutBlanks", Column::Negativo, "60x60", 2, "60 x 60"},
        CellCase{"NegativeAsTheListHasIt", Column::Negativo, "  24 x  36", 2, "24 x 36"},
        CellCase{"NegativeCapitalX", Column::Negativo, "102X127", 2, "102 x 127"},
        CellCase{"NegativeAsASensor", Column::Negativo, "23.5 x 15.6 mm", 2, "23,5 x 15,6 mm"},
        CellCase{"UnitInCapitals", Column::Unita, "PRIMI", 4, "Primi"},
        CellCase{"PrintWithoutBlanks", Column::Stampa, "30x45", 5, "30 x 45"}),
    CaseName{});

// Nothing was computed from a refused row: its inputs stay as typed, as the
// message names them.
TEST(Cell, OfARefusedRowIsAsTyped) {
    const auto outcome = test::runBatchOn(
        {.axes = {{Column::Focale, {"1.000,5"}}, {Column::Declinazione, {"-30.5"}}},
         .rowsFile = {},
         .output = Output::Csv,
         .exactField = false});
    EXPECT_EQ(outcome.status, 1);
    const auto record = csvRecords(outcome.out).at(1);
    EXPECT_EQ(std::vector(record.begin(), record.begin() + 2),
              (std::vector<std::string>{"1.000,5", "-30.5"}));
}

struct HeaderCase {
    std::string_view name;
    std::string_view file;
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, NamesItsColumnInAnyCaseAndEncoding) {
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv), GetParam().file);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(csvRecords(outcome.out).size(), 2u) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Names, Header,
    testing::Values(HeaderCase{"CapitalAccentInUtf8", "UNITÀ\r\nprimi\r\n"},
                    HeaderCase{"Windows1252", "Unit\xE0\r\nprimi\r\n"},
                    HeaderCase{"Windows1252Capital", "UNIT\xC0\r\nprimi\r\n"},
                    HeaderCase{"NoBreakSpaces", "\xC2\xA0"
                                                "Focale\xC2\xA0\r\n500\r\n"},
                    HeaderCase{"CameraColumns", " SENSORE ;pixel\r\n23,5 x 15,6;3,76\r\n"},
                    HeaderCase{"ResultColumnsIgnored",
                               "Focale;Esito;ESPOSIZIONE (S);Scala (secondi/pixel);"
                               "Diagonale esatta (gradi)\r\n500;x;y;z;w\r\n"}),
    CaseName{});

// What a run writes, fed back as its file of rows, gives the same output.
void expectSameWhenFedBack(const Request &request) {
    const auto first = test::runBatchOn(request);
    Request again = test::fromStandardInput(Output::Csv);
    again.exactField = request.exactField;
    const auto second = test::runBatchOn(again, first.out);
    EXPECT_EQ(second.status, first.status) << second.err;
    EXPECT_EQ(second.out, first.out);
}

TEST(RoundTrip, ListEntriesRefusedRowsAndTheTrueField) {
    expectSameWhenFedBack(
        {.axes = {{Column::Focale, {"1.000", "2000.5", "0,00000001", "abc", "1;2"}},
                  {Column::Negativo, {"60x60", "24x36"}},
                  {Column::Declinazione, {"-30.5", "90"}},
                  {Column::Unita, {"SECONDI"}},
                  {Column::Stampa, {"50x75"}}},
         .rowsFile = {},
         .output = Output::Csv,
         .exactField = true});
}

TEST(RoundTrip, SensorsAndPixels) {
    expectSameWhenFedBack({.axes = {{Column::Sensore, {"23.5x15.6", "60 x 60", "36 x 24"}},
                                    {Column::Pixel, {"3,76", "5.95"}},
                                    {Column::Focale, {"400", "-1"}}},
                           .rowsFile = {},
                           .output = Output::Csv,
                           .exactField = false});
}

} // namespace
} // namespace zefra
