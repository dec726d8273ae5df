// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts that the tests of the window's look measure in, each with its
// Debian package (the program's package depends on both; test.sh installs
// them): the face the window's controls take in place of the layout's, and
// the proportional sans that the message boxes and tool tips are shown in.
// Without one a test would measure another face and fail for the machine
// rather than the program, so it skips, naming the font.

#include <QFontDatabase>
#include <QString>

namespace zefra::test {

struct LookFont {
    const char *family;
    const char *package;
};

inline constexpr LookFont kControlFont{"Liberation Sans", "fonts-liberation2"};
inline constexpr LookFont kBoxFont{"DejaVu Sans", "fonts-dejavu-core"};

// Empty when the font is installed; else why the test cannot measure in it.
inline QString missingFont(const LookFont &font) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(font.family))) {
        return {};
    }
    return QStringLiteral("the font %1 (%2) is not installed")
        .arg(QString::fromLatin1(font.family), QString::fromLatin1(font.package));
}

} // namespace zefra::test
