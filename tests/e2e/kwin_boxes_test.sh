#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on native Wayland under kwin_wayland, nested in Xvfb. KWin
# draws the title bars (no maximise for a window of a fixed size) and keeps
# a box over its window; its window menu's Fullscreen leaves the window as
# it was. A click on the window while the box is open gives the window the
# keyboard, and KWin gives it back to the box when asked: the keys pressed
# then reach the box. Escape cancels it, so do Tab and the space bar (from
# OK to Annulla, which they press), and Return answers OK.
# Usage: kwin_boxes_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"
. "$here/compositor_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo import convert
e2e_init
e2e_start_xvfb
e2e_start_kwin
unset QT_QPA_PLATFORM
e2e_window_shown=main_surface_shown
# KWin opens its socket before its output's window is named on Xvfb.
output_window_of_kwin() {
    e2e_output_window=$(xwininfo -root -tree |
        sed -n 's/^ *\(0x[0-9a-f]*\) "KDE Wayland Compositor.*/\1/p' | head -n 1)
    [[ -n $e2e_output_window ]]
}
e2e_wait_for "$E2E_WAIT" output_window_of_kwin || e2e_fail "no window of kwin_wayland on Xvfb"

# KWin's output is black where no window is: the box of what is not black
# is the window with its title bar, "WxH+X+Y".
shown_window() {
    look
    convert "$shot" -crop 1024x768+0+0 +repage -fill white +opaque black -trim -format '%wx%h%X%Y' info: 2>/dev/null
}

# The window's lower left corner, away from the box over the middle.
point_under_box() {
    echo $((left + 20)) $((top + height - 20))
}

start_on_wayland "native Wayland under kwin_wayland" -u DISPLAY
wait_keyboard_on_main
window_box=""
window_shown() {
    window_box=$(shown_window)
    [[ $window_box == *x*+*+* && ${window_box%%x*} -gt 600 ]]
}
e2e_wait_for "$E2E_WAIT" window_shown || e2e_fail "the window is not on KWin's screen: $window_box"
read -r width height left top <<<"$(e2e_box_fields "$window_box")"

# KWin's window menu (Alt+F3) offers no Maximize for a window of a fixed
# size, but does offer More Actions, Fullscreen: the window asks back at
# once and is restored where it was, at its size. Each key waits for the
# menu it opens to be on the screen.
e2e_note "Fullscreen from KWin's window menu"
screen_changed() {
    look
    [[ $(compare -metric AE "$1" "$shot" null: 2>&1) != 0 ]]
}
from=$(wc -l <"$e2e_tmp/app.log")
for key in alt+F3 m; do
    look
    cp "$shot" "$e2e_tmp/before-menu.png"
    wayland_keys "$key"
    e2e_wait_for "$E2E_WAIT" screen_changed "$e2e_tmp/before-menu.png" || e2e_fail "$key opened no menu"
done
wayland_keys f
restored_from_full_screen() {
    tail -n +"$from" "$e2e_tmp/app.log" | grep -q 'unset_fullscreen()' && [[ $(shown_window) == "$window_box" ]]
}
e2e_wait_for "$E2E_WAIT" restored_from_full_screen ||
    e2e_fail "after Fullscreen the window is $(shown_window), was $window_box"
e2e_app_alive || e2e_fail "the program died of Fullscreen"

answer_box_after_clicks point_under_box
echo "PASS"
