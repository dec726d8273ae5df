// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/write_failure_reason.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace zefra {
namespace {

struct Reason {
    int errorNumber;
    std::string_view text;
};

constexpr std::array kReasons{
    Reason{.errorNumber = EACCES, .text = "Permesso negato"},
    Reason{.errorNumber = EPERM, .text = "Operazione non permessa"},
    Reason{.errorNumber = ENOSPC, .text = "Spazio esaurito sul disco"},
    Reason{.errorNumber = EDQUOT, .text = "Quota del disco superata"},
    Reason{.errorNumber = EROFS, .text = "File system di sola lettura"},
    Reason{.errorNumber = EFBIG, .text = "File troppo grande"},
    Reason{.errorNumber = EISDIR, .text = "È una cartella"},
    // A report that is missing is made anew, so only its folder can be missing.
    Reason{.errorNumber = ENOENT, .text = "Cartella inesistente"},
    Reason{.errorNumber = ELOOP, .text = "Troppi collegamenti simbolici"},
    Reason{.errorNumber = EIO, .text = "Errore di input/output"},
    Reason{.errorNumber = EMFILE, .text = "Troppi file aperti"},
    Reason{.errorNumber = ENFILE, .text = "Troppi file aperti nel sistema"},
};

} // namespace

std::string writeFailureReason(int errorNumber) {
    for (const Reason &reason : kReasons) {
        if (reason.errorNumber == errorNumber) {
            return std::string(reason.text);
        }
    }
    return std::generic_category().message(errorNumber);
}

} // namespace zefra
