#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The icons kept in the repository are what make_icons.sh draws today: the
# same pixels in every size and the same scalable picture, so the drawing and
# the files cannot drift apart. The 32 px icon is the scalable one rendered at
# its own size.
#
# usage: icons_test.sh ICONS_DIR

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

icons=${1:?usage: icons_test.sh ICONS_DIR}

e2e_require rsvg-convert convert compare
e2e_init

bash "$icons/make_icons.sh" "$e2e_tmp" || e2e_fail "make_icons.sh failed"
cmp "$icons/zefra-calc.svg" "$e2e_tmp/zefra-calc.svg" ||
    e2e_fail "zefra-calc.svg differs from what make_icons.sh draws"
for size in "${e2e_icon_sizes[@]}"; do
    kept=$icons/zefra-calc-$size.png
    [[ -f $kept ]] || e2e_fail "no $kept"
    differing=$(compare -metric AE "$kept" "$e2e_tmp/zefra-calc-$size.png" null: 2>&1)
    [[ $differing == 0 ]] ||
        e2e_fail "zefra-calc-$size.png: $differing pixels differ from what make_icons.sh draws"
done
rsvg-convert -w 32 -h 32 "$icons/zefra-calc.svg" -o "$e2e_tmp/scalable-32.png"
differing=$(compare -metric AE "$icons/zefra-calc-32.png" "$e2e_tmp/scalable-32.png" null: 2>&1)
[[ $differing == 0 ]] || e2e_fail "the scalable icon at 32 px differs in $differing pixels"

e2e_note "icons checked"
