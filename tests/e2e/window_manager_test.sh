#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under a window manager on X11 (openbox): the window opens
# centred with its frame and stays where it opened, is offered no maximise,
# and its box opens centred over it. On a screen smaller than the window (a
# laptop's 1366 x 768 at scale 2) the window starts at the top of the free
# area, its title bar on the screen, still centred across.
# Usage: window_manager_test.sh PROGRAM

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/e2e_lib.sh"

app=$1
e2e_require Xvfb xdotool xwininfo xprop
e2e_init
if ! command -v openbox >/dev/null; then
    echo "SKIP: openbox is not installed, no window manager to run the program under"
    exit "$E2E_SKIP"
fi

# "left top width height" of a window's client area on the screen.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

wm_running() {
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]
}

# Where a frame of $1 pixels starts in a free area from $2 of $3 pixels:
# centred (twice the offset of the centres at most one pixel either way)
# when it fits, at the area's start when it does not.
placed_along() {
    local size=$1 start=$2 area=$3 at=$4
    if ((size <= area)); then
        local off=$((2 * (at - start) + size - area))
        ((off >= -2 && off <= 2))
    else
        ((at == start))
    fi
}

# The checks on a screen of $1, with the program's environment after it.
under_openbox() {
    e2e_start_xvfb "$1"
    openbox --sm-disable --config-file /dev/null >"$e2e_tmp/openbox.log" 2>&1 &
    e2e_track $!
    e2e_wait_for 15 wm_running || e2e_fail "openbox did not start: $(tail -n 3 "$e2e_tmp/openbox.log")"

    export "${@:2}"
    e2e_start_app "$app"
    e2e_wait_main_window
    first=$(client_area "$e2e_main_win")
    read -r left top width height <<<"$first"
    # Left, right, top, bottom.
    read -r fl fr ft fb <<<"$(xprop -id "$e2e_main_win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    [[ -n $fb ]] || e2e_fail "openbox gave the window no frame"
    read -r area_x area_y area_width area_height _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')"
    [[ -n $area_height ]] || e2e_fail "openbox tells no free area of the screen"
    frame_x=$((left - fl)) frame_y=$((top - ft))
    frame_width=$((width + fl + fr)) frame_height=$((height + ft + fb))
    local where="frame ${frame_width}x$frame_height at $frame_x,$frame_y in a free area of ${area_width}x$area_height at $area_x,$area_y"
    placed_along "$frame_width" "$area_x" "$area_width" "$frame_x" &&
        placed_along "$frame_height" "$area_y" "$area_height" "$frame_y" || e2e_fail "$where"
    e2e_note "$where"

    actions=$(xprop -id "$e2e_main_win" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions == *_NET_WM_ACTION_CLOSE* && $actions == *_NET_WM_ACTION_MINIMIZE* ]] ||
        e2e_fail "no close or minimise: $actions"
    [[ $actions != *MAXIMIZE* && $actions != *RESIZE* ]] ||
        e2e_fail "the fixed-size window may be maximised or resized: $actions"

    e2e_keys alt+e
    e2e_wait_box
    read -r bl bt bw bh <<<"$(client_area "$e2e_box_win")"
    dx=$((2 * bl + bw - 2 * left - width)) dy=$((2 * bt + bh - 2 * top - height))
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) ||
        e2e_fail "box ${bw}x$bh at $bl,$bt over the window ${width}x$height at $left,$top"
    e2e_keys Escape
    e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "Escape did not close the box"

    # Where it opened, still: nothing moved it once shown.
    [[ $(client_area "$e2e_main_win") == "$first" ]] ||
        e2e_fail "the window moved from $first to $(client_area "$e2e_main_win")"
    e2e_leave
}

e2e_note "a screen of 1280 x 1024"
under_openbox 1280x1024 QT_SCALE_FACTOR=1
e2e_note "a screen of 1366 x 768 at scale 2"
under_openbox 1366x768 QT_SCALE_FACTOR=2
echo "PASS"
