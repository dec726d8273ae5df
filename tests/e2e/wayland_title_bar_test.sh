#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on native Wayland under Weston (nested in Xvfb): Qt draws the
# title bars there, each with a maximise button. Clicking it on the window
# and on its box must leave both alive, in place and at their fixed size;
# the keys still work afterwards. Also: where the program opens when the
# session offers X11 as well, and when it offers Wayland alone.
# Usage: wayland_title_bar_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"
. "$here/compositor_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo import convert identify python3
e2e_init
e2e_start_xvfb
e2e_start_weston
unset QT_QPA_PLATFORM

weston_window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' | head -n 1)
[[ -n $weston_window ]] || e2e_fail "no window of Weston on Xvfb"
e2e_output_window=$weston_window

# -- A session with both X11 and Wayland: the window opens on X11.
e2e_note "X11 and Wayland both there, no platform named"
e2e_start_app "$app"
e2e_wait_main_window
e2e_leave

# -- Wayland alone (no DISPLAY): the native-Wayland session.
start_on_wayland "Wayland alone" -u DISPLAY
frame=$(main_frame)
read -r width height left top <<<"$(e2e_box_fields "$frame")"
((width == kClientWidth + 2 * kBorder && height == kClientHeight + kBar + kBorder)) ||
    e2e_fail "window frame $frame, not a client area of ${kClientWidth}x$kClientHeight"
close_button=$e2e_tmp/close-active.png
convert "$shot" -crop "${kButton}x$kButton+$((left + width - kCloseFromRight))+$((top + 6))" +repage \
    "$close_button"

e2e_note "maximise on the window"
click_at $((left + width - kCloseFromRight - kMaximiseFromClose + kButton / 2)) $((top + kBar / 2))
e2e_wait_for "$E2E_WAIT" grep -q 'unset_maximized' "$e2e_tmp/app.log" ||
    e2e_fail "the window was not restored after the maximise button; alive: $(e2e_app_alive && echo yes || echo no)"
e2e_wait_for "$E2E_WAIT" main_frame_is "$frame" ||
    e2e_fail "after maximise the window is $(main_frame), was $frame"
e2e_app_alive || e2e_fail "the program died of the maximise button: $(grep -v '^\[' "$e2e_tmp/app.log" | tail -n 3)"

e2e_note "maximise on the box"
wait_keyboard_on_main
wayland_keys alt+e
e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
# The box is the active window: the only close button drawn as active, once
# the main window's is drawn inactive.
main_close="$((left + width - kCloseFromRight)) $((top + 6))"
box_close=""
find_box_close() {
    look
    local found
    found=$(python3 "$here/find_picture.py" "$shot" "$close_button")
    box_close=$(grep -vx "$main_close" <<<"$found" | head -n 1)
    [[ -n $box_close && $found != *"$main_close"* ]]
}
e2e_wait_for "$E2E_WAIT" find_box_close || e2e_fail "the box's title bar is nowhere on the screen"
read -r close_x close_y <<<"$box_close"
before=$(log_count 'unset_maximized')
click_at $((close_x - kMaximiseFromClose + kButton / 2)) $((close_y + kButton / 2))
e2e_wait_for "$E2E_WAIT" test "$(log_count 'unset_maximized')" -gt "$before" ||
    e2e_fail "the box was not restored after its maximise button"
e2e_wait_for "$E2E_WAIT" find_box_close && [[ $box_close == "$close_x $close_y" ]] ||
    e2e_fail "after maximise the box's title bar is at '$box_close', was at $close_x $close_y"
box_open || e2e_fail "the box or the program ended after the box's maximise button"

e2e_note "Escape closes the box, Alt+E and Return leave"
wait_keyboard_on_box
wayland_keys Escape
e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "Escape did not close the box"
e2e_app_alive || e2e_fail "the program ended on Escape"
e2e_wait_for "$E2E_WAIT" main_frame_is "$frame" || e2e_fail "the window is $(main_frame), was $frame"
! protocol_error || e2e_fail "protocol error: $(grep 'error' "$e2e_tmp/app.log" | head -n 2)"
leave_on_wayland

# -- An X server named that does not answer: Wayland after all.
start_on_wayland "a dead DISPLAY beside Wayland" DISPLAY=:65000
leave_on_wayland
echo "PASS"
