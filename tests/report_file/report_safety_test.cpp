// SPDX-License-Identifier: GPL-3.0-or-later
// The report as a hostile user, a fault or ordinary media would have it: the
// program killed while it writes, temporaries an earlier run left and one a
// second copy is writing, a folder swapped for a link while root writes, a
// report whose ACL and extended attributes must stay or may be left behind,
// rights that cannot be carried, sticks mounted without uid=, links on a
// mounted file system. Each case ends with the old report or the new one,
// whole, and nothing else changed.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
    Form1 form;
    form.ChkOutput.Value = 1;
    form.TxtF.Text = "1000";
    form.Ricalcola();
    return *form.report;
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

// Attributes that only root or a security module may set, set by root on
// the user's own report, are left behind when the user rewrites it; the
// user's own attributes and the ACL are carried all the same.
struct LeftBehindCase {
    std::string_view name;
    std::string_view setUp; // run as root in the working folder
};

class LeftBehindAttributes : public testing::TestWithParam<LeftBehindCase> {};

TEST_P(LeftBehindAttributes, DoNotStopTheRewrite) {
    if (!runningAsRoot() || !haveAclTools()) {
        GTEST_SKIP() << "needs root, to set an attribute nobody may not, and the acl and attr "
                        "packages";
    }
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::ofstream(kReport) << "la relazione di prima\r\n";
    ASSERT_EQ(::chown(kReport.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(kReport.c_str(), 0640), 0);
    ASSERT_EQ(std::system("setfacl -m u:daemon:r Zefra-out.txt && "
                          "setfattr -n user.origine -v cielo Zefra-out.txt"),
              0);
    const std::string carried = protections();
    if (std::system(std::string(GetParam().setUp).c_str()) != 0) {
        GTEST_SKIP() << "this kernel refuses \"" << GetParam().setUp << "\" even to root";
    }

    EXPECT_EQ(asNobody([] { return replaceFileAtomically(kReport, "nuova"); }), "");

    EXPECT_EQ(readBytes(kReport), "nuova");
    EXPECT_EQ(protections(), carried);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{kReport});
}

INSTANTIATE_TEST_SUITE_P(
    Namespaces, LeftBehindAttributes,
    testing::Values(
        LeftBehindCase{"IntegrityHash", "setfattr -n security.ima -v 0x0404 Zefra-out.txt"},
        LeftBehindCase{"SecurityLabel", "setfattr -n security.zefra -v riservato Zefra-out.txt"},
        LeftBehindCase{"RootsOwn", "setfattr -n trusted.zefra -v riservato Zefra-out.txt"}),
    test::CaseName{});

// What cannot be carried to the new file falls to the safe side: the user
// who rewrites another's report becomes its owner with no right the user
// did not have, and a group the file could not keep gets none.
struct NarrowingCase {
    std::string_view name;
    std::string_view setUp; // run as root on the old report, root's
    std::string_view after; // getfacl's entries and stat's owner and mode
};

class NeverWider : public testing::TestWithParam<NarrowingCase> {};

