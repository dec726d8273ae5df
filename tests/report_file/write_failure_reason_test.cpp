// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons a report write can fail for are the program's own Italian
// texts, whatever the locale; any other error is named by its number and
// symbolic name, never by the C library's text in the locale's language.

#include <cerrno>
#include <string_view>

#include <gtest/gtest.h>

#include "case_names.h"
#include "report_file/write_failure_reason.h"

namespace zefra {
namespace {

using test::PrintTo;

struct ReasonCase {
    std::string_view name;
    int errorNumber;
    std::string_view text;
};

class ItalianReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(ItalianReason, IsTheProgramsOwnText) {
    EXPECT_EQ(writeFailureReason(GetParam().errorNumber), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ItalianReason,
    testing::Values(
        ReasonCase{"PermissionDenied", EACCES, "Permesso negato"},
        ReasonCase{"NotPermitted", EPERM, "Operazione non permessa"},
        ReasonCase{"NoSpace", ENOSPC, "Spazio esaurito sul disco"},
        ReasonCase{"Quota", EDQUOT, "Quota del disco superata"},
        ReasonCase{"ReadOnlyFileSystem", EROFS, "File system di sola lettura"},
        ReasonCase{"FileTooLarge", EFBIG, "File troppo grande"},
        ReasonCase{"IsAFolder", EISDIR, "È una cartella"},
        ReasonCase{"NoSuchFolder", ENOENT, "Cartella inesistente"},
        ReasonCase{"TooManyLinks", ELOOP, "Troppi collegamenti simbolici"},
        ReasonCase{"InputOutput", EIO, "Errore di input/output"},
        ReasonCase{"TooManyOpenFiles", EMFILE, "Troppi file aperti"},
        ReasonCase{"TooManyOpenFilesInSystem", ENFILE, "Troppi file aperti nel sistema"},
        ReasonCase{"NotAFolder", ENOTDIR, "Un elemento del percorso non è una cartella"},
        ReasonCase{"NameTooLong", ENAMETOOLONG, "Nome del file troppo lungo"},
        ReasonCase{"Busy", EBUSY, "Il file è in uso"},
        ReasonCase{"CrossDevice", EXDEV, "Il file si trova su un altro file system"},
        ReasonCase{"Interrupted", EINTR, "Operazione interrotta"},
        ReasonCase{"Locked", EWOULDBLOCK, "Il file è bloccato da un altro programma"},
        ReasonCase{"NotSupported", ENOTSUP, "Operazione non supportata dal file system"},
        ReasonCase{"Stale", ESTALE, "File remoto non più valido"}),
    test::CaseName{});

struct OtherCase {
    std::string_view name;
    int errorNumber;
    std::string_view text;
};

class SystemReason : public testing::TestWithParam<OtherCase> {};

TEST_P(SystemReason, IsNamedByNumberAndSymbol) {
    EXPECT_EQ(writeFailureReason(GetParam().errorNumber), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SystemReason,
    testing::Values(OtherCase{"NotConnected", ENOTCONN, "errore di sistema 107 (ENOTCONN)"},
                    OtherCase{"NoRoute", EHOSTUNREACH, "errore di sistema 113 (EHOSTUNREACH)"},
                    OtherCase{"Unknown", 9999, "errore di sistema 9999"}),
    test::CaseName{});

} // namespace
} // namespace zefra
