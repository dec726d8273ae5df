#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The compositor's own keys on native Wayland under Weston (nested in Xvfb):
# Super+Shift+M maximises and Super+Shift+F makes full screen whatever window
# has the keyboard, fixed size or not. Each must leave the window, and the box
# open over it, alive, in place and at its size; the keys still work after.
# The program starts with a DISPLAY that no X server answers.
# Usage: weston_keys_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"
. "$here/compositor_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo import convert compare
e2e_init
e2e_start_xvfb
e2e_start_weston
unset QT_QPA_PLATFORM
e2e_output_window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' | head -n 1)
[[ -n $e2e_output_window ]] || e2e_fail "no window of Weston on Xvfb"

# Weston's output is 1024 x 768: that size in a configure is the screen's.
screen_size='1024, 768'

# The toplevel was told the screen's size, and afterwards to choose its own
# (0 x 0), in the protocol log after line $2.
restored() {
    local configures
    configures=$(tail -n +"$2" "$e2e_tmp/app.log" | grep -o "$1\.configure([0-9]*, [0-9]*")
    [[ $configures == *"($screen_size"*"(0, 0"* && ${configures##*"($screen_size"} == *"(0, 0"* ]]
}

# Presses the compositor's key $1 on the window that has the keyboard, the
# toplevel $2, and waits until the compositor has restored it.
compositor_key() {
    local from
    from=$(wc -l <"$e2e_tmp/app.log")
    wayland_keys "$1"
    e2e_wait_for "$E2E_WAIT" restored "$2" "$from" ||
        e2e_fail "$1 left the window enlarged; alive: $(e2e_app_alive && echo yes || echo no): $(grep -v '^\[' "$e2e_tmp/app.log" | tail -n 3)"
    e2e_app_alive || e2e_fail "the program died of $1: $(grep -v '^\[' "$e2e_tmp/app.log" | tail -n 3)"
    ! protocol_error || e2e_fail "protocol error after $1: $(grep 'error' "$e2e_tmp/app.log" | head -n 2)"
}

main_toplevel() {
    sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title("Win ZEFRA.*/\1/p' "$e2e_tmp/app.log" | head -n 1
}

# Started as from a session whose X server has gone: one line says so, Qt's
# warnings about its X11 plugin stay away.
start_on_wayland "a dead DISPLAY beside Wayland" DISPLAY=:65000
wait_keyboard_on_main
said=$(grep -v '^\[' "$e2e_tmp/app.log")
[[ $said == "zefra-calc: il server X di DISPLAY (:65000) non risponde, la finestra si apre su Wayland." ]] ||
    e2e_fail "the program said: $said"
frame=$(main_frame)
window_before=$e2e_tmp/window-before.png
cp "$shot" "$window_before"
# The window as it was, all drawn: the typing caret may blink meanwhile, a
# label left undrawn or a title moved differs in far more pixels.
window_as_before() {
    look
    (($(compare -fuzz 2% -metric AE "$window_before" "$shot" null: 2>&1) < kCaretPixels))
}
readonly kCaretPixels=40
for key in super+shift+m super+shift+f; do
    e2e_note "$key on the window"
    compositor_key "$key" "$(main_toplevel)"
    e2e_wait_for "$E2E_WAIT" main_frame_is "$frame" || e2e_fail "after $key the window is $(main_frame), was $frame"
    wait_keyboard_on_main
    e2e_wait_for "$E2E_WAIT" window_as_before ||
        e2e_fail "after $key the window differs in $(e2e_box_of_change "$window_before" "$shot")"
done

e2e_note "the box open"
wayland_keys alt+e
e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
wait_keyboard_on_box
# Nothing blinks while the box has the keyboard: the screen is still.
look
before=$e2e_tmp/box-before.png
cp "$shot" "$before"
same_screen() {
    look
    [[ $(compare -metric AE "$before" "$shot" null: 2>&1) == 0 ]]
}
for key in super+shift+m super+shift+f; do
    e2e_note "$key on the box"
    compositor_key "$key" "$(box_toplevel)"
    box_open || e2e_fail "the box closed after $key"
    wait_keyboard_on_box
    e2e_wait_for "$E2E_WAIT" same_screen ||
        e2e_fail "after $key the screen differs in $(e2e_box_of_change "$before" "$shot")"
done

e2e_note "Escape closes the box, Alt+E and Return leave"
wayland_keys Escape
e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "Escape did not close the box"
e2e_wait_for "$E2E_WAIT" main_frame_is "$frame" || e2e_fail "the window is $(main_frame), was $frame"
leave_on_wayland
echo "PASS"
