#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window benchmarks against a private Xvfb server instead of the
# offscreen platform, in a session with its own session bus as on a desktop
# (without one every Qt program spends tens of milliseconds looking for the
# accessibility bus, which would hide the program's own start-up):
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
cd "$tmp" && timeout 600 dbus-run-session -- "$bench" "$@"
