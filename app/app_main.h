// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The body of the program's main, behind one hook: the program passes a hook
// that runs the event loop, a test one that runs its test cases against the
// very window the program would show.

#include <functional>

class QApplication;

namespace zefra::ui {
class MainWindow;
} // namespace zefra::ui

namespace zefra::app {

// Creates the application and the window, shows the window centred on the
// screen with the focus in TxtF, and returns what exec returns.
int runApplication(int argc, char **argv,
                   const std::function<int(QApplication &, ui::MainWindow &)> &exec);

} // namespace zefra::app
