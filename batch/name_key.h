// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user's text names, whatever its blanks and letter case: the key
// that an entry of a list or a column of a header is looked up by.

#include <string>
#include <string_view>

namespace zefra::batch {

// The text without blanks (space, tab, no-break space), its letters in lower
// case, in UTF-8. A text that is no UTF-8 is read as Windows-1252, as a
// spreadsheet may save it: "Unit\xE0" is "unità".
std::string keyOf(std::string_view text);

} // namespace zefra::batch
