#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under mutter, GNOME's compositor, nested in Xvfb with Xwayland
# as a GNOME session has it. With no platform named the window opens on
# Xwayland, and the box opens centred over it. Named native Wayland, the
# maximise button of Qt's title bar leaves the window where it was, and a
# click on the window while the box is open leaves the keys with the box.
# Usage: mutter_boxes_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"
. "$here/compositor_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo import convert
e2e_init
e2e_start_xvfb
e2e_start_mutter
unset QT_QPA_PLATFORM
e2e_output_window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "mutter".*/\1/p' | head -n 1)
[[ -n $e2e_output_window ]] || e2e_fail "no window of mutter on Xvfb"

# Centre "X Y" of an X window's client area.
client_centre() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%.1f %.1f\n", x + w / 2, y + h / 2 }'
}

# -- A GNOME session: Xwayland and Wayland, no platform named.
e2e_note "the GNOME session's default: Xwayland"
(
    export DISPLAY=$e2e_mutter_display XAUTHORITY=$e2e_mutter_auth XDG_SESSION_TYPE=wayland
    e2e_start_app "$app"
    e2e_wait_main_window
    e2e_keys alt+e
    e2e_wait_box
    read -r main_x main_y <<<"$(client_centre "$e2e_main_win")"
    read -r box_x box_y <<<"$(client_centre "$e2e_box_win")"
    awk -v a="$main_x" -v b="$box_x" -v c="$main_y" -v d="$box_y" \
        'BEGIN { dx = a - b; dy = c - d; exit !(dx * dx <= 4 && dy * dy <= 4) }' ||
        e2e_fail "box centred at $box_x $box_y, the window at $main_x $main_y"
    e2e_note "box centred at $box_x $box_y, the window at $main_x $main_y"
    e2e_keys Escape
    e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "Escape did not close the box"
    # mutter hands the keyboard back to the window itself; focusing it from
    # here before that happens can lose the next key.
    e2e_wait_focus "$e2e_main_win"
    e2e_leave
    # The subshell's cleanup must not end what the test started.
    e2e_pids=()
) || exit

# -- Native Wayland, named.
start_on_wayland "native Wayland under mutter" QT_QPA_PLATFORM=wayland
frame=$(main_frame)
read -r width height left top <<<"$(e2e_box_fields "$frame")"
click_at $((left + width - kCloseFromRight - kMaximiseFromClose + kButton / 2)) $((top + kBar / 2))
e2e_wait_for "$E2E_WAIT" grep -q 'unset_maximized' "$e2e_tmp/app.log" ||
    e2e_fail "the window was not restored after the maximise button"
e2e_wait_for "$E2E_WAIT" main_frame_is "$frame" ||
    e2e_fail "after maximise the window is $(main_frame), was $frame"

# The middle of the window's lower edge, below the box.
point_under_box() {
    echo $((left + width / 2)) $((top + height - 40))
}
# Escape at once, whether or not the box has the keyboard back: the box
# answers it.
click_window_under_box point_under_box
wayland_keys Escape
e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "Escape on the window did not close the box"
# The program asks for the keyboard to go back to the box, which mutter
# grants here.
click_window_under_box point_under_box
e2e_wait_for "$E2E_WAIT" keyboard_on_box || e2e_fail "the keyboard stayed with the window under the box"
wayland_keys Escape
e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "Escape did not close the box"
! protocol_error || e2e_fail "protocol error: $(grep 'error' "$e2e_tmp/app.log" | head -n 2)"
leave_on_wayland
echo "PASS"
