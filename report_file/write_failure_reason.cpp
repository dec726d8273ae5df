// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/write_failure_reason.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace zefra {
namespace {

struct Reason {
    int errorNumber;
    std::string_view text;
};

// What the calls that find, make, fill, sync, protect and rename a report
// can answer: open, write, fdatasync, fchown, fchmod, the xattr calls, linkat
// and renameat, on local and network file systems.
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
    Reason{.errorNumber = ENOTDIR, .text = "Un elemento del percorso non è una cartella"},
    Reason{.errorNumber = ELOOP, .text = "Troppi collegamenti simbolici"},
    Reason{.errorNumber = ENAMETOOLONG, .text = "Nome del file troppo lungo"},
    Reason{.errorNumber = EIO, .text = "Errore di input/output"},
    Reason{.errorNumber = EMFILE, .text = "Troppi file aperti"},
    Reason{.errorNumber = ENFILE, .text = "Troppi file aperti nel sistema"},
    Reason{.errorNumber = ENOMEM, .text = "Memoria esaurita"},
    Reason{.errorNumber = EBUSY, .text = "Il file è in uso"},
    Reason{.errorNumber = ETXTBSY, .text = "Il file è in uso da un programma in esecuzione"},
    Reason{.errorNumber = EXDEV, .text = "Il file si trova su un altro file system"},
    Reason{.errorNumber = EINTR, .text = "Operazione interrotta"},
    Reason{.errorNumber = EAGAIN, .text = "Il file è bloccato da un altro programma"},
    Reason{.errorNumber = EEXIST, .text = "Il file esiste già"},
    Reason{.errorNumber = EMLINK, .text = "Troppi collegamenti al file"},
    Reason{.errorNumber = EOPNOTSUPP, .text = "Operazione non supportata dal file system"},
    Reason{.errorNumber = EINVAL, .text = "Operazione non valida per questo file system"},
    Reason{.errorNumber = E2BIG, .text = "Attributi estesi troppo grandi"},
    Reason{.errorNumber = ERANGE, .text = "Attributi estesi troppo grandi"},
    Reason{.errorNumber = EOVERFLOW, .text = "File troppo grande"},
    Reason{.errorNumber = ESTALE, .text = "File remoto non più valido"},
    Reason{.errorNumber = ETIMEDOUT, .text = "Il file system remoto non risponde"},
    Reason{.errorNumber = ENXIO, .text = "Dispositivo inesistente"},
    Reason{.errorNumber = ENODEV, .text = "Dispositivo inesistente"},
};
// The names that stand for the same number on Linux.
static_assert(EWOULDBLOCK == EAGAIN && ENOTSUP == EOPNOTSUPP);

} // namespace

std::string writeFailureReason(int errorNumber) {
    for (const Reason &reason : kReasons) {
        if (reason.errorNumber == errorNumber) {
            return std::string(reason.text);
        }
    }
    // The symbolic name, unlike strerror's text, is the same in every locale.
    std::string text = "errore di sistema " + std::to_string(errorNumber);
    if (const char *name = ::strerrorname_np(errorNumber)) {
        text += std::string(" (") + name + ")";
    }
    return text;
}

} // namespace zefra
