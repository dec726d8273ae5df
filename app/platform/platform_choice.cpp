// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

#include <string_view>

namespace zefra::app {

namespace {

bool platformNamedOnCommandLine(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Qt reads "-platform name" and "--platform name".
        if (argument == "-platform" || argument == "--platform") {
            return true;
        }
    }
    return false;
}

bool waylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}

} // namespace

void choosePlatform(int argc, char **argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || platformNamedOnCommandLine(argc, argv)) {
        return;
    }
    if (waylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        // Qt tries the names in turn: Wayland when no X server answers.
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

} // namespace zefra::app
