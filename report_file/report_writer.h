// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the report on a thread of its own, so that whoever hands a report
// over never waits for the disk: a slow SD card, or a USB stick with a copy
// running, can take seconds for one write. The thread starts with the first
// report and keeps one report pending, the newest: a report handed over while
// an earlier one is being written replaces the one pending, so a writer that
// is behind skips the versions in between and, once it has caught up, the
// file holds the last report handed over. Each write is a safe replacement
// (replaceFileAtomically), with all it keeps.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace zefra {

class ReportWriter {
public:
    // Told on the writer's thread after each write: the empty string when
    // the report was written, else the reason in Italian. It must not wait.
    using Told = std::function<void(const std::string &failure)>;

    ReportWriter(std::string path, Told told);
    // Lets the thread write what is pending and waits for it to end.
    ~ReportWriter();
    ReportWriter(const ReportWriter &) = delete;
    ReportWriter &operator=(const ReportWriter &) = delete;

    // Hands the newest report over. Where no thread can be made (a limit on
    // processes), the report is written here and now rather than lost.
    void write(std::string bytes);

    // Waits until every report handed over is written or has failed, or
    // until the deadline; true when none is left to write.
    bool caughtUp(std::chrono::steady_clock::time_point deadline);

    // A process that ends through exit() rather than as its owner planned
    // (Qt ends so when the display server is gone, as at the end of a
    // session) still waits, as it ends, for this writer to catch up, within
    // the bound given. One writer at a time: the last one that asked.
    void waitAtExit(std::chrono::milliseconds bound);

private:
    void run();
    void tell(std::string_view bytes);

    const std::string path_;
    const Told told_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace zefra
