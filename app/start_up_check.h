// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt ends a program that it cannot start with a fatal message and an abort:
// from QApplication's constructor when it cannot create its platform, from
// the first window when the platform has no screen. While a StartUpCheck
// lives, a fatal message instead ends the program with kExitNoWindow: with
// one Italian line on standard error when no display answers for the
// platform asked for, else with an Italian line followed by Qt's own
// messages. Until the application exists Qt's other messages are held back,
// as Qt words them: where no display answers they only say the same, and the
// one line stands alone.

namespace zefra::app {

class StartUpCheck {
public:
    StartUpCheck(int argc, char **argv);
    ~StartUpCheck();
    StartUpCheck(const StartUpCheck &) = delete;
    StartUpCheck &operator=(const StartUpCheck &) = delete;

    // Prints the messages held so far and every later one at once.
    void applicationCreated();
};

// The X server of the display named (DISPLAY's for none) answers, as Qt's X11
// platform connects to it.
bool x11Answers(const char *display);

// The compositor answers on its socket, where the Wayland client library
// looks for it.
bool waylandAnswers();

} // namespace zefra::app
