// SPDX-License-Identifier: GPL-3.0-or-later
// The size of the object on the negative and on the print: both cut, not
// rounded, and the print size taken from the cut negative size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "form_helpers.h"

namespace zefra {
namespace {

using test::PrintTo;
using test::Unit;

struct ObjectCase {
    std::string_view name;
    std::string_view focalLength;
    std::string_view objectSize;
    Unit unit;
    std::size_t print; // 1 to 6, as Opt1 to Opt6
    std::int16_t entry;
    std::string_view onNegative;
    std::string_view onPrint;
};

class ObjectSize : public testing::TestWithParam<ObjectCase> {};

TEST_P(ObjectSize, OnTheNegativeAndOnThePrint) {
    const ObjectCase &c = GetParam();
    Form1 form;
    form.TxtF.Text = c.focalLength;
    form.TxtDimOgg.Text = c.objectSize;
    test::chooseUnit(form, c.unit);
    test::choosePrint(form, c.print);
    if (c.entry >= 0) {
        test::pickFormat(form, c.entry);
    }
    form.Ricalcola();
    ASSERT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(form.LblDimPellicola.Caption, c.onNegative);
    EXPECT_EQ(form.DimStampa.Caption, c.onPrint);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ObjectSize,
    testing::Values(
        ObjectCase{"Start", "2000", "0,5", Unit::Gradi, 1, -1, "17,361 mm.", "72,33 mm."},
        ObjectCase{"SameObjectInPrimi", "2000", "30", Unit::Primi, 1, -1, "17,361 mm.",
                   "72,33 mm."},
        ObjectCase{"SameObjectInSecondi", "2000", "1800", Unit::Secondi, 1, -1, "17,361 mm.",
                   "72,33 mm."},
        ObjectCase{"Print13x18", "2000", "0,5", Unit::Gradi, 2, -1, "17,361 mm.", "86,8 mm."},
        ObjectCase{"Print15x21", "2000", "0,5", Unit::Gradi, 3, -1, "17,361 mm.", "101,27 mm."},
        ObjectCase{"Print20x30", "2000", "0,5", Unit::Gradi, 4, -1, "17,361 mm.", "144,67 mm."},
        ObjectCase{"Print30x45", "2000", "0,5", Unit::Gradi, 5, -1, "17,361 mm.", "217,01 mm."},
        // From the cut 17.361; the uncut size would give 361,11.
        ObjectCase{"Print50x75", "2000", "0,5", Unit::Gradi, 6, -1, "17,361 mm.", "361,1 mm."},
        ObjectCase{"OneArcSecond", "2000", "1", Unit::Secondi, 1, -1, "0,009 mm.", "0,03 mm."},
        ObjectCase{"TenthOfArcSecond", "2000", "0,1", Unit::Secondi, 6, -1, "0 mm.", "0 mm."},
        ObjectCase{"HalfArcMinute", "2000", "0,5", Unit::Primi, 1, -1, "0,289 mm.", "1,2 mm."},
        ObjectCase{"OneDegree", "2000", "1", Unit::Gradi, 6, -1, "34,722 mm.", "722,21 mm."},
        ObjectCase{"ShortFocalLength", "50", "0,5", Unit::Gradi, 1, -1, "0,442 mm.", "1,84 mm."},
        ObjectCase{"LargestInputs", "999999", "9999", Unit::Gradi, 6, -1, "173593576,414 mm.",
                   "3610746389,41 mm."},
        ObjectCase{"HalfTheFocalLength", "1000", "0,5", Unit::Gradi, 1, -1, "8,68 mm.",
                   "36,16 mm."},
        // (0.022 x 5) x 100 is 10.999999999999998 in double precision and
        // (0.036 x 12.5) x 100 is 44.99999999999999: the cut keeps one
        // hundredth less than 0.022 x 500 or 0.036 x 1250 would.
        ObjectCase{"ProductOrderDecidesTheCut", "2000", "2,3", Unit::Secondi, 2, -1, "0,022 mm.",
                   "0,1 mm."},
        ObjectCase{"ProductOrderDecidesTheCutAgain", "2000", "3,8", Unit::Secondi, 5, -1,
                   "0,036 mm.", "0,44 mm."},
        ObjectCase{"OtherNegativeSameSizes", "2000", "0,5", Unit::Gradi, 1, 6, "17,361 mm.",
                   "72,33 mm."}),
    test::CaseName{});

// A model whose option group has no true option, which the window never
// makes: the step of that group writes nothing.
struct EmptyGroupCase {
    std::string_view name;
    std::span<OptionButton Form1::*const> group;
    std::string_view onNegative;
    std::string_view onPrint;
};

class EmptyOptionGroup : public testing::TestWithParam<EmptyGroupCase> {};

TEST_P(EmptyOptionGroup, LeavesItsCaptionAsItWas) {
    const EmptyGroupCase &c = GetParam();
    Form1 form;
    form.Ricalcola();
    for (auto option : c.group) {
        (form.*option).Value = false;
    }
    form.TxtDimOgg.Text = std::string("1");
    form.Ricalcola();
    ASSERT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(form.LblDimPellicola.Caption, c.onNegative);
    EXPECT_EQ(form.DimStampa.Caption, c.onPrint);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, EmptyOptionGroup,
    testing::Values(
        // Without a unit the size on the negative stays empty, which prints as 0.
        EmptyGroupCase{"NoUnit", test::kUnitOptions, "17,361 mm.", "0 mm."},
        EmptyGroupCase{"NoPrintSize", test::kPrintOptions, "34,722 mm.", "72,33 mm."}),
    test::CaseName{});

TEST(ObjectSizeOnTheNegative, IsCutToThousandthsOfAMillimetre) {
    Form1 form;
    RunValues run;
    run.objectSize = "0,5";
    run.scale = 103.67875586687317;
    form.CalcolaDimPellicola(run);
    EXPECT_EQ(run.negativeSize, 17.361);
}

} // namespace
} // namespace zefra
