// SPDX-License-Identifier: GPL-3.0-or-later
// The report as a hostile user or a fault would have it: the program killed
// while it writes, temporaries an earlier run left, a folder swapped for a
// link while root writes, a report whose ACL and extended attributes must
// stay. Each case ends with the old report or the new one, whole, and
// nothing else changed.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/form1.h"
#include "report_bytes.h"
#include "report_file/report_file.h"
#include "report_file/temporary_file.h"
#include "report_file/write_failure_reason.h"
#include "scoped_temp_dir.h"

namespace zefra {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;
using test::readBytes;
using test::startReport;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
const std::string kReport(kReportFileName);

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// The report the writer leaves after its second keystroke (focal length 1000).
std::string secondReport() {
    test::ScopedTempDir dir;
    Form1 form;
    form.ChkOutput.Value = 1;
    form.TxtF.Text = "1000";
    form.Ricalcola();
    return readBytes(kReport);
}

// Runs the writer in the working folder; its status and what it printed.
std::pair<int, std::string> runWriter(int reports) {
    const std::string command = std::string(ZEFRA_REPORT_WRITER) + " " + std::to_string(reports);
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "no pipe"};
    }
    std::string words;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        words.append(buffer, n);
    }
    return {::pclose(pipe), words};
}

std::set<std::string> namesIn(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &item : fs::directory_iterator(folder)) {
        names.insert(item.path().filename());
    }
    return names;
}

// SIGKILL at random moments of a writer that rewrites the report as fast as
// it can: the report is always one of the two whole reports, and whatever a
// kill left beside it is gone once the next run of the program has written.
TEST(KilledWriter, LeavesAWholeReportAndNothingOnceTheNextRunHasWritten) {
    const std::string second = secondReport();
    test::ScopedTempDir dir;
    ASSERT_EQ(runWriter(1).first, 0);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(500, 6000);
    constexpr int kKills = 300;
    int leftBehind = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(ZEFRA_REPORT_WRITER, ZEFRA_REPORT_WRITER, "0", nullptr);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        const std::string report = readBytes(kReport);
        ASSERT_TRUE(report == startReport() || report == second)
            << "kill " << kill << " left a report of " << report.size() << " bytes";
        leftBehind = std::max(leftBehind, static_cast<int>(namesIn(dir.path()).size()) - 1);
    }
    std::cout << "at most " << leftBehind << " temporaries left by one of " << kKills << " kills\n";

    ASSERT_EQ(runWriter(1).first, 0);

    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{kReport});
}

struct StaleCase {
    std::string_view name;
    std::string_view entry;
    char kind; // 'f' file, 'd' folder, 'l' link
    bool nobodys;
    std::chrono::hours age; // negative: dated after the program's start
    bool removed;
};

class StaleTemporary : public testing::TestWithParam<StaleCase> {};

// A run of the program removes only what an earlier run of its own left:
// its own name, a file, the user's, older than the run.
TEST_P(StaleTemporary, IsRemovedOnlyWhenAnEarlierRunLeftIt) {
    const StaleCase &c = GetParam();
    if (c.nobodys && !runningAsRoot()) {
        GTEST_SKIP() << "only root may make a file that belongs to another user";
    }
    test::ScopedTempDir dir;
    const std::string entry(c.entry);
    if (c.kind == 'd') {
        fs::create_directory(entry);
    } else if (c.kind == 'l') {
        fs::create_symlink(kReport, entry);
    } else {
        std::ofstream(entry) << "resto";
    }
    if (c.nobodys) {
        ASSERT_EQ(::lchown(entry.c_str(), kNobody, kNogroup), 0);
    }
    const auto when = std::chrono::system_clock::now() - c.age;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch());
    const timespec times[2] = {{.tv_sec = seconds.count(), .tv_nsec = 0},
                               {.tv_sec = seconds.count(), .tv_nsec = 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

    const auto [status, words] = runWriter(1);

    ASSERT_EQ(status, 0) << words;
    EXPECT_EQ(readBytes(kReport), startReport());
    std::set<std::string> expected{kReport};
    if (!c.removed) {
        expected.insert(entry);
    }
    EXPECT_EQ(namesIn(dir.path()), expected);
}

constexpr auto kHour = std::chrono::hours(1);

INSTANTIATE_TEST_SUITE_P(
    Leftovers, StaleTemporary,
    testing::Values(StaleCase{"OursFromAnEarlierRun", ".zefra-0123abcd.tmp", 'f', false, kHour,
                              true},
                    StaleCase{"AnotherUsers", ".zefra-0123abcd.tmp", 'f', true, kHour, false},
                    StaleCase{"NewerThanTheRun", ".zefra-0123abcd.tmp", 'f', false, -kHour, false},
                    StaleCase{"AFolder", ".zefra-0123abcd.tmp", 'd', false, kHour, false},
                    StaleCase{"ALink", ".zefra-0123abcd.tmp", 'l', false, kHour, false},
                    StaleCase{"OtherName", ".zefra-0123abcd.tmp.txt", 'f', false, kHour, false},
                    StaleCase{"OtherTag", ".zefra-0123ABCD.tmp", 'f', false, kHour, false}),
    test::CaseName{});

// Runs body in a child as nobody; its words.
std::string asNobody(const std::function<std::string()> &body) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string words = "could not become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0) {
            words = body();
        }
        (void)!::write(ends[1], words.data(), words.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string words;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        words.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return words;
}

