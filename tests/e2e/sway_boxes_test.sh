#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on native Wayland under sway, in its stock configuration,
# nested in Xvfb. sway raises a window that is clicked over the box open
# above it, gives it the keyboard and grants no request to hand it back
# (activation only marks a window urgent there): the keys pressed on the
# window still reach the box. Escape cancels it, so do Tab and the space bar
# (from OK to Annulla, which they press), and Return answers OK. sway's key
# for full screen leaves the window as it was.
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

main_surface() {
    toplevel_surface "$(sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title("Win ZEFRA.*/\1/p' \
        "$e2e_tmp/app.log" | head -n 1)"
}

# Opens the box, clicks the window under it as a hand does (the button held
# a moment) and waits for the window to have the keyboard.
click_window_under_box() {
    wait_keyboard_on_main
    wayland_keys alt+e
    e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
    wait_keyboard_on_box
    local x y
    read -r x y <<<"$(below_middle_of "$kMainTitle")"
    [[ -n $y ]] || e2e_fail "sway does not show the window"
    local from
    from=$(wc -l <"$e2e_tmp/app.log")
    DISPLAY=$e2e_host_display timeout 10 xdotool mousemove "$x" "$y" mousedown 1 sleep 0.3 mouseup 1 ||
        e2e_fail "xdotool click on the window"
    main_took_keyboard() {
        tail -n +"$from" "$e2e_tmp/app.log" | grep -q "wl_keyboard@[0-9]*\.enter([0-9]*, $(main_surface),"
    }
    e2e_wait_for "$E2E_WAIT" main_took_keyboard || e2e_fail "the click did not give the window the keyboard"
}

start_on_wayland "native Wayland under sway" -u DISPLAY
# sway's own key for full screen, Super+F: the window asks back at once and
# draws no frame in between, none wider than itself (sway draws the title
# bar).
e2e_note "Super+F on the window"
wait_keyboard_on_main
from=$(wc -l <"$e2e_tmp/app.log")
wayland_keys super+f
asked_back() {
    tail -n +"$from" "$e2e_tmp/app.log" | grep -q 'unset_fullscreen()'
}
e2e_wait_for "$E2E_WAIT" asked_back || e2e_fail "the window did not ask back from full screen"
told_own_size() {
    local last
    last=$(tail -n +"$from" "$e2e_tmp/app.log" | grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' |
        tail -n 1)
    [[ $last == *"($kClientWidth, $kClientHeight" || $last == *"(0, 0" ]]
}
e2e_wait_for "$E2E_WAIT" told_own_size || e2e_fail "sway left the window full screen"
e2e_app_alive || e2e_fail "the program died of Super+F"
widest=$(tail -n +"$from" "$e2e_tmp/app.log" |
    sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), .*/\1/p' | sort -n | tail -n 1)
((${widest:-0} <= kClientWidth)) || e2e_fail "a frame $widest pixels wide was drawn"
for keys in Escape "Tab space"; do
    e2e_note "a click on the window, then $keys"
    click_window_under_box
    # shellcheck disable=SC2086 # one key or two
    wayland_keys $keys
    e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "$keys on the window did not cancel the box"
    e2e_app_alive || e2e_fail "the program ended on $keys"
done
e2e_note "a click on the window, then Return"
click_window_under_box
wayland_keys Return
e2e_wait_for "$E2E_WAIT" e2e_app_ended || e2e_fail "still running after Return, the box's OK"
status=0
wait "$e2e_app_pid" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status"
! protocol_error || e2e_fail "protocol error: $(grep 'error' "$e2e_tmp/app.log" | head -n 2)"
echo "PASS"
