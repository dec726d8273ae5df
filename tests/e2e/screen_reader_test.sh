#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read through the real AT-SPI bus, as a screen reader
# reads it: a private Xvfb, a private session bus with the accessibility bus
# of at-spi2-core running and switched on before the program starts, as a
# desktop session has it, then screen_reader.py. The program is left as a
# user leaves it.
#
# usage: screen_reader_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"

app=${1:?usage: screen_reader_test.sh ZEFRA_CALC}
launcher=/usr/libexec/at-spi-bus-launcher
reader=/usr/bin/python3

e2e_require Xvfb xdotool xprop dbus-daemon dbus-send
[[ -x $launcher ]] || e2e_fail "missing $launcher (at-spi2-core)"
"$reader" -c 'import pyatspi' 2>/dev/null || e2e_fail "missing pyatspi for $reader (python3-pyatspi)"
e2e_init
e2e_start_xvfb

# A session bus of the test's own.
dbus-daemon --session --nofork --print-address=3 3>"$e2e_tmp/bus" 2>"$e2e_tmp/bus.log" &
e2e_track $!
e2e_wait_for 10 test -s "$e2e_tmp/bus" || e2e_fail "no session bus: $(cat "$e2e_tmp/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_tmp/bus")
export DBUS_SESSION_BUS_ADDRESS

bus_has_a11y() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# The accessibility bus, published on the session bus and on the X root
# window, where Qt looks for it when it starts (Qt reads whether it is
# switched on only then).
start_a11y_bus() {
    "$launcher" --launch-immediately >"$e2e_tmp/launcher.log" 2>&1 &
    e2e_track $!
    e2e_wait_for 10 bus_has_a11y ||
        e2e_fail "the accessibility bus did not start: $(cat "$e2e_tmp/launcher.log")"
    e2e_wait_for 10 xprop_has_bus || e2e_fail "the accessibility bus is not on the root window"
}

xprop_has_bus() {
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q '='
}

# As a screen reader does when it starts.
switch_on() {
    local property
    for property in IsEnabled ScreenReaderEnabled; do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:$property \
            variant:boolean:true >/dev/null || e2e_fail "could not switch accessibility on"
    done
}

start_a11y_bus
switch_on
e2e_start_app "$app"
e2e_wait_main_window

timeout 120 "$reader" "$here/screen_reader.py" || e2e_fail "the screen reader's view is wrong"
e2e_app_alive || e2e_fail "the program ended while being read"
e2e_leave
echo "PASS: read through AT-SPI"
