// SPDX-License-Identifier: GPL-3.0-or-later
// What the report replaces: a symbolic link stays a link and the file it
// leads to gets the report; the old file's permission bits, owner and group
// stay; a file the user may not write, a dangling link or anything but a
// regular file is left as it was and the failure says why; a file size limit
// is an ordinary failure.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "case_names.h"
#include "child_process.h"
#include "core/form1.h"
#include "report_bytes.h"
#include "report_file/file_size_signal.h"
#include "report_file/report_file.h"
#include "report_file/write_failure_reason.h"
#include "scoped_temp_dir.h"

namespace zefra {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;
using test::readBytes;
using test::ReportOutcome;
using test::ReportState;
using test::startReport;

constexpr uid_t kOtherUser = 65534; // nobody
constexpr gid_t kOtherGroup = 65534;
constexpr std::string_view kOldReport = "la relazione di prima\r\n";

// One entry of a folder tree as the tests compare it: what it is, what it
// holds (bytes, or a link's text), its permission bits, owner and group.
struct Entry {
    std::string kind;
    std::string content;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Entry &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Entry &e) {
    return out << e.kind << " " << std::oct << e.mode << std::dec << " " << e.owner << ":"
               << e.group << " \"" << e.content << "\"";
}

using Tree = std::map<std::string, Entry>;

// Everything under root, links not followed.
Tree snapshot(const fs::path &root) {
    Tree tree;
    for (const auto &item : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        EXPECT_EQ(::lstat(item.path().c_str(), &status), 0) << item.path();
        Entry entry{.kind = "other",
                    .content = {},
                    .mode = status.st_mode & 07777,
                    .owner = status.st_uid,
                    .group = status.st_gid};
        if (S_ISLNK(status.st_mode)) {
            entry.kind = "link";
            entry.content = fs::read_symlink(item.path());
        } else if (S_ISREG(status.st_mode)) {
            entry.kind = "file";
            entry.content = readBytes(item.path());
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = "folder";
        }
        tree.emplace(item.path().lexically_relative(root), entry);
    }
    return tree;
}

void writeFile(const fs::path &path, std::string_view bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

void link(const std::string &text, const fs::path &at) {
    fs::create_symlink(text, at);
}

// The report as one recalculation with the box ticked leaves it.
ReportOutcome writeReport() {
    Form1 form;
    form.ChkOutput.Value = 1;
    return test::recalculate(form);
}

std::string describe(const ReportOutcome &outcome);

bool runningAsRoot() {
    return ::geteuid() == 0;
}

struct LinkCase {
    std::string_view name;
    void (*make)(const fs::path &dir); // the links and the folders they pass through
    std::string_view target;           // the file the chain ends at
};

class LinkedReport : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkedReport, StaysALinkAndTheFileItLeadsToGetsTheReport) {
    test::ScopedTempDir dir;
    GetParam().make(dir.path());
    writeFile(dir.path() / GetParam().target, kOldReport, 0640);
    Tree expected = snapshot(dir.path());
    ASSERT_EQ(expected.at(std::string(kReportFileName)).kind, "link");

    const ReportOutcome outcome = writeReport();

