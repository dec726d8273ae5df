// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts under the Italian convention: what is a number, the value it
// reads, and the normalisation that lets a point stand for the decimal comma.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/testo_numerico.h"

namespace zefra {
namespace {

using test::PrintTo;
using namespace std::literals;

// Tests three functions on number texts: TestoNumerico decides whether a text is a number,
// LeggiNumero reads it in double or single precision, and NormalizzaPunto turns the first point
// into a comma. Reading is tried only on texts that the check accepts, so the check comes first in
// every reading test. The tables cover accepted and rejected forms, rounding to single precision
// and normalisation, and the last group repeats the work on texts of about a million characters.
struct NumberCase {
    std::string_view name;
    std::string_view text;
    double value; // read in double precision, points left out as thousands separators
};

class AcceptedNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(AcceptedNumber, IsANumberAndReadsItsValue) {
    const NumberCase &c = GetParam();
    // A fatal assertion, because LeggiNumero is exercised only on texts that passed TestoNumerico.
    ASSERT_TRUE(TestoNumerico(c.text)) << '"' << c.text << '"';
    // The comparison is exact, so the reader must return the nearest double and not merely a close
    // one. Since -0.0 equals 0.0, the sign of a zero result is not checked.
    EXPECT_EQ(LeggiNumero(c.text, Precision::Double), c.value) << '"' << c.text << '"';
}

// A point after the first digit is skipped wherever it stands, so 2.5 reads 25 and 1..5 reads 15;
// it means a decimal sign only after NormalizzaPunto. The text 9007199254740993 is 2^53 + 1,
// halfway between two doubles, and goes to the even one. Values too small for a double are
// accepted and read as zero, unlike values too large, which the next table rejects.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedNumber,
    testing::Values(
        NumberCase{.name = "Integer", .text = "2000", .value = 2000},
        NumberCase{.name = "ThousandsPoint", .text = "2.000", .value = 2000},
        NumberCase{.name = "PointAnywhereAfterFirstDigit", .text = "2.5", .value = 25},
        NumberCase{.name = "TwoPointsTogether", .text = "1..5", .value = 15},
        NumberCase{.name = "TrailingPoint", .text = "1.", .value = 1},
        NumberCase{.name = "DecimalComma", .text = "2,5", .value = 2.5},
        NumberCase{.name = "CommaFirst", .text = ",5", .value = 0.5},
        NumberCase{.name = "CommaWithoutDecimals", .text = "5,", .value = 5},
        NumberCase{.name = "PointThenComma", .text = "1.,5", .value = 1.5},
        NumberCase{.name = "ThousandsAndDecimals", .text = "1.000,5", .value = 1000.5},
        NumberCase{.name = "Exponent", .text = "1e3", .value = 1000},
        NumberCase{.name = "CapitalExponent", .text = "1E3", .value = 1000},
        NumberCase{.name = "ExponentPlus", .text = "1e+3", .value = 1000},
        NumberCase{.name = "ExponentMinus", .text = "1e-3", .value = 0.001},
        NumberCase{.name = "ExponentLeadingZeros", .text = "1e0005", .value = 100000},
        NumberCase{.name = "DecimalsAndExponent", .text = "2,5e2", .value = 250},
        NumberCase{.name = "ThousandsAndExponent", .text = "1.000e3", .value = 1e6},
        NumberCase{.name = "PointBeforeExponent", .text = "1.e3", .value = 1000},
        NumberCase{.name = "CommaBeforeExponent", .text = "1,e3", .value = 1000},
        NumberCase{.name = "CommaFirstWithExponent", .text = ",5e1", .value = 5},
        NumberCase{.name = "PlusSign", .text = "+7", .value = 7},
        NumberCase{.name = "MinusSign", .text = "-0,25", .value = -0.25},
        NumberCase{.name = "MinusZero", .text = "-0", .value = 0},
        NumberCase{.name = "LeadingZeros", .text = "007", .value = 7},
        NumberCase{.name = "BlanksBefore", .text = "  42", .value = 42},
        NumberCase{.name = "BlanksAfter", .text = "42  ", .value = 42},
        NumberCase{.name = "BlanksAround", .text = "  -4,5e1  ", .value = -45},
        NumberCase{.name = "NearestDouble", .text = "0,1", .value = 0.1},
        NumberCase{.name = "DeclinationBound", .text = "89,9999", .value = 89.9999},
        NumberCase{.name = "TieToEven", .text = "9007199254740993", .value = 9007199254740992.0},
        NumberCase{.name = "LargestDouble",
                   .text = "1,7976931348623157e308",
                   .value = std::numeric_limits<double>::max()},
        NumberCase{.name = "SmallestSubnormal",
                   .text = "5e-324",
                   .value = std::numeric_limits<double>::denorm_min()},
        NumberCase{.name = "TinyReadsZero", .text = "1e-400", .value = 0},
        NumberCase{.name = "NegativeTinyReadsZero", .text = "-1e-400", .value = 0}),
    test::CaseName{});

struct TextCase {
    std::string_view name;
    std::string_view text;
};

class RejectedNumber : public testing::TestWithParam<TextCase> {};

// A rejected text is never passed to LeggiNumero, so what that would return for it is not fixed
// here.
TEST_P(RejectedNumber, IsNoNumber) {
    EXPECT_FALSE(TestoNumerico(GetParam().text)) << '"' << GetParam().text << '"';
}

// Only plain blanks at the ends are tolerated; a tab, a newline or a non-breaking space makes the
// text no number. The sv suffix on "5\0" keeps the NUL in the view: from a plain literal the
// length would stop at the NUL and the case would test the valid text 5. The literal after \xA0 is
// split because a hex escape would otherwise take the digit 5 as part of itself. 1,8e308 lies just
// above the largest double, about 1.797e308.
INSTANTIATE_TEST_SUITE_P(
    Forms, RejectedNumber,
    testing::Values(
        TextCase{.name = "Empty", .text = ""}, TextCase{.name = "OneBlank", .text = " "},
        TextCase{.name = "BlanksOnly", .text = "    "}, TextCase{.name = "Letters", .text = "abc"},
        TextCase{.name = "SecondComma", .text = "2,5,"},
        TextCase{.name = "TwoCommas", .text = "1,2,3"},
        TextCase{.name = "PointAfterComma", .text = "1,2.3"},
        TextCase{.name = "PointInExponent", .text = "1e3.5"},
        TextCase{.name = "CommaInExponent", .text = "1e3,5"},
        TextCase{.name = "ExponentWithoutDigits", .text = "1e"},
        TextCase{.name = "ExponentSignWithoutDigits", .text = "1e+"},
        TextCase{.name = "ExponentOnly", .text = "e3"},
        TextCase{.name = "CommaAndExponentOnly", .text = ",e3"},
        TextCase{.name = "SecondExponent", .text = "1e3e3"},
        TextCase{.name = "DoubleExponentLetter", .text = "1ee3"},
        TextCase{.name = "CommaOnly", .text = ","}, TextCase{.name = "PointOnly", .text = "."},
        TextCase{.name = "PointBeforeFirstDigit", .text = ".5"},
        TextCase{.name = "SignOnly", .text = "-"}, TextCase{.name = "TwoSigns", .text = "+-5"},
        TextCase{.name = "TwoMinus", .text = "--5"},
        TextCase{.name = "BlankAfterSign", .text = "- 5"},
        TextCase{.name = "BlankInside", .text = "5 5"},
        TextCase{.name = "SignAfterDigits", .text = "5-"},
        TextCase{.name = "TabBefore", .text = "\t5"}, TextCase{.name = "TabAfter", .text = "5\t"},
        TextCase{.name = "NewlineAfter", .text = "5\n"},
        TextCase{.name = "NonBreakingSpace",
                 .text = "\xC2\xA0"
                         "5"},
        TextCase{.name = "NulAfterDigit", .text = "5\0"sv},
        TextCase{.name = "DExponent", .text = "1d3"},
        TextCase{.name = "CapitalDExponent", .text = "1D3"},
        TextCase{.name = "Hexadecimal", .text = "0x1A"},
        TextCase{.name = "Parentheses", .text = "(5)"},
        TextCase{.name = "CurrencySign", .text = "5\xE2\x82\xAC"},
        TextCase{.name = "Infinity", .text = "inf"}, TextCase{.name = "NotANumber", .text = "nan"},
        TextCase{.name = "BeyondDoubleRange", .text = "1e400"},
        TextCase{.name = "NegativeBeyondDoubleRange", .text = "-1e400"},
        TextCase{.name = "JustBeyondDoubleRange", .text = "1,8e308"}),
    test::CaseName{});

struct SingleCase {
    std::string_view name;
    std::string_view text;
    float value;
};

class SinglePrecisionReading : public testing::TestWithParam<SingleCase> {};

// The text is rounded once, straight to single precision: going through a
// double first rounds twice and can land on the other neighbour.
TEST_P(SinglePrecisionReading, RoundsOnceToNearestFloat) {
    const SingleCase &c = GetParam();
    ASSERT_TRUE(TestoNumerico(c.text));
    // Widening a float to double is exact, so this checks the very float chosen. A reader that
    // ignored Precision::Single would fail on 18,8, whose nearest double differs from 18.8f.
    EXPECT_EQ(LeggiNumero(c.text, Precision::Single), static_cast<double>(c.value))
        << '"' << c.text << '"';
}

// From 2^24 = 16777216 floats are 2 apart, so odd integers are ties. 16777217 goes down to
// 16777216 and 16777219 goes up to 16777220, in each case to the even significand. 1e-50 still
// fits a double but is below the smallest float, so it becomes zero only in this precision.
INSTANTIATE_TEST_SUITE_P(
    Texts, SinglePrecisionReading,
    testing::Values(
        SingleCase{.name = "FocalLength", .text = "18,8", .value = 18.8f},
        SingleCase{.name = "Declination", .text = "89,9999", .value = 89.9999f},
        // Just above the midpoint 1 + 2^-24; via a double it becomes the
        // midpoint and then ties to 1.
        SingleCase{
            .name = "AboveMidpoint", .text = "1,0000000596046447755", .value = 0x1.000002p0f},
        // Just below the midpoint 1 + 3 * 2^-24; via a double it becomes the
        // midpoint and then ties up to 1 + 2^-22.
        SingleCase{
            .name = "BelowMidpoint", .text = "1,0000001788139343261", .value = 0x1.000002p0f},
        SingleCase{.name = "TieToEvenDown", .text = "16777217", .value = 16777216.0f},
        SingleCase{.name = "TieToEvenUp", .text = "16777219", .value = 16777220.0f},
        SingleCase{.name = "ThousandsPoints", .text = "16.777.217", .value = 16777216.0f},
        SingleCase{.name = "BelowSingleRangeReadsZero", .text = "1e-50", .value = 0.0f},
        SingleCase{.name = "TinyReadsZero", .text = "1e-400", .value = 0.0f}),
    test::CaseName{});

struct NormalizeCase {
    std::string_view name;
    std::string_view text;
    std::string_view normalized;
};

class Normalization : public testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalization, TurnsTheFirstPointIntoAComma) {
    EXPECT_EQ(NormalizzaPunto(GetParam().text), GetParam().normalized);
}

