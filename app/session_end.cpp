// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_end.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace zefra::app {

namespace {

int signalled = -1; // the pipe's end the handler writes into

void onTermination(int) {
    const char byte = 0;
    (void)!::write(signalled, &byte, 1);
}

} // namespace

void leaveOnTermination() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    signalled = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp,
                     [] { QApplication::closeAllWindows(); });
    struct sigaction action {};
    action.sa_handler = onTermination;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace zefra::app
