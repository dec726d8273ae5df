// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What protects a file besides its bytes: owner, group, permission bits, ACL
// and extended attributes. A replacement takes them all over from the file
// it replaces, as editors do when they save, so that it is open to nobody
// the old file was closed to. What cannot be carried over falls to the safe
// side: no user and no group ever gains a right it did not have.

#include <string>

#include <sys/stat.h>

namespace zefra {

// Gives the file made the protections of the file old, whose status is
// given: its owner and group where the process may set them, its permission
// bits without the set-id and sticky bits, its ACL and its extended
// attributes. Where the process becomes the owner, the owner keeps only the
// rights the process had; where the group cannot be carried, the group that
// the file gets instead has no rights. Gives the empty string, or the reason
// in Italian why the new file cannot be protected as the old one was.
std::string takeOverProtections(int old, const struct stat &oldStatus, int made);

} // namespace zefra
