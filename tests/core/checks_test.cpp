// SPDX-License-Identifier: GPL-3.0-or-later
// The six input checks, in the order the recalculation runs them: which one
// stops a rejected input, and which value an accepted input is computed with.
// Each case types one text into one input; the other two keep their start
// values ("2000", "0,5", "0").

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "core/input_checks.h"
#include "core/testo_numerico.h"
#include "form_helpers.h"

namespace zefra {
namespace {

using test::captionsOf;
using test::kStartCaptions;
using test::PrintTo;

using Field = test::Input;
using test::textOf;

// Tests the input checks of Form1 on three levels: member by member through a table of steps,
// through firstRefusingCheck, and through a whole Ricalcola. Parameter rows supply a text for one
// input. Rejected rows name the check that must stop them; accepted rows give the number read and
// a plain text that must lead to the same captions. The enumerators double as indices into
// kChecks, so both must keep the same order. LabelErrore is state shared by the checks and
// Ricalcola, so tests that judge a check's own effect on it hide it first.
enum class Check {
    CheckDatiNumerici,
    CheckDatiPositivi,
    CheckVirgolePuntiFocalL,
    CheckVirgolePuntiTxtDimOgg,
    CheckDecl,
    CheckVirgolePuntiCmbD,
};

// One step of the table. The member pointer lets a loop call the checks on any form; it points to
// a non-const member because a check may change the form, as showsErrorLabel records.
struct CheckStep {
    std::string_view name;
    bool (Form1::*run)();
    bool showsErrorLabel; // the check makes LabelErrore visible before it answers false
};

// In the order of Ricalcola.
constexpr std::array<CheckStep, 6> kChecks{{
    {.name = "CheckDatiNumerici", .run = &Form1::CheckDatiNumerici, .showsErrorLabel = false},
    {.name = "CheckDatiPositivi", .run = &Form1::CheckDatiPositivi, .showsErrorLabel = false},
    {.name = "CheckVirgolePuntiFocalL",
     .run = &Form1::CheckVirgolePuntiFocalL,
     .showsErrorLabel = true},
    {.name = "CheckVirgolePuntiTxtDimOgg",
     .run = &Form1::CheckVirgolePuntiTxtDimOgg,
     .showsErrorLabel = true},
    {.name = "CheckDecl", .run = &Form1::CheckDecl, .showsErrorLabel = false},
    {.name = "CheckVirgolePuntiCmbD",
     .run = &Form1::CheckVirgolePuntiCmbD,
     .showsErrorLabel = true},
}};

// Runs the checks in order up to the first that answers false, as Ricalcola
// does, and tells which one that was.
std::optional<Check> firstFailingCheck(Form1 &form) {
    // The order decides the answer when several checks would refuse a text. "1.000,5" in CmbD has
    // two separators, yet CheckDecl comes before CheckVirgolePuntiCmbD and is the one reported.
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        // Stopping at the first false also keeps later checks from touching LabelErrore, so its
        // state afterwards comes from the checks run up to this one.
        if (!(form.*kChecks[i].run)()) {
            // The cast holds only while Check lists its enumerators in the order of kChecks: index
            // 4 becomes CheckDecl. A step added to or moved in one of them needs the same change
            // in the other.
            return static_cast<Check>(i);
        }
    }
    // Empty means that all the steps answered true; nameOf turns this into "none".
    return std::nullopt;
}

// Comparing names instead of enumerators makes a failed expectation print which check was meant.
// The same text is compared with InputCheck::name, so the names in kChecks must match those used
// there.
std::string_view nameOf(std::optional<Check> check) {
    return check ? kChecks[static_cast<std::size_t>(*check)].name : "none";
}

// Fills the captions from the start values, so that a later rejected run has real results it could
// wrongly clear or overwrite. On an untouched form such a change might go unnoticed.
Form1 formAfterGoodRun() {
    Form1 form;
    form.Ricalcola();
    return form;
}

// The text is expected to pass the checks before stopsAt, not just to fail there: a row whose text
// is refused earlier fails its test.
struct RejectedCase {
    std::string_view name;
    Field field;
    std::string_view text;
    Check stopsAt;
};

// Each row of this fixture goes through three tests: the single checks, the tracing to an input,
// and a whole recalculation.
class RejectedInput : public testing::TestWithParam<RejectedCase> {};

// Calls the checks directly, without Ricalcola, so that the label shows what the checks themselves
// do to it.
TEST_P(RejectedInput, StopsAtTheFirstFailingCheck) {
    const RejectedCase &c = GetParam();
    Form1 form;
    // Hidden first, so that a visible label after the run can only come from a check.
    form.LabelErrore.Visible = false;
    textOf(form, c.field) = c.text;

    EXPECT_EQ(nameOf(firstFailingCheck(form)), nameOf(c.stopsAt));
    // Only the separator checks show the label themselves. "2.5.1" in TxtF ends at
    // CheckVirgolePuntiFocalL and must show it; the same text in CmbD ends at CheckDecl and must
    // leave it hidden.
    EXPECT_EQ(form.LabelErrore.Visible,
              kChecks[static_cast<std::size_t>(c.stopsAt)].showsErrorLabel);
}

// What a caller without the window tells the user: the same check, and the
// one input that was changed.
TEST_P(RejectedInput, IsTracedToItsCheckAndItsInput) {
    const RejectedCase &c = GetParam();
    Form1 form;
    textOf(form, c.field) = c.text;

    const InputCheck *check = firstRefusingCheck(form);
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->name, nameOf(c.stopsAt));
    // The list must hold exactly the changed input, so the two inputs left at their start values
    // may not be blamed. The cast needs test::Input and TypedInput to number the inputs alike.
    EXPECT_EQ(refusedInputs(form, *check),
              std::vector<TypedInput>{static_cast<TypedInput>(c.field)});
    // Asking for the refusing check and the refused inputs must leave the typed text as it was.
    EXPECT_EQ(textOf(form, c.field), c.text);
}

