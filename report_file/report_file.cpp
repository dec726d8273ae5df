// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/report_file.h"

#include "report_file/file_protections.h"
#include "report_file/replacement_target.h"
#include "report_file/temporary_file.h"
#include "report_file/unique_fd.h"
#include "report_file/write_failure_reason.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zefra {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the byte holds no character.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char toWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// One code point from the front of the text; U+FFFD for a malformed sequence,
// after consuming one byte.
char32_t nextCodePoint(std::string_view &text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    }
    bool valid = length != 0 && text.size() >= length;
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (byte(i) & 0xC0) == 0x80;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    text.remove_prefix(length);
    return c;
}

// Writes all of the bytes; false, with errno set, when the system refuses.
bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename that just happened last through a power cut. The new
// report is already whole on the disk, so after a crash the report is the
// old one or the new one either way: a folder that cannot be read or synced
// is no failure of the report.
void syncFolder(int folder) {
    const UniqueFd readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable) {
        ::fsync(readable.get());
    }
}

// Fills the temporary, with the old file's protections when there is one,
// puts its bytes on the disk and names it; empty, or the reason in Italian.
std::string fillTemporary(const ReplacementTarget &target, TemporaryFile &temporary,
                          std::string_view bytes) {
    const int file = temporary.file.get();
    if (target.file) {
        std::string failure = takeOverProtections(target.file.get(), target.status, file);
        if (!failure.empty()) {
            return failure;
        }
    }
    // The data reaches the disk before the rename that makes it the report:
    // without it XFS, or ext4 without auto_da_alloc, may keep the rename and
    // lose the data, leaving an empty report after a power cut.
    if (!writeAll(file, bytes) || ::fdatasync(file) != 0 ||
        (temporary.name.empty() && !nameTemporary(target.folder.get(), temporary)) ||
        temporary.file.close() != 0) {
        return writeFailureReason(errno);
    }
    return {};
}

} // namespace

std::string encodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        out.push_back(toWindows1252(nextCodePoint(utf8)));
    }
    return out;
}

std::string replaceFileAtomically(const std::string &path, std::string_view bytes) {
    const ReplacementTarget target = findReplacementTarget(path);
    if (!target.failure.empty()) {
        return target.failure;
    }
    const int folder = target.folder.get();
    removeStaleTemporaries(folder);
    // A new file gets the usual mode under the umask; a replacement is never
    // more open than the file it replaces.
    TemporaryFile temporary =
        createTemporary(folder, target.file ? target.status.st_mode & 0777 : 0666);
    if (!temporary.file) {
        return writeFailureReason(errno);
    }
    std::string failure = fillTemporary(target, temporary, bytes);
    if (failure.empty() &&
        ::renameat(folder, temporary.name.c_str(), folder, target.name.c_str()) != 0) {
        failure = writeFailureReason(errno);
    }
    if (!failure.empty()) {
        if (!temporary.name.empty()) {
            ::unlinkat(folder, temporary.name.c_str(), 0);
        }
        return failure;
    }
    syncFolder(folder);
    return {};
}

} // namespace zefra
