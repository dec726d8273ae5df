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
source "$here/install_lib.sh"

build=${1:?usage: install_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION RELEASE_DATE}
source_dir=$2
app_id=$3
version=$4
release_date=$5

install_require cmake desktop-file-validate appstreamcli groff preconv dpkg-parsechangelog
install_init

root=$install_tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$install_tmp/install.log" 2>&1 ||
    install_fail "cmake --install: $(cat "$install_tmp/install.log")"

# A module of the program under its own library folder may come along.
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' |
    grep -v -E '^usr/lib(/[^/]+)?/zefra-calc/' | LC_ALL=C sort >"$install_tmp/found"
install_expected_files "$app_id" >"$install_tmp/expected"
diff -u "$install_tmp/expected" "$install_tmp/found" ||
    install_fail "installed files differ from the expected ones (- missing, + unexpected)"
[[ -x $root/usr/bin/zefra-calc ]] || install_fail "the program is not executable"

desktop=$root/usr/share/applications/$app_id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || install_fail "desktop-file-validate: $out"
# A hint is advice; the three categories are meant to put the entry under
# Education and under Science.
if grep -v ': hint: ' <<<"$out" | grep -q .; then
    install_fail "desktop-file-validate: $out"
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
        install_fail "desktop entry: $key is '$got', not '${want_desktop[$key]}'"
done
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=..." "$desktop" || install_fail "desktop entry: no $key"
done

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) ||
    install_fail "appstreamcli validate: $out"
if grep -E '^[EW]: ' <<<"$out"; then
    install_fail "appstreamcli validate reports errors or warnings"
fi
for want in "<id>$app_id</id>" \
    "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    '<binary>zefra-calc</binary>' \
    '<metadata_license>FSFAP</metadata_license>' \
    '<project_license>GPL-3.0-or-later</project_license>' \
    "<release version=\"$version\" date=\"$release_date\"/>" \
    '<content_rating type="oars-1.1"/>'; do
    grep -qF "$want" "$metainfo" || install_fail "metainfo: no $want"
done
grep -qE '<image>https?://[^<]+\.png</image>' "$metainfo" || install_fail "metainfo: no screenshot"

for size in "${install_icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    read -r width height depth colour_type <<<"$(install_png_header "$png")"
    [[ ${width:-} == "$size" && ${height:-} == "$size" ]] ||
        install_fail "$png is ${width:-?} x ${height:-?}, not $size x $size"
    # The 16 colours of the small sizes are kept at every size: a palette of
    # 4 bits, so no transparency either.
    [[ $depth == 4 && $colour_type == 3 ]] ||
        install_fail "$png: bit depth $depth, colour type $colour_type, not a 16-colour palette"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
grep -q '<svg ' "$svg" || install_fail "$svg is not an SVG picture"

man=$root/usr/share/man/man1/zefra-calc.1
for args in "-man -ww -z" "-k -man -ww -z -Tutf8"; do
    # shellcheck disable=SC2086 # the options are split on purpose
    out=$(groff $args "$man" 2>&1)
    [[ -z $out ]] || install_fail "groff $args: $out"
done
text=$(groff -k -man -Tutf8 -P-cbou "$man" 2>/dev/null)
for want in 'NOME' 'OPZIONI' '--help' '--version' 'FILE' 'Zefra-out.txt' \
    'directory di lavoro' 'STATO DI USCITA' "Zefra-CALC $version"; do
    grep -qF -- "$want" <<<"$text" || install_fail "man page: no '$want'"
done

changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ $changelog_version == "$version" ]] ||
    install_fail "debian/changelog is at $changelog_version, the project at $version"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Date)" +%F)
[[ $changelog_date == "$release_date" ]] ||
    install_fail "debian/changelog is dated $changelog_date, the release $release_date"

install_note "installed tree checked"
