#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing with no printer at all: CUPS_SERVER names a socket where nothing
# listens. After Command2 and OK the program must say so in a message box of
# its own and go on: the box closes with Enter, the window still answers
# (Alt+E brings the farewell box) and the program ends normally.
#
# usage: no_printer_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"

app=${1:?usage: no_printer_test.sh ZEFRA_CALC}

e2e_require Xvfb xdotool
e2e_init
export CUPS_SERVER=$e2e_tmp/no-daemon.sock

e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window

e2e_keys shift+Tab shift+Tab space
e2e_wait_box
confirm_win=$e2e_box_win
e2e_keys Return

other_window() {
    e2e_other_windows "$e2e_main_win" "$confirm_win" >/dev/null
}
e2e_wait_for "$E2E_WAIT" other_window ||
    e2e_fail "no message box after printing without a printer; program output: $(cat "$e2e_tmp/app.log")"
notice_win=$(e2e_other_windows "$e2e_main_win" "$confirm_win" | head -n 1)
e2e_note "message box: $(xdotool getwindowname "$notice_win")"
e2e_wait_focus "$notice_win"
e2e_keys Return
e2e_wait_for "$E2E_WAIT" e2e_window_gone "$notice_win" || e2e_fail "Enter did not close the message box"
e2e_app_alive || e2e_fail "the program ended after the failed print"

e2e_leave
echo "PASS: no printer, a message box, and the program went on"
