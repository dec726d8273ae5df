// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/exact_field.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "core/testo_numerico.h"

namespace zefra::batch {
namespace {

std::string threeDecimals(double value) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, 3)
                         .ptr;
    std::string text(buffer.data(), end);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = ',';
    }
    return text;
}

double angleDegrees(double side, double focalLength) {
    return 2 * std::atan(side / (2 * focalLength)) * 180 / std::numbers::pi;
}

} // namespace

std::array<std::string, 3> exactField(const Form1 &form, double w, double h) {
    // The focal length as the recalculation reads it.
    const double f = LeggiNumero(NormalizzaPunto(form.TxtF.Text), Precision::Double);
    return {threeDecimals(angleDegrees(w, f)), threeDecimals(angleDegrees(h, f)),
            threeDecimals(angleDegrees(std::hypot(w, h), f))};
}

} // namespace zefra::batch
