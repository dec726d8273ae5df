// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include "app/command_line.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zefra::ui {

namespace {

constexpr const char *kNoDisplay =
    "zefra-calc: nessuno schermo su cui aprire la finestra (DISPLAY o WAYLAND_DISPLAY "
    "assenti o non raggiungibili).\n";

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        // Nothing is open or half written yet; Qt's state is not fit for the
        // destructors of a normal exit.
        std::_Exit(kExitNoDisplay);
    }
    heldMessages.push_back({type, context.file != nullptr ? context.file : "", context.line,
                            context.function != nullptr ? context.function : "",
                            context.category != nullptr ? context.category : "", text});
}

} // namespace

DisplayCheck::DisplayCheck() {
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayCheck::~DisplayCheck() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace zefra::ui