    EXPECT_EQ(outcome.state, ReportState::Written);
    EXPECT_EQ(outcome.reason, "");
    // Nothing else changes: no link replaced, no temporary file left, the
    // target's mode kept.
    expected.at(std::string(GetParam().target)).content = startReport();
    EXPECT_EQ(snapshot(dir.path()), expected);
}

void makeLongChain(const fs::path &dir, int links) {
    link("hop1", dir / kReportFileName);
    for (int i = 1; i < links - 1; ++i) {
        link("hop" + std::to_string(i + 1), dir / ("hop" + std::to_string(i)));
    }
    link("target.txt", dir / ("hop" + std::to_string(links - 1)));
}

// A name as long as a file system allows.
const std::string kLongTarget = "elsewhere/" + std::string(255, 'r');

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedReport,
    testing::Values(
        LinkCase{"BesideIt", [](const fs::path &d) { link("target.txt", d / kReportFileName); },
                 "target.txt"},
        LinkCase{"IntoAnotherFolder",
                 [](const fs::path &d) {
                     fs::create_directory(d / "elsewhere");
                     link("elsewhere/target.txt", d / kReportFileName);
                 },
                 "elsewhere/target.txt"},
        LinkCase{"Absolute",
                 [](const fs::path &d) {
                     fs::create_directory(d / "elsewhere");
                     link(d / "elsewhere/target.txt", d / kReportFileName);
                 },
                 "elsewhere/target.txt"},
        LinkCase{"ThroughDotDot",
                 [](const fs::path &d) {
                     fs::create_directories(d / "elsewhere/inner");
                     link("elsewhere/inner/../target.txt", d / kReportFileName);
                 },
                 "elsewhere/target.txt"},
        // A relative link is read from its own folder, not the working one.
        LinkCase{"ChainReadFromEachLinksFolder",
                 [](const fs::path &d) {
                     fs::create_directories(d / "elsewhere/further");
                     link("elsewhere/hop", d / kReportFileName);
                     link("further/target.txt", d / "elsewhere/hop");
                 },
                 "elsewhere/further/target.txt"},
        LinkCase{"LongestChain", [](const fs::path &d) { makeLongChain(d, 40); }, "target.txt"},
        // The temporary's name does not grow with the target's.
        LinkCase{"LongestTargetName",
                 [](const fs::path &d) {
                     fs::create_directory(d / "elsewhere");
                     link(kLongTarget, d / kReportFileName);
                 },
                 kLongTarget}),
    test::CaseName{});

struct RefusalCase {
    std::string_view name;
    void (*make)(const fs::path &dir);
    std::string_view reason;
};

// The report is refused with the case's reason and nothing in the folder changes.
void expectRefusedAndUntouched(const RefusalCase &refusal) {
    test::ScopedTempDir dir;
    refusal.make(dir.path());
    const Tree before = snapshot(dir.path());

    const ReportOutcome outcome = writeReport();

    EXPECT_EQ(outcome.state, ReportState::Failed);
    EXPECT_EQ(outcome.reason, refusal.reason);
    EXPECT_EQ(snapshot(dir.path()), before);
}

class UnreplaceableReport : public testing::TestWithParam<RefusalCase> {};

TEST_P(UnreplaceableReport, LeavesEverythingAsItWasAndTellsWhy) {
    expectRefusedAndUntouched(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnreplaceableReport,
    testing::Values(
        RefusalCase{"DanglingLink",
                    [](const fs::path &d) { link("missing.txt", d / kReportFileName); },
                    kDanglingLinkReason},
        RefusalCase{"DanglingLinkIntoMissingFolder",
                    [](const fs::path &d) { link("nowhere/missing.txt", d / kReportFileName); },
                    kDanglingLinkReason},
        RefusalCase{"DanglingAtTheEndOfAChain",
                    [](const fs::path &d) {
                        link("hop", d / kReportFileName);
                        link("missing.txt", d / "hop");
                    },
                    kDanglingLinkReason},
        RefusalCase{"LinkLoop",
                    [](const fs::path &d) {
                        link("loop", d / kReportFileName);
                        link(std::string(kReportFileName), d / "loop");
                    },
                    "Troppi collegamenti simbolici"},
        RefusalCase{"ChainTooLong",
                    [](const fs::path &d) {
                        makeLongChain(d, 41);
                        writeFile(d / "target.txt", kOldReport, 0644);
                    },
                    "Troppi collegamenti simbolici"},
        RefusalCase{"LinkToAFolder",
                    [](const fs::path &d) {
                        fs::create_directory(d / "elsewhere");
                        link("elsewhere", d / kReportFileName);
                    },
                    "È una cartella"},
        RefusalCase{"LinkToAPipe",
                    [](const fs::path &d) {
                        ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
                        link("pipe", d / kReportFileName);
                    },
                    kNotRegularFileReason},
        RefusalCase{"LinkThroughAFile",
                    [](const fs::path &d) {
                        writeFile(d / "file.txt", kOldReport, 0644);
                        link("file.txt/target.txt", d / kReportFileName);
                    },
                    "Un elemento del percorso non è una cartella"},
        RefusalCase{"LinkToANameTooLong",
                    [](const fs::path &d) { link(std::string(256, 'r'), d / kReportFileName); },
                    "Nome del file troppo lungo"},
        RefusalCase{
            "PipeInTheWay",
            [](const fs::path &d) { ASSERT_EQ(::mkfifo((d / kReportFileName).c_str(), 0644), 0); },
            kNotRegularFileReason}),
    test::CaseName{});

// Sets the process's umask for one test.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask)
        : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }
    UmaskGuard(const UmaskGuard &) = delete;
    UmaskGuard &operator=(const UmaskGuard &) = delete;

