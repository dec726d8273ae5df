# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the tests that run the program under a real Wayland compositor
# nested in the test's Xvfb: Weston (its X11 backend), mutter (--nested),
# sway (the X11 backend of its library) or kwin_wayland (--x11-display).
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

# The compositor just started in the background ($1, named $2, its output
# in the log $3) is ready once the command after them succeeds. One that
# has died by then cannot run here: the test skips, saying why.
compositor_ready() {
    local pid=$1 name=$2 log=$3
    shift 3
    e2e_wait_for 20 "$@" && return
    kill -0 "$pid" 2>/dev/null || {
        echo "SKIP: $name cannot run here: $(tail -n 3 "$log")"
        exit "$E2E_SKIP"
    }
    e2e_fail "$name is not ready: $* never held"
}

# Starts Weston on Xvfb with a plain background, no panel and no animation
# (a window fading in can stop a shade short of opaque); exports
# WAYLAND_DISPLAY. Skips when Weston cannot run here.
e2e_start_weston() {
    e2e_skip_without weston
    e2e_host_display=$DISPLAY
    shot=$e2e_tmp/screen.png
    cat >"$e2e_tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff${E2E_WESTON_BACKGROUND#\#}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
    weston --config="$e2e_tmp/weston.ini" --backend=x11-backend.so --socket=zefra-weston \
        --width=1024 --height=768 >"$e2e_tmp/weston.log" 2>&1 &
    e2e_track $!
    compositor_ready $! Weston "$e2e_tmp/weston.log" test -S "$XDG_RUNTIME_DIR/zefra-weston"
    export WAYLAND_DISPLAY=zefra-weston
    e2e_note "Weston on $WAYLAND_DISPLAY"
}

