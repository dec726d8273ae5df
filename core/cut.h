// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Results are cut, not rounded: floor(x * 100) / 100 keeps the digits that the
// program has always shown.

#include <cmath>
#include <string>
#include <string_view>

#include "core/testo_numerico.h"

namespace zefra {

inline double cutHundredths(double x) {
    return std::floor(x * 100) / 100;
}
inline double cutThousandths(double x) {
    return std::floor(x * 1000) / 1000;
}

inline std::string captionOf(double value, std::string_view suffix) {
    std::string caption = formatCaption(value);
    caption += suffix;
    return caption;
}

} // namespace zefra
