# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers of the end-to-end and install tests: a private X server, the
# program in its own working directory, bounded waits, cleanup of everything
# started, and what an installation holds. Sourced by the test scripts; every
# wait is bounded so a stuck program or server fails the test instead of
# hanging it.

set -u

E2E_SKIP=77
E2E_WAIT=${E2E_WAIT:-20}
E2E_MAIN_TITLE='^Win ZEFRA - calc   v1\.6$'
E2E_BOX_TITLE='^Zefra-CALC  v1\.5$'

e2e_pids=()
e2e_tmp=""
e2e_leftovers=()

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_note() {
    echo "-- $*"
}

e2e_cleanup() {
    local pid i
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
        pid=${e2e_pids[i]}
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            timeout 5 tail --pid="$pid" -f /dev/null || kill -9 "$pid" 2>/dev/null
        fi
    done
    if [[ -z ${E2E_KEEP:-} ]]; then
        rm -f "${e2e_leftovers[@]}"
    fi
    if [[ -n $e2e_tmp && -d $e2e_tmp ]]; then
        if [[ -n ${E2E_KEEP:-} ]]; then
            echo "kept $e2e_tmp" >&2
        else
            rm -rf "$e2e_tmp"
        fi
    fi
}

# Makes the test's own temporary folder (working directory of the program)
# and arms the cleanup. Sets e2e_tmp and e2e_work.
e2e_init() {
    e2e_tmp=$(mktemp -d /tmp/zefra-e2e.XXXXXX) || e2e_fail "no temporary folder"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    e2e_work=$e2e_tmp/work
    mkdir -p "$e2e_work" "$e2e_tmp/home" "$e2e_tmp/runtime"
    chmod 700 "$e2e_tmp/runtime"
    export HOME=$e2e_tmp/home
    export XDG_RUNTIME_DIR=$e2e_tmp/runtime
    unset PRINTER LPDEST
}

# Skips the test (CTest's SKIP_RETURN_CODE) when a tool is missing, as on a
# machine with the build dependencies alone.
e2e_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool not found (tools/packages.sh installs it)"
            exit "$E2E_SKIP"
        fi
    done
}

e2e_track() {
    e2e_pids+=("$1")
}

# Files the test made outside its own folder, removed at the end.
e2e_remove_later() {
    e2e_leftovers+=("$@")
}

# Runs "$@" every 50 ms until it succeeds, for at most $1 seconds.
e2e_wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts Xvfb on the first free display it finds, with a screen of $1
# (1280x1024 when not given), and exports DISPLAY; sets e2e_xvfb_pid.
e2e_start_xvfb() {
    local numfile=$e2e_tmp/display
    : >"$numfile"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$numfile" >"$e2e_tmp/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    e2e_track "$e2e_xvfb_pid"
    e2e_wait_for 15 test -s "$numfile" || e2e_fail "Xvfb did not start: $(cat "$e2e_tmp/xvfb.log")"
    DISPLAY=":$(tr -d '\n' <"$numfile")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    e2e_note "Xvfb on $DISPLAY"
}

# Starts the program in the working folder; sets e2e_app_pid.
e2e_start_app() {
    local app
    app=$(realpath "$1") || e2e_fail "no program at $1"
    (cd "$e2e_work" && exec "$app") >"$e2e_tmp/app.log" 2>&1 &
    e2e_app_pid=$!
    e2e_track "$e2e_app_pid"
}

# Visible windows of the program whose title matches $1, one id a line
# (--all: both conditions, where xdotool would take either).
e2e_windows() {
    xdotool search --all --onlyvisible --pid "$e2e_app_pid" --name "$1" 2>/dev/null
}

# Waits for the main window, gives it the keyboard; sets e2e_main_win.
e2e_wait_main_window() {
    e2e_wait_for "$E2E_WAIT" e2e_main_window_or_end
    e2e_has_window "$E2E_MAIN_TITLE" ||
        e2e_fail "the window did not appear; program output: $(cat "$e2e_tmp/app.log")"
    e2e_main_win=$(e2e_windows "$E2E_MAIN_TITLE" | head -n 1)
    # The pointer away from the window: no tool tip window comes up by itself.
    timeout 10 xdotool mousemove 1279 1023 || e2e_fail "xdotool mousemove"
    e2e_focus_main
}

