#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Leaving while a print is being handed over to a private CUPS daemon that
# stopped (SIGSTOP) as it took the page. The window goes at once either way.
# Once the daemon runs again within the few seconds the program gives a
# print under way, the page comes out and the program ends. Once it runs
# again only later, the program has given the print up: it cancels the job,
# waits for the daemon to confirm, and ends; nothing prints and the queue
# holds nothing of it. Skips where the daemon cannot run (not root).
#
# usage: print_on_leave_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

app=${1:?usage: print_on_leave_test.sh ZEFRA_CALC}
# The program's grace for a print under way when it is left, in milliseconds.
grace_ms=3000

cups_require
e2e_require Xvfb xdotool strace
e2e_init
cups_start
e2e_start_xvfb

# Prints, leaves while the daemon holds the page, and lets the daemon run
# again $1 ms after OK in the farewell box; checks that the window went at
# once and the program ended with status 0.
leave_during_hand_over() {
    e2e_start_app "$app"
    e2e_wait_main_window
    # Command2 is two stops back from TxtF.
    e2e_keys shift+Tab shift+Tab
    cups_freeze_at_next_page
    e2e_keys space
    e2e_wait_box
    e2e_keys Return
    cups_wait_frozen_at_page
    e2e_focus_main
    e2e_keys alt+e
    e2e_wait_box
    e2e_keys Return
    local left_at
    left_at=$(cups_ms)
    main_gone() {
        e2e_window_gone "$e2e_main_win"
    }
    cups_wait_ms 1000 main_gone || e2e_fail "the window is still shown 1 s after OK in the farewell box"
    cups_wait_ms "$1" false
    e2e_app_alive || e2e_fail "the program ended before the daemon answered"
    cups_thaw
    cups_wait_ms 10000 e2e_app_ended || e2e_fail "the program is still running 10 s after the daemon answered"
    e2e_note "ended $(($(cups_ms) - left_at)) ms after OK, the daemon running again after $1 ms"
    local status=0
    wait "$e2e_app_pid" || status=$?
    ((status == 0)) || e2e_fail "the program ended with status $status"
}

printed_jobs_are() {
    (($(cups_printed_jobs) == $1))
}

queue_empty_soon() {
    cups_wait_ms 5000 cups_queue_empty || e2e_fail "the queue still holds: $(lpstat -l -o)"
}

e2e_note "the daemon runs again within the grace"
leave_during_hand_over $((grace_ms / 3))
cups_wait_ms 20000 printed_jobs_are 1 ||
    e2e_fail "the page asked for did not come out: $(lpstat -o); $(cups_log)"
queue_empty_soon

e2e_note "the daemon runs again only after the grace"
leave_during_hand_over $((grace_ms + 500))
queue_empty_soon
! cups_wait_ms 5000 printed_jobs_are 2 ||
    e2e_fail "the print given up came out: $(cat "$e2e_tmp/cups/log/page_log")"

cups_stop
echo "PASS: leaving during a print, the window went at once; the page came out when the daemon answered within the grace, and was cancelled, leaving nothing queued, when it answered later"
