#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program answers --help and --version (and -h, -v) with no
# display at all: status 0, the usage or its name and version on standard
# output, nothing on standard error. The options --help lists are the ones
# the man page describes.
#
# usage: command_line_test.sh BUILD_DIR VERSION

here=$(dirname "$0")
source "$here/install_lib.sh"

build=${1:?usage: command_line_test.sh BUILD_DIR VERSION}
version=$2

install_require cmake timeout
install_init

root=$install_tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$install_tmp/install.log" 2>&1 ||
    install_fail "cmake --install: $(cat "$install_tmp/install.log")"
program=$root/usr/bin/zefra-calc

# Runs the installed program with ARGS in an environment without any display;
# sets status, out and err.
run_without_display() {
    mkdir -p "$install_tmp/home"
    (cd "$install_tmp" && exec env -i PATH=/usr/bin:/bin HOME="$install_tmp/home" LANG=C.UTF-8 \
        timeout 20 "$program" "$@") >"$install_tmp/out" 2>"$install_tmp/err"
    status=$?
    out=$(cat "$install_tmp/out")
    err=$(cat "$install_tmp/err")
}

for option in --version -v; do
    run_without_display "$option"
    [[ $status == 0 ]] || install_fail "$option: status $status, standard error: $err"
    [[ -z $err ]] || install_fail "$option wrote to standard error: $err"
    grep -qF "Zefra-CALC $version" <<<"$out" || install_fail "$option printed no 'Zefra-CALC $version': $out"
done

for option in --help -h; do
    run_without_display "$option"
    [[ $status == 0 ]] || install_fail "$option: status $status, standard error: $err"
    [[ -z $err ]] || install_fail "$option wrote to standard error: $err"
    grep -q -- '--version' <<<"$out" || install_fail "$option does not list --version: $out"
done
help=$out

# Options are the words that start with a dash in the left column of the
# help and in the tags of the man page's OPZIONI section.
grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[[:alnum:]][[:alnum:]-]*' |
    LC_ALL=C sort -u >"$install_tmp/help-options"
awk '/^\.SH / { section = $2 } section == "OPZIONI" && previous == ".TP" { print } { previous = $0 }' \
    "$root/usr/share/man/man1/zefra-calc.1" | sed 's/\\-/-/g' |
    grep -oE -- '--?[[:alnum:]][[:alnum:]-]*' | LC_ALL=C sort -u >"$install_tmp/man-options"
diff -u "$install_tmp/man-options" "$install_tmp/help-options" ||
    install_fail "the man page (-) and --help (+) list different options"

install_note "--help and --version without a display; options as in the man page"
