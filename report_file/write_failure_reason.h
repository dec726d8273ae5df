// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a file could not be written, told in Italian whatever the locale: the
// C library's messages follow the locale, and an English reason inside an
// Italian sentence reads as a fault of its own.

#include <string>
#include <string_view>

namespace zefra {

// The program's own text for every error that writing a file can meet; for
// any other, "errore di sistema" with its number and symbolic name.
std::string writeFailureReason(int errorNumber);

// Failures that no error number names.
inline constexpr std::string_view kDanglingLinkReason =
    "Il collegamento simbolico porta a un file che non esiste";
inline constexpr std::string_view kNotRegularFileReason = "Non è un file normale";
inline constexpr std::string_view kForeignLinkReason =
    "Il collegamento simbolico è di un altro utente e non viene seguito";
inline constexpr std::string_view kProtectionsNotKeptReason =
    "Impossibile conservare le ACL o gli attributi estesi del file";

} // namespace zefra
