#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a slow disk: a loop-mounted ext4 image, seen through the
# FUSE pass-through zefra_slow_fs, which waits 10 ms before each write and
# each flush, one at a time, as a slow SD card or USB stick does. With
# --copy, a big buffered copy (dd without direct I/O, 1 GiB at a time, over
# and over) runs onto the same disk all the while. The command runs in a
# folder of the slow disk, which ZEFRA_BENCH_FOLDER names too. Needs root,
# for the loop device and the mounts.
#
# usage: slow_disk.sh ZEFRA_SLOW_FS [--copy] COMMAND...
set -u
slow_fs=$(realpath "${1:?usage: slow_disk.sh ZEFRA_SLOW_FS [--copy] COMMAND...}")
shift
copy=0
if [[ ${1:-} == --copy ]]; then
    copy=1
    shift
fi
(($# > 0)) || { echo "usage: slow_disk.sh ZEFRA_SLOW_FS [--copy] COMMAND..." >&2; exit 2; }
(($(id -u) == 0)) || { echo "slow_disk.sh: needs root, for the loop device and the mounts" >&2; exit 77; }

tmp=$(mktemp -d /var/tmp/zefra-slow-disk.XXXXXX) || exit 1
device=""
copy_pid=""
cleanup() {
    if [[ -n $copy_pid ]]; then
        kill "$copy_pid" 2>/dev/null
        wait "$copy_pid" 2>/dev/null
    fi
    mountpoint -q "$tmp/slow" && umount "$tmp/slow"
    mountpoint -q "$tmp/ext4" && umount "$tmp/ext4"
    [[ -n $device ]] && losetup -d "$device"
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir "$tmp/ext4" "$tmp/slow"
truncate -s 4G "$tmp/image"
mkfs.ext4 -q -F "$tmp/image" || exit 1
device=$(losetup -f --show "$tmp/image") || exit 1
mount "$device" "$tmp/ext4" || exit 1
"$slow_fs" "$tmp/ext4" "$tmp/slow" -o allow_other,default_permissions || exit 1
mkdir "$tmp/slow/work" "$tmp/slow/copy"

if ((copy)); then
    (while :; do
        dd if=/dev/zero of="$tmp/slow/copy/big" bs=1M count=1024 status=none
        rm -f "$tmp/slow/copy/big"
    done) &
    copy_pid=$!
    # Until the copy is under way.
    while [[ ! -s $tmp/slow/copy/big ]]; do
        sleep 0.1
    done
fi

export ZEFRA_BENCH_FOLDER=$tmp/slow/work
(cd "$ZEFRA_BENCH_FOLDER" && "$@")
