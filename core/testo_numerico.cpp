// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/testo_numerico.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zefra {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text taken apart: the sign, the digits before and after the decimal
// comma (thousands points left out) and the exponent, ready for from_chars.
struct NumberParts {
    bool valid = false;
    bool negative = false;
    std::string plain;             // "digits.digits" or "digits.digitse-digits"
    long long decimalExponent = 0; // of the first significant digit; 0 if none
    bool allZero = true;
};

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

NumberParts splitNumber(std::string_view text) {
    NumberParts parts;
    const std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        parts.negative = s[i] == '-';
        ++i;
    }
    parts.plain.reserve(s.size() + 1);

    long long integerDigits = 0;   // significant digits before the comma
    long long leadingFraction = 0; // zeros after the comma before a significant digit
    std::size_t digits = 0;
    // Integer part: points are thousands separators once a digit has been seen.
    while (i < s.size() && (isDigit(s[i]) || (s[i] == '.' && digits > 0))) {
        if (s[i] != '.') {
            if (s[i] != '0' || !parts.allZero) {
                parts.allZero = false;
                ++integerDigits;
            }
            parts.plain.push_back(s[i]);
            ++digits;
        }
        ++i;
    }
    if (i < s.size() && s[i] == ',') {
        parts.plain.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            if (parts.allZero) {
                if (s[i] == '0') {
                    ++leadingFraction;
                } else {
                    parts.allZero = false;
                }
            }
            parts.plain.push_back(s[i]);
            ++digits;
            ++i;
        }
    }
    if (digits == 0) {
        return parts;
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        parts.plain.push_back('e');
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            if (negativeExponent) {
                parts.plain.push_back('-');
            }
            ++i;
        }
        std::size_t exponentDigits = 0;
        constexpr long long kSaturated = 1'000'000'000'000LL;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < kSaturated) {
                exponent = exponent * 10 + (s[i] - '0');
            }
            parts.plain.push_back(s[i]);
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0) {
            return parts;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != s.size()) {
        return parts;
    }
    parts.valid = true;
    parts.decimalExponent =
        (integerDigits > 0 ? integerDigits - 1 : -(leadingFraction + 1)) + exponent;
    return parts;
}

enum class Range { Inside, Overflow };

// Reads the parts in the precision of T, rounding once. from_chars reports
// both overflow and underflow as out of range; an underflow is a zero.
template <typename T> Range readParts(const NumberParts &parts, T &value) {
    const char *first = parts.plain.data();
    const char *last = first + parts.plain.size();
    Range range = Range::Inside;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (parts.decimalExponent >= 0) {
            value = std::numeric_limits<T>::infinity();
            range = Range::Overflow;
        } else {
            value = 0;
        }
    }
    if (parts.negative) {
        value = -value;
    }
    return range;
}

std::string formatThousandths(long long k) {
    std::string out;
    if (k < 0) {
        out.push_back('-');
        k = -k;
    }
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), k / 1000).ptr;
    out.append(digits.data(), end);
    long long fraction = k % 1000;
    if (fraction != 0) {
        std::array<char, 3> decimals{};
        std::size_t length = 3;
        for (std::size_t i = 3; i-- > 0;) {
            decimals[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        while (decimals[length - 1] == '0') {
            --length;
        }
        out.push_back(',');
        out.append(decimals.data(), length);
    }
    return out;
}

} // namespace

bool TestoNumerico(std::string_view text) {
    const NumberParts parts = splitNumber(text);
    if (!parts.valid) {
        return false;
    }
    double value = 0;
    return readParts(parts, value) == Range::Inside;
}

double LeggiNumero(std::string_view text, Precision precision) {
    const NumberParts parts = splitNumber(text);
    if (!parts.valid) {
        return 0;
    }
    if (precision == Precision::Single) {
        float value = 0;
        readParts(parts, value);
        return value;
    }
    double value = 0;
    readParts(parts, value);
    return value;
}

std::string NormalizzaPunto(std::string_view text) {
    std::string copy(text);
    if (const auto point = copy.find('.'); point != std::string::npos) {
        copy[point] = ',';
    }
    return copy;
}

std::string formatCaption(double value) {
    if (value == 0) {
        return "0";
    }
    // Fast path for the cut results: when value is the double nearest to
    // k / 1000 with fewer than fifteen digits in k, rounding it to fifteen
    // significant digits gives that decimal back exactly.
    if (const double scaled = value * 1000; std::fabs(scaled) < 1e15) {
        const double k = std::nearbyint(scaled);
        if (k / 1000 == value) {
            return formatThousandths(static_cast<long long>(k));
        }
    }
    // Fifteen significant digits, correctly rounded, then laid out by hand in
    // positional form with the decimal comma. The shortest form that reads
    // back the same double is that rounding whenever it has at most fifteen
    // digits (a double is finer than fifteen digits), and it is much faster.
    std::array<char, 64> buffer{};
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                        std::chars_format::scientific);
    std::string_view scientific(buffer.data(), shortest.ptr - buffer.data());
    if (!std::isfinite(value)) {
        return std::string(scientific);
    }
    const auto mantissaDigits = scientific.find('e') - (scientific[0] == '-' ? 1 : 0) -
                                (scientific.find('.') == std::string_view::npos ? 0 : 1);
    if (mantissaDigits > 15) {
        const auto rounded = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::scientific, 14);
        scientific = std::string_view(buffer.data(), rounded.ptr - buffer.data());
    }
    const auto e = scientific.find('e');
    std::size_t start = 0;
    std::string out;
    if (scientific[0] == '-') {
        out.push_back('-');
        start = 1;
    }
    std::string digits;
    for (std::size_t i = start; i < e; ++i) {
        if (scientific[i] != '.') {
            digits.push_back(scientific[i]);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = 0;
    const char *expFirst = scientific.data() + e + 1;
    if (*expFirst == '+') {
        ++expFirst;
    }
    std::from_chars(expFirst, scientific.data() + scientific.size(), exponent);

    if (exponent < 0) {
        out += "0,";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out.push_back(',');
    out.append(digits, integerDigits);
    return out;
}

} // namespace zefra
