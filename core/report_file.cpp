// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_file.h"

#include "core/replacement_target.h"
#include "core/write_failure_reason.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>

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

// Root may give the file to anybody, other users only to a group of their
// own; what the process may not set stays the process's.
bool takeOverOwner(int file, const ReplacementTarget &target) {
    return ::fchown(file, target.owner, target.group) == 0 ||
           ::fchown(file, static_cast<uid_t>(-1), target.group) == 0;
}

// Gives the new file the old one's owner, group and permission bits, setting
// only what differs: each change costs the file system a write of its own.
bool takeOverOwnerAndMode(int file, const ReplacementTarget &target) {
    struct stat made {};
    if (::fstat(file, &made) != 0) {
        return false;
    }
    if (made.st_uid == target.owner && made.st_gid == target.group) {
        // Only the umask can have taken bits away.
        return (made.st_mode & 07777) == target.permissions ||
               ::fchmod(file, target.permissions) == 0;
    }
    takeOverOwner(file, target);
    // Set after the owner, whose change may clear bits.
    return ::fchmod(file, target.permissions) == 0;
}

// A fresh name each time, created exclusively, so that a stale file, a
// directory or a second copy of the program cannot get in the way. Gives -1,
// with errno set, when no file can be made.
int createTemporary(const std::string &beside, mode_t mode, std::string &temporary) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::array<char, 9> tag{};
        std::to_chars(tag.data(), tag.data() + tag.size(), random(), 16);
        temporary = beside + "." + tag.data() + ".tmp";
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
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
    // A new file gets the usual mode under the umask; a replacement is never
    // more open than the file it replaces.
    std::string temporary;
    const int file =
        createTemporary(target.path, target.exists ? target.permissions : 0666, temporary);
    if (file < 0) {
        return writeFailureReason(errno);
    }
    const bool written =
        (!target.exists || takeOverOwnerAndMode(file, target)) && writeAll(file, bytes);
    int failure = written ? 0 : errno;
    if (::close(file) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0 && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return writeFailureReason(failure);
    }
    return {};
}

} // namespace zefra
