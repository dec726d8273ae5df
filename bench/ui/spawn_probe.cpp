// SPDX-License-Identifier: GPL-3.0-or-later
#include "spawn_probe.h"

#include "first_paint.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

// Runs a probe program as a child process and turns the line it prints into milliseconds since the
// spawn and a peak memory figure in MB. The child's stdout is a pipe that is drained to its end
// before the child is reaped, its exit status checked and the text parsed. A failure at one of
// these steps returns nullopt with a message in error.
extern char **environ;

namespace zefra::bench {

namespace {

// Longer than the probe's own kGiveUpMs of 20 s, so a window that never gets ready normally ends
// as exit status 1, not as a kill from here.
constexpr int kProbeTimeoutMs = 30000;

// Reads the child's stdout until it closes or the deadline passes.
bool readAll(int fd, std::string &out) {
    const std::int64_t deadline = monotonicNs() + std::int64_t{kProbeTimeoutMs} * 1'000'000;
    char buffer[256];
    for (;;) {
        const std::int64_t left = deadline - monotonicNs();
        if (left <= 0) {
            return false;
        }
        pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
        // The division rounds down, so one is added: with 400000 ns left, poll waits 1 ms instead
        // of spinning on a zero timeout.
        const int ready = poll(&p, 1, static_cast<int>(left / 1'000'000) + 1);
        if (ready < 0) {
            return false;
        }
        if (ready == 0) {
            continue;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return n == 0;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::optional<ProbeSample> runProbe(const std::string &path, std::string &error) {
    int pipeFds[2];
    // The child keeps only the stdout copy made by dup2, which drops the close-on-exec flag; both
    // original descriptors close at exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char *> argv{const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    const std::int64_t spawnedAt = monotonicNs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, read never reports end of file.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        error = "cannot start " + path;
        return std::nullopt;
    }

    std::string output;
    const bool complete = readAll(pipeFds[0], output);
    close(pipeFds[0]);
    if (!complete) {
        // Without the kill, waitpid could block on a child that is still running.
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!complete) {
        error = path + " did not finish in time";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = path + " failed";
        return std::nullopt;
    }
    long long mainAt = 0;
    long long shownAt = 0;
    long long paintAt = 0;
    long long flushedAt = 0;
    long long activeAt = 0;
    long long readyAt = 0;
    long maxRssKb = 0;
    if (std::sscanf(output.c_str(), kProbeLineFormat, &mainAt, &shownAt, &paintAt, &flushedAt,
                    &activeAt, &readyAt, &maxRssKb) != kProbeLineFields) {
        error = path + " printed no measurement: " + output;
        return std::nullopt;
    }
    // Spawned at 5000000000 ns, a reading of 5012500000 gives 12.5 ms.
    const auto sinceSpawn = [spawnedAt](long long at) {
        return static_cast<double>(at - spawnedAt) / 1e6;
    };
    return ProbeSample{.loadedMs = sinceSpawn(mainAt),
                       .shownMs = sinceSpawn(shownAt),
                       .paintMs = sinceSpawn(paintAt),
                       .flushedMs = sinceSpawn(flushedAt),
                       .activeMs = sinceSpawn(activeAt),
                       .readyMs = sinceSpawn(readyAt),
                       .maxRssMb = static_cast<double>(maxRssKb) / 1024.0};
}

} // namespace zefra::bench
