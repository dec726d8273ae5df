// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/replacement_target.h"

#include "core/write_failure_reason.h"

#include <array>
#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace zefra {
namespace {

// The kernel's own limit on the links of one path.
constexpr int kMaxLinks = 40;

std::string folderOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link that another user left in a shared folder such as /tmp could send
// the report of a privileged user over any file: such a link is followed only
// when it belongs to this process's user or to the folder's owner, as the
// kernel does where its own protection is on.
bool mayFollow(const std::string &link, const struct stat &linkStatus) {
    if (linkStatus.st_uid == ::geteuid()) {
        return true;
    }
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || folder.st_uid == linkStatus.st_uid;
}

// The text of a link; empty, with errno set, when it cannot be read.
std::string readLink(const std::string &link) {
    std::array<char, PATH_MAX> text{};
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) {
        return {};
    }
    if (static_cast<std::size_t>(length) == text.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    return {text.data(), static_cast<std::size_t>(length)};
}

ReplacementTarget failed(std::string reason) {
    ReplacementTarget target;
    target.failure = std::move(reason);
    return target;
}

} // namespace

ReplacementTarget findReplacementTarget(const std::string &path) {
    std::string current = path;
    struct stat status {};
    for (int links = 0;; ++links) {
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return failed(writeFailureReason(errno));
            }
            if (links > 0) {
                return failed(std::string(kDanglingLinkReason));
            }
            // No report yet; a missing folder shows when the file is made.
            ReplacementTarget target;
            target.path = current;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            break;
        }
        if (links == kMaxLinks) {
            return failed(writeFailureReason(ELOOP));
        }
        if (!mayFollow(current, status)) {
            return failed(writeFailureReason(EACCES));
        }
        const std::string next = readLink(current);
        if (next.empty()) {
            return failed(writeFailureReason(errno));
        }
        current = next.front() == '/' ? next : folderOf(current) + "/" + next;
    }
    if (S_ISDIR(status.st_mode)) {
        return failed(writeFailureReason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(std::string(kNotRegularFileReason));
    }
    // Root may write any file; for other users a file they may not write is
    // one they asked to keep, although its folder would let it be replaced.
    if (::access(current.c_str(), W_OK) != 0) {
        return failed(writeFailureReason(errno));
    }
    ReplacementTarget target;
    target.path = current;
    target.exists = true;
    target.permissions = status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return target;
}

} // namespace zefra
