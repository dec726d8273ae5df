// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/report_writer.h"

#include "report_file/report_file.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace zefra {
namespace {

std::mutex exitMutex;
ReportWriter *writerAtExit = nullptr;
std::chrono::milliseconds boundAtExit{};

void waitForWriterAtExit() {
    const std::lock_guard lock(exitMutex);
    if (writerAtExit != nullptr) {
        writerAtExit->caughtUp(std::chrono::steady_clock::now() + boundAtExit);
    }
}

} // namespace

ReportWriter::ReportWriter(std::string path, Told told)
    : path_(std::move(path))
    , told_(std::move(told)) {}

ReportWriter::~ReportWriter() {
    {
        const std::lock_guard lock(exitMutex);
        if (writerAtExit == this) {
            writerAtExit = nullptr;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ReportWriter::write(std::string bytes) {
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread(&ReportWriter::run, this);
            } catch (const std::system_error &) {
            }
        }
        if (thread_.joinable()) {
            pending_ = std::move(bytes);
            changed_.notify_all();
            return;
        }
    }
    tell(bytes);
}

bool ReportWriter::caughtUp(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return !pending_ && !writing_; });
}

void ReportWriter::waitAtExit(std::chrono::milliseconds bound) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(waitForWriterAtExit); });
    const std::lock_guard lock(exitMutex);
    writerAtExit = this;
    boundAtExit = bound;
}

void ReportWriter::tell(std::string_view bytes) {
    told_(replaceFileAtomically(path_, bytes));
}

void ReportWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            return;
        }
        const std::string bytes = *std::exchange(pending_, std::nullopt);
        writing_ = true;
        lock.unlock();
        tell(bytes);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

} // namespace zefra
