// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a file could not be written, told in Italian whatever the locale: the
// C library's messages follow the locale, and an English reason inside an
// Italian sentence reads as a fault of its own.

#include <string>
#include <string_view>

namespace zefra {

// The program's own text for the errors that writing a file can meet; the
// system's text for any other.
std::string writeFailureReason(int errorNumber);

// Failures that no error number names.
inline constexpr std::string_view kDanglingLinkReason =
    "Il collegamento simbolico porta a un file che non esiste";
inline constexpr std::string_view kNotRegularFileReason = "Non è un file normale";

} // namespace zefra