private:
    mode_t previous_;
};

struct ModeCase {
    std::string_view name;
    bool existing; // false: no report yet
    mode_t oldMode;
    mode_t umask;
    mode_t newMode;
};

class ReportMode : public testing::TestWithParam<ModeCase> {};

TEST_P(ReportMode, IsTheOldFilesWhateverTheUmask) {
    const ModeCase &c = GetParam();
    test::ScopedTempDir dir;
    if (c.existing) {
        writeFile(kReportFileName, kOldReport, c.oldMode);
    }
    const UmaskGuard umask(c.umask);

    ASSERT_EQ(writeReport().state, ReportState::Written);

    struct stat status {};
    ASSERT_EQ(::lstat(std::string(kReportFileName).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, c.newMode) << std::oct << (status.st_mode & 07777);
    EXPECT_EQ(readBytes(kReportFileName), startReport());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReportMode,
    testing::Values(ModeCase{"PrivateKept", true, 0600, 022, 0600},
                    ModeCase{"GroupReadableKept", true, 0640, 022, 0640},
                    ModeCase{"GroupWritableKept", true, 0664, 022, 0664},
                    ModeCase{"OpenToAllDespiteTheUmask", true, 0666, 077, 0666},
                    ModeCase{"ExecutableKept", true, 0751, 022, 0751},
                    ModeCase{"OthersMoreThanOwner", true, 0604, 0, 0604},
                    // A report is never a program to run with its owner's rights.
                    ModeCase{"SpecialBitsDropped", true, 07755, 022, 0755},
                    ModeCase{"NewFileUnderTheUmask", false, 0, 022, 0644},
                    ModeCase{"NewFileUnderAStrictUmask", false, 0, 077, 0600}),
    test::CaseName{});

struct OwnerCase {
    std::string_view name;
    bool throughLink;
    mode_t mode; // of the old report
};

class ReportOwner : public testing::TestWithParam<OwnerCase> {};

// Only root may give a file to another user.
TEST_P(ReportOwner, StaysTheUsersWhenRootRewritesIt) {
    if (!runningAsRoot()) {
        GTEST_SKIP() << "only root may give the old report to another user";
    }
    test::ScopedTempDir dir;
    const UmaskGuard umask(022);
    const fs::path file =
        GetParam().throughLink ? dir.path() / "target.txt" : dir.path() / kReportFileName;
    writeFile(file, kOldReport, GetParam().mode);
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    if (GetParam().throughLink) {
        link("target.txt", dir.path() / kReportFileName);
    }
    Tree expected = snapshot(dir.path());

    ASSERT_EQ(writeReport().state, ReportState::Written);

    expected.at(file.lexically_relative(dir.path())).content = startReport();
    EXPECT_EQ(snapshot(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Owners, ReportOwner,
                         testing::Values(OwnerCase{"PlainFile", false, 0644},
                                         OwnerCase{"ThroughLink", true, 0640},
                                         // Bits the umask takes from a new file.
                                         OwnerCase{"GroupWritable", false, 0664}),
                         test::CaseName{});

// Runs body in a child, as nobody or as root, in the folder given.
std::string runAs(bool asNobody, const fs::path &folder, const std::function<std::string()> &body);

struct LinkOwnerCase {
    std::string_view name;
    bool asNobody;         // who runs the program; else root
    mode_t workMode;       // of the working folder, which belongs to nobody
    uid_t reportLinkOwner; // of work/Zefra-out.txt -> way/target.txt
    uid_t wayLinkOwner;    // of work/way -> ../private
    bool followed;
};

class LinkOwner : public testing::TestWithParam<LinkOwnerCase> {};

// Another user's link could aim a privileged report at any file, in any
// folder, shared or not: at the report's name only the process's own link is
// followed, further along root's too (on file systems mounted nosuid not even
// those, see the tests of mounted file systems).
TEST_P(LinkOwner, DecidesWhetherTheLinkIsFollowed) {
    const LinkOwnerCase &c = GetParam();
    if (!runningAsRoot()) {
        GTEST_SKIP() << "only root may make links and files that belong to other users";
    }
    test::ScopedTempDir dir;
    struct statvfs fileSystem {};
    ASSERT_EQ(::statvfs(dir.path().c_str(), &fileSystem), 0);
    if (c.followed && (c.reportLinkOwner == 0 || c.wayLinkOwner == 0) &&
        (fileSystem.f_flag & ST_NOSUID) != 0) {
        GTEST_SKIP() << "the temporary folder is on a file system mounted nosuid, where root's "
                        "links are not followed";
    }
    const uid_t targetOwner = c.asNobody ? kOtherUser : 0;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    fs::create_directory(dir.path() / "work");
    fs::create_directory(dir.path() / "private");
    writeFile(dir.path() / "private/target.txt", kOldReport, 0600);
    for (const char *item : {"private", "private/target.txt"}) {
        ASSERT_EQ(::chown((dir.path() / item).c_str(), targetOwner, targetOwner), 0);
    }
    ASSERT_EQ(::chmod((dir.path() / "private").c_str(), 0700), 0);
    link("../private", dir.path() / "work/way");
    link("way/target.txt", dir.path() / "work" / kReportFileName);
    ASSERT_EQ(::chown((dir.path() / "work").c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod((dir.path() / "work").c_str(), c.workMode), 0);
    ASSERT_EQ(::lchown((dir.path() / "work/way").c_str(), c.wayLinkOwner, -1), 0);
    ASSERT_EQ(::lchown((dir.path() / "work" / kReportFileName).c_str(), c.reportLinkOwner, -1), 0);
    Tree expected = snapshot(dir.path());

    const std::string words =
        runAs(c.asNobody, dir.path() / "work", [] { return describe(writeReport()); });

    if (c.followed) {
        EXPECT_EQ(words, "Written: ");
        expected.at("private/target.txt").content = startReport();
    } else {
        EXPECT_EQ(words, "Failed: " + std::string(kForeignLinkReason));
    }
    EXPECT_EQ(snapshot(dir.path()), expected);
}

constexpr uid_t kThirdUser = 12345;

INSTANTIATE_TEST_SUITE_P(
    Owners, LinkOwner,
    testing::Values(
        LinkOwnerCase{"RootFollowsItsOwnLinks", false, 0755, 0, 0, true},
        LinkOwnerCase{"RootRefusesTheUsersLinkInTheUsersFolder", false, 0755, kOtherUser, 0, false},
        LinkOwnerCase{"RootRefusesTheUsersLinkInASharedFolder", false, 01777, kOtherUser, 0, false},
        LinkOwnerCase{"RootRefusesTheUsersLinkOnTheWay", false, 0755, 0, kOtherUser, false},
        LinkOwnerCase{"UserFollowsTheirOwnLinks", true, 0755, kOtherUser, kOtherUser, true},
        LinkOwnerCase{"UserRefusesRootsLinkAtTheReportsName", true, 0755, 0, 0, false},
        LinkOwnerCase{"UserFollowsRootsLinkFurtherAlong", true, 0755, kOtherUser, 0, true},
        LinkOwnerCase{"UserRefusesAnotherUsersLink", true, 01777, kThirdUser, kOtherUser, false}),
    test::CaseName{});

// Root may write any file, so what the user may not write is tried by an
// ordinary user: when the tests run as root, the folder goes to nobody and
// the child becomes nobody.
void handToOrdinaryUser(const fs::path &dir) {
    if (!runningAsRoot()) {
        return;
    }
    for (const auto &item : fs::recursive_directory_iterator(dir)) {
        ASSERT_EQ(::lchown(item.path().c_str(), kOtherUser, kOtherGroup), 0) << item.path();
    }
    ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherGroup), 0);
}

constexpr std::string_view kNoOrdinaryUser = "could not become nobody";

std::string describe(const ReportOutcome &outcome) {
    const std::string_view states[] = {"NotWritten", "Written", "Failed"};
    return std::string(states[static_cast<int>(outcome.state)]) + ": " + outcome.reason;
}

std::string runAs(bool asNobody, const fs::path &folder, const std::function<std::string()> &body) {
    const test::ChildOutcome outcome = test::runInChild([&]() -> std::string {
        if (::chdir(folder.c_str()) != 0) {
            return "no folder " + folder.string();
        }
        if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 ||
                         ::setuid(kOtherUser) != 0)) {
            return std::string(kNoOrdinaryUser);
        }
        return body();
    });
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
        << "child status " << outcome.status;
    return outcome.words;
}

