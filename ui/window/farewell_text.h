// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prompt of the exit box: four lines, each followed by CR, with a CR LF
// after that CR between two lines. The box shows it with an empty line
// between each two.

#include <QString>

#include <string_view>

namespace zefra::ui {

QString farewellText(std::string_view contactEmail);

} // namespace zefra::ui
