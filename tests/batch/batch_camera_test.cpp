// SPDX-License-Identifier: GPL-3.0-or-later
// Any camera: a sensor's sides in place of the list's negative and a pixel
// pitch, against figures worked out by hand for three cameras, the ways of
// writing them that are accepted, and those refused.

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
using test::CaseName;
using test::csvRecords;
using test::PrintTo;

struct CameraCase {
    std::string_view name;
    std::string_view focale;
    std::string_view sensore;
    std::string_view pixel;
    std::string_view negativeCell;
    // Scale in seconds and minutes, then the field: width, height and
    // diagonal in degrees, in minutes, in seconds.
    std::vector<std::string> captions;
    std::string_view pixelScale;
    std::vector<std::string> exactField;
};

// By the program's own rule, S = 2 atan(24 / 2F) x 8640 for F in single
// precision, each field value is side x S (over 3600 for degrees, over 60
// for minutes), the long side the width; all cut to thousandths, the scales
// to hundredths. The scale per pixel is S x pitch / 1000, cut to hundredths;
// the true field 2 atan(side / 2F), rounded to thousandths.
const CameraCase kCameras[] = {
    // S = 518.24456...: 23.5 S / 3600 = 3.38299, 15.6 S / 3600 = 2.24572,
    // the diagonal 28.2368 S / 3600 = 4.0648; 518.24 x 3.76 / 1000 = 1.9486.
    {"ApsCOn400mm",
     "400",
     "23,5 x 15,6",
     "3,76",
     "23,5 x 15,6 mm",
     {"518,24", "8,63", "3,382", "2,245", "4,06", "202,979", "134,743", "243,631", "12178,747",
      "8084,615", "14617,896"},
     "1,94",
     {"3,365", "2,234", "4,039"}},
    // S = 103.67875...: 35.9 S = 3722.0673, 23.9 S = 2477.9222; 103.68 x
    // 5.95 / 1000 = 0.6169.
    {"FullFrameOn2000mm",
     "2000",
     "35,9 x 23,9",
     "5,95",
     "35,9 x 23,9 mm",
     {"103,67", "1,72", "1,033", "0,688", "1,242", "62,034", "41,298", "74,524", "3722,067",
      "2477,922", "4471,452"},
     "0,61",
     {"1,028", "0,685", "1,235"}},
    // Short side first, points for commas: the long side 11.3 is the width.
    // S = 207.24643...: 11.3 S / 3600 = 0.65052, 7.1 S / 3600 = 0.40874;
    // 207.25 x 2.9 / 1000 = 0.6010.
    {"SmallSensorOn1000mmShortSideFirst",
     "1000.5",
     "7.1 x 11.3",
     "2.9",
     "7,1 x 11,3 mm",
     {"207,24", "3,45", "0,65", "0,408", "0,768", "39,031", "24,524", "46,096", "2341,884",
      "1471,449", "2765,788"},
     "0,6",
     {"0,647", "0,407", "0,764"}},
};

class Camera : public testing::TestWithParam<CameraCase> {};

// The pitch as the cells write it: the decimal comma.
std::string cells(std::string_view pitch) {
    std::string written(pitch);
    if (const auto point = written.find('.'); point != std::string::npos) {
        written[point] = ',';
    }
    return written;
}

// The line of the text that starts with the heading; empty when none does.
std::string lineOf(const std::string &text, std::string_view heading) {
    for (const std::string &line : test::split(text, "\n")) {
        if (line.starts_with(heading)) {
            return line;
        }
    }
    return {};
}