// Here the label must be visible whichever check refused. CheckDatiNumerici, CheckDatiPositivi and
// CheckDecl leave it hidden, so for their rows Ricalcola itself has to show it.
TEST_P(RejectedInput, ShowsTheErrorLabelAndChangesNothing) {
    const RejectedCase &c = GetParam();
    Form1 form = formAfterGoodRun();
    textOf(form, c.field) = c.text;

    form.Ricalcola();

    EXPECT_TRUE(form.LabelErrore.Visible);
    // The captions must still be the results of the start values from the good run: neither
    // emptied nor computed from the refused text.
    EXPECT_EQ(captionsOf(form), kStartCaptions);
    EXPECT_EQ(textOf(form, c.field), c.text);
}

// Short names for the table rows; the separator checks and the long inputs below use them too.
constexpr Field F = Field::TxtF;
constexpr Field O = Field::TxtDimOgg;
constexpr Field D = Field::CmbD;

// Rows sit on both sides of each limit: 999999 for TxtF, 9999 for TxtDimOgg, 89,9999 either way
// for CmbD. CheckDatiPositivi compares a text as if its point were not there: "100000.5" in TxtF
// counts as 1000005 and is refused, while "100000,5" is accepted, and "89.9999" in TxtDimOgg
// counts as 899999. CheckDecl takes the point as a comma, so "89.9999" passes in CmbD. "1e400" is
// too large for a double and fails as a number, but "1e-400" reads as zero and fails only where a
// positive value is needed.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RejectedInput,
    testing::Values(
        RejectedCase{"TxtF_TrailingComma", F, "2,5,", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_PointAfterComma", F, "1,2.3", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_Empty", F, "", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_Letters", F, "abc", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_TwoPoints", F, "2.5.1", Check::CheckVirgolePuntiFocalL},
        RejectedCase{"TxtF_PointAndComma", F, "1.000,5", Check::CheckVirgolePuntiFocalL},
        RejectedCase{"TxtF_Negative", F, "-3", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_Zero", F, "0", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_NegativeDeclinationBound", F, "-89,9999", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_NegativeWithPoint", F, "-89.99991", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_PointComparedWithoutIt", F, "100000.5", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_AboveBound", F, "1000000", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_BeyondDoubleRange", F, "1e400", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_TinyReadsZero", F, "1e-400", Check::CheckDatiPositivi},
        RejectedCase{"TxtF_PointFirst", F, ".5", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_TabBefore", F, "\t2000", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_TabAfter", F, "2000\t", Check::CheckDatiNumerici},
        RejectedCase{"TxtF_DExponent", F, "1d3", Check::CheckDatiNumerici},
        RejectedCase{"TxtDimOgg_TrailingComma", O, "2,5,", Check::CheckDatiNumerici},
        RejectedCase{"TxtDimOgg_PointAfterComma", O, "1,2.3", Check::CheckDatiNumerici},
        RejectedCase{"TxtDimOgg_Empty", O, "", Check::CheckDatiNumerici},
        RejectedCase{"TxtDimOgg_Letters", O, "abc", Check::CheckDatiNumerici},
        RejectedCase{"TxtDimOgg_TwoPoints", O, "2.5.1", Check::CheckVirgolePuntiTxtDimOgg},
        RejectedCase{"TxtDimOgg_PointAndComma", O, "1.000,5", Check::CheckVirgolePuntiTxtDimOgg},
        RejectedCase{"TxtDimOgg_Negative", O, "-3", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_Zero", O, "0", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_PointComparedWithoutIt", O, "89.9999", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_NegativeDeclinationBound", O, "-89,9999", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_NegativeWithPoint", O, "-89.99991", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_JustAboveBound", O, "9999,5", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_PointMakesItLarge", O, "5000.5", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_FocalBound", O, "999999", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_LargeWithComma", O, "100000,5", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_LargeWithPoint", O, "100000.5", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_Million", O, "1000000", Check::CheckDatiPositivi},
        RejectedCase{"TxtDimOgg_BeyondDoubleRange", O, "1e400", Check::CheckDatiNumerici},
        RejectedCase{"CmbD_FocalStart", D, "2000", Check::CheckDecl},
        RejectedCase{"CmbD_Blanks", D, " 2000 ", Check::CheckDecl},
        RejectedCase{"CmbD_TrailingComma", D, "2,5,", Check::CheckDatiNumerici},
        RejectedCase{"CmbD_PointAfterComma", D, "1,2.3", Check::CheckDatiNumerici},
        RejectedCase{"CmbD_Empty", D, "", Check::CheckDatiNumerici},
        RejectedCase{"CmbD_Letters", D, "abc", Check::CheckDatiNumerici},
        // Once its first point is a comma this is no number, which CheckDecl
        // refuses; CheckVirgolePuntiCmbD would refuse it next anyway.
        RejectedCase{"CmbD_TwoPoints", D, "2.5.1", Check::CheckDecl},
        RejectedCase{"CmbD_PointAndComma", D, "1.000,5", Check::CheckDecl},
        RejectedCase{"CmbD_Exponent", D, "1e3", Check::CheckDecl},
        RejectedCase{"CmbD_JustAboveBound", D, "89,99991", Check::CheckDecl},
        RejectedCase{"CmbD_Ninety", D, "90", Check::CheckDecl},
        RejectedCase{"CmbD_JustBelowBound", D, "-89.99991", Check::CheckDecl},
        RejectedCase{"CmbD_ObjectBound", D, "9999", Check::CheckDecl},
        RejectedCase{"CmbD_ObjectAboveBound", D, "9999,5", Check::CheckDecl},
        RejectedCase{"CmbD_WithComma", D, "5000,5", Check::CheckDecl},
        RejectedCase{"CmbD_WithPoint", D, "5000.5", Check::CheckDecl},
        RejectedCase{"CmbD_FocalBound", D, "999999", Check::CheckDecl},
        RejectedCase{"CmbD_LargeWithComma", D, "100000,5", Check::CheckDecl},
        RejectedCase{"CmbD_LargeWithPoint", D, "100000.5", Check::CheckDecl},
        RejectedCase{"CmbD_Million", D, "1000000", Check::CheckDecl},
        RejectedCase{"CmbD_BeyondDoubleRange", D, "1e400", Check::CheckDatiNumerici}),
    test::CaseName{});

