#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on Debian 12, builds everything and runs every
# test: core, window, end-to-end and install tests (the Debian package
# included), the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzz run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
. tools/packages.sh
zefra_ensure_packages "${ZEFRA_BUILD_PACKAGES[@]}" "${ZEFRA_TEST_PACKAGES[@]}"
zefra_ensure_locales
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE 'e2e|fuzz|install'
# The end-to-end tests share the print spool and X displays: one at a time.
ctest --test-dir build --output-on-failure -L e2e
# The package test builds the whole program again with every core.
ZEFRA_PACKAGE_JOBS=$jobs ctest --test-dir build --output-on-failure -L install

echo "== core under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEFRA_SANITIZE=ON \
  -DZEFRA_BUILD_UI=OFF -DZEFRA_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

echo "== fuzzing the recalculation"
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZEFRA_FUZZ=ON -DZEFRA_BUILD_UI=OFF -DZEFRA_BUILD_BENCH=OFF
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure -L fuzz
else
  echo "clang++ not found: fuzz run skipped"
fi
echo "All tests passed."
