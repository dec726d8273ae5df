# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the tests that run the program under a real Wayland compositor
# nested in the test's Xvfb: Weston (its X11 backend) or mutter (--nested).
# Sourced after e2e_lib.sh, once Xvfb runs. The compositor's output is a
# window of Xvfb, so xdotool drives it through Xvfb and `import` sees it.

# Xvfb's colour under every compositor output: a plain background, so a
# window is what differs from it.
E2E_WESTON_BACKGROUND='#204060'

# Skips the test (with the reason) when a tool of the compositor is missing.
e2e_skip_without() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed, no compositor to run the program under"
            exit "$E2E_SKIP"
        fi
    done
}

# Starts Weston on Xvfb with a plain background and no panel; exports
# WAYLAND_DISPLAY. Skips when Weston cannot run here.
e2e_start_weston() {
    e2e_skip_without weston
    cat >"$e2e_tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff${E2E_WESTON_BACKGROUND#\#}
panel-position=none
locking=false
INI
    weston --config="$e2e_tmp/weston.ini" --backend=x11-backend.so --socket=zefra-weston \
        --width=1024 --height=768 >"$e2e_tmp/weston.log" 2>&1 &
    e2e_track $!
    local weston=$!
    if ! e2e_wait_for 15 test -S "$XDG_RUNTIME_DIR/zefra-weston"; then
        kill -0 "$weston" 2>/dev/null || {
            echo "SKIP: Weston cannot run here: $(tail -n 3 "$e2e_tmp/weston.log")"
            exit "$E2E_SKIP"
        }
        e2e_fail "Weston did not open its socket"
    fi
    export WAYLAND_DISPLAY=zefra-weston
    e2e_note "Weston on $WAYLAND_DISPLAY"
}

# Starts mutter nested in Xvfb, with Xwayland, on a session bus of its own;
# exports WAYLAND_DISPLAY, sets e2e_mutter_display and e2e_mutter_auth (the
# Xwayland display and its authority file). Skips when mutter cannot run here.
e2e_start_mutter() {
    e2e_skip_without mutter Xwayland dbus-daemon
    dbus-daemon --session --nofork --print-address=3 3>"$e2e_tmp/bus" 2>"$e2e_tmp/bus.log" &
    e2e_track $!
    e2e_wait_for 10 test -s "$e2e_tmp/bus" || e2e_fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_tmp/bus")
    export DBUS_SESSION_BUS_ADDRESS
    mutter --nested --wayland --wayland-display=zefra-mutter >"$e2e_tmp/mutter.log" 2>&1 &
    e2e_track $!
    local mutter=$!
    if ! e2e_wait_for 20 grep -q 'Using public X11 display' "$e2e_tmp/mutter.log"; then
        kill -0 "$mutter" 2>/dev/null || {
            echo "SKIP: mutter cannot run here: $(tail -n 3 "$e2e_tmp/mutter.log")"
            exit "$E2E_SKIP"
        }
        e2e_fail "mutter did not start Xwayland"
    fi
    e2e_mutter_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$e2e_tmp/mutter.log")
    e2e_mutter_auth=$(ls -t "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    [[ -n $e2e_mutter_display && -n $e2e_mutter_auth ]] || e2e_fail "no Xwayland display of mutter"
    e2e_wait_for 15 test -S "$XDG_RUNTIME_DIR/zefra-mutter" || e2e_fail "mutter did not open its socket"
    export WAYLAND_DISPLAY=zefra-mutter
    e2e_note "mutter on $WAYLAND_DISPLAY, Xwayland on $e2e_mutter_display"
}

# The compositor's picture of its output, as Xvfb shows it.
e2e_shoot() {
    timeout 20 import -display "$DISPLAY" -window root "$1" || e2e_fail "could not grab the screen"
}

# The bounding box (WxH+X+Y) of the pixels of the colour $2 in the picture $1.
e2e_box_of_colour() {
    convert "$1" -fill black +opaque "$2" -trim -format '%wx%h%X%Y' info: 2>/dev/null
}

# The bounding box of the pixels that differ between two pictures.
e2e_box_of_change() {
    compare -fuzz 2% -metric AE "$1" "$2" -compose src -highlight-color white \
        -lowlight-color black "$e2e_tmp/change.png" 2>/dev/null
    convert "$e2e_tmp/change.png" -fill black +opaque white -trim -format '%wx%h%X%Y' info: 2>/dev/null
}

# Width, height, left and top of a box WxH+X+Y, in that order.
e2e_box_fields() {
    local box=$1
    box=${box//x/ }
    box=${box//+/ }
    echo "$box"
}
