#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing while the print server is alive but stalled: a private CUPS
# daemon with its default queue, stopped with SIGSTOP once the queue is set
# up. After Command2 and OK the program must not wait for it: within a
# second the window has painted over the closed box and a digit typed into
# TxtF has reached the report; the box about the silent print service comes
# at the bound and not before; Esci then ends the program at once, with
# status 0, while the daemon still sleeps. Skips where the daemon cannot run
# (not root).
#
# usage: stalled_print_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

app=${1:?usage: stalled_print_test.sh ZEFRA_CALC}
# The program's bound on the print service's answer, in milliseconds.
bound_ms=15000

cups_require
e2e_require Xvfb xdotool import compare
e2e_init
cups_start
e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window

report=$e2e_work/Zefra-out.txt
# ChkOutput is the stop before TxtF: tick it, so that every input shows.
e2e_keys shift+Tab space
e2e_wait_for "$E2E_WAIT" test -s "$report" || e2e_fail "ticking the report box wrote no report"

cups_freeze
# Command2, the stop before ChkOutput.
e2e_keys shift+Tab
before=$e2e_tmp/before.png
e2e_grab "$before"
e2e_keys space
e2e_wait_box
confirm_win=$e2e_box_win
e2e_keys Return
ok_at=$(cups_ms)

# The area of the closed box shows the window again: the program painted it.
painted_again() {
    e2e_window_gone "$confirm_win" || return 1
    e2e_grab "$e2e_tmp/after.png"
    local rmse
    rmse=$(compare -metric RMSE "$before" "$e2e_tmp/after.png" null: 2>&1 |
        sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
    [[ -n $rmse ]] && awk -v d="$rmse" 'BEGIN { exit !(d < 0.01) }'
}
cups_wait_ms 1000 painted_again ||
    e2e_fail "the window did not paint over the closed box within 1 s of OK"
e2e_note "painted again $(($(cups_ms) - ok_at)) ms after OK"

# Back to TxtF (Command2, ChkOutput, TxtF) and one more digit for the focal.
e2e_focus_main
e2e_keys Tab Tab End
typed_at=$(cups_ms)
e2e_type 5
report_has_digit() {
    grep -q 'FOCALE 20005 mm' "$report"
}
cups_wait_ms 1000 report_has_digit || e2e_fail "the typed digit did not reach the report within 1 s"
e2e_note "report rewritten $(($(cups_ms) - typed_at)) ms after the key"

# The box about the silent print service: at the bound, not before.
other_box() {
    e2e_other_windows "$e2e_main_win" >/dev/null
}
cups_wait_ms $((bound_ms + 10000)) other_box || e2e_fail "no box about the silent print service"
box_at=$(cups_ms)
silent_win=$(e2e_other_windows "$e2e_main_win" | head -n 1)
e2e_note "box \"$(xdotool getwindowname "$silent_win")\" $((box_at - ok_at)) ms after OK"
((box_at - ok_at >= bound_ms - 1000)) || e2e_fail "a box came $((box_at - ok_at)) ms after OK, before the bound"
e2e_wait_focus "$silent_win"
e2e_keys Return
e2e_wait_for "$E2E_WAIT" e2e_window_gone "$silent_win" || e2e_fail "Enter did not close the box"

# Leaving while the print still waits on the sleeping daemon.
e2e_focus_main
e2e_keys alt+e
e2e_wait_box
e2e_keys Return
left_at=$(cups_ms)
cups_wait_ms 3000 e2e_app_ended || e2e_fail "the program is still running 3 s after OK in the farewell box"
e2e_note "ended $(($(cups_ms) - left_at)) ms after OK in the farewell box"
status=0
wait "$e2e_app_pid" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status"
kill -0 "$cups_pid" 2>/dev/null || e2e_fail "the daemon ended while stopped"

cups_thaw
cups_stop
echo "PASS: the window answered while the print server slept, and Esci ended the program at once"