// The two expectations cover different stages: value is what reading the text must give, same is
// what the whole recalculation must agree with.
struct AcceptedCase {
    std::string_view name;
    Field field;
    std::string_view text;
    double value;          // what the computation reads, in double precision
    std::string_view same; // a plain text of that value, giving the same results
};

class AcceptedInput : public testing::TestWithParam<AcceptedCase> {};

// Runs the checks twice on the same form, through the member table and through firstRefusingCheck,
// and both ways must accept. Neither may show the label or rewrite the text, so blanks as in "
// 2000 " stay in the input.
TEST_P(AcceptedInput, PassesEveryCheck) {
    const AcceptedCase &c = GetParam();
    Form1 form;
    form.LabelErrore.Visible = false;
    textOf(form, c.field) = c.text;

    EXPECT_EQ(nameOf(firstFailingCheck(form)), "none");
    EXPECT_EQ(firstRefusingCheck(form), nullptr);
    EXPECT_FALSE(form.LabelErrore.Visible);
    EXPECT_EQ(textOf(form, c.field), c.text);
}

TEST_P(AcceptedInput, IsComputedWithThePointAsDecimalComma) {
    const AcceptedCase &c = GetParam();
    // The comparison is exact, without tolerance, since text and literal must give the same
    // double. "2.000" becomes "2,000" and reads as 2, not two thousand. For "-0" the sign goes
    // unchecked, as minus zero equals zero.
    EXPECT_EQ(LeggiNumero(NormalizzaPunto(c.text), Precision::Double), c.value);

    Form1 typed;
    textOf(typed, c.field) = c.text;
    typed.Ricalcola();
    // A second form with the plain text gives the expected captions, so the table needs no
    // computed results.
    Form1 plain;
    textOf(plain, c.field) = c.same;
    plain.Ricalcola();

    // Both runs must have been accepted before the captions mean anything: two refused runs would
    // leave equal captions as well.
    EXPECT_FALSE(typed.LabelErrore.Visible);
    EXPECT_FALSE(plain.LabelErrore.Visible);
    EXPECT_EQ(captionsOf(typed), captionsOf(plain));
    EXPECT_EQ(textOf(typed, c.field), c.text);
}

