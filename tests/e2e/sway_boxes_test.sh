#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on native Wayland under sway, in its stock configuration,
# nested in Xvfb. sway's own key for full screen, Super+F, leaves the window
# and the box open over it as they were: each asks back at once and draws
# no frame wider than itself. sway gives a window that is clicked the
# keyboard, also when the box open above it blocks it, and only marks the
# box urgent when asked to hand it back: the keys pressed on the window
# still reach the box. Escape cancels it, so do Tab and the space bar (from
# OK to Annulla, which they press), and Return answers OK.
# Usage: sway_boxes_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"
. "$here/compositor_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo python3
e2e_init
e2e_start_xvfb
e2e_start_sway
e2e_skip_without swaymsg
unset QT_QPA_PLATFORM
e2e_window_shown=main_surface_shown
# sway's output is the one window on Xvfb (wlroots may leave it unnamed); it
# can appear after sway's socket.
output_window_of_sway() {
    e2e_output_window=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
    [[ -n $e2e_output_window ]]
}
e2e_wait_for "$E2E_WAIT" output_window_of_sway || e2e_fail "no window of sway on Xvfb"
read -r output_x output_y <<<"$(xwininfo -id "$e2e_output_window" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')"

# "X Y" of the middle of the lower part of the window titled $1, on Xvfb, as
# sway's tree tells where the window is.
below_middle_of() {
    SWAYSOCK=$(ls "$e2e_tmp"/sway-runtime/sway-ipc.*.sock) swaymsg -t get_tree -r |
        python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("name") == sys.argv[1]:
        r = node["rect"]
        print(r["x"] + r["width"] // 2 + int(sys.argv[2]), r["y"] + r["height"] * 3 // 4 + int(sys.argv[3]))
        break
' "$1" "$output_x" "$output_y"
}

# The middle of the window's lower part, where the box leaves it bare.
point_under_box() {
    below_middle_of "$kMainTitle"
}

# Super+F on the toplevel $1, which has the keyboard: it asks back at once
# and is told its own size again, alive, and no frame wider than the window
# is drawn.
full_screen_key() {
    local from
    from=$(wc -l <"$e2e_tmp/app.log")
    wayland_keys super+f
    asked_back() {
        tail -n +"$from" "$e2e_tmp/app.log" | grep -q "$1\.unset_fullscreen()"
    }
    e2e_wait_for "$E2E_WAIT" asked_back "$1" || e2e_fail "$1 did not ask back from full screen"
    told_own_size() {
        local last
        last=$(tail -n +"$from" "$e2e_tmp/app.log" | grep -o "$1\.configure([0-9]*, [0-9]*" | tail -n 1)
        [[ $last == *"($2" || $last == *"(0, 0" ]]
    }
    e2e_wait_for "$E2E_WAIT" told_own_size "$1" "$2" || e2e_fail "sway left $1 full screen"
    e2e_app_alive || e2e_fail "the program died of Super+F"
    local widest
    widest=$(tail -n +"$from" "$e2e_tmp/app.log" |
        sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), .*/\1/p' | sort -n | tail -n 1)
    ((${widest:-0} <= kClientWidth)) || e2e_fail "a frame $widest pixels wide was drawn"
}

main_toplevel() {
    sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title("Win ZEFRA.*/\1/p' "$e2e_tmp/app.log" | head -n 1
}

start_on_wayland "native Wayland under sway" -u DISPLAY
e2e_note "Super+F on the window"
wait_keyboard_on_main
full_screen_key "$(main_toplevel)" "$kClientWidth, $kClientHeight"
wait_keyboard_on_main

e2e_note "Super+F on the box"
wayland_keys alt+e
e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
wait_keyboard_on_box
box=$(box_toplevel)
box_size=$(grep -o "$box\.configure([0-9]*, [0-9]*" "$e2e_tmp/app.log" | grep -v '(0, 0' | head -n 1)
full_screen_key "$box" "${box_size#*\(}"
box_open || e2e_fail "the box closed after Super+F"
wait_keyboard_on_box

wayland_keys Escape
e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "Escape did not close the box"
answer_box_after_clicks point_under_box
echo "PASS"
