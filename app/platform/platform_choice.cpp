// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/platform_choice.h"

#include "app/start_up_check.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <string_view>

namespace zefra::app {

namespace {

constexpr const char *kDeadX11 =
    "zefra-calc: il server X di DISPLAY (%s) non risponde, la finestra si apre su Wayland.\n";

// Qt reads "-name value" and "--name value".
bool namedOnCommandLine(int argc, char **argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument(argv[i]);
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.starts_with('-') && argument.substr(1) == name) {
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
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        namedOnCommandLine(argc, argv, "platform")) {
        return;
    }
    if (!waylandSession() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (namedOnCommandLine(argc, argv, "display") || x11Answers(display.constData()) ||
        !waylandAnswers()) {
        // Qt tries the names in turn: Wayland when X11 fails all the same.
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        return;
    }
    // Qt would try X11 first and print two warnings, one of them as if the
    // program were badly installed; one line says what happens.
    std::fprintf(stderr, kDeadX11, display.constData());
    qputenv("QT_QPA_PLATFORM", "wayland");
}

} // namespace zefra::app
