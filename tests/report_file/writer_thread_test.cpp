// SPDX-License-Identifier: GPL-3.0-or-later
// The report writer's thread: the newest report wins over those handed over
// while it was busy, the last one reaches the disk however the writer ends,
// a failed write is told with its reason, a disk that does not answer does
// not hold a wait beyond its deadline, and where no thread can be made the
// report is written all the same.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.h"
#include "report_bytes.h"
#include "report_file/report_writer.h"
#include "scoped_temp_dir.h"

namespace zefra {
namespace {

using test::readBytes;

constexpr auto kWait = std::chrono::seconds(30);
const std::string kReport = "Zefra-out.txt";

// What the writer told, and a gate that holds its thread inside the first
// telling until it is opened: the report told is on the disk, and the
// writer can take no other meanwhile.
class Listener {
public:
    ReportWriter::Told told() {
        return [this](const std::string &failure) {
            std::unique_lock lock(mutex_);
            failures_.push_back(failure);
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        };
    }
    void waitForTold(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failures_.size() >= count; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> failures() {
        const std::lock_guard lock(mutex_);
        return failures_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> failures_;
    bool open_ = false;
};

TEST(WriterThread, WritesTheNewestReportAndSkipsThoseInBetween) {
    test::ScopedTempDir dir;
    Listener listener;
    ReportWriter writer(kReport, listener.told());
    writer.write("uno\r\n");
    listener.waitForTold(1);
    EXPECT_EQ(readBytes(kReport), "uno\r\n");
    for (const char *bytes : {"due\r\n", "tre\r\n", "quattro\r\n"}) {
        writer.write(bytes);
    }
    // Held in the first telling: nothing more is written, however long one waits.
    EXPECT_FALSE(writer.caughtUp(std::chrono::steady_clock::now() + std::chrono::milliseconds(50)));
    listener.open();
    ASSERT_TRUE(writer.caughtUp(std::chrono::steady_clock::now() + kWait));
    EXPECT_EQ(readBytes(kReport), "quattro\r\n");
    EXPECT_EQ(listener.failures(), (std::vector<std::string>{"", ""}));
}

TEST(WriterThread, WritesTheLastReportBeforeItEnds) {
    test::ScopedTempDir dir;
    Listener listener;
    {
        ReportWriter writer(kReport, listener.told());
        writer.write("uno\r\n");
        listener.waitForTold(1);
        writer.write("due\r\n");
        listener.open();
    }
    EXPECT_EQ(readBytes(kReport), "due\r\n");
}

TEST(WriterThread, TellsEachFailureWithItsReason) {
    test::ScopedTempDir dir;
    Listener listener;
    listener.open();
    ReportWriter writer("cartella/" + kReport, listener.told());
    writer.write("uno\r\n");
    ASSERT_TRUE(writer.caughtUp(std::chrono::steady_clock::now() + kWait));
    ASSERT_EQ(::mkdir("cartella", 0755), 0);
    writer.write("due\r\n");
    ASSERT_TRUE(writer.caughtUp(std::chrono::steady_clock::now() + kWait));
    EXPECT_EQ(listener.failures(), (std::vector<std::string>{"Cartella inesistente", ""}));
    EXPECT_EQ(readBytes("cartella/" + kReport), "due\r\n");
}

// The limit on processes does not bind root: the child becomes nobody.
TEST(WriterThread, WritesAtOnceWhereNoThreadCanBeMade) {
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const test::ChildOutcome outcome = test::runInChild([]() -> std::string {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return "could not become nobody";
        }
        rlimit none{};
        ::getrlimit(RLIMIT_NPROC, &none);
        none.rlim_cur = 0;
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) {
            return "no limit set";
        }
        std::vector<std::string> failures;
        ReportWriter writer(kReport,
                            [&](const std::string &failure) { failures.push_back(failure); });
        writer.write("uno\r\n");
        return failures == std::vector<std::string>{""} ? readBytes(kReport) : "not told at once";
    });
    EXPECT_EQ(outcome.words, "uno\r\n");
}

} // namespace
} // namespace zefra
