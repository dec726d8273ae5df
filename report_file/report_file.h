// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report file and its character set.

#include <string>
#include <string_view>

namespace zefra {

// Relative: the report lies in the current working directory.
inline constexpr std::string_view kReportFileName = "Zefra-out.txt";

// UTF-8 to Windows-1252; a character that Windows-1252 cannot hold, or a byte
// that is not UTF-8, becomes "?".
std::string encodeWindows1252(std::string_view utf8);

// Replaces the file at path with the bytes given, never leaving it half
// written, even through a power cut: the bytes go to a temporary file beside
// it and onto the disk, and the temporary is then renamed over it. A symbolic
// link of the user's own stays a link and the file it leads to is replaced;
// the replacement keeps the old file's permission bits, ACL and extended
// attributes, and its owner and group where the process may set them; a hard
// link is split from its other names. A file the user may not write, or whose
// owner made it read-only, is left alone. Gives the empty string on success,
// else the reason in Italian.
std::string replaceFileAtomically(const std::string &path, std::string_view bytes);

} // namespace zefra