// Some texts refused in one input are accepted in another: "90" and "89,99991" pass in TxtF and
// TxtDimOgg because the declination limit applies to CmbD alone, and "5000.5" passes in TxtF since
// even 50005 is below 999999. "1e-50" is a nonzero double but lies below the smallest single
// precision number, and must give the captions of "0".
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, AcceptedInput,
    testing::Values(AcceptedCase{"TxtF_Start", F, "2000", 2000, "2000"},
                    AcceptedCase{"TxtF_ThousandsPoint", F, "2.000", 2, "2"},
                    AcceptedCase{"TxtF_Comma", F, "2,5", 2.5, "2,5"},
                    AcceptedCase{"TxtF_Point", F, "2.5", 2.5, "2,5"},
                    AcceptedCase{"TxtF_PointBelowOne", F, "0.5", 0.5, "0,5"},
                    AcceptedCase{"TxtF_Blanks", F, " 2000 ", 2000, "2000"},
                    AcceptedCase{"TxtF_PlusSign", F, "+2000", 2000, "2000"},
                    AcceptedCase{"TxtF_Exponent", F, "1e3", 1000, "1000"},
                    AcceptedCase{"TxtF_DeclinationBound", F, "89,9999", 89.9999, "89,9999"},
                    AcceptedCase{"TxtF_PointComparedWithoutIt", F, "89.9999", 89.9999, "89,9999"},
                    AcceptedCase{"TxtF_AboveDeclinationBound", F, "89,99991", 89.99991, "89,99991"},
                    AcceptedCase{"TxtF_Ninety", F, "90", 90, "90"},
                    AcceptedCase{"TxtF_ObjectBound", F, "9999", 9999, "9999"},
                    AcceptedCase{"TxtF_ObjectAboveBound", F, "9999,5", 9999.5, "9999,5"},
                    AcceptedCase{"TxtF_WithComma", F, "5000,5", 5000.5, "5000,5"},
                    AcceptedCase{"TxtF_WithPoint", F, "5000.5", 5000.5, "5000,5"},
                    AcceptedCase{"TxtF_Bound", F, "999999", 999999, "999999"},
                    AcceptedCase{"TxtF_LargeWithComma", F, "100000,5", 100000.5, "100000,5"},
                    AcceptedCase{"TxtDimOgg_FocalStart", O, "2000", 2000, "2000"},
                    AcceptedCase{"TxtDimOgg_ThousandsPoint", O, "2.000", 2, "2"},
                    AcceptedCase{"TxtDimOgg_Comma", O, "2,5", 2.5, "2,5"},
                    AcceptedCase{"TxtDimOgg_Point", O, "2.5", 2.5, "2,5"},
                    AcceptedCase{"TxtDimOgg_PointBelowOne", O, "0.5", 0.5, "0,5"},
                    AcceptedCase{"TxtDimOgg_Blanks", O, " 2000 ", 2000, "2000"},
                    AcceptedCase{"TxtDimOgg_Exponent", O, "1e3", 1000, "1000"},
                    AcceptedCase{"TxtDimOgg_DeclinationBound", O, "89,9999", 89.9999, "89,9999"},
                    AcceptedCase{"TxtDimOgg_AboveDeclinationBound", O, "89,99991", 89.99991,
                                 "89,99991"},
                    AcceptedCase{"TxtDimOgg_Ninety", O, "90", 90, "90"},
                    AcceptedCase{"TxtDimOgg_Bound", O, "9999", 9999, "9999"},
                    AcceptedCase{"TxtDimOgg_WithComma", O, "5000,5", 5000.5, "5000,5"},
                    AcceptedCase{"CmbD_ThousandsPoint", D, "2.000", 2, "2"},
                    AcceptedCase{"CmbD_Comma", D, "2,5", 2.5, "2,5"},
                    AcceptedCase{"CmbD_Point", D, "2.5", 2.5, "2,5"},
                    AcceptedCase{"CmbD_PointBelowOne", D, "0.5", 0.5, "0,5"},
                    AcceptedCase{"CmbD_Negative", D, "-3", -3, "-3"},
                    AcceptedCase{"CmbD_Zero", D, "0", 0, "0"},
                    AcceptedCase{"CmbD_MinusZero", D, "-0", 0, "0"},
                    AcceptedCase{"CmbD_UpperBound", D, "89,9999", 89.9999, "89,9999"},
                    AcceptedCase{"CmbD_UpperBoundWithPoint", D, "89.9999", 89.9999, "89,9999"},
                    AcceptedCase{"CmbD_LowerBound", D, "-89,9999", -89.9999, "-89,9999"},
                    AcceptedCase{"CmbD_TinyReadsZero", D, "1e-400", 0, "0"},
                    AcceptedCase{"CmbD_BelowSingleRange", D, "1e-50", 1e-50, "0"}),
    test::CaseName{});

