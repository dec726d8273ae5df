// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_probe.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace zefra::app {

namespace {

bool connects(const sockaddr *address, socklen_t length) {
    const int socket = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool connected = ::connect(socket, address, length) == 0;
    ::close(socket);
    return connected;
}

// A socket in the file system, or with abstract set in the abstract name
// space.
bool localSocketAnswers(const std::string &path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return connects(reinterpret_cast<const sockaddr *>(&address), length);
}

bool tcpAnswers(const std::string &host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool answered = false;
    for (const addrinfo *at = found; at != nullptr && !answered; at = at->ai_next) {
        answered = connects(at->ai_addr, at->ai_addrlen);
    }
    freeaddrinfo(found);
    return answered;
}

// An X11 display name, [host]:number[.screen], as X clients read it.
bool x11Answers(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string host(display.substr(0, colon));
    const std::string_view rest = display.substr(colon + 1);
    const std::string number(rest.substr(0, rest.find('.')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return localSocketAnswers(path, true) || localSocketAnswers(path, false);
    }
    return tcpAnswers(host, 6000 + std::atoi(number.c_str()));
}

bool waylandAnswers() {
    if (std::getenv("WAYLAND_SOCKET") != nullptr) {
        return true;
    }
    const char *name = std::getenv("WAYLAND_DISPLAY");
    const std::string socket = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (socket.front() == '/') {
        return localSocketAnswers(socket, false);
    }
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && localSocketAnswers(std::string(runtime) + '/' + socket, false);
}

// The value of Qt's option name (-name or --name) on the command line.
const char *qtOption(std::span<const std::string> arguments, std::string_view name) {
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.starts_with('-') && argument.substr(1) == name) {
            return arguments[i + 1].c_str();
        }
    }
    return nullptr;
}

} // namespace

bool displayForPlatform(std::span<const std::string> arguments) {
    const char *asked = qtOption(arguments, "platform");
    if (asked == nullptr) {
        asked = std::getenv("QT_QPA_PLATFORM");
    }
    const std::string_view platforms = asked != nullptr && *asked != '\0' ? asked : "xcb;wayland";
    const char *x11Display = qtOption(arguments, "display");
    if (x11Display == nullptr) {
        x11Display = std::getenv("DISPLAY");
    }
    // Qt tries the platforms in turn, each with its arguments after a colon.
    std::size_t from = 0;
    while (from <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', from), platforms.size());
        const std::string_view platform = platforms.substr(from, end - from);
        from = end + 1;
        if (platform.starts_with("xcb")) {
            if (x11Display != nullptr && x11Answers(x11Display)) {
                return true;
            }
        } else if (platform.starts_with("wayland")) {
            if (waylandAnswers()) {
                return true;
            }
        } else if (!platform.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace zefra::app
