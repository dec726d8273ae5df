// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/temporary_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zefra {
namespace {

// ".zefra-" + 8 hexadecimal digits + ".tmp": 19 bytes, so a name fits in any
// folder where the report's own name fits.
constexpr std::string_view kPrefix = ".zefra-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kTagLength = 8;
constexpr int kNameAttempts = 8;

// A temporary older than this was left by an earlier run.
const std::chrono::system_clock::time_point kProgramStart = std::chrono::system_clock::now();

std::string freshName() {
    static std::mt19937 random{std::random_device{}()};
    std::array<char, kTagLength> tag{};
    const std::uint32_t value = random();
    for (std::size_t i = 0; i < kTagLength; ++i) {
        tag[i] = "0123456789abcdef"[(value >> (4 * (kTagLength - 1 - i))) & 0xF];
    }
    return std::string(kPrefix) + std::string(tag.data(), tag.size()) + std::string(kSuffix);
}

// Links the unnamed file to name in folder. linkat with AT_EMPTY_PATH needs
// a capability; through /proc any user may name a file they hold open.
int linkUnnamed(int file, int folder, const std::string &name) {
    if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno != ENOENT && errno != EPERM) {
        return -1;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
}

bool olderThanProgram(const struct stat &status) {
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec) +
            std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    return modified < kProgramStart;
}

// A folder removed while the program runs (its working folder, say) refuses
// new files with EPERM or ENOENT depending on the call: say it is missing.
void blameRemovedFolder(int folder) {
    const int error = errno;
    struct stat status {};
    errno = ::fstat(folder, &status) == 0 && status.st_nlink == 0 ? ENOENT : error;
}

// The lock is taken on a descriptor of its own: the file's own descriptor is
// closed before the rename, for close's answer. A file system without locks
// (ENOLCK) leaves only the age of a temporary to tell it from one in use.
bool lockTemporary(TemporaryFile &temporary) {
    temporary.lock.reset(::fcntl(temporary.file.get(), F_DUPFD_CLOEXEC, 0));
    if (!temporary.lock) {
        return false;
    }
    ::flock(temporary.lock.get(), LOCK_EX);
    return true;
}

// Left behind by a run that ended: whoever writes a temporary holds its lock.
void removeIfLeftBehind(int folder, const char *name, const struct stat &seen) {
    const UniqueFd file(
        ::openat(folder, name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(file.get(), &status) == 0 &&
        status.st_dev == seen.st_dev && status.st_ino == seen.st_ino) {
        ::unlinkat(folder, name, 0);
    }
}

} // namespace

TemporaryFile createTemporary(int folder, mode_t mode) {
    TemporaryFile temporary;
    temporary.file.reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    // EOPNOTSUPP: a file system without unnamed files; EISDIR: a kernel
    // that does not know the flag.
    if (temporary.file) {
        if (!lockTemporary(temporary)) {
            const int error = errno;
            temporary.file.reset();
            errno = error;
        }
        return temporary;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        blameRemovedFolder(folder);
        return temporary;
    }
    // Exclusive, with a fresh name each time, so that a stale file, a
    // folder or a second copy of the program cannot get in the way.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary.name = freshName();
        temporary.file.reset(::openat(folder, temporary.name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!temporary.file) {
            if (errno == EEXIST) {
                continue;
            }
            break;
        }
        if (!lockTemporary(temporary)) {
            const int error = errno;
            ::unlinkat(folder, temporary.name.c_str(), 0);
            temporary.file.reset();
            errno = error;
            break;
        }
        // Another copy may have taken it for a leftover before it was locked.
        struct stat status {};
        if (::fstat(temporary.file.get(), &status) != 0 || status.st_nlink > 0) {
            return temporary;
        }
        temporary.file.reset();
        temporary.lock.reset();
        errno = ENOENT;
    }
    temporary.name.clear();
    blameRemovedFolder(folder);
    return temporary;
}

bool nameTemporary(int folder, TemporaryFile &temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = freshName();
        if (linkUnnamed(temporary.file.get(), folder, name) == 0) {
            temporary.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kPrefix.size() + kTagLength + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view tag = name.substr(kPrefix.size(), kTagLength);
    return tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void removeStaleTemporaries(int folder) {
    struct stat folderStatus {};
    if (::fstat(folder, &folderStatus) != 0) {
        return;
    }
    // Never destroyed: the writer's thread may still be here while the
    // process ends.
    static auto &cleared = *new std::set<std::pair<dev_t, ino_t>>;
    if (!cleared.emplace(folderStatus.st_dev, folderStatus.st_ino).second) {
        return;
    }
    // The folder handle is O_PATH; reading it needs a handle of its own.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = readable < 0 ? nullptr : ::fdopendir(readable);
    if (entries == nullptr) {
        if (readable >= 0) {
            ::close(readable);
        }
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        struct stat status {};
        if (isTemporaryName(entry->d_name) &&
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && olderThanProgram(status)) {
            removeIfLeftBehind(folder, entry->d_name, status);
        }
    }
    ::closedir(entries);
}

} // namespace zefra
