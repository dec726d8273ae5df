#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing while the print server is alive but stalled, a private CUPS daemon
# stopped with SIGSTOP for 20 s: once before Stampa, so that it hangs while
# the program looks up the printer, and then at the moment it takes the page
# (its rename of the received document), so that it holds the whole page and
# has not answered. The program must not wait for it: within a second of OK
# the window has painted over the closed box and a digit typed into TxtF has
# reached the report. The box about the silent print service comes at the
# bound and not before; from then on that print keeps its word: Stampa again
# says the same until the server answers, nothing of that print comes out
# once the server runs again (the job the server took is cancelled), and the
# next Stampa prints exactly one page. Stopped as it starts the job the
# program released, the server has the print: the box must not say that
# printing is impossible, and the page comes out once. Leaving while the stalled server
# holds the page ends the program at once, with status 0, and nothing prints
# later; so does the end of the X server. The rendered page is never in
# $TMPDIR. Skips where the daemon cannot run (not root).
#
# usage: stalled_print_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

app=${1:?usage: stalled_print_test.sh ZEFRA_CALC}
# The program's bound on the print service's answer, in milliseconds.
bound_ms=15000
# How long the daemon sleeps each time, past the bound.
stall_ms=20000
# How long a page takes to come out of a running daemon is about 0.4 s.
print_ms=5000

cups_require
e2e_require Xvfb xdotool import compare strace
e2e_init
export TMPDIR=$e2e_tmp/tmpdir
mkdir -p "$TMPDIR"
cups_start
e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window

no_page_in_tmpdir() {
    local left
    left=$(find "$TMPDIR" -mindepth 1)
    [[ -z $left ]] || e2e_fail "$1, \$TMPDIR holds: $(ls -la "$TMPDIR")"
}

pdfs_done() {
    (($(cups_printed_jobs) == $1)) && cups_queue_empty
}

# Waits for the $1-th printed job since the daemon started, checks that
# each printed one page and that no other job prints.
expect_pdfs() {
    cups_wait_ms $((print_ms * 4)) pdfs_done "$1" ||
        e2e_fail "expected $1 printed job(s), found $(cups_printed_jobs): $(lpstat -o); $(cups_log)"
    ! cups_job_failed || e2e_fail "a print job failed: $(cups_log)"
    ! cups_wait_ms "$print_ms" pdfs_done $(($1 + 1)) || e2e_fail "a job more than the $1 expected printed"
    [[ $(cups_printed_pages | sort -u) == 1 ]] || e2e_fail "not one page a job: $(cups_printed_pages)"
}

# After the stall: nothing of the given-up print comes out, the server keeps
# none of its jobs but $1 held ones, and the count of printed jobs stays $2.
expect_nothing_printed() {
    local held
    ! cups_wait_ms "$print_ms" pdfs_done $(($2 + 1)) ||
        e2e_fail "the print told as impossible came out: $(cat "$e2e_tmp/cups/log/page_log")"
    (($(cups_printed_jobs) == $2)) || e2e_fail "expected $2 printed job(s), found $(cups_printed_jobs)"
    held=$(timeout 10 lpstat -o | grep -c .)
    ((held == $1)) || e2e_fail "expected $1 job(s) left on the server, found: $(lpstat -l -o)"
}

# Waits for the box about the silent print service; sets silent_win.
wait_silent_box() {
    other_box() {
        e2e_other_windows "$e2e_main_win" >/dev/null
    }
    cups_wait_ms $((bound_ms + 10000)) other_box || e2e_fail "no box about the silent print service"
    local box_at
    box_at=$(cups_ms)
    silent_win=$(e2e_other_windows "$e2e_main_win" | head -n 1)
    e2e_note "box \"$(xdotool getwindowname "$silent_win")\" $((box_at - ok_at)) ms after OK"
    ((box_at - ok_at >= bound_ms - 1000)) ||
        e2e_fail "a box came $((box_at - ok_at)) ms after OK, before the bound"
    e2e_wait_focus "$silent_win"
}

# How far the box on screen is from the first one about the silent print
# service (0: the same); $1 is the reference grab, made when it is missing.
box_difference() {
    local grab=$e2e_tmp/box-$(cups_ms).png
    timeout 20 import -window "$silent_win" "$grab" || e2e_fail "could not grab the box"
    [[ -e $1 ]] || cp "$grab" "$1"
    compare -metric RMSE "$1" "$grab" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'
}

expect_silent_box() {
    local rmse
    rmse=$(box_difference "$1")
    [[ $rmse == 0 ]] || e2e_fail "$2: the box is not the one about the silent print service ($rmse)"
}

