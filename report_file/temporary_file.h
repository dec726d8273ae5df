// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The temporary file a new report is written to before it takes the old
// one's place. Where the file system allows it, the file has no name until
// just before the rename, so a program killed while writing leaves nothing
// behind; elsewhere it has a short name of its own, whatever the report is
// called, and the program's first report in a folder removes those that
// earlier runs of the program left there. A temporary is locked while it
// lives, so that another copy of the program, clearing what earlier runs
// left, never removes one that is being written.

#include <string>
#include <string_view>

#include <sys/types.h>

#include "report_file/unique_fd.h"

namespace zefra {

struct TemporaryFile {
    UniqueFd file;
    std::string name; // its name in the folder; empty while it has none
    // The same file, holding its lock after file is closed, up to the rename.
    UniqueFd lock;
};

// Makes a temporary file in folder, opened for writing; file closed, with
// errno set, when none can be made.
TemporaryFile createTemporary(int folder, mode_t mode);

// Gives an unnamed temporary a fresh name in folder, to rename it from;
// false, with errno set, when it cannot be named.
bool nameTemporary(int folder, TemporaryFile &temporary);

// True for the names that temporaries get.
bool isTemporaryName(std::string_view name);

// Removes, once per folder in a run of the program, the temporaries that
// belong to this process's user, are older than the program's start and
// whose lock nobody holds.
void removeStaleTemporaries(int folder);

} // namespace zefra
