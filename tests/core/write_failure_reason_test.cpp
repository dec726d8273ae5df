// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons a report write can fail for are the program's own Italian
// texts, whatever the locale; any other error keeps the system's text.

#include <cerrno>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/write_failure_reason.h"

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
    testing::Values(ReasonCase{"PermissionDenied", EACCES, "Permesso negato"},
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
                    ReasonCase{"TooManyOpenFilesInSystem", ENFILE,
                               "Troppi file aperti nel sistema"}),
    test::CaseName{});

struct OtherCase {
    std::string_view name;
    int errorNumber;
};

class SystemReason : public testing::TestWithParam<OtherCase> {};

TEST_P(SystemReason, IsTheSystemsText) {
    const std::string text = writeFailureReason(GetParam().errorNumber);
    EXPECT_EQ(text, std::generic_category().message(GetParam().errorNumber));
    EXPECT_NE(text, "");
}

INSTANTIATE_TEST_SUITE_P(Errors, SystemReason,
                         testing::Values(OtherCase{"CrossDevice", EXDEV},
                                         OtherCase{"NameTooLong", ENAMETOOLONG},
                                         OtherCase{"NotAFolder", ENOTDIR},
                                         OtherCase{"Unknown", 9999}),
                         test::CaseName{});

} // namespace
} // namespace zefra
