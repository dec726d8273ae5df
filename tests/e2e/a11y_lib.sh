# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop a screen reader needs, for the tests that read the program as
# one: a session bus of the test's own and the accessibility bus of
# at-spi2-core on it, published on the X root window and switched on before
# the program starts, as a desktop session has it (Qt reads whether it is on
# only when it starts). Sourced after e2e_lib.sh, once Xvfb runs.

a11y_launcher=/usr/libexec/at-spi-bus-launcher

a11y_require() {
    e2e_require xprop dbus-daemon dbus-send
    [[ -x $a11y_launcher ]] || e2e_fail "missing $a11y_launcher (at-spi2-core)"
}

a11y_bus_has_a11y() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

a11y_root_has_bus() {
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q '='
}

# Starts the session bus and the accessibility bus and switches it on, as a
# screen reader does when it starts. Exports DBUS_SESSION_BUS_ADDRESS.
a11y_start() {
    dbus-daemon --session --nofork --print-address=3 3>"$e2e_tmp/bus" 2>"$e2e_tmp/bus.log" &
    e2e_track $!
    e2e_wait_for 10 test -s "$e2e_tmp/bus" || e2e_fail "no session bus: $(cat "$e2e_tmp/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_tmp/bus")
    export DBUS_SESSION_BUS_ADDRESS

    "$a11y_launcher" --launch-immediately >"$e2e_tmp/launcher.log" 2>&1 &
    e2e_track $!
    e2e_wait_for 10 a11y_bus_has_a11y ||
        e2e_fail "the accessibility bus did not start: $(cat "$e2e_tmp/launcher.log")"
    e2e_wait_for 10 a11y_root_has_bus || e2e_fail "the accessibility bus is not on the root window"

    local property
    for property in IsEnabled ScreenReaderEnabled; do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:$property \
            variant:boolean:true >/dev/null || e2e_fail "could not switch accessibility on"
    done
}