# The box on screen says something else than the one about the silent print
# service, which would not be true.
expect_other_box() {
    local rmse
    rmse=$(box_difference "$1")
    [[ -n $rmse && $rmse != 0 ]] || e2e_fail "$2: the box says that printing is impossible"
}

close_box() {
    e2e_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_window_gone "$1" || e2e_fail "Enter did not close the box"
}

# Stampa again while the server still sleeps: a box at once, and no
# confirmation box (Command2 has the keyboard); $1 is expect_silent_box or
# expect_other_box.
stampa_while_silent() {
    e2e_focus_main
    e2e_keys space
    e2e_wait_for "$E2E_WAIT" e2e_has_window "$E2E_BOX_TITLE" || e2e_fail "Stampa showed no box"
    silent_win=$(e2e_windows "$E2E_BOX_TITLE" | head -n 1)
    e2e_wait_focus "$silent_win"
    "$1" "$silent_png" "Stampa while the server sleeps"
    close_box "$silent_win"
}

# Stampa and OK in the confirmation box (Command2 has the keyboard); sets
# ok_at.
stampa_ok() {
    e2e_focus_main
    e2e_keys space
    e2e_wait_box
    e2e_keys Return
    ok_at=$(cups_ms)
}

thaw_after_stall() {
    cups_wait_ms $((ok_at + stall_ms - $(cups_ms))) false
    cups_thaw
    e2e_note "daemon running again $(($(cups_ms) - ok_at)) ms after OK"
}

silent_png=$e2e_tmp/silent.png
report=$e2e_work/Zefra-out.txt
# ChkOutput is the stop before TxtF: tick it, so that every input shows.
e2e_keys shift+Tab space
e2e_wait_for "$E2E_WAIT" test -s "$report" || e2e_fail "ticking the report box wrote no report"

e2e_note "the daemon stopped while the program looks up the printer"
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
# Back to Command2, where the boxes give the keyboard back.
e2e_keys shift+Tab shift+Tab

wait_silent_box
expect_silent_box "$silent_png"
close_box "$silent_win"
stampa_while_silent expect_silent_box
thaw_after_stall
expect_nothing_printed 0 0
stampa_ok
expect_pdfs 1
e2e_note "one page printed once the daemon answered"

e2e_note "the daemon stopped as it takes the page"
cups_freeze_at_next_page
stampa_ok
cups_wait_frozen_at_page
e2e_note "daemon stopped with the page $(($(cups_ms) - ok_at)) ms after OK"
no_page_in_tmpdir "while the daemon holds the page"
wait_silent_box
expect_silent_box "$silent_png" "the bound with the page taken"
close_box "$silent_win"
stampa_while_silent expect_silent_box
thaw_after_stall
expect_nothing_printed 0 1
stampa_ok
expect_pdfs 2
e2e_note "one page printed once the daemon answered"

# Released, the job is the daemon's to print: the box must not say that
# printing is impossible, and Stampa says a print is under way.
e2e_note "the daemon stopped as it starts the job the program released"
cups_freeze_at_next_job
stampa_ok
cups_wait_frozen_at_job
wait_silent_box
expect_other_box "$silent_png" "the bound with the job released"
close_box "$silent_win"
stampa_while_silent expect_other_box
thaw_after_stall
expect_pdfs 3
e2e_note "the released page printed once the daemon ran again"

e2e_note "leaving while the daemon holds the page of a print told as impossible"
cups_freeze_at_next_page
stampa_ok
cups_wait_frozen_at_page
wait_silent_box
close_box "$silent_win"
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
no_page_in_tmpdir "after leaving"
cups_thaw
# The job stays held, as the program created it: it never prints by itself.
expect_nothing_printed 1 3
timeout 10 cancel -a PDF || e2e_fail "could not cancel the held job"

e2e_note "the X server ends while the daemon holds the page"
e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window
# From TxtF back past ChkOutput to Command2.
e2e_keys shift+Tab shift+Tab
cups_freeze_at_next_page
stampa_ok
cups_wait_frozen_at_page
kill "$e2e_xvfb_pid"
cups_wait_ms 5000 e2e_app_ended || e2e_fail "the program is still running 5 s after the X server ended"
status=0
wait "$e2e_app_pid" || status=$?
e2e_note "the program ended with status $status: $(tail -n 1 "$e2e_tmp/app.log")"
((status < 128)) || e2e_fail "the program was killed by signal $((status - 128))"
no_page_in_tmpdir "after the X server ended"
cups_thaw
expect_nothing_printed 1 3

cups_stop
echo "PASS: the window answered while the print server slept, a print told as impossible never came out, the next one printed once, leaving and the end of the X server left nothing behind"
