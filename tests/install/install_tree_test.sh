#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "cmake --install" into a scratch root: exactly the expected files, a desktop
# entry and a metainfo that their validators accept without a warning, every
# icon the size its folder names, a man page that groff renders without a
# warning, and one version and one release date across the project, the
# metainfo, the man page and the Debian changelog.
#
# usage: install_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION RELEASE_DATE

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

build=${1:?usage: install_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION RELEASE_DATE}
source_dir=$2
app_id=$3
version=$4
release_date=$5

e2e_require cmake desktop-file-validate appstreamcli groff preconv dpkg-parsechangelog
e2e_init

root=$e2e_tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$e2e_tmp/install.log" 2>&1 ||
    e2e_fail "cmake --install: $(cat "$e2e_tmp/install.log")"

# A module of the program under its own library folder may come along.
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' |
    grep -v -E '^usr/lib(/[^/]+)?/zefra-calc/' | LC_ALL=C sort >"$e2e_tmp/found"
e2e_installed_files "$app_id" >"$e2e_tmp/expected"
diff -u "$e2e_tmp/expected" "$e2e_tmp/found" ||
    e2e_fail "installed files differ from the expected ones (- missing, + unexpected)"
[[ -x $root/usr/bin/zefra-calc ]] || e2e_fail "the program is not executable"

desktop=$root/usr/share/applications/$app_id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || e2e_fail "desktop-file-validate: $out"
# A hint is advice; the three categories are meant to put the entry under
# Education and under Science.
if grep -v ': hint: ' <<<"$out" | grep -q .; then
    e2e_fail "desktop-file-validate: $out"
fi
declare -A want_desktop=(
    [Type]=Application
    [Exec]=zefra-calc
    [Icon]=$app_id
    [Terminal]=false
    [StartupWMClass]=zefra-calc
    [Categories]='Education;Science;Astronomy;'
)
for key in "${!want_desktop[@]}"; do
    got=$(sed -n "s/^$key=//p" "$desktop")
    [[ $got == "${want_desktop[$key]}" ]] ||
        e2e_fail "desktop entry: $key is '$got', not '${want_desktop[$key]}'"
done
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=..." "$desktop" || e2e_fail "desktop entry: no $key"
done

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) ||
    e2e_fail "appstreamcli validate: $out"
if grep -E '^[EW]: ' <<<"$out"; then
    e2e_fail "appstreamcli validate reports errors or warnings"
fi
for want in "<id>$app_id</id>" \
    "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    '<binary>zefra-calc</binary>' \
    '<metadata_license>FSFAP</metadata_license>' \
    '<project_license>GPL-3.0-or-later</project_license>' \
    "<release version=\"$version\" date=\"$release_date\"/>" \
    '<content_rating type="oars-1.1"/>'; do
    grep -qF "$want" "$metainfo" || e2e_fail "metainfo: no $want"
done
grep -qE '<image>https?://[^<]+\.png</image>' "$metainfo" || e2e_fail "metainfo: no screenshot"

# Prints "WIDTH HEIGHT BIT_DEPTH COLOUR_TYPE" from a PNG file's header, or
# nothing when the file does not start as a PNG does.
png_header() {
    local bytes
    bytes=$(od -An -tx1 -N26 -v "$1" | tr -d ' \n')
    [[ ${bytes:0:16} == 89504e470d0a1a0a && ${bytes:24:8} == 49484452 ]] || return 0
    echo "$((16#${bytes:32:8})) $((16#${bytes:40:8})) $((16#${bytes:48:2})) $((16#${bytes:50:2}))"
}

for size in "${e2e_icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    read -r width height depth colour_type <<<"$(png_header "$png")"
    [[ ${width:-} == "$size" && ${height:-} == "$size" ]] ||
        e2e_fail "$png is ${width:-?} x ${height:-?}, not $size x $size"
    # The 16 colours of the small sizes are kept at every size: a palette of
    # 4 bits, so no transparency either.
    [[ $depth == 4 && $colour_type == 3 ]] ||
        e2e_fail "$png: bit depth $depth, colour type $colour_type, not a 16-colour palette"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
grep -q '<svg ' "$svg" || e2e_fail "$svg is not an SVG picture"

man=$root/usr/share/man/man1/zefra-calc.1
for args in "-man -ww -z" "-k -man -ww -z -Tutf8"; do
    # shellcheck disable=SC2086 # the options are split on purpose
    out=$(groff $args "$man" 2>&1)
    [[ -z $out ]] || e2e_fail "groff $args: $out"
done
text=$(groff -k -man -Tutf8 -P-cbou "$man" 2>/dev/null)
for want in 'NOME' 'OPZIONI' '--help' '--version' 'FILE' 'Zefra-out.txt' \
    'directory di lavoro' 'STATO DI USCITA' "Zefra-CALC $version"; do
    grep -qF -- "$want" <<<"$text" || e2e_fail "man page: no '$want'"
done

changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ $changelog_version == "$version" ]] ||
    e2e_fail "debian/changelog is at $changelog_version, the project at $version"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Date)" +%F)
[[ $changelog_date == "$release_date" ]] ||
    e2e_fail "debian/changelog is dated $changelog_date, the release $release_date"

e2e_note "installed tree checked"
