#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report under faults, in the real program run by an ordinary user (root
# may write any file, so permissions count only for somebody else):
# - Zefra-out.txt read-only for the user: ticking the report box brings one
#   box that names the file and says, in Italian under an English locale, that
#   permission is denied; the old report stays byte for byte with its mode, no
#   temporary file is left, and once the file is writable again the next
#   report replaces it and keeps its mode;
# - a file size limit of 0 with SIGXFSZ at its default: the program survives,
#   the box says the file is too large, the old report stays whole and no
#   temporary file is left;
# - Zefra-out.txt a link that another user made, in the user's own folder, to
#   a file of the user's: not followed, the box says why, nothing changes.
# The box's text is read back from the window itself, through the
# accessibility bus of a private session bus.
#
# usage: report_faults_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"

app=${1:?usage: report_faults_test.sh ZEFRA_CALC}
user=nobody

e2e_require Xvfb xdotool setpriv import dbus-daemon /usr/bin/python3 /usr/libexec/at-spi-bus-launcher
id -u "$user" >/dev/null 2>&1 || e2e_fail "no user $user"
as_user=()
if (($(id -u) == 0)); then
    as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
elif [[ $(id -un) != "$user" ]]; then
    echo "SKIP: needs root, to run the program as $user"
    exit "$E2E_SKIP"
fi

e2e_init
# A copy the user can run wherever the build lies (under /root, say).
install -m 755 "$app" "$e2e_tmp/zefra-calc" || e2e_fail "no program at $app"
app=$e2e_tmp/zefra-calc

report=$e2e_work/Zefra-out.txt
old=$e2e_tmp/old-report
printf 'la relazione di prima\r\n' >"$old"

# The program's folders belong to the user it runs as.
chmod 755 "$e2e_tmp"
chown "$user:" "$e2e_work" "$HOME" "$XDG_RUNTIME_DIR"

# A session bus of the user's own, and on it the accessibility bus, through
# which the text of the program's boxes can be read.
start_accessibility_bus() {
    local address=$e2e_tmp/bus-address
    : >"$address"
    "${as_user[@]}" dbus-daemon --session --nofork --print-address=3 3>"$address" \
        >"$e2e_tmp/dbus.log" 2>&1 &
    e2e_track $!
    e2e_wait_for 15 test -s "$address" || e2e_fail "no session bus: $(cat "$e2e_tmp/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
    "${as_user[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$e2e_tmp/at-spi.log" 2>&1 &
    e2e_track $!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Starts the program as the user, in the working folder, under an English
# locale, with the file size limit given; SIGXFSZ at its default whatever the
# test was started with. Sets e2e_app_pid.
start_as_user() {
    (cd "$e2e_work" && ulimit -f "$1" &&
        exec env --default-signal=XFSZ LC_ALL=C.UTF-8 "${as_user[@]}" "$app") \
        >"$e2e_tmp/app.log" 2>&1 &
    e2e_app_pid=$!
    e2e_track "$e2e_app_pid"
}

# The report box is the last stop of the tab order, one step back from TxtF.
tick_report_box() {
    e2e_focus_main
    e2e_keys shift+Tab space
}

# The texts of the labels in the program's boxes, one a line.
box_text() {
    timeout 10 "${as_user[@]}" /usr/bin/python3 - "$e2e_app_pid" 2>/dev/null <<'PY'
import sys
import pyatspi

def labels(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            yield child.name
        yield from labels(child)

for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        for window in application:
            if window is not None and window.getRole() == pyatspi.ROLE_ALERT:
                print("\n".join(labels(window)))
PY
}

box_says() {
    box_text | grep -qxF "$1"
}

box_or_end() {
    e2e_has_window "$E2E_BOX_TITLE" || ! e2e_app_alive
}

# Waits for the warning box, checks its text line by line, keeps a picture of
# the screen and closes the box with Enter.
# usage: expect_box PICTURE LINE...
expect_box() {
    local picture=$1
    shift
    e2e_wait_for "$E2E_WAIT" box_or_end
    if ! e2e_app_alive; then
        local status=0
        wait "$e2e_app_pid" || status=$?
        e2e_fail "the program ended with status $status instead of telling why"
    fi
    e2e_wait_box
    local line
    for line in "$@"; do
        e2e_wait_for "$E2E_WAIT" box_says "$line" ||
            e2e_fail "the box does not say \"$line\"; it says: $(box_text)"
    done
    e2e_note "box: $(box_text | tr '\n' ' ')"
    timeout 20 import -window root "$e2e_tmp/$picture" || e2e_fail "could not grab the screen"
    e2e_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "Enter did not close the box"
    e2e_app_alive || e2e_fail "the program ended after the box"
}

no_temporary_left() {
    local left
    left=$(find "$e2e_work" -name '*.tmp')
    [[ -z $left ]] || e2e_fail "temporary file left: $left"
}

old_report_kept() {
    cmp -s "$report" "$old" || e2e_fail "the old report changed: $(cat -A "$report" | head -n 3)"
    [[ $(stat -c %a "$report") == "$1" ]] || e2e_fail "mode $(stat -c %a "$report"), not $1"
    no_temporary_left
}

report_has_line() {
    tr -d '\r' <"$report" | grep -qxF "$1"
}

e2e_start_xvfb
start_accessibility_bus

e2e_note "a report read-only for the user"
cp "$old" "$report"
chown "$user:" "$report"
chmod 444 "$report"
start_as_user unlimited
e2e_wait_main_window
tick_report_box
expect_box read-only-box.png "Impossibile scrivere il file Zefra-out.txt:" "Permesso negato"
old_report_kept 444

# Writable again: the next recalculation writes the report, mode kept.
chmod 640 "$report"
e2e_focus_main
e2e_keys Tab ctrl+a
e2e_type 1000
e2e_wait_for "$E2E_WAIT" report_has_line "FOCALE 1000 mm" || e2e_fail "no report once writable"
[[ $(stat -c '%a %U' "$report") == "640 $user" ]] ||
    e2e_fail "the new report is $(stat -c '%a %U' "$report"), not 640 $user"
no_temporary_left
e2e_leave

e2e_note "a file size limit of 0, SIGXFSZ at its default"
cp "$old" "$report"
chown "$user:" "$report"
chmod 644 "$report"
start_as_user 0
e2e_wait_main_window
tick_report_box
expect_box size-limit-box.png "Impossibile scrivere il file Zefra-out.txt:" "File troppo grande"
old_report_kept 644
e2e_leave

e2e_note "a link that another user made"
mkdir -p "$e2e_work/elsewhere"
cp "$old" "$e2e_work/elsewhere/target.txt"
chown -R "$user:" "$e2e_work/elsewhere"
rm -f "$report"
ln -s elsewhere/target.txt "$report"
chown -h 12345 "$report"
start_as_user unlimited
e2e_wait_main_window
tick_report_box
expect_box foreign-link-box.png "Impossibile scrivere il file Zefra-out.txt:" \
    "Il collegamento simbolico è di un altro utente e non viene seguito"
cmp -s "$e2e_work/elsewhere/target.txt" "$old" || e2e_fail "the file behind the link changed"
[[ $(stat -c %u "$report") == 12345 && -L $report ]] || e2e_fail "the link changed"
no_temporary_left
e2e_leave

echo "PASS: report faults e2e"
