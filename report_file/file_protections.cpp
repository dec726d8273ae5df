// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/file_protections.h"

#include "report_file/write_failure_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <endian.h>
#include <fcntl.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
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

// Attributes of the system's security modules (IMA and EVM hashes, SELinux
// or Smack labels) and of root's own tools: only root, or the module itself,
// may set them. One that cannot be set on the new file is left behind; the
// module labels the new file as it labels any file made there. Access
// controls (the ACL, other system.* attributes) and the user's own (user.*)
// are carried or the report is not replaced.
constexpr std::string_view kLeftBehindWhereRefused[] = {"security.", "trusted."};

// What the new file may grant the classes of its owner and its owning group,
// as mode bits. Where the old owner is carried over, all the old file granted
// them. Where the process becomes the owner instead, only what it could do
// with the old file itself; where the group is another, nothing: a group
// never gains a right through a report it had no part in.
struct Allowed {
    mode_t owner = S_IRWXU;
    mode_t group = S_IRWXG;
};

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

// The process's own rights to the old file, as owner bits, ACL included.
mode_t ownRights(int old) {
    mode_t rights = 0;
    for (const auto &[test, bit] :
         {std::pair{R_OK, S_IRUSR}, std::pair{W_OK, S_IWUSR}, std::pair{X_OK, S_IXUSR}}) {
        if (::faccessat(old, "", test, AT_EACCESS | AT_EMPTY_PATH) == 0) {
            rights |= bit;
        }
    }
    return rights;
}

// Sets only what differs: each change costs the file system a write of its
// own. False, with errno set, when the bits cannot be set.
bool takeOverOwnerAndMode(int old, const struct stat &oldStatus, int made, Allowed &allowed) {
    struct stat status {};
    if (::fstat(made, &status) != 0) {
        return false;
    }
    if ((status.st_uid != oldStatus.st_uid || status.st_gid != oldStatus.st_gid) &&
        (!takeOverOwner(made, oldStatus) || ::fstat(made, &status) != 0)) {
        return false;
    }
    if (status.st_uid != oldStatus.st_uid) {
        allowed.owner = ownRights(old);
    }
    if (status.st_gid != oldStatus.st_gid) {
        allowed.group = 0;
    }
    const mode_t wanted = oldStatus.st_mode & (allowed.owner | allowed.group | S_IRWXO);
    // The umask, or a change of owner, may have taken bits away.
    return (status.st_mode & 07777) == wanted || ::fchmod(made, wanted) == 0;
}

// The ACL's entries for the owner and the owning group get no more than the
// mode bits allowed them. The attribute holds a version, then entries of
// tag, permissions and id, little-endian.
void narrowAcl(std::vector<char> &acl, const Allowed &allowed) {
    for (std::size_t at = sizeof(posix_acl_xattr_header);
         at + sizeof(posix_acl_xattr_entry) <= acl.size(); at += sizeof(posix_acl_xattr_entry)) {
        posix_acl_xattr_entry entry{};
        std::memcpy(&entry, acl.data() + at, sizeof entry);
        const std::uint16_t tag = le16toh(entry.e_tag);
        std::uint16_t permissions = le16toh(entry.e_perm);
        if (tag == ACL_USER_OBJ) {
            permissions &= static_cast<std::uint16_t>(allowed.owner >> 6);
        } else if (tag == ACL_GROUP_OBJ) {
            permissions &= static_cast<std::uint16_t>(allowed.group >> 3);
        }
        entry.e_perm = htole16(permissions);
        std::memcpy(acl.data() + at, &entry, sizeof entry);
    }
}

bool mayBeLeftBehind(std::string_view name) {
    return (errno == EPERM || errno == EACCES || errno == ENOTSUP) &&
           std::ranges::any_of(kLeftBehindWhereRefused,
                               [name](std::string_view space) { return name.starts_with(space); });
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

bool copyAttribute(int old, int made, const char *name, const Allowed &allowed) {
    for (;;) {
        const ssize_t size = ::fgetxattr(old, name, nullptr, 0);
        if (size < 0) {
            return errno == ENODATA; // removed meanwhile
        }
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t read = ::fgetxattr(old, name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            if (name == kAccessAcl) {
                narrowAcl(value, allowed);
            }
            return ::fsetxattr(made, name, value.data(), value.size(), 0) == 0 ||
                   mayBeLeftBehind(name);
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// The new file, made in the old one's folder, may have got an ACL from the
// folder's default ACL: an old file without one gets none. Removing an ACL
// that is not there can be refused (exfat and ntfs-3g mounted without uid=,
// where every file seems root's): only one that is there is removed.
bool takeOverAttributes(int old, int made, const Allowed &allowed) {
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
        if (!copyAttribute(old, made, name, allowed)) {
            return false;
        }
    }
    if (hasAcl || (::fgetxattr(made, kAccessAcl.data(), nullptr, 0) < 0 &&
                   (errno == ENODATA || errno == ENOTSUP))) {
        return true;
    }
    return ::fremovexattr(made, kAccessAcl.data()) == 0 || errno == ENODATA;
}

} // namespace

std::string takeOverProtections(int old, const struct stat &oldStatus, int made) {
    Allowed allowed;
    if (!takeOverOwnerAndMode(old, oldStatus, made, allowed)) {
        return writeFailureReason(errno);
    }
    // After the mode: setting the ACL sets the group bits to its mask, which
    // are the old file's group bits.
    if (!takeOverAttributes(old, made, allowed)) {
        return std::string(kProtectionsNotKeptReason) + " (" + writeFailureReason(errno) + ")";
    }
    return {};
}

} // namespace zefra
