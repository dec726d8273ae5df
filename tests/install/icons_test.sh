#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The icons kept in the repository are what make_icons.sh draws today: the
# same pixels in every size and the same scalable picture, so the drawing and
# the files cannot drift apart. The 32 px icon is the scalable one rendered at
# its own size.
#
# usage: icons_test.sh ICONS_DIR

here=$(dirname "$0")
source "$here/install_lib.sh"

icons=${1:?usage: icons_test.sh ICONS_DIR}

install_require rsvg-convert convert compare
install_init

bash "$icons/make_icons.sh" "$install_tmp" || install_fail "make_icons.sh failed"
cmp "$icons/zefra-calc.svg" "$install_tmp/zefra-calc.svg" ||
    install_fail "zefra-calc.svg differs from what make_icons.sh draws"
for size in "${install_icon_sizes[@]}"; do
    kept=$icons/zefra-calc-$size.png
    [[ -f $kept ]] || install_fail "no $kept"
    differing=$(compare -metric AE "$kept" "$install_tmp/zefra-calc-$size.png" null: 2>&1)
    [[ $differing == 0 ]] ||
        install_fail "zefra-calc-$size.png: $differing pixels differ from what make_icons.sh draws"
done
rsvg-convert -w 32 -h 32 "$icons/zefra-calc.svg" -o "$install_tmp/scalable-32.png"
differing=$(compare -metric AE "$icons/zefra-calc-32.png" "$install_tmp/scalable-32.png" null: 2>&1)
[[ $differing == 0 ]] || install_fail "the scalable icon at 32 px differs in $differing pixels"

install_note "icons checked"