std::string asOrdinaryUser(const std::function<std::string()> &body) {
    const test::ChildOutcome outcome = test::runInChild([&]() -> std::string {
        if (runningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 ||
                                ::setuid(kOtherUser) != 0)) {
            return std::string(kNoOrdinaryUser);
        }
        return body();
    });
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
        << "child status " << outcome.status;
    return outcome.words;
}

// Gives the owner back the right to empty the folders at the end of a test,
// so that the test's folder can be removed.
class Unlocker {
public:
    explicit Unlocker(fs::path dir)
        : dir_(std::move(dir)) {}
    ~Unlocker() {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto item = fs::recursive_directory_iterator(dir_, ignored);
             item != fs::recursive_directory_iterator(); item.increment(ignored)) {
            if (item->is_directory(ignored) && !item->is_symlink(ignored)) {
                fs::permissions(item->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
    }
    Unlocker(const Unlocker &) = delete;
    Unlocker &operator=(const Unlocker &) = delete;

private:
    fs::path dir_;
};

class ProtectedReport : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProtectedReport, IsNotReplacedForAUserWhoMayNotWriteIt) {
    test::ScopedTempDir dir;
    const Unlocker unlocker(dir.path());
    GetParam().make(dir.path());
    handToOrdinaryUser(dir.path());
    const Tree before = snapshot(dir.path());

