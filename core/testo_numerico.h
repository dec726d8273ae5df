// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number texts under the Italian convention: decimal comma, point as the
// thousands separator. Nothing here depends on the C or C++ locale.

#include <string>
#include <string_view>

namespace zefra {

enum class Precision { Single, Double };

// True when the text is a number: optional blanks, an optional sign, digits
// with points after the first one, an optional decimal comma with digits, an
// optional exponent; at least one digit before the exponent. A text whose value
// lies beyond the range of a double is no number.
bool TestoNumerico(std::string_view text);

// The value of a text that TestoNumerico accepts, rounded once to the nearest
// value of the precision asked for (a float is never read through a double).
double LeggiNumero(std::string_view text, Precision precision);

// The text with its first "." replaced by ",".
std::string NormalizzaPunto(std::string_view text);

// A caption number: at most 15 significant digits, decimal comma, no thousands
// separator, no trailing zeros, "0" before the comma below 1.
std::string formatCaption(double value);

} // namespace zefra