# Starts mutter nested in Xvfb, with Xwayland, on a session bus of its own;
# exports WAYLAND_DISPLAY, sets e2e_mutter_display and e2e_mutter_auth (the
# Xwayland display and its authority file). Skips when mutter cannot run here.
e2e_start_mutter() {
    e2e_skip_without mutter Xwayland dbus-daemon
    e2e_host_display=$DISPLAY
    shot=$e2e_tmp/screen.png
    dbus-daemon --session --nofork --print-address=3 3>"$e2e_tmp/bus" 2>"$e2e_tmp/bus.log" &
    e2e_track $!
    e2e_wait_for 10 test -s "$e2e_tmp/bus" || e2e_fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_tmp/bus")
    export DBUS_SESSION_BUS_ADDRESS
    mutter --nested --wayland --wayland-display=zefra-mutter >"$e2e_tmp/mutter.log" 2>&1 &
    e2e_track $!
    compositor_ready $! mutter "$e2e_tmp/mutter.log" \
        grep -q 'Using public X11 display' "$e2e_tmp/mutter.log"
    e2e_mutter_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$e2e_tmp/mutter.log")
    e2e_mutter_auth=$(ls -t "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    [[ -n $e2e_mutter_display && -n $e2e_mutter_auth ]] || e2e_fail "no Xwayland display of mutter"
    e2e_wait_for 15 test -S "$XDG_RUNTIME_DIR/zefra-mutter" || e2e_fail "mutter did not open its socket"
    export WAYLAND_DISPLAY=zefra-mutter
    e2e_note "mutter on $WAYLAND_DISPLAY, Xwayland on $e2e_mutter_display"
}

# Starts sway, with its stock configuration, on Xvfb; exports WAYLAND_DISPLAY.
# sway refuses to run as root: for root it runs as nobody, in a runtime
# folder of its own that root's program reaches all the same. Skips when sway
# cannot run.
e2e_start_sway() {
    e2e_skip_without sway
    e2e_host_display=$DISPLAY
    shot=$e2e_tmp/screen.png
    local runtime=$e2e_tmp/sway-runtime as=()
    mkdir -m 700 "$runtime" || e2e_fail "no runtime folder for sway"
    if ((EUID == 0)); then
        e2e_skip_without setpriv
        id nobody >/dev/null 2>&1 || {
            echo "SKIP: no user nobody to run sway as"
            exit "$E2E_SKIP"
        }
        # nobody passes through the test's folder to its own.
        chmod 711 "$e2e_tmp" && chown nobody "$runtime" || e2e_fail "no runtime folder for sway"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    env -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=x11 \
        WLR_RENDERER=pixman "${as[@]}" sway -c /etc/sway/config >"$e2e_tmp/sway.log" 2>&1 &
    e2e_track $!
    socket_of_sway() {
        ls "$runtime" 2>/dev/null | grep -x 'wayland-[0-9]*' | head -n 1
    }
    sway_socket_open() {
        [[ -n $(socket_of_sway) ]]
    }
    compositor_ready $! sway "$e2e_tmp/sway.log" sway_socket_open
    export WAYLAND_DISPLAY=$runtime/$(socket_of_sway)
    e2e_note "sway on $WAYLAND_DISPLAY"
}

# Starts kwin_wayland, KDE's compositor, in a window of Xvfb, on a session
# bus of its own; exports WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS. Debian gives kwin_wayland a file
# capability (to raise its limits) that the sandboxes tests run in may refuse
# to exec; a copy without it, under the same name, runs all the same. Skips
# when kwin cannot run here.
e2e_start_kwin() {
    e2e_skip_without kwin_wayland dbus-daemon
    e2e_host_display=$DISPLAY
    shot=$e2e_tmp/screen.png
    mkdir -p "$e2e_tmp/kwin" && cp "$(command -v kwin_wayland)" "$e2e_tmp/kwin/kwin_wayland" ||
        e2e_fail "could not copy kwin_wayland"
    dbus-daemon --session --nofork --print-address=3 3>"$e2e_tmp/bus" 2>"$e2e_tmp/bus.log" &
    e2e_track $!
    e2e_wait_for 10 test -s "$e2e_tmp/bus" || e2e_fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_tmp/bus")
    export DBUS_SESSION_BUS_ADDRESS
    env -u WAYLAND_DISPLAY "$e2e_tmp/kwin/kwin_wayland" --x11-display "$DISPLAY" \
        --socket zefra-kwin --width 1024 --height 768 >"$e2e_tmp/kwin.log" 2>&1 &
    e2e_track $!
    compositor_ready $! kwin_wayland "$e2e_tmp/kwin.log" test -S "$XDG_RUNTIME_DIR/zefra-kwin"
    export WAYLAND_DISPLAY=zefra-kwin
    e2e_note "kwin_wayland on $WAYLAND_DISPLAY"
}

# The compositor's picture of its output, as Xvfb shows it.
e2e_shoot() {
    timeout 20 import -display "$e2e_host_display" -window root "$1" || e2e_fail "could not grab the screen"
}

# How far a compositor may paint a client's colour from what the client drew:
# Weston shows Qt's #efefef as #f1efef, say.
readonly kColourFuzz=2%

# The bounding box (WxH+X+Y) of the areas of the colour $2 in the picture
# $1. Only areas 3 pixels across count (a window's border is 3 pixels): not
# the specks of that colour in the edge of the pointer a compositor draws.
e2e_box_of_colour() {
    convert "$1" -fuzz "$kColourFuzz" -fill black +opaque "$2" -fill white -opaque "$2" \
        -morphology Open Square:1 -trim -format '%wx%h%X%Y' info: 2>/dev/null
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

# The program as a Wayland client: its windows found on the screen and in its
# own protocol log (WAYLAND_DEBUG).

# Qt's title bar: 3 pixels of border, 30 of bar; buttons of 18 pixels, the
# close button 8 from the right edge, the maximise button 5 to its left.
readonly kBorder=3 kBar=30 kClientWidth=646 kClientHeight=464
readonly kCloseFromRight=26 kMaximiseFromClose=23 kButton=18
readonly kBarColour='#efefef'
readonly kMainTitle='Win ZEFRA - calc   v1.6' kBoxTitle='Zefra-CALC  v1.5'

# The compositor's output window on Xvfb, where pointer and keys go in.
e2e_output_window=""

# Weston draws the pointer into its output, and keeps drawing it where it
# left the output: park it on the output's last pixel, where only its tip
# shows, away from any window, before looking, into $shot.
look() {
    DISPLAY=$e2e_host_display timeout 10 xdotool mousemove 1023 767 || e2e_fail "xdotool mousemove"
    e2e_shoot "$shot"
}

click_at() {
    DISPLAY=$e2e_host_display timeout 10 xdotool mousemove "$1" "$2" click 1 ||
        e2e_fail "xdotool click at $1 $2"
}

# Keys reach the Wayland client through the compositor's X window, which
# must have the X server's keyboard focus. Each time it gets it, the
# compositor takes the keyboard from its client and gives it back, and keys
# sent meanwhile can be lost: so it gets it once, before the client starts.
focus_output() {
    DISPLAY=$e2e_host_display e2e_has_focus "$((e2e_output_window))" ||
        DISPLAY=$e2e_host_display timeout 10 xdotool windowfocus --sync "$e2e_output_window" ||
        e2e_fail "could not focus the compositor"
}

wayland_keys() {
    focus_output
    DISPLAY=$e2e_host_display e2e_keys "$@"
}

# The surface of an xdg toplevel, from the program's protocol log.
toplevel_surface() {
    local xdg_surface
    xdg_surface=$(sed -n "s/.*-> \(xdg_surface@[0-9]*\)\.get_toplevel(new id $1).*/\1/p" \
        "$e2e_tmp/app.log" | tail -n 1)
    [[ -n $xdg_surface ]] &&
        sed -n "s/.*get_xdg_surface(new id $xdg_surface, \(wl_surface@[0-9]*\)).*/\1/p" \
            "$e2e_tmp/app.log" | tail -n 1
}

# The surface has the keyboard: the last keyboard enter or leave of the
# protocol log is an enter on it. A compositor drops keys while no surface
# has the keyboard (Weston, for a moment after a box closes), and keys sent
# before the box has it reach the window under it.
keyboard_on() {
    local last
    last=$(grep 'wl_keyboard@[0-9]*\.\(enter\|leave\)(' "$e2e_tmp/app.log" | tail -n 1)
    [[ -n $1 && $last == *".enter("*"$1,"* ]]
}

# The main window has the keyboard.
keyboard_on_main() {
    keyboard_on "$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
        "$e2e_tmp/app.log" | head -n 1)"
}

# The box opened last has the keyboard.
keyboard_on_box() {
    keyboard_on "$(toplevel_surface "$(box_toplevel)")"
}

wait_keyboard_on_box() {
    e2e_wait_for "$E2E_WAIT" keyboard_on_box || e2e_fail "the box did not get the keyboard"
}

wait_keyboard_on_main() {
    e2e_wait_for "$E2E_WAIT" keyboard_on_main || e2e_fail "the main window did not get the keyboard"
}

log_count() {
    grep -c -- "$1" "$e2e_tmp/app.log"
}

# The main window's frame as the screen shows it: the box of the title
# bar's colour, the only such colour on the compositor's background.
main_frame() {
    look
    e2e_box_of_colour "$shot" "$kBarColour"
}

main_frame_is() {
    [[ $(main_frame) == "$1" ]]
}

# The toplevel of the box named by its title in the program's protocol log.
box_toplevel() {
    sed -n "s/.*-> \(xdg_toplevel@[0-9]*\)\.set_title(\"$kBoxTitle\").*/\1/p" "$e2e_tmp/app.log" |
        tail -n 1
}

box_open() {
    local toplevel
    toplevel=$(box_toplevel)
    [[ -n $toplevel ]] && (($(log_count "$toplevel\.destroy()") < $(log_count "$toplevel\.set_title"))) &&
        e2e_app_alive
}

box_closed() {
    ! box_open
}

protocol_error() {
    grep -q 'Protocol error\|error [0-9]*:' "$e2e_tmp/app.log"
}

start_on_wayland() {
    e2e_note "$1"
    focus_output
    (cd "$e2e_work" && exec env "${@:2}" WAYLAND_DEBUG=1 "$(realpath "$app")") \
        >"$e2e_tmp/app.log" 2>&1 &
    e2e_app_pid=$!
    e2e_track "$e2e_app_pid"
    e2e_wait_for "$E2E_WAIT" "${e2e_window_shown:-main_frame_shown}" && e2e_app_alive ||
        e2e_fail "no window of ${kClientWidth}x$kClientHeight with its title bar on the compositor" \
            "(seen: '$(main_frame)'); program output: $(grep -v '^\[' "$e2e_tmp/app.log" | tail -n 5)"
}

# Where the compositor draws the title bars (sway, KWin), tests set
# e2e_window_shown to main_surface_shown: the window has drawn its first
# frame.
main_surface_shown() {
    ! e2e_app_alive && return 0
    local surface
    surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
        "$e2e_tmp/app.log" | head -n 1)
    [[ -n $surface ]] && grep -q -- "-> $surface\.attach(wl_buffer" "$e2e_tmp/app.log"
}