struct StatusOf {
    std::string bytes;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool operator==(const StatusOf &) const = default;
};

StatusOf statusOf(const fs::path &file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return {readBytes(file), status.st_mode & 07777, status.st_uid, status.st_gid};
}

struct SwapCase {
    std::string_view name;
    uid_t reportLinkOwner; // of work/Zefra-out.txt -> d/secret
};

class SwappedFolder : public testing::TestWithParam<SwapCase> {};

// Root writes the report in a folder of nobody's, where Zefra-out.txt leads
// to d/secret; nobody keeps swapping d between a folder of their own and a
// link to a folder of root's that holds a root-only secret. However the
// swaps fall, the secret stays as it was and no temporary lands beside it.
TEST_P(SwappedFolder, NeverLeadsTheReportIntoTheOtherFolder) {
    if (!runningAsRoot()) {
        GTEST_SKIP() << "the race needs root writing in a folder of another user";
    }
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path victim = dir.path() / "victim";
    const fs::path work = dir.path() / "work";
    fs::create_directory(victim);
    std::ofstream(victim / "secret") << "segreto di root\n";
    ASSERT_EQ(::chmod((victim / "secret").c_str(), 0600), 0);
    fs::create_directories(work / "d");
    std::ofstream(work / "d/secret") << "la relazione di prima\r\n";
    fs::create_symlink("../victim", work / "d-link");
    fs::create_symlink("d/secret", work / kReport);
    for (const fs::path &item : {work, work / "d", work / "d/secret", work / "d-link"}) {
        ASSERT_EQ(::lchown(item.c_str(), kNobody, kNogroup), 0);
    }
    ASSERT_EQ(::lchown((work / kReport).c_str(), GetParam().reportLinkOwner, kNogroup), 0);
    const StatusOf secret = statusOf(victim / "secret");

    const pid_t swapper = ::fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        if (::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0 || ::chdir(work.c_str()) != 0) {
            ::_exit(1);
        }
        for (;;) {
            ::renameat2(AT_FDCWD, "d", AT_FDCWD, "d-link", RENAME_EXCHANGE);
        }
    }
    ASSERT_EQ(::chdir(work.c_str()), 0);
    std::map<std::string, int> outcomes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        ++outcomes[replaceFileAtomically(kReport, startReport())];
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);

    EXPECT_EQ(statusOf(victim / "secret"), secret);
    EXPECT_EQ(namesIn(victim), std::set<std::string>{"secret"});
    EXPECT_EQ(namesIn(work), (std::set<std::string>{"d", "d-link", kReport}));
    const fs::path folder = fs::is_symlink(work / "d") ? work / "d-link" : work / "d";
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"secret"});
    const std::string report = readBytes(folder / "secret");
    EXPECT_TRUE(report == startReport() || report == "la relazione di prima\r\n") << report;
    // Written into nobody's own folder, or refused for nobody's link.
    const std::set<std::string> allowed = {"", std::string(kForeignLinkReason)};
    for (const auto &[reason, count] : outcomes) {
        EXPECT_TRUE(allowed.contains(reason)) << count << " times: " << reason;
        std::cout << count << " times: " << (reason.empty() ? "written" : reason) << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Links, SwappedFolder,
                         testing::Values(SwapCase{"TheUsersLink", kNobody},
                                         SwapCase{"RootsLink", 0}),
                         test::CaseName{});

