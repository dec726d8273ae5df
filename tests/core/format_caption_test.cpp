// SPDX-License-Identifier: GPL-3.0-or-later
// The number-to-text rule of every caption: at most 15 significant digits,
// rounded at the fifteenth, decimal comma, no thousands separator, no
// trailing zeros.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/testo_numerico.h"

namespace zefra {
namespace {

using test::PrintTo;

// A number and its exact caption, compared as text, so a wrong separator or a spare zero fails.
struct CaptionCase {
    std::string_view name;
    double value;
    std::string_view text;
};

class FormatCaption : public testing::TestWithParam<CaptionCase> {};

TEST_P(FormatCaption, WritesTheItalianForm) {
    EXPECT_EQ(formatCaption(GetParam().value), GetParam().text);
}

// Zeros are dropped after the comma only: 5500000 keeps its own. The fifteen digits count from the
// first that is not zero, so 1/3 shows fifteen threes after "0,". As a double, 0.1 + 0.2 lies
// slightly above 0.3, in the seventeenth digit; rounding at the fifteenth gives "0,3". Fifteen
// integer digits are still written in full, without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatCaption,
    testing::Values(
        CaptionCase{.name = "Hundredths", .value = 103.67, .text = "103,67"},
        CaptionCase{.name = "TrailingZeroDropped", .value = 2488.29, .text = "2488,29"},
        CaptionCase{.name = "ZeroBeforeComma", .value = 0.2, .text = "0,2"},
        CaptionCase{.name = "WholeNumber", .value = 11, .text = "11"},
        CaptionCase{.name = "WholeNumberEndingInZeros", .value = 5500000, .text = "5500000"},
        CaptionCase{
            .name = "NoThousandsSeparator", .value = 3610746389.41, .text = "3610746389,41"},
        CaptionCase{.name = "Zero", .value = 0, .text = "0"},
        CaptionCase{.name = "Thousandths", .value = 0.001, .text = "0,001"},
        CaptionCase{.name = "Negative", .value = -0.25, .text = "-0,25"},
        CaptionCase{
            .name = "FifteenDigitsRoundedDown", .value = 1.0 / 3, .text = "0,333333333333333"},
        CaptionCase{
            .name = "FifteenDigitsRoundedUp", .value = 2.0 / 3, .text = "0,666666666666667"},
        CaptionCase{.name = "RoundingHidesBinaryError", .value = 0.1 + 0.2, .text = "0,3"},
        CaptionCase{
            .name = "RoundingCarriesIntoNextDigit", .value = 9.9999999999999996, .text = "10"},
        CaptionCase{.name = "LargeWithDecimals", .value = 173593576.414, .text = "173593576,414"},
        CaptionCase{
            .name = "FifteenIntegerDigits", .value = 999999999999999, .text = "999999999999999"}),
    test::CaseName{});

} // namespace
} // namespace zefra
