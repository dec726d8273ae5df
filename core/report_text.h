// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of the report: the inputs as typed and the captions of the last
// recalculation, in UTF-8 with CR LF after every line. The report file holds
// it in Windows-1252.

#include <string>
#include <string_view>

#include "core/form1.h"

namespace zefra {

// unitWord and printWord are the words of the unit and print options that the
// recalculation chose.
std::string reportText(const Form1 &form, std::string_view unitWord, std::string_view printWord);

} // namespace zefra
