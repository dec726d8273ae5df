// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a session or of the system sends the program SIGTERM, a closed
// terminal SIGHUP. Either closes every window as the close button does, so
// that the program leaves as it always does: the window goes at once and the
// last report reaches the disk before the process ends. The signal handler
// only writes a byte into a pipe; the GUI thread does the rest.

namespace zefra::app {

// Set once, with the application made.
void leaveOnTermination();

} // namespace zefra::app