# The main window is on the screen with the title bar drawn around it: the
# bar's colour spans the whole frame. Until Qt has drawn the bar, that
# colour is nowhere, or only in the bits of the window drawn so far.
main_frame_shown() {
    ! e2e_app_alive && return 0
    grep -q "set_title(\"$kMainTitle\")" "$e2e_tmp/app.log" || return 1
    local width height left top
    read -r width height left top <<<"$(e2e_box_fields "$(main_frame)")"
    [[ $width == "$((kClientWidth + 2 * kBorder))" && $height == "$((kClientHeight + kBar + kBorder))" ]]
}

leave_on_wayland() {
    wait_keyboard_on_main
    wayland_keys alt+e
    e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
    wait_keyboard_on_box
    wayland_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_app_ended || e2e_fail "still running after Return in the farewell box"
    local status=0
    wait "$e2e_app_pid" || status=$?
    ((status == 0)) || e2e_fail "the program ended with status $status: $(grep -v '^\[' "$e2e_tmp/app.log" | tail -n 3)"
}

main_surface() {
    toplevel_surface "$(sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title("Win ZEFRA.*/\1/p' \
        "$e2e_tmp/app.log" | head -n 1)"
}

# Opens the box, clicks the window at the point "X Y" (on Xvfb) that the
# command $1 prints, as a hand does (the button held a moment), and waits
# for the window to have the keyboard.
click_window_under_box() {
    wait_keyboard_on_main
    wayland_keys alt+e
    e2e_wait_for "$E2E_WAIT" box_open || e2e_fail "Alt+E opened no box"
    wait_keyboard_on_box
    local x y from
    read -r x y <<<"$("$1")"
    [[ -n $y ]] || e2e_fail "no point of the window to click"
    from=$(wc -l <"$e2e_tmp/app.log")
    DISPLAY=$e2e_host_display timeout 10 xdotool mousemove "$x" "$y" mousedown 1 sleep 0.3 mouseup 1 ||
        e2e_fail "xdotool click on the window"
    main_took_keyboard() {
        tail -n +"$from" "$e2e_tmp/app.log" | grep -q "wl_keyboard@[0-9]*\.enter([0-9]*, $(main_surface),"
    }
    e2e_wait_for "$E2E_WAIT" main_took_keyboard || e2e_fail "the click did not give the window the keyboard"
}

# Clicks the window under the box at the point $1 prints, each time with the
# box open anew: the keys pressed then answer the box. Escape cancels it, so
# do Tab and the space bar (from OK to Annulla, which they press), and
# Return answers OK, which ends the program with status 0.
answer_box_after_clicks() {
    local keys status=0
    for keys in Escape "Tab space"; do
        e2e_note "a click on the window, then $keys"
        click_window_under_box "$1"
        # shellcheck disable=SC2086 # one key or two
        wayland_keys $keys
        e2e_wait_for "$E2E_WAIT" box_closed || e2e_fail "$keys on the window did not cancel the box"
        e2e_app_alive || e2e_fail "the program ended on $keys"
    done
    e2e_note "a click on the window, then Return"
    click_window_under_box "$1"
    wayland_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_app_ended || e2e_fail "still running after Return, the box's OK"
    wait "$e2e_app_pid" || status=$?
    ((status == 0)) || e2e_fail "the program ended with status $status"
    ! protocol_error || e2e_fail "protocol error: $(grep 'error' "$e2e_tmp/app.log" | head -n 2)"
}
