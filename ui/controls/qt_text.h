// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where the core's UTF-8 texts and Qt's strings meet.

#include <QString>

#include <string>
#include <string_view>

namespace zefra::ui {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString &text) {
    return text.toStdString();
}

} // namespace zefra::ui
