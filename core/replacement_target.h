// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file that a new report replaces. A symbolic link stays a link: what is
// replaced is the file at the end of its chain, so that the link and the file
// it points to agree. The old file's permission bits, owner and group are
// taken over by its replacement.

#include <string>

#include <sys/types.h>

namespace zefra {

struct ReplacementTarget {
    std::string path;    // the path given, or the end of its chain of links
    bool exists = false; // false: the file is made anew
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string failure; // not empty: the file may not be replaced, and why
};

// Follows the links from path to a regular file, or to a name where none
// exists yet, and checks that the process may write that file.
ReplacementTarget findReplacementTarget(const std::string &path);

} // namespace zefra
