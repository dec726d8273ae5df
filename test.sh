#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on Debian 12, builds everything and runs every
# test: core, window, end-to-end and install tests (the Debian package
# included), the core, the report file and the batch again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run; the
# benchmarks are built, not run. Ends with how many tests ran, passed, failed and were skipped, and
# why; the status is 1 when any test failed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
. tools/packages.sh
zefra_ensure_packages "${ZEFRA_BUILD_PACKAGES[@]}" "${ZEFRA_TEST_PACKAGES[@]}"
zefra_ensure_locales
jobs=$(nproc)

# Each run of ctest leaves its JUnit report for the summary; a failing run
# is counted and the next one still runs.
reports=()
failed=0
run_ctest() {
  local dir=$1 name=$2
  shift 2
  reports+=("$here/$dir/junit-$name.xml")
  ctest --test-dir "$dir" --output-on-failure --output-junit "$here/$dir/junit-$name.xml" "$@" ||
    failed=1
}

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEFRA_BUILD_BENCH=ON
cmake --build build -j "$jobs"
run_ctest build main -j "$jobs" -LE 'e2e|fuzz|install'
# The end-to-end tests share the print spool and X displays: one at a time.
run_ctest build e2e -L e2e
# The package test builds the whole program again with every core.
export ZEFRA_PACKAGE_JOBS=$jobs
run_ctest build install -L install

echo "== core, report file and batch under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEFRA_SANITIZE=ON \
  -DZEFRA_BUILD_UI=OFF
cmake --build build-asan -j "$jobs"
run_ctest build-asan core -j "$jobs" -L 'core|report_file|batch'

echo "== fuzzing the recalculation"
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZEFRA_FUZZ=ON -DZEFRA_BUILD_UI=OFF
  cmake --build build-fuzz -j "$jobs"
  run_ctest build-fuzz fuzz -L fuzz
else
  not_run="the fuzz run: clang++ not found"
fi

echo "== summary"
tools/test_summary.sh "${reports[@]}" || failed=1
if [[ -n ${not_run:-} ]]; then
  echo "Not run at all: $not_run."
fi
exit "$failed"
