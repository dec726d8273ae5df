// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/page_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace zefra::ui {

// Makes a file in memory and closes it with the object; the path leads to it only within this
// process.
PageBuffer::PageBuffer()
    : fd_(memfd_create("zefra-calc-page", MFD_CLOEXEC)) {}

PageBuffer::~PageBuffer() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

QString PageBuffer::path() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

} // namespace zefra::ui
