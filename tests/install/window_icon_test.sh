#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's window hands the desktop its icon in every size drawn
# for it (_NET_WM_ICON, what a title bar and a task switcher show), at scale 1
# and at scale 2, where the sizes are counted in device pixels: a HiDPI
# desktop gets a picture drawn at its size instead of a small one blown up.
#
# usage: window_icon_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

app=${1:?usage: window_icon_test.sh ZEFRA_CALC}

e2e_require Xvfb xdotool xprop
e2e_init
e2e_start_xvfb

# Sizes the window must offer at each scale, in device pixels: at scale 2 the
# icon's logical sizes 16, 24, 32, 64 and 128 come from the 32, 48, 64, 128
# and 256 px drawings.
declare -A want=(
    [1]="${e2e_icon_sizes[*]}"
    [2]="32 48 64 128 256"
)
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale e2e_start_app "$app"
    e2e_wait_main_window
    sizes=" $(xprop -len 4000000 -id "$e2e_main_win" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \1).*/\1/p' |
        tr '\n' ' ')"
    for size in ${want[$scale]}; do
        [[ $sizes == *" $size "* ]] ||
            e2e_fail "at scale $scale the window icon has no $size px picture (it has:$sizes)"
    done
    e2e_note "scale $scale: window icon in${sizes% } px"
    kill "$e2e_app_pid"
    e2e_wait_for 10 e2e_app_ended || e2e_fail "the program did not end"
done
