// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rendered page between Qt's PDF writer and the print server: a file in
// memory with no name in any folder, so that nothing of it is left behind
// however the program ends (a kill, the end of the display server, a print
// server that never answers). The kernel frees it with its last descriptor.

#include <QString>

namespace zefra::ui {

class PageBuffer {
public:
    PageBuffer();
    ~PageBuffer();
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    // False when the system could not make one (out of memory or of file
    // descriptors).
    bool isOpen() const { return fd_ >= 0; }

    // A path that opens this same file, for writers that want a file name.
    QString path() const;

    // The descriptor to read the page back from, at any offset.
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace zefra::ui
