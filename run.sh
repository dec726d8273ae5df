#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on Debian 12, builds the calculator and opens it.
# The report file Zefra-out.txt is written in the directory you start from.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/tools/packages.sh"
zefra_ensure_packages "${ZEFRA_BUILD_PACKAGES[@]}"
cmake -S "$here" -B "$here/build-app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZEFRA_BUILD_BENCH=OFF -DZEFRA_BUILD_TESTS=OFF
cmake --build "$here/build-app" --target zefra-calc
exec "$here/build-app/app/zefra-calc"
