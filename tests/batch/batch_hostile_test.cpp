// SPDX-License-Identifier: GPL-3.0-or-later
// What a careless script feeds the batch: lines and fields without end,
// /dev/zero, an output nobody takes, memory that runs out, a terminal's
// Ctrl-D and rows that come slowly. Each ends the run honestly: an Italian
// message that names the line and quotes at most a short prefix, status 2,
// the rows already computed kept, and memory that stays within bounds.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "batch_io.h"
#include "case_names.h"
#include "tests/report_file/child_process.h"

namespace zefra {
namespace {

using batch::Column;
using batch::Output;
using test::CaseName;
using test::csvRecords;
using test::PrintTo;

// The peak of resident memory from here on: Linux starts its count again.
class MemoryPeak {
public:
    MemoryPeak() {
        std::FILE *reset = std::fopen("/proc/self/clear_refs", "w");
        counted_ = reset != nullptr && std::fputs("5", reset) >= 0;
        counted_ = reset != nullptr && std::fclose(reset) == 0 && counted_;
        start_ = field("VmRSS:");
    }
    // How far the peak rose above the memory in use at the start, in KiB;
    // 0 where the system keeps no such count.
    long rise() const { return counted_ ? field("VmHWM:") - start_ : 0; }

private:
    static long field(std::string_view name) {
        std::FILE *status = std::fopen("/proc/self/status", "r");
        char line[256];
        long kib = 0;
        while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
            if (std::string_view(line).starts_with(name)) {
                kib = std::atol(line + name.size());
            }
        }
        if (status != nullptr) {
            std::fclose(status);
        }
        return kib;
    }
    bool counted_ = false;
    long start_ = 0;
};

// Far below what a reader that keeps a whole line takes for these inputs
// (gigabytes), far above the reader's own bounds.
constexpr long kMemoryBoundKib = 32 * 1024;

struct HostileCase {
    std::string_view name;
    // Standard input after a header "Focale": head, then count times the
    // byte repeated, then tail.
    std::string head;
    char repeated;
    std::size_t count;
    std::string tail;
    std::size_t records; // computed before the fault
    int status;
    std::string message; // after "zefra-calc: standard input, "
};

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsHonestlyWithinBoundedMemory) {
    const HostileCase &c = GetParam();
    const std::string input = "Focale\r\n" + c.head + std::string(c.count, c.repeated) + c.tail;
    const MemoryPeak peak;
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv), input);
    EXPECT_LT(peak.rise(), kMemoryBoundKib);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, "zefra-calc: standard input, " + c.message + "\n");
    const auto records = csvRecords(outcome.out);
    ASSERT_FALSE(records.empty()) << "the header is lost";
    EXPECT_EQ(records.size() - 1, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileInput,
    testing::Values(HostileCase{"LineOfSeparators", "100\r\n", ';', 50'000'000, "", 1, 2,
                                "riga 3: la riga ha più di 64 campi"},
                    HostileCase{"LineOfBlanks", "", ' ', 50'000'000, "", 0, 2,
                                "riga 2: un campo supera 32766 byte"},
                    HostileCase{"FieldWithoutEnd", "", 'x', 100'000'000, "", 0, 2,
                                "riga 2: un campo supera 32766 byte"},
                    HostileCase{"QuotedFieldOverManyLines", "\"", '\n', 40'000, "", 0, 2,
                                "riga 2: un campo supera 32766 byte"},
                    HostileCase{"FieldsUnderTheirBoundInALineOverIt",
                                std::string(30'000, '1') + ";", '2', 30'000,
                                ";" + std::string(30'000, '3'), 0, 2,
                                "riga 2: la riga supera 65536 byte"},
                    // At the bound the field is a value, and the message quotes only
                    // its start.
                    HostileCase{"FieldAtItsBound", "", '1', 32766, "\r\n", 1, 1,
                                "riga 2: Errore nell'input dei dati: Focale \"" +
                                    std::string(64, '1') + "…\""}),
    CaseName{});

TEST(HostileInput, DevZeroEndsAtItsFirstLine) {
    const MemoryPeak peak;
    const auto outcome = test::runBatchOn(
        {.axes = {}, .rowsFile = "/dev/zero", .output = Output::Testo, .exactField = false});
    EXPECT_LT(peak.rise(), kMemoryBoundKib);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "zefra-calc: /dev/zero, riga 1: un campo supera 32766 byte\n");
}

// The message quotes a long value's start, cut where a character starts.
TEST(HostileInput, AnUnknownChoiceIsQuotedShort) {
    const auto outcome = test::runBatchOn(test::fromStandardInput(Output::Csv),
                                          "Unità\r\n" + std::string(63, 'a') + "è\r\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "zefra-calc: standard input, riga 2: unità sconosciuta: \"" +
                               std::string(63, 'a') + "…\" (gradi, primi, secondi)\n");
}

// More rows than any run could finish: only stopping at the first failed
// write lets these tests end.
batch::Request endlessTable() {
    std::vector<std::string> values;
    for (int i = 1; i <= 1000; ++i) {
        values.push_back(std::to_string(i));
    }
    return {.axes = {{Column::Focale, values},
                     {Column::Oggetto, values},
                     {Column::Declinazione, {"0", "1", "2"}},
                     {Column::Stampa, {"10x15", "13x18"}}},
            .rowsFile = {},
            .output = Output::Csv,
            .exactField = false};
}

TEST(FailedWrite, ToAFullDiskStopsAtOnce) {
    std::FILE *full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "this machine has no /dev/full";
    }
    test::MemoryStream err;
    const int status = batch::runBatch(endlessTable(), stdin, full, err.file());
    std::fclose(full);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.take(),
              "zefra-calc: scrittura dell'uscita non riuscita: Spazio esaurito sul disco\n");
}

