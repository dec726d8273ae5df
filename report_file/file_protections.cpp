// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/file_protections.h"

#include "report_file/write_failure_reason.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <sys/xattr.h>
#include <unistd.h>

namespace zefra {
namespace {

constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// The access ACL is kept as this attribute, so copying the attributes copies
// it. File capabilities would make a report a program with rights of its own,
// as set-id bits would: they are left behind like those.
constexpr std::string_view kAccessAcl = "system.posix_acl_access";
constexpr std::string_view kCapabilities = "security.capability";

// Root may give the file to anybody, other users only to a group of their
// own; what the process may not set (EPERM) stays the process's. False, with
// errno set, when the system fails otherwise.
bool takeOverOwner(int made, const struct stat &old) {
    if (::fchown(made, old.st_uid, old.st_gid) == 0) {
        return true;
    }
    if (errno == EPERM && ::fchown(made, static_cast<uid_t>(-1), old.st_gid) == 0) {
        return true;
    }
    return errno == EPERM;
}

// Sets only what differs: each change costs the file system a write of its
// own. False, with errno set, when the bits cannot be set.
bool takeOverOwnerAndMode(int made, const struct stat &old) {
    struct stat status {};
    if (::fstat(made, &status) != 0) {
        return false;
    }
    const mode_t wanted = old.st_mode & kPermissionBits;
    if (status.st_uid != old.st_uid || status.st_gid != old.st_gid) {
        // An owner's change may clear bits: set them afterwards.
        return takeOverOwner(made, old) && ::fchmod(made, wanted) == 0;
    }
    // Only the umask can have taken bits away.
    return (status.st_mode & 07777) == wanted || ::fchmod(made, wanted) == 0;
}

// The names of the file's extended attributes, each ended by a zero byte;
// false, with errno set, when they cannot be read.
bool attributeNames(int file, std::vector<char> &names) {
    for (;;) {
        const ssize_t size = ::flistxattr(file, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP; // a file system without attributes has none
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t read = ::flistxattr(file, names.data(), names.size());
        if (read >= 0) {
            names.resize(static_cast<std::size_t>(read));
            return true;
        }
        if (errno != ERANGE) { // ERANGE: one was added meanwhile
            return false;
        }
    }
}

bool copyAttribute(int old, int made, const char *name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(old, name, nullptr, 0);
        if (size < 0) {
            return errno == ENODATA; // removed meanwhile
        }
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t read = ::fgetxattr(old, name, value.data(), value.size());
        if (read >= 0) {
            return ::fsetxattr(made, name, value.data(), static_cast<std::size_t>(read), 0) == 0;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// The new file, made in the old one's folder, may have got an ACL from the
// folder's default ACL: an old file without one gets none.
bool takeOverAttributes(int old, int made) {
    std::vector<char> names;
    if (!attributeNames(old, names)) {
        return false;
    }
    bool hasAcl = false;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char *name = names.data() + at;
        if (name == kCapabilities) {
            continue;
        }
        hasAcl = hasAcl || name == kAccessAcl;
        if (!copyAttribute(old, made, name)) {
            return false;
        }
    }
    return hasAcl || ::fremovexattr(made, kAccessAcl.data()) == 0 || errno == ENODATA ||
           errno == ENOTSUP;
}

} // namespace

std::string takeOverProtections(int old, const struct stat &oldStatus, int made) {
    if (!takeOverOwnerAndMode(made, oldStatus)) {
        return writeFailureReason(errno);
    }
    // After the mode: setting the ACL sets the group bits to its mask, which
    // are the old file's group bits.
    if (!takeOverAttributes(old, made)) {
        return std::string(kProtectionsNotKeptReason) + " (" + writeFailureReason(errno) + ")";
    }
    return {};
}

} // namespace zefra