// The replacement is blind to meaning and touches the first point only. 1.000,5, which reads
// 1000.5 as it stands, becomes 1,000,5 with two commas and is then no number. 2.000.000 becomes
// 2,000.000, with a point after the comma, which is rejected too. Blanks stay, because trimming is
// not part of this step.
INSTANTIATE_TEST_SUITE_P(
    Texts, Normalization,
    testing::Values(
        NormalizeCase{.name = "OnePoint", .text = "2.5", .normalized = "2,5"},
        NormalizeCase{.name = "LaterPointsKept", .text = "2.000.000", .normalized = "2,000.000"},
        NormalizeCase{.name = "PointAfterComma", .text = "1,2.3", .normalized = "1,2,3"},
        NormalizeCase{.name = "PointBeforeComma", .text = "1.000,5", .normalized = "1,000,5"},
        NormalizeCase{.name = "TwoPoints", .text = "..", .normalized = ",."},
        NormalizeCase{.name = "BlanksKept", .text = " .5 ", .normalized = " ,5 "},
        NormalizeCase{.name = "CommaUnchanged", .text = "2,5", .normalized = "2,5"},
        NormalizeCase{.name = "NoPoint", .text = "abc", .normalized = "abc"},
        NormalizeCase{.name = "Empty", .text = "", .normalized = ""}),
    test::CaseName{});

