// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up_check.h"

#include "app/command_line.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zefra::app {

namespace {

constexpr const char *kNoDisplay =
    "zefra-calc: nessuno schermo su cui aprire la finestra (DISPLAY o WAYLAND_DISPLAY "
    "assenti o non raggiungibili).\n";
constexpr const char *kQtFailed = "zefra-calc: Qt non è riuscito ad aprire la finestra:\n";

struct State {
    // A copy: QApplication takes its own options out of argv.
    std::vector<std::string> arguments;
    QtMessageHandler previous = nullptr;
    bool holding = true;
    QStringList held;
};
State state;

// The value of Qt's option -name or --name on the command line.
const char *qtOption(std::string_view name) {
    for (std::size_t i = 1; i + 1 < state.arguments.size(); ++i) {
        std::string_view argument = state.arguments[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.starts_with('-') && argument.substr(1) == name) {
            return state.arguments[i + 1].c_str();
        }
    }
    return nullptr;
}

// False when every platform asked for (-platform, else QT_QPA_PLATFORM, else
// X11 then Wayland) is a window system and none answers. Qt tries them in
// turn, each with its arguments after a colon.
bool displayAnswers() {
    const char *asked = qtOption("platform");
    if (asked == nullptr) {
        asked = std::getenv("QT_QPA_PLATFORM");
    }
    const QString platforms = asked != nullptr && *asked != '\0' ? asked : "xcb;wayland";
    for (const QString &platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        const bool x11 = platform.startsWith(u"xcb");
        if ((!x11 && !platform.startsWith(u"wayland")) ||
            (x11 ? x11Answers(qtOption("display")) : waylandAnswers())) {
            return true;
        }
    }
    return false;
}

// As Qt's own handler prints them, which skips a message its pattern leaves
// out.
void printHeld() {
    for (const QString &message : state.held) {
        if (!message.isNull()) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    }
    state.held.clear();
}

void check(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        if (state.holding && !displayAnswers()) {
            std::fputs(kNoDisplay, stderr);
        } else {
            std::fputs(kQtFailed, stderr);
            state.held.append(qFormatLogMessage(type, context, text));
            printHeld();
        }
        // Nothing is open or half written; Qt's state is not fit for the
        // destructors of a normal exit.
        std::_Exit(kExitNoWindow);
    }
    if (state.holding) {
        state.held.append(qFormatLogMessage(type, context, text));
    } else {
        state.previous(type, context, text);
    }
}

} // namespace

bool x11Answers(const char *display) {
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandAnswers() {
    if (std::getenv("WAYLAND_SOCKET") != nullptr) {
        return true;
    }
    const char *name = std::getenv("WAYLAND_DISPLAY");
    std::string path = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (path.front() != '/') {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr) {
            return false;
        }
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (socket >= 0) {
        ::close(socket);
    }
    return answers;
}

StartUpCheck::StartUpCheck(int argc, char **argv) {
    state.arguments.assign(argv, argv + argc);
    state.holding = true;
    state.previous = qInstallMessageHandler(check);
}

StartUpCheck::~StartUpCheck() {
    qInstallMessageHandler(state.previous);
    printHeld();
}

void StartUpCheck::applicationCreated() {
    state.holding = false;
    printHeld();
}

} // namespace zefra::app
