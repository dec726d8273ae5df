// SPDX-License-Identifier: GPL-3.0-or-later
// The report file, byte for byte: Windows-1252, CR LF after every line, line 18
// only for the first entry of the format list; and what happens when it
// cannot be written.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/credits.h"
#include "core/form1.h"
#include "form_helpers.h"
#include "report_bytes.h"
#include "report_file/report_file.h"
#include "scoped_temp_dir.h"

namespace zefra {
namespace {

using test::PrintTo;
using test::readBytes;
using test::ReportOutcome;
using test::ReportState;
using test::startReport;

// The same after the first entry of the format list is picked.
std::string firstEntryReport() {
    return test::reportAtStartValues("  24 x  36",
                                     "su una stampa 10x15 l'oggetto sar\xE0 di 72,33 mm.");
}

TEST(Report, StartValuesGiveTwentyEightLines) {
    test::ScopedTempDir dir;
    // A longer earlier report must not leave its tail behind.
    std::ofstream(std::string(kReportFileName), std::ios::binary) << std::string(10000, 'x');
    Form1 form;
    form.ChkOutput.Value = 1;
    ReportOutcome report = test::recalculate(form);

    EXPECT_EQ(report.state, ReportState::Written);
    EXPECT_EQ(report.reason, "");
    EXPECT_EQ(readBytes(kReportFileName), startReport());
}

TEST(Report, FirstEntryAddsThePrintLine) {
    test::ScopedTempDir dir;
    Form1 form;
    test::pickFormat(form, 0);
    form.ChkOutput.Value = 1;
    ReportOutcome report = test::recalculate(form);

    EXPECT_EQ(report.state, ReportState::Written);
    EXPECT_EQ(readBytes(kReportFileName), firstEntryReport());
}

// Splits the file at CR LF; a lone CR or LF, or bytes after the last line
// end, fail the test.
std::vector<std::string> reportLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos)
            << "line " << lines.size() << " holds a lone line-end byte";
    }
    EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
    return lines;
}

struct LineCase {
    std::string_view name;
    void (*setup)(Form1 &);
    std::size_t layoutLine; // counted with line 18, whether written or not
    std::string_view text;
    std::size_t lineCount;
};

class ReportLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReportLine, HoldsTheTextsAsTypedAndTheCaptions) {
    const LineCase &c = GetParam();
    test::ScopedTempDir dir;
    Form1 form;
    c.setup(form);
    form.ChkOutput.Value = 1;
    ReportOutcome report = test::recalculate(form);
    ASSERT_EQ(report.state, ReportState::Written);

    const std::vector<std::string> lines = reportLines(readBytes(kReportFileName));
    ASSERT_EQ(lines.size(), c.lineCount);
    const std::size_t line =
        (c.lineCount == 28 && c.layoutLine > 18) ? c.layoutLine - 1 : c.layoutLine;
    EXPECT_EQ(lines.at(line - 1), c.text) << "layout line " << c.layoutLine;
}

