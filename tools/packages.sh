# SPDX-License-Identifier: GPL-3.0-or-later
# Debian 12 packages the calculator needs, and a helper that installs the
# missing ones. Sourced by run.sh and test.sh.
#
# debian/control is the one list of what building and running the program
# takes: its Build-Depends (those marked <!nocheck> only for the tests) and
# the program's own Depends, the fonts that the look tests measure in among
# them (fonts-liberation2, fonts-dejavu-core). Here is only what Debian takes
# for granted in a build (build-essential) and what the tests beyond the
# package's own need.

zefra_control=$(dirname "${BASH_SOURCE[0]}")/../debian/control

# The packages of one field of debian/control, one a line: "build" and
# "check" split Build-Depends by the <!nocheck> mark, "run" is the program's
# Depends without the substitution variables.
zefra_control_packages() {
  local want=$1 field=Build-Depends
  if [ "$want" = run ]; then field=Depends; fi
  awk -v field="$field:" '
    /^#/ { next }
    /^[^ \t]/ { inside = index($0, field) == 1; if (inside) $0 = substr($0, length(field) + 1) }
    inside { print }
  ' "$zefra_control" | tr ',' '\n' | while read -r entry; do
    local kind=build
    case $entry in
      '' | '${'* | debhelper-compat*) continue ;;
      *'<!nocheck>'*) kind=check ;;
      *) [ "$field" = Depends ] && kind=run ;;
    esac
    if [ "$kind" = "$want" ]; then echo "${entry%% *}"; fi
  done
}

mapfile -t ZEFRA_BUILD_PACKAGES < <(echo build-essential; zefra_control_packages build; zefra_control_packages run)

mapfile -t ZEFRA_TEST_PACKAGES < <(zefra_control_packages check; printf '%s\n' \
  libbenchmark-dev \
  clang libclang-rt-14-dev \
  locales \
  xvfb xauth x11-utils xdotool imagemagick dbus \
  cups cups-client printer-driver-cups-pdf poppler-utils strace \
  desktop-file-utils appstream groff-base librsvg2-bin \
  dpkg-dev debhelper fakeroot lintian \
  dbus-daemon at-spi2-core python3-pyatspi \
  weston mutter sway xwayland qt6-wayland openbox adwaita-qt6 \
  acl attr xfsprogs e2fsprogs util-linux \
  exfat-fuse exfatprogs ntfs-3g fuse3 libfuse3-dev \
  orca speech-dispatcher)

zefra_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

zefra_ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    zefra_as_root apt-get update -q
    zefra_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
}

# The number tests run under Italian and German locales too, to show that
# the program reads and writes numbers the same way whatever the locale.
zefra_ensure_locales() {
  local wanted=(it_IT.UTF-8 de_DE.UTF-8)
  local l need=0
  for l in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${l%%.*}\.utf-\?8$" || need=1
  done
  if [ "$need" -eq 1 ]; then
    for l in "${wanted[@]}"; do
      zefra_as_root sed -i -E "s/^# *(${l} UTF-8)/\1/" /etc/locale.gen
      grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | zefra_as_root tee -a /etc/locale.gen >/dev/null
    done
    zefra_as_root locale-gen
  fi
}
