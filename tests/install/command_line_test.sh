#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program answers --help and --version (and -h, -v) with no
# display at all: status 0, the usage or its name and version on standard
# output, nothing on standard error. The options --help lists are the ones
# the man page describes.
#
# usage: command_line_test.sh BUILD_DIR VERSION

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

build=${1:?usage: command_line_test.sh BUILD_DIR VERSION}
version=$2

e2e_require cmake timeout
e2e_init

root=$e2e_tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$e2e_tmp/install.log" 2>&1 ||
    e2e_fail "cmake --install: $(cat "$e2e_tmp/install.log")"
program=$root/usr/bin/zefra-calc

# Runs the installed program with ARGS in an environment without any display;
# sets status, out and err.
run_without_display() {
    (cd "$e2e_work" && exec env -i PATH=/usr/bin:/bin HOME="$HOME" LANG=C.UTF-8 \
        timeout 20 "$program" "$@") >"$e2e_tmp/out" 2>"$e2e_tmp/err"
    status=$?
    out=$(cat "$e2e_tmp/out")
    err=$(cat "$e2e_tmp/err")
}

for option in --version -v; do
    run_without_display "$option"
    [[ $status == 0 ]] || e2e_fail "$option: status $status, standard error: $err"
    [[ -z $err ]] || e2e_fail "$option wrote to standard error: $err"
    grep -qF "Zefra-CALC $version" <<<"$out" || e2e_fail "$option printed no 'Zefra-CALC $version': $out"
done

for option in --help -h; do
    run_without_display "$option"
    [[ $status == 0 ]] || e2e_fail "$option: status $status, standard error: $err"
    [[ -z $err ]] || e2e_fail "$option wrote to standard error: $err"
    grep -q -- '--version' <<<"$out" || e2e_fail "$option does not list --version: $out"
done
help=$out

# Options are the words that start with a dash in the left column of the
# help and in the tags of the man page's OPZIONI section.
grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[[:alnum:]][[:alnum:]-]*' |
    LC_ALL=C sort -u >"$e2e_tmp/help-options"
awk '/^\.SH / { section = $2 } section == "OPZIONI" && previous == ".TP" { print } { previous = $0 }' \
    "$root/usr/share/man/man1/zefra-calc.1" | sed 's/\\-/-/g' |
    grep -oE -- '--?[[:alnum:]][[:alnum:]-]*' | LC_ALL=C sort -u >"$e2e_tmp/man-options"
diff -u "$e2e_tmp/man-options" "$e2e_tmp/help-options" ||
    e2e_fail "the man page (-) and --help (+) list different options"

e2e_note "--help and --version without a display; options as in the man page"
