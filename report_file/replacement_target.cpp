// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/replacement_target.h"

#include "report_file/write_failure_reason.h"

#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zefra {
namespace {

// The kernel's own limit on the links of one path.
constexpr int kMaxLinks = 40;

// The names of a path, in order. A final slash asks for a folder, as "." does.
void prependNames(std::string_view path, std::deque<std::string> &names) {
    std::deque<std::string> front;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            front.emplace_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    if (!path.empty() && path.back() == '/') {
        front.emplace_back(".");
    }
    names.insert(names.begin(), front.begin(), front.end());
}

// Another user's link could aim a privileged report at any file; the kernel
// refuses such links only in shared folders like /tmp, and only where its
// protection is on. A file system that a user mounts (a stick, an image) can
// hold links that seem to be anybody's, root's as well, so at the report's
// own name only a link of the user's own is followed. Further along, root's
// links are those of the system itself, except on a file system mounted
// nosuid: the kernel mounts so every file system a user may mount (FUSE,
// udisks, fstab's "user"), because owners there may be faked.
bool mayFollow(int link, const struct stat &status, bool atReportName) {
    if (status.st_uid != ::geteuid() && (atReportName || status.st_uid != 0)) {
        return false;
    }
    struct statvfs fileSystem {};
    return status.st_uid != 0 ||
           (::fstatvfs(link, &fileSystem) == 0 && (fileSystem.f_flag & ST_NOSUID) == 0);
}

// The text of the link opened as link; empty, with errno set, when it cannot
// be read.
std::string readLink(int link) {
    std::array<char, PATH_MAX> text{};
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length < 0) {
        return {};
    }
    if (length == 0 || static_cast<std::size_t>(length) == text.size()) {
        errno = length == 0 ? ENOENT : ENAMETOOLONG;
        return {};
    }
    return {text.data(), static_cast<std::size_t>(length)};
}

ReplacementTarget failed(std::string reason) {
    ReplacementTarget target;
    target.failure = std::move(reason);
    return target;
}

ReplacementTarget failed(int errorNumber) {
    return failed(writeFailureReason(errorNumber));
}

int openFolder(const char *path) {
    return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

ReplacementTarget findReplacementTarget(const std::string &path) {
    UniqueFd folder(openFolder(!path.empty() && path.front() == '/' ? "/" : "."));
    if (!folder) {
        return failed(errno);
    }
    std::deque<std::string> names;
    prependNames(path, names);
    int links = 0;
    bool followed = false; // a link was followed: the names now are its text's
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        // O_PATH with O_NOFOLLOW opens a link itself: its owner and its text
        // are then those of that very link, whatever replaces it meanwhile.
        UniqueFd entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!entry || ::fstat(entry.get(), &status) != 0) {
            if (errno == ENOENT && links > 0) {
                return failed(std::string(kDanglingLinkReason));
            }
            if (errno == ENOENT && last) {
                ReplacementTarget target;
                target.folder = std::move(folder);
                target.name = name;
                return target;
            }
            return failed(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMaxLinks) {
                return failed(ELOOP);
            }
            if (!mayFollow(entry.get(), status, last && !followed)) {
                return failed(std::string(kForeignLinkReason));
            }
            const std::string text = readLink(entry.get());
            if (text.empty()) {
                return failed(errno);
            }
            if (text.front() == '/') {
                folder.reset(openFolder("/"));
                if (!folder) {
                    return failed(errno);
                }
            }
            prependNames(text, names);
            followed = true;
            continue;
        }
        if (!last) {
            if (!S_ISDIR(status.st_mode)) {
                return failed(ENOTDIR);
            }
            folder = std::move(entry);
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            return failed(EISDIR);
        }
        if (!S_ISREG(status.st_mode)) {
            return failed(std::string(kNotRegularFileReason));
        }
        // Opening for writing asks the kernel whether this process may write
        // the file, ACLs included. O_NONBLOCK: a pipe put in its place
        // meanwhile, or another program's lease, gives an error at once.
        UniqueFd file(::openat(folder.get(), name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file && errno == ELOOP) {
            // Made a link since it was looked at: look at it again.
            names.push_front(name);
            ++links;
            continue;
        }
        if (!file || ::fstat(file.get(), &status) != 0) {
            return failed(errno);
        }
        if (!S_ISREG(status.st_mode)) {
            return failed(std::string(kNotRegularFileReason));
        }
        // Root may write any file; a file whose owner took away their own
        // write permission is one they asked to keep, whoever runs the program.
        if ((status.st_mode & S_IWUSR) == 0) {
            return failed(EACCES);
        }
        ReplacementTarget target;
        target.folder = std::move(folder);
        target.name = name;
        target.file = std::move(file);
        target.status = status;
        return target;
    }
    // An empty path names no file.
    return failed(EISDIR);
}

} // namespace zefra
