// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Workaround for Qt 6.4's Wayland client (Debian 12's Qt): its teardown can
// hang, its event thread waiting for a read that never comes (2 to 3 exits
// in 12 under Weston). To see it: leave the program under Weston with
// QT_QPA_PLATFORM=wayland a dozen times. Built for Qt 6.4 only: with a newer
// Qt the program ends through Qt's teardown, and the compositor tests in
// tests/e2e tell whether it still hangs.

namespace zefra::app {

// On Wayland, ends the process with status at once, without Qt's teardown;
// elsewhere returns. Nothing is pending by then: as the application quit,
// the window waited for the last report and for a print under way.
void endWithoutWaylandTeardown(int status);

} // namespace zefra::app
