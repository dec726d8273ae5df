#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a slow disk (see slow_disk_lib.sh), with --copy while a
# big buffered copy runs onto it. The command runs in a folder of the slow
# disk, which ZEFRA_BENCH_FOLDER names too, for the window benchmarks:
# slow_disk.sh ZEFRA_SLOW_FS --copy bench/ui/run_under_xvfb.sh ZEFRA_BENCH_UI
#
# usage: slow_disk.sh ZEFRA_SLOW_FS [--copy] COMMAND...
set -u
usage="usage: slow_disk.sh ZEFRA_SLOW_FS [--copy] COMMAND..."
slow_fs=$(realpath "${1:?$usage}")
shift
copy=""
if [[ ${1:-} == --copy ]]; then
    copy=--copy
    shift
fi
(($# > 0)) || { echo "$usage" >&2; exit 2; }
(($(id -u) == 0)) || { echo "slow_disk.sh: needs root, for the loop device and the mounts" >&2; exit 77; }
source "$(dirname "$0")/slow_disk_lib.sh"

tmp=$(mktemp -d /var/tmp/zefra-slow-disk.XXXXXX) || exit 1
cleanup() {
    slow_disk_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

slow_disk_start "$slow_fs" "$tmp" $copy || exit 1
export ZEFRA_BENCH_FOLDER=$slow_disk_folder
(cd "$ZEFRA_BENCH_FOLDER" && "$@")