// What a command prints, or empty when it fails.
std::string output(const std::string &command) {
    FILE *pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string words;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        words.append(buffer, n);
    }
    return ::pclose(pipe) == 0 ? words : std::string();
}

bool haveAclTools() {
    return !output("command -v setfacl getfacl setfattr getfattr").empty();
}

// What protects the report beyond its bytes, as the user's tools show it.
std::string protections() {
    return output("getfacl -p " + kReport) + output("getfattr -d -m - " + kReport) +
           output("stat -c '%a %U:%G' " + kReport);
}

struct ProtectionCase {
    std::string_view name;
    std::string_view setUp; // shell commands run in the working folder
};

class CarriedProtections : public testing::TestWithParam<ProtectionCase> {};

TEST_P(CarriedProtections, AreThoseOfTheReplacedReport) {
    if (!haveAclTools()) {
        GTEST_SKIP() << "needs setfacl, getfacl, setfattr and getfattr (packages acl, attr)";
    }
    test::ScopedTempDir dir;
    std::ofstream(kReport) << "la relazione di prima\r\n";
    ASSERT_EQ(::chmod(kReport.c_str(), 0644), 0);
    ASSERT_EQ(std::system(std::string(GetParam().setUp).c_str()), 0) << GetParam().setUp;
    const std::string before = protections();
    ASSERT_NE(before, "");

    ASSERT_EQ(replaceFileAtomically(kReport, startReport()), "");

    EXPECT_EQ(protections(), before);
    EXPECT_EQ(readBytes(kReport), startReport());
}

INSTANTIATE_TEST_SUITE_P(
    Protections, CarriedProtections,
    testing::Values(
        ProtectionCase{"NamedUserAndMask", "setfacl -m u:nobody:rw,g::r--,m::rw- Zefra-out.txt"},
        ProtectionCase{"NamedGroupOnly", "setfacl -m g:nogroup:r,m::r Zefra-out.txt"},
        ProtectionCase{"UserAttributes", "setfattr -n user.origine -v cielo Zefra-out.txt && "
                                         "setfattr -n user.vuoto Zefra-out.txt"},
        // A file made in the folder would take its default ACL; the old
        // report had none, so the new one has none either.
        ProtectionCase{"NoAclFromTheFolder", "setfacl -d -m u:nobody:rwx ."},
        ProtectionCase{"AclAndAttributes", "setfacl -m u:nobody:r Zefra-out.txt && "
                                           "setfattr -n user.origine -v cielo Zefra-out.txt"}),
    test::CaseName{});

// An attribute the user may not set on the new file: the old report stays,
// and the box says why.
TEST(CarriedProtections, ThatCannotBeCarriedLeaveTheOldReport) {
    if (!runningAsRoot() || !haveAclTools()) {
        GTEST_SKIP() << "needs root, to set an attribute nobody may not, and the acl and attr "
                        "packages";
    }
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::ofstream(kReport) << "la relazione di prima\r\n";
    ASSERT_EQ(::chown(kReport.c_str(), 0, kNogroup), 0);
    ASSERT_EQ(::chmod(kReport.c_str(), 0664), 0);
    ASSERT_EQ(std::system("setfattr -n security.zefra -v riservato Zefra-out.txt"), 0);
    const std::string before = protections();
    const StatusOf old = statusOf(kReport);

    const std::string words = asNobody([] { return replaceFileAtomically(kReport, "nuova"); });

    EXPECT_EQ(words, std::string(kProtectionsNotKeptReason) + " (Operazione non permessa)");
    EXPECT_EQ(statusOf(kReport), old);
    EXPECT_EQ(protections(), before);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{kReport});
}

} // namespace
} // namespace zefra
