// SPDX-License-Identifier: GPL-3.0-or-later
// A slow disk for the benchmarks: a FUSE file system that passes every call
// through to a folder beneath it, but waits 10 ms before each write and each
// flush to the disk, one at a time, as a slow SD card or USB stick does. The
// kernel here has no device-mapper, so dm-delay cannot stand in for one.
//
// usage: zefra_slow_fs FOLDER MOUNT_POINT [FUSE options]
// Every call runs as the file system's own user, so the files it makes are
// that user's: the benchmarks run as root.

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds kDeviceDelay{10};

int below = -1; // the folder passed through

// The one queue of the slow device: writes and flushes wait their turn.
std::mutex deviceQueue;

void waitForDevice() {
    const std::lock_guard lock(deviceQueue);
    std::this_thread::sleep_for(kDeviceDelay);
}

// The path below the folder; "/" is the folder itself.
const char *at(const char *path) {
    return path[1] == '\0' ? "." : path + 1;
}

int answer(int result) {
    return result < 0 ? -errno : result;
}

int getattr(const char *path, struct stat *status, fuse_file_info *file) {
    if (file != nullptr) {
        return answer(::fstat(static_cast<int>(file->fh), status));
    }
    return answer(::fstatat(below, at(path), status, AT_SYMLINK_NOFOLLOW));
}

int access(const char *path, int mode) {
    return answer(::faccessat(below, at(path), mode, AT_SYMLINK_NOFOLLOW));
}

int readlink(const char *path, char *text, size_t size) {
    const ssize_t length = ::readlinkat(below, at(path), text, size - 1);
    if (length < 0) {
        return -errno;
    }
    text[length] = '\0';
    return 0;
}

int readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t, fuse_file_info *,
            fuse_readdir_flags) {
    const int folder = ::openat(below, at(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = folder < 0 ? nullptr : ::fdopendir(folder);
    if (entries == nullptr) {
        return -errno;
    }
    while (const dirent *entry = ::readdir(entries)) {
        fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
    }
    ::closedir(entries);
    return 0;
}

int mkdir(const char *path, mode_t mode) {
    return answer(::mkdirat(below, at(path), mode));
}

int unlink(const char *path) {
    return answer(::unlinkat(below, at(path), 0));
}

int rmdir(const char *path) {
    return answer(::unlinkat(below, at(path), AT_REMOVEDIR));
}

int symlink(const char *text, const char *path) {
    return answer(::symlinkat(text, below, at(path)));
}

int rename(const char *from, const char *to, unsigned int flags) {
    return answer(::renameat2(below, at(from), below, at(to), flags));
}

int link(const char *from, const char *to) {
    return answer(::linkat(below, at(from), below, at(to), 0));
}

int chmod(const char *path, mode_t mode, fuse_file_info *file) {
    if (file != nullptr) {
        return answer(::fchmod(static_cast<int>(file->fh), mode));
    }
    return answer(::fchmodat(below, at(path), mode, 0));
}

int chown(const char *path, uid_t owner, gid_t group, fuse_file_info *file) {
    if (file != nullptr) {
        return answer(::fchown(static_cast<int>(file->fh), owner, group));
    }
    return answer(::fchownat(below, at(path), owner, group, AT_SYMLINK_NOFOLLOW));
}

int truncate(const char *path, off_t size, fuse_file_info *file) {
    if (file != nullptr) {
        return answer(::ftruncate(static_cast<int>(file->fh), size));
    }
    const int opened = ::openat(below, at(path), O_WRONLY | O_CLOEXEC);
    if (opened < 0) {
        return -errno;
    }
    const int result = answer(::ftruncate(opened, size));
    ::close(opened);
    return result;
}

int utimens(const char *path, const struct timespec times[2], fuse_file_info *file) {
    if (file != nullptr) {
        return answer(::futimens(static_cast<int>(file->fh), times));
    }
    return answer(::utimensat(below, at(path), times, AT_SYMLINK_NOFOLLOW));
}

int create(const char *path, mode_t mode, fuse_file_info *file) {
    const int opened = ::openat(below, at(path), file->flags | O_CLOEXEC, mode);
    if (opened < 0) {
        return -errno;
    }
    file->fh = static_cast<uint64_t>(opened);
    return 0;
}

int open(const char *path, fuse_file_info *file) {
    const int opened = ::openat(below, at(path), file->flags | O_CLOEXEC);
    if (opened < 0) {
        return -errno;
    }
    file->fh = static_cast<uint64_t>(opened);
    return 0;
}

int read(const char *, char *buffer, size_t size, off_t offset, fuse_file_info *file) {
    return answer(static_cast<int>(::pread(static_cast<int>(file->fh), buffer, size, offset)));
}

int write(const char *, const char *buffer, size_t size, off_t offset, fuse_file_info *file) {
    waitForDevice();
    return answer(static_cast<int>(::pwrite(static_cast<int>(file->fh), buffer, size, offset)));
}

int statfs(const char *path, struct statvfs *status) {
    const int opened = ::openat(below, at(path), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        return -errno;
    }
    const int result = answer(::fstatvfs(opened, status));
    ::close(opened);
    return result;
}

int flush(const char *, fuse_file_info *file) {
    // Called at each close of a descriptor: a close of a duplicate must not
    // close the file below.
    const int duplicate = ::dup(static_cast<int>(file->fh));
    return duplicate < 0 ? -errno : answer(::close(duplicate));
}

int release(const char *, fuse_file_info *file) {
    ::close(static_cast<int>(file->fh));
    return 0;
}

int fsync(const char *, int dataOnly, fuse_file_info *file) {
    waitForDevice();
    const int opened = static_cast<int>(file->fh);
    return answer(dataOnly != 0 ? ::fdatasync(opened) : ::fsync(opened));
}

// The attribute calls by path: FUSE gives no file handle to them.
std::string full(const char *path) {
    return "/proc/self/fd/" + std::to_string(below) + path;
}

int setxattr(const char *path, const char *name, const char *value, size_t size, int flags) {
    return answer(::lsetxattr(full(path).c_str(), name, value, size, flags));
}

int getxattr(const char *path, const char *name, char *value, size_t size) {
    return answer(static_cast<int>(::lgetxattr(full(path).c_str(), name, value, size)));
}

int listxattr(const char *path, char *names, size_t size) {
    return answer(static_cast<int>(::llistxattr(full(path).c_str(), names, size)));
}

int removexattr(const char *path, const char *name) {
    return answer(::lremovexattr(full(path).c_str(), name));
}

int flock(const char *, fuse_file_info *file, int operation) {
    return answer(::flock(static_cast<int>(file->fh), operation));
}

void *init(fuse_conn_info *connection, fuse_config *config) {
    // The kernel buffers writes, as it does for a card, so that a big copy
    // fills the page cache and the card then works through it.
    if ((connection->capable & FUSE_CAP_WRITEBACK_CACHE) != 0) {
        connection->want |= FUSE_CAP_WRITEBACK_CACHE;
    }
    config->use_ino = 1;
    // What lies below may change only through here: no need to look again.
    config->entry_timeout = 1;
    config->attr_timeout = 1;
    config->negative_timeout = 0;
    return nullptr;
}

fuse_operations operations() {
    fuse_operations ops{};
    ops.init = init;
    ops.getattr = getattr;
    ops.access = access;
    ops.readlink = readlink;
    ops.readdir = readdir;
    ops.mkdir = mkdir;
    ops.unlink = unlink;
    ops.rmdir = rmdir;
    ops.symlink = symlink;
    ops.rename = rename;
    ops.link = link;
    ops.chmod = chmod;
    ops.chown = chown;
    ops.truncate = truncate;
    ops.utimens = utimens;
    ops.create = create;
    ops.open = open;
    ops.read = read;
    ops.write = write;
    ops.statfs = statfs;
    ops.flush = flush;
    ops.release = release;
    ops.fsync = fsync;
    ops.setxattr = setxattr;
    ops.getxattr = getxattr;
    ops.listxattr = listxattr;
    ops.removexattr = removexattr;
    ops.flock = flock;
    return ops;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER MOUNT_POINT [FUSE options]\n", argv[0]);
        return 2;
    }
    below = ::open(argv[1], O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (below < 0) {
        std::perror(argv[1]);
        return 1;
    }
    ::umask(0);
    std::vector<char *> fuseArgs{argv[0]};
    fuseArgs.insert(fuseArgs.end(), argv + 2, argv + argc);
    const fuse_operations ops = operations();
    return fuse_main(static_cast<int>(fuseArgs.size()), fuseArgs.data(), &ops, nullptr);
}
