#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report on a slow disk (every write and flush takes 10 ms, see
# tests/slow_disk), idle or with a big buffered copy running onto it: the
# program in Xvfb with the report box ticked, five keys typed at once, then
# Esci and OK. The window goes at once, the program ends by itself with
# status 0, and the report on the disk is the last state typed, with no
# temporary beside it. Each round notes how long after OK the window was gone
# and the program ended; more rounds give the figures of the leaving. Last,
# the program gets SIGTERM, and then the X server ends under it, as at the
# end of a session: the last state reaches the disk all the same.
# Skips where the slow disk cannot be made (not root, no FUSE, no loop
# device).
#
# usage: report_slow_disk_test.sh ZEFRA_SLOW_FS ZEFRA_CALC [--copy] [ROUNDS]

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/../slow_disk/slow_disk_lib.sh"

usage="usage: report_slow_disk_test.sh ZEFRA_SLOW_FS ZEFRA_CALC [--copy] [ROUNDS]"
slow_fs=${1?$usage}
app=${2:?$usage}
copy=""
[[ ${3:-} == --copy ]] && copy=--copy
rounds=${4:-1}

skip() {
    echo "SKIP: $*"
    exit "$E2E_SKIP"
}
[[ -n $slow_fs && -x $slow_fs ]] || skip "no slow disk: zefra_slow_fs was not built (libfuse3-dev)"
(($(id -u) == 0)) || skip "needs root, for the loop device and the mounts of the slow disk"
[[ -e /dev/fuse ]] || skip "no /dev/fuse here"
e2e_require Xvfb xdotool losetup mkfs.ext4

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

e2e_init
slow_tmp=$(mktemp -d /var/tmp/zefra-slow-disk.XXXXXX) || e2e_fail "no folder for the slow disk"
trap 'e2e_cleanup; slow_disk_stop; rm -rf "$slow_tmp"' EXIT
slow_disk_start "$slow_fs" "$slow_tmp" $copy 2>"$e2e_tmp/slow-disk.log" ||
    skip "cannot make the slow disk here: $(cat "$e2e_tmp/slow-disk.log")"
e2e_work=$slow_disk_folder
report=$e2e_work/Zefra-out.txt
e2e_start_xvfb

report_has() {
    tr -d '\r' <"$report" 2>/dev/null | grep -qxF "$1"
}

# Starts the program, ticks the report box and types five keys, faster than
# the disk takes their reports.
start_and_type() {
    rm -f "$report"
    e2e_start_app "$app"
    e2e_wait_main_window
    # ChkOutput is the stop before TxtF.
    e2e_keys shift+Tab space
    e2e_wait_for 60 report_has "FOCALE 2000 mm" || e2e_fail "ticking the report box wrote no report"
    e2e_keys Tab End
    timeout 10 xdotool key --delay 0 1 BackSpace 2 BackSpace 5 || e2e_fail "xdotool key"
}

last_state_on_disk() {
    report_has "FOCALE 20005 mm" ||
        e2e_fail "the report is not the last state: $(grep -a FOCALE "$report")"
    local left
    left=$(find "$e2e_work" -mindepth 1 ! -name Zefra-out.txt)
    [[ -z $left ]] || e2e_fail "left beside the report: $left"
}

main_gone() {
    e2e_window_gone "$e2e_main_win"
}

gone=()
ended=()
for ((round = 1; round <= rounds; round++)); do
    start_and_type
    e2e_keys alt+e
    e2e_wait_box
    e2e_keys Return
    ok_at=$(now_ms)
    e2e_wait_for 5 main_gone || e2e_fail "the window is still shown 5 s after OK in the farewell box"
    gone+=($(($(now_ms) - ok_at)))
    e2e_wait_for 60 e2e_app_ended || e2e_fail "the program is still running 60 s after OK"
    ended+=($(($(now_ms) - ok_at)))
    status=0
    wait "$e2e_app_pid" || status=$?
    ((status == 0)) || e2e_fail "the program ended with status $status"
    last_state_on_disk
    e2e_note "round $round: window gone ${gone[-1]} ms, program ended ${ended[-1]} ms after OK"
done

e2e_note "SIGTERM, as at the end of a session or of the system"
start_and_type
kill -TERM "$e2e_app_pid"
e2e_wait_for 5 main_gone || e2e_fail "the window is still shown 5 s after SIGTERM"
e2e_wait_for 60 e2e_app_ended || e2e_fail "the program is still running 60 s after SIGTERM"
status=0
wait "$e2e_app_pid" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status after SIGTERM"
last_state_on_disk

e2e_note "the X server ends under the program"
start_and_type
kill "$e2e_xvfb_pid"
e2e_wait_for 60 e2e_app_ended || e2e_fail "the program is still running 60 s after the X server ended"
status=0
wait "$e2e_app_pid" || status=$?
((status < 128)) || e2e_fail "the program was killed by signal $((status - 128))"
last_state_on_disk

sorted() {
    printf '%s\n' "$@" | sort -n | tr '\n' ' '
}
e2e_note "after OK, window gone (ms): $(sorted "${gone[@]}")"
e2e_note "after OK, program ended (ms): $(sorted "${ended[@]}")"
echo "PASS: on a slow disk${copy:+ with a copy running} the window went at once and the last report reached the disk before the program ended, also on SIGTERM and when the X server ended"