struct IgnoredPipeSignal {
    IgnoredPipeSignal() { previous = std::signal(SIGPIPE, SIG_IGN); }
    ~IgnoredPipeSignal() { std::signal(SIGPIPE, previous); }
    void (*previous)(int);
};

TEST(FailedWrite, ToAClosedPipeStopsAtOnce) {
    const IgnoredPipeSignal ignored;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::FILE *out = ::fdopen(ends[1], "w");
    test::MemoryStream err;
    const int status = batch::runBatch(endlessTable(), stdin, out, err.file());
    std::fclose(out);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.take(),
              "zefra-calc: scrittura dell'uscita non riuscita: chi la leggeva l'ha chiusa\n");
}

#if defined(__SANITIZE_ADDRESS__)
#define ZEFRA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEFRA_ADDRESS_SANITIZER 1
#endif
#endif

// A row too large for the memory left, between two that fit: the first row
// goes out, then the message, status 2.
TEST(OutOfMemory, IsToldAfterTheRowsWritten) {
#ifdef ZEFRA_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#else
    const test::ChildOutcome outcome = test::runInChild([] {
        const std::string huge(256u << 20, '1');
        batch::Request request{.axes = {{Column::Focale, {"500", huge, "600"}}},
                               .rowsFile = {},
                               .output = Output::Csv,
                               .exactField = false};
        // Room for the run, none for another copy of the huge value.
        rlimit limit{};
        std::FILE *status = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (status == nullptr || std::fscanf(status, "%lu", &pages) != 1) {
            return std::string("no statm");
        }
        std::fclose(status);
        limit.rlim_cur = limit.rlim_max =
            pages * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
        test::MemoryStream out;
        test::MemoryStream err;
        ::setrlimit(RLIMIT_AS, &limit);
        const int exit = batch::runBatch(request, stdin, out.file(), err.file());
        return std::to_string(exit) + "|" + std::to_string(csvRecords(out.take()).size()) + "|" +
               err.take();
    });
    EXPECT_EQ(outcome.words, "2|2|zefra-calc: memoria esaurita\n");
#endif
}

// A terminal gives end of input once for each Ctrl-D: the rows end at the
// first, and what the user types after it is not read.
TEST(StandardInput, OneCtrlDEndsTheRowsAtATerminal) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        GTEST_SKIP() << "no pseudo-terminal to type on";
    }
    const std::string typed = "Focale\n500\n\x04"
                              "600\n\x04";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::FILE *terminal = ::fdopen(slave, "r");
    test::MemoryStream out;
    test::MemoryStream err;
    const int status =
        batch::runBatch(test::fromStandardInput(Output::Csv), terminal, out.file(), err.file());
    std::fclose(terminal);
    ::close(master);
    EXPECT_EQ(status, 0);
    const auto records = csvRecords(out.take());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][0], "500");
}

// Reads from the pipe until the text holds what is awaited; a batch that
// kept its rows would leave this waiting, and the test's time limit ends it.
std::string readUntil(int fd, std::string_view awaited) {
    std::string text;
    char buffer[4096];
    while (text.find(awaited) == std::string::npos) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(StandardInput, EachRowFromAPipeGoesOutBeforeTheNextComes) {
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    std::FILE *rows = ::fdopen(in[0], "r");
    std::FILE *results = ::fdopen(out[1], "w");
    test::MemoryStream err;
    int status = -1;
    std::thread batch([&] {
        status = batch::runBatch(test::fromStandardInput(Output::Csv), rows, results, err.file());
        std::fclose(results);
    });
    const auto send = [&](std::string_view text) {
        ASSERT_EQ(::write(in[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    send("Focale\n500\n");
    const std::string first = readUntil(out[0], "\r\n500;");
    send("600\n");
    ::close(in[1]);
    const std::string rest = readUntil(out[0], "\r\n600;");
    batch.join();
    std::fclose(rows);
    ::close(out[0]);
    EXPECT_EQ(status, 0);
    EXPECT_NE(first.find("\r\n500;"), std::string::npos);
    EXPECT_NE(rest.find("600;"), std::string::npos);
}

} // namespace
} // namespace zefra