TEST_P(Camera, FieldAndPixelScaleAsWorkedOutByHand) {
    const CameraCase &c = GetParam();
    const auto outcome = test::runBatchOn({.axes = {{Column::Focale, {std::string(c.focale)}},
                                                    {Column::Sensore, {std::string(c.sensore)}},
                                                    {Column::Pixel, {std::string(c.pixel)}}},
                                           .rowsFile = {},
                                           .output = Output::Csv,
                                           .exactField = true});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const auto records = csvRecords(outcome.out);
    ASSERT_EQ(records.size(), 2u) << outcome.out;
    const auto &header = records[0];
    const auto &record = records[1];
    ASSERT_EQ(header.size(), 26u);
    ASSERT_EQ(record.size(), 26u);
    EXPECT_EQ(header[6], "Pixel");
    EXPECT_EQ(header[25], "Scala (secondi/pixel)");
    EXPECT_EQ(record[2], c.negativeCell);
    EXPECT_EQ(record[6], cells(c.pixel));
    EXPECT_EQ(std::vector(record.begin() + 9, record.begin() + 20), c.captions);
    EXPECT_EQ(record[21], "") << "the print size holds for the 24 x 36 entry alone";
    EXPECT_EQ(std::vector(record.begin() + 22, record.begin() + 25), c.exactField);
    EXPECT_EQ(record[25], c.pixelScale);
}

