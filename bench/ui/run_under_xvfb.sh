#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window benchmarks against a private Xvfb server instead of the
# offscreen platform, in a session with its own session bus as on a desktop
# (without one every Qt program spends tens of milliseconds looking for the
# accessibility bus, which would hide the program's own start-up), with the
# accessibility bus of at-spi2-core up as a desktop has it, switched off as
# long as no assistive technology asks for it (ZEFRA_BENCH_ATSPI=0: no
# accessibility bus). They run in a folder of their own, or in
# ZEFRA_BENCH_FOLDER where set, which is where the report is written:
# ./run_under_xvfb.sh BUILD/bench/ui/zefra_bench_ui [benchmark flags]
set -u
bench=$(realpath "${1:?usage: run_under_xvfb.sh ZEFRA_BENCH_UI [benchmark flags]}")
shift

tmp=$(mktemp -d /tmp/zefra-bench.XXXXXX) || exit 1
xvfb_pid=""
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        timeout 5 tail --pid="$xvfb_pid" -f /dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Wide enough for the two benchmark windows side by side.
Xvfb -displayfd 3 -screen 0 2048x1080x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
    [[ -s $tmp/display ]] && break
    sleep 0.05
done
[[ -s $tmp/display ]] || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }

DISPLAY=":$(tr -d '\n' <"$tmp/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime
work=${ZEFRA_BENCH_FOLDER:-$tmp}
if [[ ${ZEFRA_BENCH_ATSPI:-1} == 0 ]]; then
    cd "$work" && timeout 600 dbus-run-session -- "$bench" "$@"
    exit
fi
# In the session: the accessibility bus first, the benchmarks once it has
# its name on the session bus.
cd "$work" && timeout 600 dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/at-spi.log" 2>&1 &
    launcher=$!
    up() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q "boolean true"
    }
    for _ in $(seq 200); do
        up && break
        sleep 0.05
    done
    up || { echo "the accessibility bus did not start: $(cat "$1/at-spi.log")" >&2; exit 1; }
    shift
    "$@"
    status=$?
    kill "$launcher"
    exit "$status"' bench "$tmp" "$bench" "$@"
