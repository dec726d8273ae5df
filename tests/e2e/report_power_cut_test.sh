#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report through a power cut, on loop-mounted images of XFS and of ext4
# mounted noauto_da_alloc, where data not yet on the disk may be lost while a
# rename that came after it is kept. Ten times for each: an old report lies
# on the disk, the writer replaces it, and the file system is shut down at
# once as a power cut would leave it (xfs_io shutdown -f: the log reaches
# the disk, data that nobody synced does not). Mounted again, the report is
# the old one or the new one, whole, and nothing lies beside it.
#
# usage: report_power_cut_test.sh ZEFRA_REPORT_WRITER

set -u
writer=$(realpath "${1:?usage: report_power_cut_test.sh ZEFRA_REPORT_WRITER}")
runs=10

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(($(id -u) == 0)) || skip "needs root, to attach and mount loop images"
for tool in losetup mkfs.xfs mkfs.ext4 xfs_io mount umount; do
    command -v "$tool" >/dev/null || skip "no $tool (packages util-linux, xfsprogs, e2fsprogs)"
done
losetup -f >/dev/null 2>&1 || skip "no free loop device here"

tmp=$(mktemp -d /tmp/zefra-power-cut.XXXXXX) || fail "no temporary folder"
mnt=$tmp/mnt
device=""
cleanup() {
    mountpoint -q "$mnt" && umount "$mnt"
    [[ -n $device ]] && losetup -d "$device"
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$mnt" "$tmp/ref"

# The two reports the writer leaves: after one keystroke, and after two.
(cd "$tmp/ref" && "$writer" 1 && cp Zefra-out.txt ../old && "$writer" 2 && cp Zefra-out.txt ../new) ||
    fail "the writer does not write"

# usage: power_cut NAME MKFS_COMMAND MOUNT_OPTIONS
power_cut() {
    local name=$1 mkfs=$2 options=$3 run left
    rm -f "$tmp/image"
    truncate -s 320M "$tmp/image"
    $mkfs "$tmp/image" >"$tmp/mkfs.log" 2>&1 || fail "$name: $mkfs: $(cat "$tmp/mkfs.log")"
    device=$(losetup -f --show "$tmp/image") || skip "no loop device could be attached"
    # A container may attach loop devices yet not mount them.
    mount -o "$options" "$device" "$mnt" 2>"$tmp/mount.log" ||
        skip "cannot mount a loop image here: $(cat "$tmp/mount.log")"
    umount "$mnt" || fail "$name: cannot unmount"
    for ((run = 1; run <= runs; run++)); do
        mount -o "$options" "$device" "$mnt" || fail "$name: cannot mount"
        (cd "$mnt" && "$writer" 1) || fail "$name: no old report"
        sync
        (cd "$mnt" && "$writer" 2) || fail "$name: no new report"
        xfs_io -x -c "shutdown -f" "$mnt" || fail "$name: xfs_io cannot shut the file system down"
        umount "$mnt" || fail "$name: cannot unmount after the shutdown"
        mount -o "$options" "$device" "$mnt" || fail "$name: cannot mount after the shutdown"
        if cmp -s "$mnt/Zefra-out.txt" "$tmp/new"; then
            echo "$name run $run: the new report"
        elif cmp -s "$mnt/Zefra-out.txt" "$tmp/old"; then
            echo "$name run $run: the old report"
        else
            fail "$name run $run: the report is $(stat -c %s "$mnt/Zefra-out.txt" 2>&1) bytes," \
                "neither the old nor the new one"
        fi
        left=$(cd "$mnt" && find . -mindepth 1 -maxdepth 1 ! -name Zefra-out.txt ! -name lost+found)
        [[ -z $left ]] || fail "$name run $run: left beside the report: $left"
        umount "$mnt" || fail "$name: cannot unmount"
    done
    losetup -d "$device"
    device=""
}

power_cut xfs "mkfs.xfs -q -f" defaults
power_cut ext4-noauto_da_alloc "mkfs.ext4 -q -F" noauto_da_alloc
echo "PASS: the report survives a power cut on xfs and on ext4 without auto_da_alloc"
