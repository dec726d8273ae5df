#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built with dpkg-buildpackage from a scratch copy of the
# source (without network where the machine allows it): named after the
# project's version and the machine's architecture, holding the installed
# files plus its copyright and changelog, depending on what the program loads
# at run time, and with no lintian error in it or in the source package.
#
# usage: package_test.sh SOURCE_DIR APP_ID VERSION

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

source_dir=${1:?usage: package_test.sh SOURCE_DIR APP_ID VERSION}
app_id=$2
version=$3

e2e_require dpkg-buildpackage dpkg-deb dh lintian fakeroot
e2e_init

src=$e2e_tmp/zefra-calc-$version
mkdir "$src"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git --exclude=./obj-\* \
    --exclude=./debian/zefra-calc --exclude=./debian/.debhelper -cf - . | tar -C "$src" -xf - ||
    e2e_fail "cannot copy the source"

# The build needs no network: cut it off when the machine lets us.
no_network=()
if unshare --net true 2>/dev/null; then
    no_network=(unshare --net)
else
    e2e_note "cannot cut the network off here; building with it"
fi
(cd "$src" && DEB_BUILD_OPTIONS="parallel=${ZEFRA_PACKAGE_JOBS:-4}" \
    "${no_network[@]}" dpkg-buildpackage -b -us -uc) >"$e2e_tmp/build.log" 2>&1 || {
    tail -n 60 "$e2e_tmp/build.log" >&2
    e2e_fail "dpkg-buildpackage failed"
}

arch=$(dpkg --print-architecture)
deb=$e2e_tmp/zefra-calc_${version}_$arch.deb
[[ -f $deb ]] || e2e_fail "no $(basename "$deb"); built: $(cd "$e2e_tmp" && echo *.deb)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || e2e_fail "package version is not $version"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' |
    grep -v -E '^usr/lib(/[^/]+)?/zefra-calc/' | LC_ALL=C sort >"$e2e_tmp/found"
{
    e2e_installed_files "$app_id" | sed 's|^usr/share/man/man1/zefra-calc\.1$|&.gz|'
    echo usr/share/doc/zefra-calc/changelog.gz
    echo usr/share/doc/zefra-calc/copyright
} | LC_ALL=C sort >"$e2e_tmp/expected"
diff -u "$e2e_tmp/expected" "$e2e_tmp/found" ||
    e2e_fail "the package's files differ from the expected ones (- missing, + unexpected)"

depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6widgets6 libqt6gui6 libqt6printsupport6 qt6-translations-l10n fonts-liberation2 fonts-dejavu-core; do
    grep -qE "(^|, )$want( |,|$)" <<<"$depends" || e2e_fail "Depends has no $want: $depends"
done

# The source package too, so that lintian reads debian/ as an archive would.
(cd "$src" && dpkg-buildpackage -S -us -uc -d) >"$e2e_tmp/source.log" 2>&1 || {
    tail -n 30 "$e2e_tmp/source.log" >&2
    e2e_fail "dpkg-buildpackage -S failed"
}
dsc=$e2e_tmp/zefra-calc_$version.dsc
[[ -f $dsc ]] || e2e_fail "no $(basename "$dsc")"

# Lintian refuses nothing as root but says so on standard error.
lintian --fail-on error --info --pedantic "$deb" "$dsc" >"$e2e_tmp/lintian.log" 2>&1 || {
    cat "$e2e_tmp/lintian.log" >&2
    e2e_fail "lintian reports errors"
}
grep -E '^[A-Z]: ' "$e2e_tmp/lintian.log" || true
e2e_note "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