TEST_P(NeverWider, GrantsNoRightThatWasNotThere) {
    if (!runningAsRoot() || !haveAclTools()) {
        GTEST_SKIP() << "needs root, to give the report to others, and the acl package";
    }
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::ofstream(kReport) << "la relazione di prima\r\n";
    ASSERT_EQ(std::system(std::string(GetParam().setUp).c_str()), 0) << GetParam().setUp;

    EXPECT_EQ(asNobody([] { return replaceFileAtomically(kReport, "nuova"); }), "");

    EXPECT_EQ(readBytes(kReport), "nuova");
    EXPECT_EQ(output("getfacl -c -p -E " + kReport) + output("stat -c '%U:%G %a' " + kReport),
              GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rights, NeverWider,
    testing::Values(
        NarrowingCase{"GroupWithAnAclEntryForTheUser",
                      "chown root:staff Zefra-out.txt && chmod 0660 Zefra-out.txt && "
                      "setfacl -m u:nobody:rw Zefra-out.txt",
                      "user::rw-\nuser:nobody:rw-\ngroup::---\nmask::rw-\nother::---\n\n"
                      "nobody:nogroup 660\n"},
        NarrowingCase{"GroupWithoutAnAcl",
                      "chown root:staff Zefra-out.txt && chmod 0666 Zefra-out.txt",
                      "user::rw-\ngroup::---\nother::rw-\n\nnobody:nogroup 606\n"},
        NarrowingCase{"OwnerWithMoreThanTheUser",
                      "chown root:nogroup Zefra-out.txt && chmod 0740 Zefra-out.txt && "
                      "setfacl -m u:nobody:-w-,m::rw- Zefra-out.txt",
                      "user::-w-\nuser:nobody:-w-\ngroup::r--\nmask::rw-\nother::---\n\n"
                      "nobody:nogroup 260\n"}),
    test::CaseName{});

// A file system image mounted through a loop device, as root mounts a stick
// for a user; mounted() false, with the reason in why(), where this machine
// cannot.
class LoopMount {
public:
    LoopMount(const fs::path &dir, const std::string &make, const std::string &mount)
        : image_(dir / "image")
        , point_(dir / "mnt") {
        fs::create_directory(point_);
        if (!runningAsRoot()) {
            why_ = "needs root, to attach and mount a loop image";
            return;
        }
        device_ = output("truncate -s 64M " + image_.string() + " && " + make + " " +
                         image_.string() + " >/dev/null 2>&1 && losetup -f --show " +
                         image_.string());
        if (!device_.empty() && device_.back() == '\n') {
            device_.pop_back();
        }
        if (device_.empty()) {
            why_ = "cannot make an image with \"" + make + "\" or attach a loop device";
        } else if (std::system((mount + " " + device_ + " " + point_.string()).c_str()) != 0) {
            why_ = "cannot mount with \"" + mount + "\"";
        } else {
            mounted_ = true;
        }
    }
    ~LoopMount() {
        if (mounted_) {
            (void)!std::system(("umount " + point_.string()).c_str());
        }
        if (!device_.empty()) {
            (void)!std::system(("losetup -d " + device_).c_str());
        }
    }
    LoopMount(const LoopMount &) = delete;
    LoopMount &operator=(const LoopMount &) = delete;

    bool mounted() const { return mounted_; }
    const std::string &why() const { return why_; }
    const fs::path &point() const { return point_; }

private:
    fs::path image_;
    fs::path point_;
    std::string device_;
    std::string why_;
    bool mounted_ = false;
};

struct StickCase {
    std::string_view name;
    std::string_view make;  // makes the file system on the image given
    std::string_view mount; // mounts the device given on the folder given
};

class Stick : public testing::TestWithParam<StickCase> {};

// Mounted without uid=, every file seems root's, with mode 0777: the user's
// second report must be written as the first was.
TEST_P(Stick, TakesEveryRewriteThatTheFirstWriteTook) {
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    LoopMount stick(dir.path(), std::string(GetParam().make), std::string(GetParam().mount));
    if (!stick.mounted()) {
        GTEST_SKIP() << stick.why();
    }
    const fs::path work = stick.point();
    const std::string words = asNobody([&] {
        std::string told;
        for (const char *bytes : {"uno", "due", "tre"}) {
            told += replaceFileAtomically((work / kReport).string(), bytes) + ";";
        }
        return told;
    });
    EXPECT_EQ(words, ";;;");
    EXPECT_EQ(readBytes(work / kReport), "tre");
    EXPECT_EQ(namesIn(work), std::set<std::string>{kReport});
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, Stick,
    testing::Values(StickCase{"ExfatFuse", "mkfs.exfat", "mount.exfat-fuse -o allow_other"},
                    StickCase{"Ntfs3g", "mkntfs -F -q -f", "ntfs-3g -o allow_other"}),
    test::CaseName{});

// A fresh copy of the program clears the temporaries that earlier runs left
// in its folder, but never one that another copy is writing: that copy's
// report would fail with "Cartella inesistente". The temporary here is the
// writer's own, made as another copy makes it, named as it is just before its
// rename, and older than the fresh copy's start, as on a slow disk. Where
// the file system has no unnamed files (exfat), every temporary has a name.
struct SecondCopyCase {
    std::string_view name;
    std::string_view make; // empty: the temporary folder's own file system
    std::string_view mount;
};

class SecondCopy : public testing::TestWithParam<SecondCopyCase> {};

TEST_P(SecondCopy, NeverRemovesATemporaryInUse) {
    test::ScopedTempDir dir;
    std::optional<LoopMount> stick;
    fs::path work = dir.path();
    if (!GetParam().make.empty()) {
        stick.emplace(dir.path(), std::string(GetParam().make), std::string(GetParam().mount));
        if (!stick->mounted()) {
            GTEST_SKIP() << stick->why();
        }
        work = stick->point();
    }
    ASSERT_EQ(::chdir(work.c_str()), 0);
    const UniqueFd folder(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::optional<TemporaryFile> inUse = createTemporary(folder.get(), 0644);
    ASSERT_TRUE(inUse->file);
    ASSERT_TRUE(inUse->name.empty() ? nameTemporary(folder.get(), *inUse) : true);
    const std::string name = inUse->name;
    const timespec anHourAgo[2] = {{.tv_sec = ::time(nullptr) - 3600, .tv_nsec = 0},
                                   {.tv_sec = ::time(nullptr) - 3600, .tv_nsec = 0}};
    ASSERT_EQ(::futimens(inUse->file.get(), anHourAgo), 0);

    EXPECT_EQ(runWriter(1), (std::pair<int, std::string>{0, ""}));
    EXPECT_EQ(namesIn(work), (std::set<std::string>{kReport, name}));

    // Its copy gone, the temporary is a leftover, which the next run clears.
    inUse.reset();
    EXPECT_EQ(runWriter(1), (std::pair<int, std::string>{0, ""}));
    EXPECT_EQ(namesIn(work), std::set<std::string>{kReport});
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, SecondCopy,
                         testing::Values(SecondCopyCase{"TemporaryFolder", "", ""},
                                         SecondCopyCase{"ExfatFuse", "mkfs.exfat",
                                                        "mount.exfat-fuse"}),
                         test::CaseName{});

// A file system the user mounts (udisks mounts it nosuid and nodev) may hold
// links that seem root's: followed, one at the report's name replaced the
// user's own notes. Neither the user nor root follows them there.
struct MountedLinkCase {
    std::string_view name;
    bool asNobody;
    std::string_view reportLink; // the link at the report's name
    std::string_view wayLink;    // a link along the chain: way -> notes
};

class MountedLink : public testing::TestWithParam<MountedLinkCase> {};

TEST_P(MountedLink, ThatSeemsRootsIsNotFollowed) {
    const MountedLinkCase &c = GetParam();
    test::ScopedTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    LoopMount image(dir.path(), "mkfs.ext4 -q -F", "mount -o nosuid,nodev");
    if (!image.mounted()) {
        GTEST_SKIP() << image.why();
    }
    const fs::path work = image.point();
    std::ofstream(work / "notes.txt") << "appunti\n";
    fs::create_directory(work / "notes");
    std::ofstream(work / "notes/notes.txt") << "appunti\n";
    fs::create_symlink(std::string(c.reportLink), work / kReport);
    fs::create_symlink(std::string(c.wayLink), work / "way");
    const uid_t user = c.asNobody ? kNobody : 0;
    for (const fs::path &item :
         {work, work / "notes.txt", work / "notes", work / "notes/notes.txt"}) {
        ASSERT_EQ(::lchown(item.c_str(), user, user), 0);
    }
    ASSERT_EQ(::lchown((work / kReport).c_str(), c.reportLink == "way/notes.txt" ? user : 0, 0), 0);
    ASSERT_EQ(::lchown((work / "way").c_str(), 0, 0), 0);

    const auto write = [&] { return replaceFileAtomically((work / kReport).string(), "nuova"); };
    EXPECT_EQ(c.asNobody ? asNobody(write) : write(), kForeignLinkReason);

    EXPECT_EQ(readBytes(work / "notes.txt"), "appunti\n");
    EXPECT_EQ(readBytes(work / "notes/notes.txt"), "appunti\n");
    EXPECT_TRUE(fs::is_symlink(work / kReport));
}

INSTANTIATE_TEST_SUITE_P(Owners, MountedLink,
                         testing::Values(MountedLinkCase{"UserMeetsRootsLinkAtTheReportsName", true,
                                                         "notes.txt", "notes"},
                                         MountedLinkCase{"UserMeetsRootsLinkFurtherAlong", true,
                                                         "way/notes.txt", "notes"},
                                         MountedLinkCase{"RootMeetsRootsLink", false, "notes.txt",
                                                         "notes"}),
                         test::CaseName{});

} // namespace
} // namespace zefra
