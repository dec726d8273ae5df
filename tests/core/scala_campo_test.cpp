// SPDX-License-Identifier: GPL-3.0-or-later
// The sides of the negative, the scale per millimetre of negative and the
// nine field-of-view captions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "core/tables.h"
#include "form_helpers.h"

namespace zefra {
namespace {

using test::PrintTo;

// Checks the optical arithmetic of Form1 at two depths. LatiNegativo and CalcolaScala are called
// directly on a RunValues, so the sides and the scale are compared as numbers. The field-of-view
// cases fill the controls instead, run Ricalcola and compare the finished captions, which also
// covers normalising, cutting and formatting. Every case builds its own Form1, so nothing carries
// over from one to the next.
struct NegativeCase {
    std::int16_t listIndex;
    std::int16_t width;
    std::int16_t height;
};

class NegativeSides : public testing::TestWithParam<NegativeCase> {};

TEST_P(NegativeSides, FollowTheListIndex) {
    const NegativeCase &c = GetParam();
    Form1 form;
    form.CmbFormato.ListIndex = c.listIndex;
    RunValues run;
    form.LatiNegativo(run);
    EXPECT_EQ(run.width, c.width);
    EXPECT_EQ(run.height, c.height);
}

// Index -1 (no selection), entry 0 and index 7 all give 36 x 24, so the same sides come back at
// both ends of the range. The rows between fix the order of the list: moving an entry without
// moving its sides fails here.
INSTANTIATE_TEST_SUITE_P(Formats, NegativeSides,
                         testing::Values(NegativeCase{-1, 36, 24}, NegativeCase{0, 36, 24},
                                         NegativeCase{1, 60, 45}, NegativeCase{2, 60, 60},
                                         NegativeCase{3, 70, 60}, NegativeCase{4, 80, 60},
                                         NegativeCase{5, 120, 90}, NegativeCase{6, 127, 102},
                                         NegativeCase{7, 36, 24}));

TEST(NegativeFormats, ListTheEntriesTheWindowShows) {
    // The sizes must match before the loop runs, because it uses one index for both lists and
    // would read past the end of a shorter kFormatEntries.
    ASSERT_EQ(kNegativeFormats.size(), test::kFormatEntries.size());
    for (std::size_t i = 0; i < kNegativeFormats.size(); ++i) {
        EXPECT_EQ(kNegativeFormats[i].entry, test::kFormatEntries[i]) << "entry " << i;
    }
}

struct ScaleCase {
    std::string_view name;
    std::string_view focalLength; // as normalised by Calcola
    double scale;
    double tolerance;
};

class Scale : public testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, IsReadFromTheSinglePrecisionFocalLength) {
    const ScaleCase &c = GetParam();
    Form1 form;
    RunValues run;
    // CalcolaScala is called without the step that normalises the text, so the case has to supply
    // the decimal comma itself.
    run.focalLength = c.focalLength;
    form.CalcolaScala(run);
    // A tolerance of 0 demands the exact double, so any reordering of the floating-point steps
    // that changes the last bit fails the first two cases. The third allows 1e-6, still far less
    // than the gap of about 0.0004 between the single- and double-precision results.
    EXPECT_NEAR(run.scale, c.scale, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(FocalLengths, Scale,
                         testing::Values(ScaleCase{"Start", "2000", 103.67875586687317, 0},
                                         ScaleCase{"Short", "50", 4070.217266856518, 0},
                                         // In double precision the scale would be about 9816.8497.
                                         ScaleCase{"SinglePrecisionMatters", "18,8", 9816.850095,
                                                   1e-6}),
                         test::CaseName{});

// Holds a pointer to member, not a label, so that the table can be built before any Form1 exists;
// the test applies it to its own form.
struct Expected {
    Label Form1::*label;
    std::string_view caption;
};

// Only the captions listed are compared, so a case may name a single label when the others add
// nothing. The texts are views and must refer to storage that outlives the test run, as string
// literals do.
struct FieldCase {
    std::string_view name;
    std::string_view focalLength; // typed into TxtF
    std::int16_t entry;           // list entry picked, or -1 for none
    std::vector<Expected> captions;
};

// The field texts are matched to labels by position: X, Y and Z in degrees, then in minutes, then
// in seconds. A shorter list checks only the leading labels, so three texts cover the degrees
// alone. More than nine would index past the end of order.
std::vector<Expected> scaleAndField(std::string_view scaleSec, std::string_view scalePrimi,
                                    std::vector<std::string_view> field) {
    std::vector<Expected> all{{&Form1::LblScalaSec, scaleSec}, {&Form1::LblScalaPrimi, scalePrimi}};
    Label Form1::*const order[] = {&Form1::LblXG, &Form1::LblYG, &Form1::LblZG,
                                   &Form1::LblXP, &Form1::LblYP, &Form1::LblZP,
                                   &Form1::LblXS, &Form1::LblYS, &Form1::LblZS};
    for (std::size_t i = 0; i < field.size(); ++i) {
        all.push_back({order[i], field[i]});
    }
    return all;
}

// Used only in failure messages; a label that kResultLabels does not list gives "?" instead of
// stopping the test.
std::string nameOf(Label Form1::*label) {
    for (const test::ResultLabel &result : test::kResultLabels) {
        if (result.label == label) {
            return std::string(result.name);
        }
    }
    return "?";
}

class FieldOfView : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldOfView, CutsTheScaleToHundredthsAndTheFieldToThousandths) {
    const FieldCase &c = GetParam();
    Form1 form;
    form.TxtF.Text = c.focalLength;
    // With -1 the form keeps the state it was constructed in, which is how the Start case checks
    // the sides used before anything is picked.
    if (c.entry >= 0) {
        test::pickFormat(form, c.entry);
    }
    form.Ricalcola();
    // Stops the case if the input was refused, so that a rejected text is reported as such and not
    // as a series of wrong captions.
    ASSERT_FALSE(form.LabelErrore.Visible);
    for (const Expected &expected : c.captions) {
        EXPECT_EQ((form.*expected.label).Caption, expected.caption) << nameOf(expected.label);
    }
}

// Scale 103.678756 times the sides 36 and 24 and the diagonal 43.267. For the width that is
// 3732.435 seconds, 62.207 minutes and 1.0367 degrees, cut to 1,036. The uncut scale is used:
// 103,67 x 36 would give 3732,12. A trailing zero is dropped, hence 2488,29.
const std::vector<std::string_view> kStartField{
    "1,036 gradi",  "0,691 gradi",      "1,246 gradi",     "62,207 primi",    "41,471 primi",
    "74,763 primi", "3732,435 secondi", "2488,29 secondi", "4485,828 secondi"};

// Digits are cut, not rounded: 103.678 / 60 = 1.7279 gives 1,72. With 18,8 the single-precision
// scale 9816.850095 shows 9816,85, where 9816.8497 would show 9816,84. The text 2.000 becomes
// 2,000 and means two, not two thousand, hence the very large field. At 999999 the scale in
// minutes falls below one hundredth and the caption is a bare 0.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FieldOfView,
    testing::Values(
        FieldCase{"Start", "2000", -1, scaleAndField("103,67 secondi", "1,72 primi", kStartField)},
        FieldCase{"FirstEntry", "2000", 0,
                  scaleAndField("103,67 secondi", "1,72 primi", kStartField)},
        FieldCase{"LargestNegative", "2000", 6,
                  scaleAndField("103,67 secondi", "1,72 primi",
                                {"3,657 gradi", "2,937 gradi", "4,691 gradi", "219,453 primi",
                                 "176,253 primi", "281,469 primi", "13167,201 secondi",
                                 "10575,233 secondi", "16888,184 secondi"})},
        FieldCase{"MediumFormat", "1000", 1,
                  scaleAndField("207,35 secondi", "3,45 primi",
                                {"3,455 gradi", "2,591 gradi", "4,319 gradi", "207,35 primi",
                                 "155,512 primi", "259,187 primi", "12441,002 secondi",
                                 "9330,752 secondi", "15551,253 secondi"})},
        FieldCase{"ShortFocalLength", "50", -1,
                  scaleAndField("4070,21 secondi", "67,83 primi",
                                {"40,702 gradi", "27,134 gradi", "48,917 gradi", "2442,13 primi",
                                 "1628,086 primi", "2935,075 primi", "146527,821 secondi",
                                 "97685,214 secondi", "176104,524 secondi"})},
        FieldCase{"LargestFocalLength", "999999", -1,
                  scaleAndField("0,2 secondi", "0 primi",
                                {"0,002 gradi", "0,001 gradi", "0,002 gradi", "0,124 primi",
                                 "0,082 primi", "0,149 primi", "7,464 secondi", "4,976 secondi",
                                 "8,971 secondi"})},
        FieldCase{"SinglePrecisionComma", "18,8", -1, {{&Form1::LblScalaSec, "9816,85 secondi"}}},
        FieldCase{"SinglePrecisionPoint", "18.8", -1, {{&Form1::LblScalaSec, "9816,85 secondi"}}},
        FieldCase{"PointIsTheDecimalComma", "2.000", -1,
                  scaleAndField("24289,59 secondi", "404,82 primi",
                                {"242,895 gradi", "161,93 gradi", "291,924 gradi"})},
        FieldCase{"DecimalComma", "2000,5", -1,
                  scaleAndField("103,65 secondi", "1,72 primi",
                                {"1,036 gradi", "0,691 gradi", "1,245 gradi"})},
        FieldCase{"DecimalPoint", "2000.5", -1,
                  scaleAndField("103,65 secondi", "1,72 primi",
                                {"1,036 gradi", "0,691 gradi", "1,245 gradi"})}),
    test::CaseName{});

} // namespace
} // namespace zefra
