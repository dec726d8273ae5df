// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tool tip of the author credit: the home page without its scheme and the
// contact address, three blanks apart. Built at compile time so that the
// layout table can hold it like any other text.

#include "core/credits.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zefra::ui {

namespace detail {

constexpr std::string_view withoutScheme(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    return schemeEnd == std::string_view::npos ? url : url.substr(schemeEnd + 3);
}

inline constexpr std::string_view kCreditsGap = "   ";

inline constexpr std::size_t kCreditsToolTipSize =
    withoutScheme(kHomePage).size() + kCreditsGap.size() + kContactEmail.size();

inline constexpr std::array<char, kCreditsToolTipSize> kCreditsToolTipChars = [] {
    std::array<char, kCreditsToolTipSize> text{};
    auto out = std::ranges::copy(withoutScheme(kHomePage), text.begin()).out;
    out = std::ranges::copy(kCreditsGap, out).out;
    std::ranges::copy(kContactEmail, out);
    return text;
}();

} // namespace detail

inline constexpr std::string_view kCreditsToolTip{detail::kCreditsToolTipChars.data(),
                                                  detail::kCreditsToolTipChars.size()};

} // namespace zefra::ui