// The separator checks count characters only: at most one "." or "," in all.
struct SeparatorCase {
    std::string_view name;
    std::string_view text;
    // One answer serves all three separator checks, as each row is combined with each of them.
    bool accepted;
};

// Pairs a check with the input it reads; with another field the text would go into an input that
// the check ignores.
struct SeparatorCheck {
    std::string_view name;
    Field field;
    bool (Form1::*run)();
};

constexpr std::array<SeparatorCheck, 3> kSeparatorChecks{{
    {.name = "CheckVirgolePuntiFocalL", .field = F, .run = &Form1::CheckVirgolePuntiFocalL},
    {.name = "CheckVirgolePuntiTxtDimOgg", .field = O, .run = &Form1::CheckVirgolePuntiTxtDimOgg},
    {.name = "CheckVirgolePuntiCmbD", .field = D, .run = &Form1::CheckVirgolePuntiCmbD},
}};

// The parameter is a pair of check and text, so 3 checks and 12 texts make 36 tests.
class SeparatorCount : public testing::TestWithParam<std::tuple<SeparatorCheck, SeparatorCase>> {};

// Calls one separator check alone, so texts that an earlier check would stop still reach it. The
// empty text is accepted here, having no separator, although CheckDatiNumerici refuses it in the
// full order.
TEST_P(SeparatorCount, AllowsOneSeparatorAndShowsTheLabelOtherwise) {
    const auto &[check, c] = GetParam();
    Form1 form;
    form.LabelErrore.Visible = false;
    textOf(form, check.field) = c.text;

    EXPECT_EQ((form.*check.run)(), c.accepted);
    // The label must follow the answer: shown on refusal, left hidden on acceptance.
    EXPECT_EQ(form.LabelErrore.Visible, !c.accepted);
    EXPECT_EQ(textOf(form, check.field), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeparatorCount,
    testing::Combine(testing::ValuesIn(kSeparatorChecks),
                     testing::Values(SeparatorCase{"NoSeparator", "2000", true},
                                     SeparatorCase{"Empty", "", true},
                                     SeparatorCase{"OneComma", "2,5", true},
                                     SeparatorCase{"OnePoint", "2.5", true},
                                     SeparatorCase{"TwoPoints", "2.5.1", false},
                                     SeparatorCase{"PointThenComma", "1.000,5", false},
                                     SeparatorCase{"CommaThenPoint", "1,2.3", false},
                                     SeparatorCase{"TwoCommas", "2,5,", false},
                                     SeparatorCase{"AdjacentPoints", "..", false},
                                     SeparatorCase{"AdjacentCommas", ",,", false},
                                     SeparatorCase{"CommaPoint", ",.", false},
                                     SeparatorCase{"PointComma", ".,", false})),
    [](const testing::TestParamInfo<std::tuple<SeparatorCheck, SeparatorCase>> &info) {
        // A tuple has no name member, so test::CaseName does not fit here. Joining both names
        // keeps each test name unique, as in CheckVirgolePuntiFocalL_TwoPoints.
        return std::string(std::get<0>(info.param).name) + "_" +
               std::string(std::get<1>(info.param).name);
    });

// Texts far longer than 32 766 characters, with the decisive character near
// the end.
struct LongInputCase {
    // Name and text are owned strings because the long texts are built at run time; a view of such
    // a temporary would dangle. The field same can stay a view, since it refers to literals.
    std::string name;
    Field field;
    std::string text;
    // Empty for a text that must be accepted; the test also takes from this whether to expect the
    // label and which captions to compare with.
    std::optional<Check> stopsAt;
    std::string_view same; // for an accepted text: a short text of the same value
};

// Places the deciding character behind a million zeros, so that a reader or counter that stops
// early gives a wrong answer. In "0." + zeros + ".5" the text without its points is worth 5, which
// lies within the limits of both TxtF and TxtDimOgg, so only the separator check is left to refuse
// it. "1" followed by the zeros exceeds the range of a double and therefore fails as a number,
// before CheckDecl is reached.
std::vector<LongInputCase> longInputCases() {
    constexpr std::size_t kLength = 1'000'000;
    const std::string zeros(kLength, '0');
    return {
        {.name = "TxtF_LongDecimals",
         .field = F,
         .text = "2000," + zeros,
         .stopsAt = std::nullopt,
         .same = "2000"},
        {.name = "TxtDimOgg_LongDecimals",
         .field = O,
         .text = "0,5" + zeros,
         .stopsAt = std::nullopt,
         .same = "0,5"},
        {.name = "CmbD_LongZero", .field = D, .text = zeros, .stopsAt = std::nullopt, .same = "0"},
        {.name = "TxtF_SecondPointFarAway",
         .field = F,
         .text = "0." + zeros + ".5",
         .stopsAt = Check::CheckVirgolePuntiFocalL,
         .same = ""},
        {.name = "TxtDimOgg_SecondPointFarAway",
         .field = O,
         .text = "0." + zeros + ".5",
         .stopsAt = Check::CheckVirgolePuntiTxtDimOgg,
         .same = ""},
        {.name = "CmbD_TooLarge",
         .field = D,
         .text = "1" + zeros,
         .stopsAt = Check::CheckDatiNumerici,
         .same = ""},
        {.name = "TxtF_LetterAtTheEnd",
         .field = F,
         .text = "2000," + zeros + "x",
         .stopsAt = Check::CheckDatiNumerici,
         .same = ""},
    };
}

class LongInput : public testing::TestWithParam<LongInputCase> {};

// Covers the single checks and the whole recalculation on one form. The label is not reset in
// between, so Ricalcola has to leave it in the right state whatever the checks did to it.
TEST_P(LongInput, IsCheckedLikeAShortOne) {
    const LongInputCase &c = GetParam();
    Form1 form;
    textOf(form, c.field) = c.text;
    EXPECT_EQ(nameOf(firstFailingCheck(form)), nameOf(c.stopsAt));

    // Taken before Ricalcola, so that a refused text can be shown to leave the captions untouched.
    const test::Captions before = captionsOf(form);
    form.Ricalcola();
    EXPECT_EQ(form.LabelErrore.Visible, c.stopsAt.has_value());
    if (c.stopsAt) {
        EXPECT_EQ(captionsOf(form), before);
    } else {
        // For an accepted text the short equivalent sets the expected captions: "2000," with a
        // million zeros must give what "2000" gives.
        Form1 plain;
        textOf(plain, c.field) = c.same;
        plain.Ricalcola();
        EXPECT_EQ(captionsOf(form), captionsOf(plain));
    }
}

// ValuesIn copies the rows, so the vector may be a temporary.
INSTANTIATE_TEST_SUITE_P(Texts, LongInput, testing::ValuesIn(longInputCases()), test::CaseName{});

} // namespace
} // namespace zefra