    const std::string words = asOrdinaryUser([] { return describe(writeReport()); });
    if (words == kNoOrdinaryUser) {
        GTEST_SKIP() << "root here may not become another user, and for root no file is read-only";
    }

    EXPECT_EQ(words, "Failed: " + std::string(GetParam().reason));
    EXPECT_EQ(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, ProtectedReport,
    testing::Values(RefusalCase{"ReadOnlyReport",
                                [](const fs::path &d) {
                                    writeFile(d / kReportFileName, kOldReport, 0444);
                                },
                                "Permesso negato"},
                    RefusalCase{"LinkToAReadOnlyFile",
                                [](const fs::path &d) {
                                    fs::create_directory(d / "elsewhere");
                                    writeFile(d / "elsewhere/target.txt", kOldReport, 0444);
                                    link("elsewhere/target.txt", d / kReportFileName);
                                },
                                "Permesso negato"},
                    RefusalCase{"LinkIntoAFolderNotWritable",
                                [](const fs::path &d) {
                                    fs::create_directory(d / "locked");
                                    writeFile(d / "locked/target.txt", kOldReport, 0644);
                                    ASSERT_EQ(::chmod((d / "locked").c_str(), 0555), 0);
                                    link("locked/target.txt", d / kReportFileName);
                                },
                                "Permesso negato"},
                    RefusalCase{"FolderNotWritable",
                                [](const fs::path &d) {
                                    writeFile(d / kReportFileName, kOldReport, 0644);
                                    ASSERT_EQ(::chmod(d.c_str(), 0555), 0);
                                },
                                "Permesso negato"}),
    test::CaseName{});

class ReadOnlyToRoot : public testing::TestWithParam<RefusalCase> {};

// Root may write any file; a report whose owner took away their own write
// permission is left alone all the same.
TEST_P(ReadOnlyToRoot, IsLeftAloneAndToldAsAFailure) {
    if (!runningAsRoot()) {
        GTEST_SKIP() << "only for root is a read-only file still writable";
    }
    expectRefusedAndUntouched(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, ReadOnlyToRoot,
    testing::Values(
        RefusalCase{"ReadOnlyReport",
                    [](const fs::path &d) { writeFile(d / kReportFileName, kOldReport, 0444); },
                    "Permesso negato"},
        RefusalCase{"ReadOnlyReportOfAnotherUser",
                    [](const fs::path &d) {
                        writeFile(d / kReportFileName, kOldReport, 0444);
                        ASSERT_EQ(::chown((d / kReportFileName).c_str(), kOtherUser, kOtherGroup),
                                  0);
                    },
                    "Permesso negato"},
        RefusalCase{"WritableForTheGroupOnly",
                    [](const fs::path &d) { writeFile(d / kReportFileName, kOldReport, 0464); },
                    "Permesso negato"},
        RefusalCase{"LinkToAReadOnlyFile",
                    [](const fs::path &d) {
                        fs::create_directory(d / "elsewhere");
                        writeFile(d / "elsewhere/target.txt", kOldReport, 0444);
                        link("elsewhere/target.txt", d / kReportFileName);
                    },
                    "Permesso negato"}),
    test::CaseName{});

// The same child, given a report it may write, replaces it: the refusals
// above come from the permissions, not from the way the child is run.
TEST(ProtectedReport, AUserStillRewritesWhatTheyMayWrite) {
    test::ScopedTempDir dir;
    writeFile(dir.path() / kReportFileName, kOldReport, 0644);
    handToOrdinaryUser(dir.path());
    const std::string words = asOrdinaryUser([] { return describe(writeReport()); });
    if (words == kNoOrdinaryUser) {
        GTEST_SKIP() << "root here may not become another user, and for root no file is read-only";
    }
    EXPECT_EQ(words, "Written: ");
    EXPECT_EQ(readBytes(dir.path() / kReportFileName), startReport());
}

// The working folder removed while the program runs: nowhere to write.
TEST(WorkingFolder, DeletedIsAFailureThatSaysSo) {
    test::ScopedTempDir dir;
    ASSERT_EQ(writeReport().state, ReportState::Written);
    fs::remove_all(dir.path());

    const ReportOutcome outcome = writeReport();

    EXPECT_EQ(outcome.state, ReportState::Failed);
    EXPECT_EQ(outcome.reason, "Cartella inesistente");
    EXPECT_FALSE(fs::exists(dir.path()));
}

struct SizeLimitCase {
    std::string_view name;
    rlim_t limit; // bytes
};

class SizeLimit : public testing::TestWithParam<SizeLimitCase> {};

// SIGXFSZ at its default would end the program at the first byte over the
// limit; the program ignores it, as the child does here through the same call.
TEST_P(SizeLimit, IsAnOrdinaryFailure) {
    test::ScopedTempDir dir;
    ASSERT_EQ(writeReport().state, ReportState::Written);

    const test::ChildOutcome outcome = test::runInChild([] {
        std::signal(SIGXFSZ, SIG_DFL);
        ignoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = GetParam().limit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return std::string("no limit set");
        }
        Form1 form;
        form.ChkOutput.Value = 1;
        form.TxtF.Text = "1000";
        return describe(test::recalculate(form));
    });

    ASSERT_TRUE(WIFEXITED(outcome.status))
        << "the child ended by signal "
        << (WIFSIGNALED(outcome.status) ? WTERMSIG(outcome.status) : 0);
    EXPECT_EQ(outcome.words, "Failed: File troppo grande");
    const Tree after = snapshot(dir.path());
    ASSERT_EQ(after.size(), 1u) << "left behind: " << std::prev(after.end())->first;
    EXPECT_EQ(after.at(std::string(kReportFileName)).content, startReport());
}

INSTANTIATE_TEST_SUITE_P(Limits, SizeLimit,
                         testing::Values(SizeLimitCase{"NoBytes", 0},
                                         SizeLimitCase{"HalfWay", 400}),
                         test::CaseName{});

} // namespace
} // namespace zefra
