# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers of the install tests: failing with a reason, a temporary
# folder removed on exit, and what an installation must hold. Sourced by the
# test scripts.

set -u

install_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_note() {
    echo "-- $*"
}

# Skips the test (CTest's SKIP_RETURN_CODE) when a tool is missing.
install_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "SKIP: $tool not found (tools/packages.sh installs it)" >&2
            exit 77
        }
    done
}

install_tmp=""
install_init() {
    install_tmp=$(mktemp -d /tmp/zefra-install.XXXXXX) || install_fail "no temporary folder"
    trap '[[ -n ${INSTALL_KEEP:-} ]] && echo "kept $install_tmp" >&2 || rm -rf "$install_tmp"' EXIT
    trap 'exit 130' INT TERM
}

# The icon's sizes in pixels; each has its PNG in the hicolor theme.
install_icon_sizes=(16 22 24 32 48 64 128 256)

# Prints every file an installation under /usr holds, one a line, relative to
# the root and sorted. APP_ID names the desktop entry, icons and metainfo.
install_expected_files() {
    local app_id=$1 size
    {
        echo usr/bin/zefra-calc
        echo "usr/share/applications/$app_id.desktop"
        echo "usr/share/metainfo/$app_id.metainfo.xml"
        echo usr/share/man/man1/zefra-calc.1
        for size in "${install_icon_sizes[@]}"; do
            echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
        done
        echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    } | LC_ALL=C sort
}

# Prints "WIDTH HEIGHT BIT_DEPTH COLOUR_TYPE" from a PNG file's header, or
# nothing when the file does not start as a PNG does.
install_png_header() {
    local file=$1 bytes
    bytes=$(od -An -tx1 -N26 -v "$file" | tr -d ' \n')
    [[ ${bytes:0:16} == 89504e470d0a1a0a && ${bytes:24:8} == 49484452 ]] || return 0
    echo "$((16#${bytes:32:8})) $((16#${bytes:40:8})) $((16#${bytes:48:2})) $((16#${bytes:50:2}))"
}
