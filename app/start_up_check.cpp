// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up_check.h"

#include "app/command_line.h"
#include "app/display_probe.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zefra::app {

namespace {

constexpr const char *kNoDisplay =
    "zefra-calc: nessuno schermo su cui aprire la finestra (DISPLAY o WAYLAND_DISPLAY "
    "assenti o non raggiungibili).\n";
constexpr const char *kQtFailed = "zefra-calc: Qt non è riuscito ad aprire la finestra:\n";

// A part of a message's context, kept as given: Qt prints a missing one
// otherwise than an empty one.
class HeldText {
public:
    explicit HeldText(const char *text)
        : missing_(text == nullptr)
        , text_(missing_ ? "" : text) {}

    const char *get() const { return missing_ ? nullptr : text_.c_str(); }

private:
    bool missing_;
    std::string text_;
};

struct HeldMessage {
    QtMsgType type;
    HeldText file;
    int line;
    HeldText function;
    HeldText category;
    QString text;
};

struct State {
    // A copy: QApplication takes its own options out of argv.
    std::vector<std::string> arguments;
    QtMessageHandler previous = nullptr;
    bool holding = true;
    std::vector<HeldMessage> held;
};
State state;

void passHeldOn() {
    for (const HeldMessage &message : state.held) {
        const QMessageLogContext context(message.file.get(), message.line, message.function.get(),
                                         message.category.get());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

void check(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        if (state.holding && !displayForPlatform(state.arguments)) {
            std::fputs(kNoDisplay, stderr);
        } else {
            std::fputs(kQtFailed, stderr);
            passHeldOn();
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
        // Nothing is open or half written; Qt's state is not fit for the
        // destructors of a normal exit.
        std::_Exit(kExitNoWindow);
    }
    if (!state.holding) {
        state.previous(type, context, text);
        return;
    }
    state.held.push_back({type, HeldText(context.file), context.line, HeldText(context.function),
                          HeldText(context.category), text});
}

} // namespace

StartUpCheck::StartUpCheck(int argc, char **argv) {
    state.arguments.assign(argv, argv + argc);
    state.holding = true;
    state.previous = qInstallMessageHandler(check);
}

StartUpCheck::~StartUpCheck() {
    qInstallMessageHandler(state.previous);
    passHeldOn();
}

void StartUpCheck::applicationCreated() {
    state.holding = false;
    passHeldOn();
}

} // namespace zefra::app
