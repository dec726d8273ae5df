// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/farewell_text.h"

#include "ui/controls/qt_text.h"

#include <array>

namespace zefra::ui {

QString farewellText(std::string_view contactEmail) {
    const std::array<std::string_view, 4> lines{
        "Grazie per aver utilizzato questo programma",
        "Per critiche e consigli scrivete a:",
        contactEmail,
        "Vuoi VERAMENTE uscire?",
    };
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += QStringLiteral("\r\n");
        }
        text += toQString(lines[i]);
        text += u'\r';
    }
    return text;
}

} // namespace zefra::ui
