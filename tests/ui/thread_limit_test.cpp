// SPDX-License-Identifier: GPL-3.0-or-later
// The program when the system lets it make no more threads, as under
// ulimit -u: Stampa and OK tell in a box that printing cannot start now, the
// window goes on, and once threads can be made again Stampa prints (here
// with no print server, so it finds no default printer). The limit on
// processes does not bind root, so run as root the test first becomes the
// user nobody, once it has loaded the print module: the build may lie in a
// folder that nobody cannot read, as root's own home.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"
#include "ui/printing/print_job.h"
#include "ui/printing/window_printer.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <dlfcn.h>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

using zefra::test::control;
using zefra::test::MessageBoxAnswerer;
using zefra::ui::PrintOutcome;
using Answer = zefra::test::MessageBoxAnswerer::Answer;

Q_DECLARE_METATYPE(zefra::ui::PrintOutcome)

namespace {

constexpr uid_t kNobody = 65534;

// No process or thread more for this user while it lives.
class NoMoreThreads {
public:
    NoMoreThreads() {
        getrlimit(RLIMIT_NPROC, &previous_);
        const rlimit none{.rlim_cur = 0, .rlim_max = previous_.rlim_max};
        setrlimit(RLIMIT_NPROC, &none);
    }
    ~NoMoreThreads() { setrlimit(RLIMIT_NPROC, &previous_); }
    NoMoreThreads(const NoMoreThreads &) = delete;
    NoMoreThreads &operator=(const NoMoreThreads &) = delete;

private:
    rlimit previous_{};
};

bool threadStarts() {
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

} // namespace

class ThreadLimitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qRegisterMetaType<PrintOutcome>();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void printSaysItCannotStartNow() {
        zefra::test::WindowFixture fixture;
        QVERIFY(fixture.show());
        zefra::ui::WindowPrinter &printer = fixture.window.windowPrinter();
        QSignalSpy finished(&printer, &zefra::ui::WindowPrinter::finished);
        auto *stampa = control<QPushButton>(fixture.window, "Command2");
        const MessageBoxAnswerer answerer{Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok};
        {
            const NoMoreThreads limit;
            if (threadStarts()) {
                QSKIP("the limit on processes does not bind this user (CAP_SYS_RESOURCE?)");
            }
            QTest::mouseClick(stampa, Qt::LeftButton);
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().value<PrintOutcome>(), PrintOutcome::NotStarted);
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().back().text, zefra::ui::toQString(zefra::ui::kPrintCannotStart));
        QCOMPARE(answerer.shown().back().icon, QMessageBox::Warning);
        QVERIFY(!printer.busy());
        QVERIFY(fixture.window.isVisible());

        QTest::mouseClick(stampa, Qt::LeftButton);
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.back().front().value<PrintOutcome>(), PrintOutcome::NoDefaultPrinter);
        QCOMPARE(answerer.shown().size(), 4);
        QCOMPARE(answerer.shown().back().text, zefra::ui::toQString(zefra::ui::kNoDefaultPrinter));
    }
};

// Loads the module by the path the program asks for it by; asked for again,
// the dynamic loader hands out the module it has, reading nothing.
bool loadPrintModule() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string module = program.parent_path().string() + "/" ZEFRA_PRINT_MODULE_FROM_PROGRAM;
    if (dlopen(module.c_str(), RTLD_NOW) == nullptr) {
        std::fprintf(stderr, "could not load the print module: %s\n", dlerror());
        return false;
    }
    return true;
}

int main(int argc, char **argv) {
    if (geteuid() == 0) {
        if (!loadPrintModule()) {
            return 1;
        }
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0) {
            std::perror("could not become the user nobody");
            return 1;
        }
    }
    QApplication application(argc, argv);
    ThreadLimitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "thread_limit_test.moc"
