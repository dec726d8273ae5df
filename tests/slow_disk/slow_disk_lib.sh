# SPDX-License-Identifier: GPL-3.0-or-later
# A slow disk: a loop-mounted ext4 image, seen through the FUSE pass-through
# zefra_slow_fs, which waits 10 ms before each write and each flush, one at
# a time, as a slow SD card or USB stick does; the kernel buffers writes to
# it as it does for a card. Optionally a big buffered copy (dd without
# direct I/O, 1 GiB at a time, over and over) runs onto it all the while.
# Needs root, for the loop device and the mounts. Sourced by slow_disk.sh
# and the end-to-end test of the report on a slow disk.

slow_disk_folder=""
slow_disk_tmp=""
slow_disk_device=""
slow_disk_copy_pid=""

# usage: slow_disk_start ZEFRA_SLOW_FS TMP_FOLDER [--copy]
# Sets slow_disk_folder, an empty folder on the slow disk; false, with the
# reason on stderr, where this machine cannot make one.
slow_disk_start() {
    local slow_fs=$1
    slow_disk_tmp=$2
    mkdir -p "$slow_disk_tmp/ext4" "$slow_disk_tmp/slow" || return 1
    truncate -s 4G "$slow_disk_tmp/image" &&
        mkfs.ext4 -q -F "$slow_disk_tmp/image" || return 1
    slow_disk_device=$(losetup -f --show "$slow_disk_tmp/image") || return 1
    mount "$slow_disk_device" "$slow_disk_tmp/ext4" || return 1
    "$slow_fs" "$slow_disk_tmp/ext4" "$slow_disk_tmp/slow" -o allow_other,default_permissions ||
        return 1
    mkdir "$slow_disk_tmp/slow/work" "$slow_disk_tmp/slow/copy" || return 1
    slow_disk_folder=$slow_disk_tmp/slow/work
    if [[ ${3:-} == --copy ]]; then
        (while :; do
            dd if=/dev/zero of="$slow_disk_tmp/slow/copy/big" bs=1M count=1024 status=none &
            echo $! >"$slow_disk_tmp/dd.pid"
            wait $!
            rm -f "$slow_disk_tmp/slow/copy/big"
        done) &
        slow_disk_copy_pid=$!
        # Until the copy is under way.
        while [[ ! -s $slow_disk_tmp/slow/copy/big ]]; do
            sleep 0.1
        done
    fi
}

slow_disk_stop() {
    if [[ -n $slow_disk_copy_pid ]]; then
        kill "$slow_disk_copy_pid" 2>/dev/null
        wait "$slow_disk_copy_pid" 2>/dev/null
        local dd_pid
        dd_pid=$(cat "$slow_disk_tmp/dd.pid" 2>/dev/null)
        if [[ -n $dd_pid ]]; then
            kill "$dd_pid" 2>/dev/null
            timeout 60 tail --pid="$dd_pid" -f /dev/null
        fi
        slow_disk_copy_pid=""
    fi
    [[ -n $slow_disk_tmp ]] || return 0
    mountpoint -q "$slow_disk_tmp/slow" && umount "$slow_disk_tmp/slow"
    mountpoint -q "$slow_disk_tmp/ext4" && umount "$slow_disk_tmp/ext4"
    [[ -n $slow_disk_device ]] && losetup -d "$slow_disk_device" 2>/dev/null
    slow_disk_device=""
}