// The window puts no limit on the length of a text: a pasted text of a million
// characters is checked and read like any other.
constexpr std::size_t kLongLength = 1'000'000;

// Builds head, filler and tail to exactly kLongLength characters. Head and tail together must not
// be longer than that: the subtraction is unsigned and would wrap to a huge count.
std::string padded(std::string head, char fill, std::string_view tail = {}) {
    head.append(kLongLength - head.size() - tail.size(), fill);
    head += tail;
    return head;
}

// Owns its text, unlike the other case types, because padded returns a temporary that a view would
// outlive. When number is false, value is not used.
struct LongCase {
    std::string name;
    std::string text;
    bool number;
    double value;
};

// In DigitsCancelledByExponent the tail e-999991 takes 8 characters and the leading 1 takes one,
// leaving 1000000 - 9 = 999991 zeros, which the exponent cancels exactly to 1. The number depends
// on kLongLength, so changing that constant means changing the exponent too. BlanksAround does not
// use padded and is 4 characters longer. The two cases with a bad last character are rejected only
// if the scan reaches the end.
std::vector<LongCase> longCases() {
    return {
        {.name = "HugeInteger", .text = padded("1", '0'), .number = false, .value = 0},
        {.name = "HugeNegative", .text = padded("-", '9'), .number = false, .value = 0},
        {.name = "ManyZeros", .text = padded("", '0'), .number = true, .value = 0},
        {.name = "TinyFraction", .text = padded("0,", '0', "1"), .number = true, .value = 0},
        {.name = "TrailingDecimalZeros", .text = padded("0,5", '0'), .number = true, .value = 0.5},
        {.name = "ManyThousandsPoints", .text = padded("1", '.'), .number = true, .value = 1},
        {.name = "DigitsCancelledByExponent",
         .text = padded("1", '0', "e-999991"),
         .number = true,
         .value = 1},
        {.name = "LongExponent", .text = padded("1e", '0', "5"), .number = true, .value = 1e5},
        {.name = "BlanksAround",
         .text = std::string(kLongLength / 2, ' ') + "2000" + std::string(kLongLength / 2, ' '),
         .number = true,
         .value = 2000},
        {.name = "LetterAtTheEnd", .text = padded("0,5", '0', "x"), .number = false, .value = 0},
        {.name = "SecondCommaAtTheEnd",
         .text = padded("0,5", '0', ","),
         .number = false,
         .value = 0},
    };
}

class LongText : public testing::TestWithParam<LongCase> {};

TEST_P(LongText, IsCheckedAndRead) {
    const LongCase &c = GetParam();
    ASSERT_EQ(TestoNumerico(c.text), c.number);
    if (c.number) {
        EXPECT_EQ(LeggiNumero(c.text, Precision::Double), c.value);
        // One expected value serves both precisions because every accepted case reads 0, 0.5, 1,
        // 2000 or 100000, all exact as a float.
        EXPECT_EQ(LeggiNumero(c.text, Precision::Single), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongText, testing::ValuesIn(longCases()), test::CaseName{});

// The text is a 1 followed by 999999 points, so the first point is at index 1. Comparing whole
// strings checks the length and the untouched points together.
TEST(LongTextNormalization, ReplacesOnlyTheFirstPointAndKeepsTheLength) {
    std::string text = padded("1", '.');
    std::string expected = text;
    expected[1] = ',';
    EXPECT_EQ(NormalizzaPunto(text), expected);
}

} // namespace
} // namespace zefra
