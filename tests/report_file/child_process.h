// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs part of a test in a forked child, for what must not touch the test
// program itself: another user's identity, a file size limit, a signal that
// may end the process. The child's words come back through a pipe.

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace zefra::test {

struct ChildOutcome {
    int status = 0; // as waitpid gives it
    std::string words;
};

inline ChildOutcome runInChild(const std::function<std::string()> &body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {.status = -1, .words = "no pipe"};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string words = body();
        std::size_t sent = 0;
        while (sent < words.size()) {
            const ssize_t n = ::write(pipeEnds[1], words.data() + sent, words.size() - sent);
            if (n <= 0) {
                ::_exit(2);
            }
            sent += static_cast<std::size_t>(n);
        }
        // No destructors, no test bookkeeping: the parent owns all of that.
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        outcome.words.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    if (child < 0 || ::waitpid(child, &outcome.status, 0) != child) {
        outcome.status = -1;
    }
    return outcome;
}

} // namespace zefra::test
