// SPDX-License-Identifier: GPL-3.0-or-later
// Where the rows come from and what is wrong with them: the table that
// options given several times make, the CSV file of rows with its quotes and
// line numbers, the faults that end a run with status 2, and the extra
// columns of the true field.

#include <filesystem>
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

// One field of every record after the header, quotes and all.
std::vector<std::string> columnOf(const std::string &csv, std::size_t field) {
    std::vector<std::string> values;
    const auto records = csvRecords(csv);
    for (std::size_t i = 1; i < records.size(); ++i) {
        values.push_back(records[i].at(field));
    }
    return values;
}

constexpr std::size_t kFocale = 0;
constexpr std::size_t kNegativo = 2;
constexpr std::size_t kUnita = 4;
constexpr std::size_t kEsito = 6;

TEST(OptionTable, VariesInTheOrderFirstGivenTheLastFastest) {
    const Request request{.axes = {{Column::Negativo, {"60x60", "24 x 36"}},
                                   {Column::Focale, {"300", "100", "200"}},
                                   {Column::Unita, {"primi"}}},
                          .rowsFile = {},
                          .output = Output::Csv,
                          .exactField = false};
    const auto outcome = test::runBatchOn(request);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(columnOf(outcome.out, kNegativo),
              (std::vector<std::string>{"60 x 60", "60 x 60", "60 x 60", "24 x 36", "24 x 36",
                                        "24 x 36"}));
    EXPECT_EQ(columnOf(outcome.out, kFocale),
              (std::vector<std::string>{"300", "100", "200", "300", "100", "200"}));
    EXPECT_EQ(columnOf(outcome.out, kUnita), std::vector<std::string>(6, "Primi"));
}

TEST(OptionTable, RefusedRowsAreToldAndTheOthersComputed) {
    const Request request{.axes = {{Column::Oggetto, {"1", "-1", "2"}}},
                          .rowsFile = {},
                          .output = Output::Csv,
                          .exactField = false};
    const auto outcome = test::runBatchOn(request);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(columnOf(outcome.out, kEsito),
              (std::vector<std::string>{"", "Errore nell'input dei dati", ""}));
    EXPECT_EQ(outcome.err, "zefra-calc: riga 2: Errore nell'input dei dati: Oggetto \"-1\"\n");
}

struct ProblemCase {
    std::string_view name;
    Request request;
    std::string_view problem;
};

class RequestProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(RequestProblem, IsToldBeforeAnythingIsComputed) {
    EXPECT_EQ(batch::requestProblem(GetParam().request), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestProblem,
    testing::Values(
        ProblemCase{"EveryChoiceKnown",
                    {.axes = {{Column::Negativo, {"102x127", " 45 x 60 "}},
                              {Column::Unita, {"SECONDI"}},
                              {Column::Stampa, {"50x75"}}},
                     .rowsFile = {},
                     .output = Output::Csv,
                     .exactField = false},
                    ""},
        ProblemCase{"UnknownUnit",
                    {.axes = {{Column::Unita, {"gradi", "ore"}}},
                     .rowsFile = {},
                     .output = Output::Testo,
                     .exactField = false},
                    "unità sconosciuta: \"ore\" (gradi, primi, secondi)"},
        ProblemCase{"UnknownNegative",
                    {.axes = {{Column::Negativo, {"6 x 6"}}},
                     .rowsFile = {},
                     .output = Output::Csv,
                     .exactField = false},
                    "negativo sconosciuto: \"6 x 6\" (24 x 36, 45 x 60, 60 x 60, 60 x 70, "
                    "60 x 80, 90 x 120, 102 x 127)"},
        ProblemCase{"UnknownPrint",
                    {.axes = {{Column::Stampa, {"20 x 25"}}},
                     .rowsFile = {},
                     .output = Output::Csv,
                     .exactField = false},
                    "formato di stampa sconosciuto: \"20 x 25\" (10 x 15, 13 x 18, 15 x 21, "
                    "20 x 30, 30 x 45, 50 x 75)"},
        ProblemCase{"ReportOfTwoRows",
                    {.axes = {{Column::Focale, {"100", "200"}}},
                     .rowsFile = {},
                     .output = Output::Report,
                     .exactField = false},
                    "l'uscita report vale per una sola riga di dati, le opzioni ne danno 2"},
        // An unset variable of a script, "--righe $FILE".
        ProblemCase{"RowsFileNamedByNothing",
                    {.axes = {}, .rowsFile = "", .output = Output::Csv, .exactField = false},
                    "--righe vuole il nome di un file, o - per lo standard input"},
        // The report is the window's bytes, which have no line for these.
        ProblemCase{"ReportWithTheTrueField",
                    {.axes = {}, .rowsFile = {}, .output = Output::Report, .exactField = true},
                    "--campo-esatto non vale con l'uscita report, che è quella della finestra"},
        ProblemCase{"ReportWithASensor",
                    {.axes = {{Column::Sensore, {"23,5 x 15,6"}}},
                     .rowsFile = {},
                     .output = Output::Report,
                     .exactField = false},
                    "--sensore e --pixel non valgono con l'uscita report, che è quella della "
                    "finestra"},
        ProblemCase{"NegativeAndSensor",
                    {.axes = {{Column::Negativo, {"24x36"}}, {Column::Sensore, {"23,5 x 15,6"}}},
                     .rowsFile = {},
                     .output = Output::Csv,
                     .exactField = false},
                    "--negativo e --sensore danno entrambi il negativo: se ne usa uno"}),
    CaseName{});

TEST(RowsFile, ASensorOrAPitchHasNoReport) {
    const auto outcome =
        test::runBatchOn(test::fromStandardInput(Output::Report), "Focale;Pixel\r\n500;3,76\r\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "zefra-calc: standard input, riga 2: un sensore o un pixel non vale "
                           "con l'uscita report, che è quella della finestra\n");
}

struct FileCase {
    std::string_view name;
    std::string_view file;
    std::vector<std::string> focalLengths; // the Focale field of each record written
    std::string_view messages;
};

class RowsFile : public testing::TestWithParam<FileCase> {};

TEST_P(RowsFile, IsReadRecordByRecord) {
    const FileCase &c = GetParam();
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv), c.file);
    EXPECT_EQ(outcome.status, c.messages.empty() ? 0 : 1);
    EXPECT_EQ(columnOf(outcome.out, kFocale), c.focalLengths);
    EXPECT_EQ(outcome.err, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, RowsFile,
    testing::Values(
        FileCase{"ByteOrderMarkLineFeedsBlankLinesNoLastLineEnd",
                 "\xEF\xBB\xBF"
                 "Focale\n\n500\n\n\n1000",
                 {"500", "1000"},
                 ""},
        FileCase{"HeaderNamesIgnoreCaseBlanksAndTheAccent",
                 " focale ;UNITA;stampa\r\n135;secondi;13 x 18\r\n",
                 {"135"},
                 ""},
        FileCase{"HeaderOnly", "Focale;Negativo\r\n", {}, ""},
        FileCase{"QuotedFieldsAndDoubledQuotes",
                 "\"Focale\";Oggetto\r\n\"2000\";\"0,5\"\r\n\"20\"\"00\";1\r\n",
                 {"2000", "\"20\"\"00\""},
                 "zefra-calc: standard input, riga 3: Errore nell'input dei dati: Focale "
                 "\"20\"00\"\n"},
        // A line break inside quotes belongs to the field; the lines after
        // it keep their numbers.
        FileCase{"LineBreakInsideQuotes",
                 "Focale;Oggetto\r\n\"abc\ndef\";1\r\nx;1\r\n",
                 {"\"abc\ndef\"", "x"},
                 "zefra-calc: standard input, riga 2: Errore nell'input dei dati: Focale "
                 "\"abc\ndef\"\n"
                 "zefra-calc: standard input, riga 4: Errore nell'input dei dati: Focale "
                 "\"x\"\n"}),
    CaseName{});

TEST(RowsFile, FieldsWithSeparatorsGoOutQuoted) {
    const auto outcome =
        test::runBatchOn(test::fromStandardInput(Output::Csv), "Focale\r\n\"1;2\"\r\n");
    EXPECT_NE(outcome.out.find("\r\n\"1;2\";0;24 x 36;"), std::string::npos) << outcome.out;
}

struct FaultCase {
    std::string_view name;
    std::string_view file;
    std::size_t recordsWritten; // before the fault
    std::string_view message;
};

class RowsFileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(RowsFileFault, StopsWithStatusTwoNamingTheLine) {
    const FaultCase &c = GetParam();
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv), c.file);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "zefra-calc: standard input, " + std::string(c.message) + "\n");
    EXPECT_EQ(columnOf(outcome.out, kFocale).size(), c.recordsWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RowsFileFault,
    testing::Values(
        FaultCase{"Empty", "", 0, "riga 1: manca l'intestazione con i nomi delle colonne"},
        FaultCase{"UnknownColumn", "Focale;Colore\r\n", 0,
                  "riga 1: colonna sconosciuta: \"Colore\" (Focale, Declinazione, Negativo, "
                  "Oggetto, Unità, Stampa, Pixel, Sensore)"},
        FaultCase{"RepeatedColumn", "Focale;focale\r\n", 0, "riga 1: colonna ripetuta: \"focale\""},
        FaultCase{"QuoteNeverClosed", "Focale\r\n100\r\n\"200\r\n", 1,
                  "riga 4: virgolette non chiuse"},
        FaultCase{"TextAfterTheClosingQuote", "Focale\r\n\"200\"0\r\n", 0,
                  "riga 2: testo dopo le virgolette che chiudono un campo"},
        FaultCase{"QuoteInsideAField", "Focale\r\n20\"0\r\n", 0,
                  "riga 2: virgolette dentro un campo che non comincia con esse"},
        FaultCase{"FieldsMissing", "Focale;Oggetto\r\n100;1\r\n200\r\n", 1,
                  "riga 3: 1 campi, l'intestazione ne ha 2"},
        FaultCase{"UnknownUnit", "Unità;Focale\r\nore;100\r\n", 0,
                  "riga 2: unità sconosciuta: \"ore\" (gradi, primi, secondi)"},
        FaultCase{"UnknownNegative", "Negativo\r\n60x60\r\n\r\n35mm\r\n", 1,
                  "riga 4: negativo sconosciuto: \"35mm\" (24 x 36, 45 x 60, 60 x 60, 60 x 70, "
                  "60 x 80, 90 x 120, 102 x 127)"},
        // An empty line is skipped; an empty field in quotes is a value.
        FaultCase{"UnknownPrint", "Stampa\r\n\r\n\"\"\r\n", 0,
                  "riga 3: formato di stampa sconosciuto: \"\" (10 x 15, 13 x 18, 15 x 21, "
                  "20 x 30, 30 x 45, 50 x 75)"}),
    CaseName{});

TEST(RowsFile, NamedFileThatIsMissing) {
    const auto outcome = test::runBatchOn({.axes = {},
                                           .rowsFile = "/nonexistent/righe.csv",
                                           .output = Output::Csv,
                                           .exactField = false});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "zefra-calc: impossibile leggere /nonexistent/righe.csv: il file non "
                           "esiste\n");
}

TEST(RowsFile, NamedFolder) {
    const std::string folder = std::filesystem::temp_directory_path();
    const auto outcome = test::runBatchOn(
        {.axes = {}, .rowsFile = folder, .output = Output::Csv, .exactField = false});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "zefra-calc: " + folder + ", riga 1: lettura non riuscita: È una cartella\n");
}

TEST(RowsFile, ReportOfOneRowOnlyAndNothingWrittenOtherwise) {
    const auto one = test::runBatchOn(test::fromStandardInput(Output::Report), "Focale\n500\n");
    EXPECT_EQ(one.status, 0);
    EXPECT_TRUE(one.out.starts_with("Win Zefra-CALC v1.5\r\n\r\nFOCALE 500 mm\r\n")) << one.out;

    const auto two =
        test::runBatchOn(test::fromStandardInput(Output::Report), "Focale\n500\n1000\n");
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "zefra-calc: standard input, riga 3: l'uscita report vale per una sola "
                       "riga di dati\n");

    const auto none = test::runBatchOn(test::fromStandardInput(Output::Report), "Focale\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
}

// 2 atan(side / 4000 mm) for the 36 x 24 mm negative: 1.03130, 0.68754 and,
// for the diagonal of 43.27 mm, 1.23945 degrees.
TEST(ExactField, AddsTheTrueAnglesWithThreeDecimals) {
    const Request request{.axes = {{Column::Focale, {"2000", "0"}}},
                          .rowsFile = {},
                          .output = Output::Csv,
                          .exactField = true};
    const auto outcome = test::runBatchOn(request);
    const auto records = csvRecords(outcome.out);
    ASSERT_EQ(records.size(), 3u);
    const auto lastThree = [](const std::vector<std::string> &record) {
        return std::vector(record.end() - 3, record.end());
    };
    EXPECT_EQ(lastThree(records[0]),
              (std::vector<std::string>{"Larghezza esatta (gradi)", "Altezza esatta (gradi)",
                                        "Diagonale esatta (gradi)"}));
    EXPECT_EQ(lastThree(records[1]), (std::vector<std::string>{"1,031", "0,688", "1,239"}));
    EXPECT_EQ(lastThree(records[2]), (std::vector<std::string>{"", "", ""}));
    // The window's own captions stay those of the program's rule.
    EXPECT_EQ(records[1].at(10), "1,036");

    const auto text =
        test::runBatchOn({.axes = {}, .rowsFile = {}, .output = Output::Testo, .exactField = true});
    EXPECT_NE(text.out.find("  ° esatti  1,031"), std::string::npos) << text.out;
}

} // namespace
} // namespace zefra