TEST_P(Camera, TextShowsTheSidesAndThePixelAndNoPrintSize) {
    const CameraCase &c = GetParam();
    const auto outcome = test::runBatchOn({.axes = {{Column::Focale, {std::string(c.focale)}},
                                                    {Column::Sensore, {std::string(c.sensore)}},
                                                    {Column::Pixel, {std::string(c.pixel)}}},
                                           .rowsFile = {},
                                           .output = Output::Testo,
                                           .exactField = false});
    const std::string &text = outcome.out;
    EXPECT_TRUE(lineOf(text, "Seleziona la dimensione del negativo:")
                    .ends_with("  " + std::string(c.negativeCell)))
        << text;
    EXPECT_TRUE(lineOf(text, "Passo dei pixel:").ends_with("  " + cells(c.pixel) + " µm")) << text;
    EXPECT_TRUE(lineOf(text, "Sul sensore 1 pixel corrisponde a:")
                    .ends_with("  " + std::string(c.pixelScale) + " secondi"))
        << text;
    EXPECT_NE(lineOf(text, "  °").find("  " + c.captions[2] + " gradi  "), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Dimensione sulla stampa"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cameras, Camera, testing::ValuesIn(kCameras), CaseName{});

// A sensor of the list's 36 x 24 mm gives the list's field, and the
// window's own captions stay as they are without one.
TEST(Sensor, OfTheListsSidesGivesTheListsField) {
    const auto withSensor =
        test::runBatchOn({.axes = {{Column::Sensore, {"36 x 24"}}, {Column::Focale, {"18,8"}}},
                          .rowsFile = {},
                          .output = Output::Csv,
                          .exactField = false});
    const auto withEntry =
        test::runBatchOn({.axes = {{Column::Negativo, {"24 x 36"}}, {Column::Focale, {"18,8"}}},
                          .rowsFile = {},
                          .output = Output::Csv,
                          .exactField = false});
    const auto sensor = csvRecords(withSensor.out).at(1);
    const auto entry = csvRecords(withEntry.out).at(1);
    EXPECT_EQ(std::vector(sensor.begin() + 7, sensor.end() - 1),
              std::vector(entry.begin() + 7, entry.end() - 1));
    EXPECT_EQ(sensor[8], "9816,85");
    EXPECT_EQ(sensor[2], "36 x 24 mm");
    EXPECT_EQ(sensor.back(), "");
    EXPECT_NE(entry.back(), "");
}

struct SpellingCase {
    std::string_view name;
    Column column;
    std::string_view typed;
    std::string problem; // empty when accepted
};

class CameraSpelling : public testing::TestWithParam<SpellingCase> {};

TEST_P(CameraSpelling, IsAcceptedOrToldBeforeAnythingIsComputed) {
    const SpellingCase &c = GetParam();
    EXPECT_EQ(batch::requestProblem({.axes = {{c.column, {std::string(c.typed)}}},
                                     .rowsFile = {},
                                     .output = Output::Csv,
                                     .exactField = false}),
              c.problem);
}

constexpr std::string_view kBadSensor =
    " (due lati in mm, ciascuno sopra 0 e fino a 1000, come 23,5 x 15,6)";
constexpr std::string_view kBadPitch =
    " (il passo in micrometri, sopra 0 e fino a 1000, come 3,76)";

INSTANTIATE_TEST_SUITE_P(
    Spellings, CameraSpelling,
    testing::Values(
        SpellingCase{"SensorWithPoints", Column::Sensore, "23.5x15.6", ""},
        SpellingCase{"SensorWithTimesSignAndUnit", Column::Sensore, "15,6 × 23,5 mm", ""},
        SpellingCase{"SensorWithCapitalXAndBlanks", Column::Sensore, "  23,5 X 15,6  ", ""},
        SpellingCase{"SensorOfTheLargestPlate", Column::Sensore, "1000 x 1000", ""},
        SpellingCase{"SensorOneSide", Column::Sensore, "23,5",
                     "sensore non valido: \"23,5\"" + std::string(kBadSensor)},
        SpellingCase{"SensorThreeSides", Column::Sensore, "23,5 x 15,6 x 2",
                     "sensore non valido: \"23,5 x 15,6 x 2\"" + std::string(kBadSensor)},
        SpellingCase{"SensorSideZero", Column::Sensore, "0 x 15",
                     "sensore non valido: \"0 x 15\"" + std::string(kBadSensor)},
        SpellingCase{"SensorSideTooLong", Column::Sensore, "1000,5 x 10",
                     "sensore non valido: \"1000,5 x 10\"" + std::string(kBadSensor)},
        SpellingCase{"SensorTwoSeparators", Column::Sensore, "1.000,5 x 2",
                     "sensore non valido: \"1.000,5 x 2\"" + std::string(kBadSensor)},
        SpellingCase{"SensorNoNumbers", Column::Sensore, "a x b",
                     "sensore non valido: \"a x b\"" + std::string(kBadSensor)},
        SpellingCase{"SensorEmpty", Column::Sensore, "",
                     "sensore non valido: \"\"" + std::string(kBadSensor)},
        // As a negative, sides need their unit: "6 x 6" is a mistyped entry.
        SpellingCase{"NegativeWithSidesAndUnit", Column::Negativo, "23,5 x 15,6 mm", ""},
        SpellingCase{"NegativeWithSidesAlone", Column::Negativo, "6 x 6",
                     "negativo sconosciuto: \"6 x 6\" (24 x 36, 45 x 60, 60 x 60, 60 x 70, "
                     "60 x 80, 90 x 120, 102 x 127)"},
        SpellingCase{"PitchWithPoint", Column::Pixel, "3.76", ""},
        SpellingCase{"PitchZero", Column::Pixel, "0",
                     "passo dei pixel non valido: \"0\"" + std::string(kBadPitch)},
        SpellingCase{"PitchNegative", Column::Pixel, "-3,76",
                     "passo dei pixel non valido: \"-3,76\"" + std::string(kBadPitch)},
        SpellingCase{"PitchTooLarge", Column::Pixel, "1000,01",
                     "passo dei pixel non valido: \"1000,01\"" + std::string(kBadPitch)},
        SpellingCase{"PitchNoNumber", Column::Pixel, "3,76um",
                     "passo dei pixel non valido: \"3,76um\"" + std::string(kBadPitch)},
        SpellingCase{"PitchOptionEmpty", Column::Pixel, "",
                     "--pixel vuole il passo dei pixel in micrometri"}),
    CaseName{});

// In a file, an empty pitch is a row without one; a negative and a sensor
// are one input, so a file gives one of the two columns.
TEST(CameraFile, MixedRowsAndTheNegativeOnce) {
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv),
                                          "Sensore;Pixel\r\n23,5 x 15,6;3,76\r\n36x24;\r\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const auto records = csvRecords(outcome.out);
    ASSERT_EQ(records.size(), 3u);
    // At F = 2000, 103.678... x 3.76 / 1000 = 0.3898.
    EXPECT_EQ(records[1].back(), "0,38");
    EXPECT_EQ(records[2][6], "");
    EXPECT_EQ(records[2].back(), "");

    const auto both = test::runBatchOn(test::fromStandardInput(Output::Csv),
                                       "Negativo;Sensore\r\n24x36;23,5 x 15,6\r\n");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "zefra-calc: standard input, riga 1: le colonne Negativo e Sensore danno "
                        "entrambe il negativo: se ne usa una\n");
}

} // namespace
} // namespace zefra
