// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages of a run without the window, in Italian, each on a line of its
// own after the program's name.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "batch/inputs.h"
#include "core/input_checks.h"

namespace zefra::batch {

void tell(std::FILE *err, std::string_view message);

// The text in double quotes, as a message shows what the user gave: up to
// kQuotedLength bytes of it, and "…" after a longer one.
inline constexpr std::size_t kQuotedLength = 64;
std::string quoted(std::string_view text);

// "riga 3"
std::string rowName(std::size_t line);

// A value that names no entry of the column's list, with the entries it may name.
std::string unknownChoice(Column column, std::string_view value);

// The column that gives the typed input.
std::string_view inputName(TypedInput input);

} // namespace zefra::batch