# Without a window manager nobody gives the main window the keyboard, neither
# at start nor when a box has closed and the focus fell back to the root.
e2e_focus_main() {
    e2e_has_focus "$e2e_main_win" ||
        timeout 10 xdotool windowfocus --sync "$e2e_main_win" || e2e_fail "could not focus the window"
}

e2e_has_window() {
    [[ -n $(e2e_windows "$1") ]]
}

e2e_main_window_or_end() {
    e2e_has_window "$E2E_MAIN_TITLE" || ! e2e_app_alive
}

e2e_has_focus() {
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]
}

# The program gives the keyboard to its message boxes itself. Keys sent before
# the display server has moved the focus would reach the window under the box
# and be lost; moving the focus from here as well confuses the program's own
# bookkeeping of the active window. So: wait until the focus is there.
e2e_wait_focus() {
    e2e_wait_for "$E2E_WAIT" e2e_has_focus "$1" ||
        e2e_fail "window $1 did not get the keyboard (focus is on $(xdotool getwindowfocus 2>/dev/null))"
}

e2e_keys() {
    timeout 10 xdotool key --delay 30 "$@" || e2e_fail "xdotool key $*"
}

e2e_type() {
    timeout 10 xdotool type --delay 30 "$1" || e2e_fail "xdotool type $1"
}

# Waits for a confirmation box of the program; sets e2e_box_win.
e2e_wait_box() {
    e2e_wait_for "$E2E_WAIT" e2e_has_window "$E2E_BOX_TITLE" ||
        e2e_fail "no confirmation box appeared"
    e2e_box_win=$(e2e_windows "$E2E_BOX_TITLE" | head -n 1)
    e2e_wait_focus "$e2e_box_win"
}

# Visible windows of the program other than those given, one id a line.
e2e_other_windows() {
    local ids
    ids=$(xdotool search --all --onlyvisible --pid "$e2e_app_pid" --name '.*' 2>/dev/null)
    local known
    for known in "$@"; do
        ids=$(grep -vx "$known" <<<"$ids")
    done
    [[ -n $ids ]] && echo "$ids"
}

e2e_window_gone() {
    ! xdotool search --all --onlyvisible --pid "$e2e_app_pid" --name '.*' 2>/dev/null |
        grep -qx "$1"
}

e2e_app_alive() {
    kill -0 "$e2e_app_pid" 2>/dev/null
}

e2e_app_ended() {
    ! e2e_app_alive
}

# Leaves through the farewell box (Alt+E, Enter) and checks that the program
# ended by itself with status 0.
e2e_leave() {
    e2e_focus_main
    e2e_keys alt+e
    e2e_wait_box
    e2e_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_app_ended || e2e_fail "the program is still running after OK in the farewell box"
    local status=0
    wait "$e2e_app_pid" || status=$?
    ((status == 0)) || e2e_fail "the program ended with status $status"
}

# Grabs the main window's client area as a PNG.
e2e_grab() {
    timeout 20 import -window "$e2e_main_win" "$1" || e2e_fail "could not grab the window"
}

# Share of pure red pixels where the error label lies (client area, 96 dpi).
e2e_error_label_red() {
    local grab=$e2e_tmp/error-label.png
    e2e_grab "$grab"
    convert "$grab" -crop 241x25+48+103 +repage -fill black -fuzz 10% +opaque '#ff0000' \
        -fill white -opaque '#ff0000' -colorspace gray -format '%[fx:mean]' info:
}

e2e_error_label_shown() {
    awk -v red="$(e2e_error_label_red)" 'BEGIN { exit !(red > 0.02) }'
}

# The icon's sizes in pixels; each has its PNG in the hicolor theme.
e2e_icon_sizes=(16 22 24 32 48 64 128 256)

# Prints every file an installation under /usr holds, one a line, relative to
# the root and sorted. APP_ID names the desktop entry, icons and metainfo.
e2e_installed_files() {
    local app_id=$1 size
    {
        echo usr/bin/zefra-calc
        echo "usr/share/applications/$app_id.desktop"
        echo "usr/share/metainfo/$app_id.metainfo.xml"
        echo usr/share/man/man1/zefra-calc.1
        for size in "${e2e_icon_sizes[@]}"; do
            echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
        done
        echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    } | LC_ALL=C sort
}