void clearUnit(Form1 &form) {
    for (auto option : test::kUnitOptions) {
        (form.*option).Value = false;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLine,
    testing::Values(LineCase{"ObjectInSecondi",
                             [](Form1 &f) {
                                 test::chooseUnit(f, test::Unit::Secondi);
                                 f.TxtDimOgg.Text = "1800";
                             },
                             16, "Un oggetto di 1800 Secondi", 28},
                    LineCase{"ObjectInPrimi",
                             [](Form1 &f) {
                                 test::chooseUnit(f, test::Unit::Primi);
                                 f.TxtDimOgg.Text = "30";
                             },
                             16, "Un oggetto di 30 Primi", 28},
                    LineCase{"DeclinationAsTyped", [](Form1 &f) { f.CmbD.Text = "45.5"; }, 22,
                             "con l'oggetto a 45.5 gradi di declinazione", 28},
                    LineCase{"FocalLengthAsTyped", [](Form1 &f) { f.TxtF.Text = "2000.5"; }, 3,
                             "FOCALE 2000.5 mm", 28},
                    LineCase{"FocalLengthWithBlanks", [](Form1 &f) { f.TxtF.Text = " 2000 "; }, 3,
                             "FOCALE  2000  mm", 28},
                    LineCase{"OtherEntryWithoutPrintLine", [](Form1 &f) { test::pickFormat(f, 6); },
                             6, "Con un formato del negativo di 102 x 127 mm", 28},
                    LineCase{
                        "FormatTextInWindows1252",
                        [](Form1 &f) { f.CmbFormato.Text = "24 x 36 \xE2\x82\xAC\xE6\x97\xA5"; }, 6,
                        "Con un formato del negativo di 24 x 36 \x80? mm", 28},
                    LineCase{"FormatTextNotUtf8", [](Form1 &f) { f.CmbFormato.Text = "\xFF"; }, 6,
                             "Con un formato del negativo di ? mm", 28},
                    LineCase{"ExposureBeyondTheLimit",
                             [](Form1 &f) {
                                 f.TxtF.Text = "14,65";
                                 f.CmbD.Text = "89,9999";
                             },
                             23, "il tempo massimo \xE8 di oltre il limite", 28},
                    LineCase{"NoUnitChosen", clearUnit, 16, "Un oggetto di 0,5 ", 28},
                    LineCase{"NoUnitChosenPrintsZero",
                             [](Form1 &f) {
                                 test::pickFormat(f, 0);
                                 clearUnit(f);
                             },
                             18, "su una stampa 10x15 l'oggetto sar\xE0 di 0 mm.", 29},
                    LineCase{"NoPrintChosen",
                             [](Form1 &f) {
                                 test::pickFormat(f, 0);
                                 f.Ricalcola();
                                 for (auto option : test::kPrintOptions) {
                                     (f.*option).Value = false;
                                 }
                             },
                             18, "su una stampa  l'oggetto sar\xE0 di 72,33 mm.", 29}),
    test::CaseName{});

struct PrintLineCase {
    std::string_view name;
    std::size_t print; // 1 to 6, as Opt1 to Opt6
    std::string_view text;
};

class PrintLine : public testing::TestWithParam<PrintLineCase> {};

TEST_P(PrintLine, NamesThePrintSizeForTheFirstEntry) {
    test::ScopedTempDir dir;
    Form1 form;
    test::pickFormat(form, 0);
    test::choosePrint(form, GetParam().print);
    form.ChkOutput.Value = 1;
    ReportOutcome report = test::recalculate(form);
    ASSERT_EQ(report.state, ReportState::Written);

    const std::vector<std::string> lines = reportLines(readBytes(kReportFileName));
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[17], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    PrintSizes, PrintLine,
    testing::Values(
        PrintLineCase{"Print10x15", 1, "su una stampa 10x15 l'oggetto sar\xE0 di 72,33 mm."},
        PrintLineCase{"Print13x18", 2, "su una stampa 13x18 l'oggetto sar\xE0 di 86,8 mm."},
        PrintLineCase{"Print15x21", 3, "su una stampa 15x21 l'oggetto sar\xE0 di 101,27 mm."},
        PrintLineCase{"Print20x30", 4, "su una stampa 20x30 l'oggetto sar\xE0 di 144,67 mm."},
        // Capital X, as the program has always written it.
        PrintLineCase{"Print30x45", 5, "su una stampa 30X45 l'oggetto sar\xE0 di 217,01 mm."},
        PrintLineCase{"Print50x75", 6, "su una stampa 50x75 l'oggetto sar\xE0 di 361,1 mm."}),
    test::CaseName{});

TEST(Report, IsWrittenByAcceptedRunsOnlyWhileTicked) {
    test::ScopedTempDir dir;
    Form1 form;
    ReportOutcome report = test::recalculate(form);
    EXPECT_EQ(report.state, ReportState::NotWritten);
    EXPECT_FALSE(std::filesystem::exists(kReportFileName));

    form.ChkOutput.Value = 1;
    report = test::recalculate(form);
    EXPECT_EQ(report.state, ReportState::Written);
    const std::string accepted = readBytes(kReportFileName);
    EXPECT_EQ(accepted, startReport());

    form.TxtF.Text = "abc";
    report = test::recalculate(form);
    EXPECT_TRUE(form.LabelErrore.Visible);
    EXPECT_EQ(report.state, ReportState::NotWritten);
    EXPECT_EQ(readBytes(kReportFileName), accepted);

    form.TxtF.Text = "1000";
    report = test::recalculate(form);
    EXPECT_EQ(report.state, ReportState::Written);
    const std::string changed = readBytes(kReportFileName);
    EXPECT_EQ(reportLines(changed).at(2), "FOCALE 1000 mm");

    form.ChkOutput.Value = 0;
    form.TxtF.Text = "2000";
    report = test::recalculate(form);
    EXPECT_EQ(report.state, ReportState::NotWritten);
    EXPECT_EQ(readBytes(kReportFileName), changed);
}

// Ways to make the next write of the report fail. The tests run as root, so
// file permissions stop nothing; a directory in the way, a file size limit
// (the write fails half-way) and no free file descriptor (the open fails) do.
enum class Obstacle { DirectoryInTheWay, FileSizeLimit, NoFileDescriptor };

class ObstacleGuard {
public:
    explicit ObstacleGuard(Obstacle obstacle)
        : obstacle_(obstacle) {
        switch (obstacle_) {
        case Obstacle::DirectoryInTheWay:
            std::filesystem::remove(kReportFileName);
            std::filesystem::create_directory(kReportFileName);
            break;
        case Obstacle::FileSizeLimit:
            previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
            setLimit(RLIMIT_FSIZE, 16);
            break;
        case Obstacle::NoFileDescriptor: {
            const int lowestFree = ::dup(STDERR_FILENO);
            ::close(lowestFree);
            setLimit(RLIMIT_NOFILE, static_cast<rlim_t>(lowestFree));
            break;
        }
        }
    }
    ~ObstacleGuard() {
        switch (obstacle_) {
        case Obstacle::DirectoryInTheWay:
            break;
        case Obstacle::FileSizeLimit:
            ::setrlimit(RLIMIT_FSIZE, &previous_);
            ::signal(SIGXFSZ, previousHandler_);
            break;
        case Obstacle::NoFileDescriptor:
            ::setrlimit(RLIMIT_NOFILE, &previous_);
            break;
        }
    }
    ObstacleGuard(const ObstacleGuard &) = delete;
    ObstacleGuard &operator=(const ObstacleGuard &) = delete;

private:
    void setLimit(int resource, rlim_t soft) {
        ::getrlimit(resource, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = soft;
        ::setrlimit(resource, &limit);
    }

    Obstacle obstacle_;
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

struct FailureCase {
    std::string_view name;
    Obstacle obstacle;
    std::string_view reason; // in Italian under every locale
};

class ReportFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReportFailure, KeepsTheCaptionsAndTheEarlierReportAndTellsWhy) {
    test::ScopedTempDir dir;
    Form1 form;
    form.ChkOutput.Value = 1;
    ReportOutcome report = test::recalculate(form);
    ASSERT_EQ(report.state, ReportState::Written);

    Form1 reference;
    reference.TxtF.Text = "1000";
    reference.Ricalcola();

    form.TxtF.Text = "1000";
    test::markCaptionsStale(form);
    bool directoryKept = false;
    {
        ObstacleGuard obstacle(GetParam().obstacle);
        report = test::recalculate(form);
        directoryKept = std::filesystem::is_directory(kReportFileName);
    }
    EXPECT_EQ(report.state, ReportState::Failed);
    EXPECT_EQ(report.reason, GetParam().reason);
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(test::captionsOf(form), test::captionsOf(reference));

    if (GetParam().obstacle == Obstacle::DirectoryInTheWay) {
        EXPECT_TRUE(directoryKept);
        std::filesystem::remove(kReportFileName);
    } else {
        EXPECT_EQ(readBytes(kReportFileName), startReport());
    }
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), kReportFileName) << "left behind";
    }

    report = test::recalculate(form);
    EXPECT_EQ(report.state, ReportState::Written);
    EXPECT_EQ(report.reason, "");
    EXPECT_EQ(reportLines(readBytes(kReportFileName)).at(2), "FOCALE 1000 mm");
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ReportFailure,
    testing::Values(FailureCase{"DirectoryInTheWay", Obstacle::DirectoryInTheWay, "È una cartella"},
                    FailureCase{"FileSizeLimit", Obstacle::FileSizeLimit, "File troppo grande"},
                    FailureCase{"NoFileDescriptor", Obstacle::NoFileDescriptor,
                                "Troppi file aperti"}),
    test::CaseName{});

} // namespace
} // namespace zefra
