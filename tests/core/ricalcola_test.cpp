// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation cycle: a rejected input shows the error label and leaves
// every result caption alone; an accepted one writes all fourteen.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "form_helpers.h"

namespace zefra {
namespace {

using test::Captions;
using test::captionsOf;
using test::kStartCaptions;
using test::markCaptionsStale;
using test::PrintTo;

TEST(StartValues, AreThoseOfTheWindowAsItOpens) {
    const Form1 form;
    EXPECT_EQ(form.TxtF.Text, "2000");
    EXPECT_EQ(form.TxtDimOgg.Text, "0,5");
    EXPECT_TRUE(form.OptGradi.Value);
    EXPECT_FALSE(form.OptPrimi.Value);
    EXPECT_FALSE(form.OptSecondi.Value);
    EXPECT_EQ(form.CmbFormato.Text, "24 x 36");
    EXPECT_EQ(form.CmbFormato.ListIndex, -1);
    EXPECT_TRUE(form.Opt1.Value);
    for (auto option : {&Form1::Opt2, &Form1::Opt3, &Form1::Opt4, &Form1::Opt5, &Form1::Opt6}) {
        EXPECT_FALSE((form.*option).Value);
    }
    EXPECT_EQ(form.CmbD.Text, "0");
    EXPECT_EQ(form.ChkOutput.Value, 0);
    EXPECT_TRUE(form.LabelErrore.Visible);
}

TEST(FormLoad, FillsEveryCaptionHidesTheErrorLabelAndWritesNoReport) {
    Form1 form;
    form.Ricalcola();

    EXPECT_EQ(captionsOf(form), kStartCaptions);
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_FALSE(form.report);
    EXPECT_EQ(form.TxtF.Text, "2000");
    EXPECT_EQ(form.TxtDimOgg.Text, "0,5");
    EXPECT_EQ(form.CmbD.Text, "0");
}

// The road of one event: the focal length changed from 2000 to 1000.
TEST(FormLoad, OneChangeRecalculatesEverything) {
    Form1 form;
    form.Ricalcola();
    form.TxtF.Text = "1000";
    form.Ricalcola();

    EXPECT_EQ(form.LblSecondi.Caption, "0,55 secondi");
    EXPECT_EQ(form.LblScalaSec.Caption, "207,35 secondi");
    EXPECT_EQ(form.LblScalaPrimi.Caption, "3,45 primi");
    EXPECT_EQ(form.LblXG.Caption, "2,073 gradi");
    EXPECT_EQ(form.LblDimPellicola.Caption, "8,68 mm.");
    EXPECT_EQ(form.DimStampa.Caption, "36,16 mm.");
    EXPECT_FALSE(form.LabelErrore.Visible);
}

class ListIndexOutsideTheList : public testing::TestWithParam<std::int16_t> {};

TEST_P(ListIndexOutsideTheList, MeansTheDefaultNegative) {
    Form1 form;
    form.CmbFormato.ListIndex = GetParam();
    form.Ricalcola();
    EXPECT_EQ(captionsOf(form), kStartCaptions);
}

INSTANTIATE_TEST_SUITE_P(Indexes, ListIndexOutsideTheList,
                         testing::Values(std::int16_t{-1}, std::int16_t{-2}, std::int16_t{7},
                                         std::int16_t{8}, std::int16_t{100},
                                         std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max()));

TEST(ListIndex, FirstEntryGivesTheDefaultNegative) {
    Form1 form;
    test::pickFormat(form, 0);
    form.Ricalcola();
    EXPECT_EQ(captionsOf(form), kStartCaptions);
}

struct RejectionCase {
    std::string_view name;
    test::Input input;
    std::string_view bad;
};

// Inputs away from the start values, so that "unchanged" cannot be mistaken
// for "recomputed from the start values".
Form1 formWithOtherInputs() {
    Form1 form;
    form.TxtF.Text = "1000";
    test::pickFormat(form, 1);
    test::chooseUnit(form, test::Unit::Primi);
    form.TxtDimOgg.Text = "30";
    test::choosePrint(form, 6);
    form.CmbD.Text = "45";
    return form;
}

class RejectedThenCorrected : public testing::TestWithParam<RejectionCase> {};

TEST_P(RejectedThenCorrected, KeepsEveryCaptionThenRefreshesAllOfThem) {
    const RejectionCase &c = GetParam();
    Form1 form = formWithOtherInputs();
    form.Ricalcola();
    ASSERT_FALSE(form.LabelErrore.Visible);
    const Captions accepted = captionsOf(form);
    ASSERT_NE(accepted, kStartCaptions);
    const std::string good = test::textOf(form, c.input);

    test::textOf(form, c.input) = c.bad;
    form.Ricalcola();
    EXPECT_TRUE(form.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(form), accepted);

    // A second rejection in a row still changes nothing.
    form.Ricalcola();
    EXPECT_TRUE(form.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(form), accepted);

    test::textOf(form, c.input) = good;
    markCaptionsStale(form);
    form.Ricalcola();
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(form), accepted);
}

INSTANTIATE_TEST_SUITE_P(
    OneInputWrong, RejectedThenCorrected,
    testing::Values(RejectionCase{"FocalLengthEmptied", test::Input::TxtF, ""},
                    RejectionCase{"FocalLengthZero", test::Input::TxtF, "0"},
                    RejectionCase{"FocalLengthTwoSeparators", test::Input::TxtF, "1.000,5"},
                    RejectionCase{"ObjectSizeNegative", test::Input::TxtDimOgg, "-3"},
                    RejectionCase{"ObjectSizeTwoSeparators", test::Input::TxtDimOgg, "2.5.1"},
                    RejectionCase{"DeclinationNinety", test::Input::CmbD, "90"},
                    RejectionCase{"DeclinationLetters", test::Input::CmbD, "abc"}),
    test::CaseName{});

struct OptionChange {
    std::string_view name;
    void (*change)(Form1 &);
    Captions expected;
};

Captions startCaptionsWith(Label Form1::*label, std::string caption) {
    Captions captions = kStartCaptions;
    for (std::size_t i = 0; i < test::kResultLabels.size(); ++i) {
        if (test::kResultLabels[i].label == label) {
            captions[i] = std::move(caption);
        }
    }
    return captions;
}

class ChangingOnlyAnOption : public testing::TestWithParam<OptionChange> {};

TEST_P(ChangingOnlyAnOption, RecalculatesEveryCaption) {
    Form1 form;
    form.Ricalcola();
    markCaptionsStale(form);
    GetParam().change(form);
    form.Ricalcola();
    EXPECT_EQ(captionsOf(form), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ChangingOnlyAnOption,
    testing::Values(OptionChange{.name = "PrintSize",
                                 .change = [](Form1 &form) { test::choosePrint(form, 3); },
                                 .expected = startCaptionsWith(&Form1::DimStampa, "101,27 mm.")},
                    OptionChange{.name = "UnitWithTheSameObject",
                                 .change =
                                     [](Form1 &form) {
                                         test::chooseUnit(form, test::Unit::Primi);
                                         form.TxtDimOgg.Text = "30";
                                     },
                                 .expected = kStartCaptions}),
    test::CaseName{});

TEST(ErrorLabel, ReflectsTheLatestCycleOnly) {
    Form1 form;
    form.Ricalcola();
    EXPECT_FALSE(form.LabelErrore.Visible);
    form.TxtF.Text = "abc";
    form.Ricalcola();
    EXPECT_TRUE(form.LabelErrore.Visible);
    form.TxtF.Text = "2000";
    form.Ricalcola();
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(form), kStartCaptions);
}

TEST(ErrorLabel, IsShownBySegnalaErroreAndHiddenByCalcola) {
    Form1 form;
    form.LabelErrore.Visible = false;
    form.SegnalaErrore();
    EXPECT_TRUE(form.LabelErrore.Visible);
    form.Calcola();
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(form), kStartCaptions);
}

} // namespace
} // namespace zefra
