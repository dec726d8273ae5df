// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file that a new report replaces, found once through folder handles so
// that nobody can redirect a later step: every step after the search works
// on the folder and the file the search opened, never on a path looked up
// again. A symbolic link stays a link: what is replaced is the file at the
// end of its chain, so that the link and the file it points to agree. At the
// report's own name only a link of the process's own user is followed;
// further along also root's, where the file system is not one that a user
// may have mounted (nosuid).

#include <string>

#include <sys/stat.h>

#include "report_file/unique_fd.h"

namespace zefra {

struct ReplacementTarget {
    UniqueFd folder;       // the folder the file lies in, opened with O_PATH
    std::string name;      // the file's name in that folder
    UniqueFd file;         // the file replaced, opened for writing; closed: made anew
    struct stat status {}; // of that file
    std::string failure;   // not empty: the file may not be replaced, and why
};

// Follows path, and the links on its way, to a regular file, or to a name
// where none exists yet, and checks that the file may be replaced: the
// process may write it and its owner has not taken away their own write
// permission.
ReplacementTarget findReplacementTarget(const std::string &path);

} // namespace zefra
