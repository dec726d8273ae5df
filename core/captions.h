// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Caption texts that the calculation writes besides its numbers.

#include <string_view>

namespace zefra {

inline constexpr std::string_view kSecondi = " secondi";
inline constexpr std::string_view kPrimi = " primi";
inline constexpr std::string_view kGradi = " gradi";
inline constexpr std::string_view kMillimetri = " mm.";

// Shown in LblSecondi when the exposure is too long to be counted in
// hundredths of a second: it must never read as a number of seconds.
inline constexpr std::string_view kTempoFuoriLimite = "oltre il limite";

} // namespace zefra
