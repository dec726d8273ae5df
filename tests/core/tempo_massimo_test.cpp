// SPDX-License-Identifier: GPL-3.0-or-later
// The longest exposure without tracking, in hundredths of a second: the
// single-precision roundings decide the last digit, and a quotient too large
// for a 32-bit count of hundredths gets a caption of its own.

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "form_helpers.h"

namespace zefra {
namespace {

using test::PrintTo;

// Runs Ricalcola on a focal length and a declination and checks the exposure caption, first for
// values that fit the limit and then for values beyond it. The second group also checks that the
// overflow is confined to its own caption. It marks the captions of an already calculated form as
// stale, recalculates, and compares the rest with a form whose declination stays within the limit.
struct ExposureCase {
    std::string_view name;
    std::string_view focalLength;
    std::string_view declination;
    std::string_view caption;
};

class Exposure : public testing::TestWithParam<ExposureCase> {};

TEST_P(Exposure, IsRoundedToHundredthsOfASecond) {
    const ExposureCase &c = GetParam();
    Form1 form;
    form.TxtF.Text = c.focalLength;
    form.CmbD.Text = c.declination;
    form.Ricalcola();
    ASSERT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(form.LblSecondi.Caption, c.caption);
}

// At declination 0 the captions fit 550 divided by the focal length. For 4400 and 880 the
// quotients 0.125 and 0.625 are exact in binary, so the ties go to the even digit: 0,12 and 0,62.
// For 22000 the single-precision 0.025 lies just above the tie and gives 0,03; for 110000 the
// 0.005 lies just below and gives 0. JustInsideTheLimit comes to 2101930600 hundredths, under the
// 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Exposure,
    testing::Values(ExposureCase{"Start", "2000", "0", "0,28 secondi"},
                    ExposureCase{"Declination45", "2000", "45", "0,39 secondi"},
                    ExposureCase{"DeclinationMinus45", "2000", "-45", "0,39 secondi"},
                    ExposureCase{"Declination60", "2000", "60", "0,55 secondi"},
                    ExposureCase{"Declination75", "2000", "75", "1,06 secondi"},
                    ExposureCase{"PointIsTheDecimalComma", "2000.5", "0", "0,27 secondi"},
                    ExposureCase{"HalfTheFocalLength", "1000", "0", "0,55 secondi"},
                    ExposureCase{"NoTrailingZero", "500", "0", "1,1 secondi"},
                    ExposureCase{"WholeNumber", "50", "0", "11 secondi"},
                    ExposureCase{"TieToEvenDown", "4400", "0", "0,12 secondi"},
                    ExposureCase{"TieToEvenDownAgain", "880", "0", "0,62 secondi"},
                    ExposureCase{"SinglePrecisionQuotient", "22000", "0", "0,03 secondi"},
                    ExposureCase{"OneHundredth", "109999", "0", "0,01 secondi"},
                    ExposureCase{"JustBelowHalfAHundredth", "110000", "0", "0 secondi"},
                    ExposureCase{"LargestFocalLength", "999999", "0", "0 secondi"},
                    ExposureCase{"NearThePole", "200", "89,9999", "1576448 secondi"},
                    ExposureCase{"JustInsideTheLimit", "15", "89,9999", "21019306 secondi"},
                    ExposureCase{"TinyFocalLength", "0,0001", "0", "5500000 secondi"}),
    test::CaseName{});

struct BeyondCase {
    std::string_view name;
    std::string_view focalLength;
    std::string_view declination;
    // A declination with which the same focal length stays within the limit,
    // or empty when there is none.
    std::string_view withinLimit;
};

class ExposureBeyond : public testing::TestWithParam<BeyondCase> {};

TEST_P(ExposureBeyond, SaysSoAndEveryOtherCaptionIsStillWritten) {
    const BeyondCase &c = GetParam();
    Form1 form;
    // A first calculation fills the captions before they are marked, so a label still reading
    // "stale" after the second one was skipped by that run.
    form.Ricalcola();
    test::markCaptionsStale(form);
    form.TxtF.Text = c.focalLength;
    form.CmbD.Text = c.declination;
    form.Ricalcola();

    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(form.LblSecondi.Caption, "oltre il limite");
    const test::Captions captions = test::captionsOf(form);
    // Starts at 1 to leave out the exposure caption, already checked above by its own text.
    for (std::size_t i = 1; i < captions.size(); ++i) {
        EXPECT_NE(captions[i], "stale") << test::kResultLabels[i].name;
    }
    // The second form differs only in declination, so equal captions show that neither the
    // declination nor the overflow affects them.
    if (!c.withinLimit.empty()) {
        Form1 within;
        within.TxtF.Text = c.focalLength;
        within.CmbD.Text = c.withinLimit;
        within.Ricalcola();
        const test::Captions expected = test::captionsOf(within);
        for (std::size_t i = 1; i < captions.size(); ++i) {
            EXPECT_EQ(captions[i], expected[i]) << test::kResultLabels[i].name;
        }
    }
}

// With 14,65 the exposure passes 2147483647 hundredths, while 15 in the table above stays under
// it. With 0,00001 it is already 55000000 seconds at declination 0, where it is shortest, so no
// declination can bring it back and withinLimit is empty.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ExposureBeyond,
                         testing::Values(BeyondCase{"NearThePole", "14,65", "89,9999", "0"},
                                         BeyondCase{"NearTheSouthPole", "14,65", "-89,9999", "0"},
                                         BeyondCase{"TinyFocalLength", "0,00001", "0", ""}),
                         test::CaseName{});

} // namespace
} // namespace zefra
