#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence travels with the sources: LICENSE is the GPL version 3 text as
# Debian ships it, debian/copyright is machine-readable and names the same
# licence, and every source file says its licence in its first lines.
#
# usage: licence_test.sh SOURCE_DIR

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

src=${1:?usage: licence_test.sh SOURCE_DIR}
gpl=/usr/share/common-licenses/GPL-3

[[ -r $gpl ]] || e2e_fail "no $gpl to compare LICENSE with"
cmp -s "$src/LICENSE" "$gpl" || e2e_fail "LICENSE is not the text of $gpl"

copyright=$src/debian/copyright
head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    e2e_fail "debian/copyright does not open with the machine-readable Format line"
grep -qx 'License: GPL-3+' "$copyright" ||
    e2e_fail "debian/copyright names no GPL-3+ licence (GPL-3.0-or-later)"

# Sources: C++, CMake, shell, Python, the desktop entry, the metainfo, the
# man page; found by name so a clean copy without git history counts too.
# Build folders, whatever their names, hold what CMake and moc generated:
# each is known by its CMakeCache.txt.
skip=(-name '.git' -o -name 'obj-*' -o -path "$src/debian/.debhelper")
while IFS= read -r -d '' cache; do
    skip+=(-o -path "${cache%/CMakeCache.txt}")
done < <(find "$src" -name '.git' -prune -o -name CMakeCache.txt -print0)
missing=()
while IFS= read -r -d '' file; do
    head -n 3 "$file" | grep -qE 'SPDX-License-Identifier: (GPL-3\.0-or-later|FSFAP)' ||
        missing+=("${file#"$src"/}")
done < <(find "$src" \( "${skip[@]}" \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name 'CMakeLists.txt' \
    -o -name '*.sh' -o -name '*.py' -o -name '*.desktop.in' -o -name '*.xml.in' -o -name '*.1.in' \
    -o -path "$src/debian/rules" -o -path "$src/.ci/run" \) -print0)
((${#missing[@]} == 0)) || e2e_fail "no SPDX licence line in: ${missing[*]}"
e2e_note "LICENSE, debian/copyright and the sources' licence lines agree"
echo "PASS: licence"
