#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A first "cmake -S . -B build" on a machine with only the build dependencies
# of debian/control: with GoogleTest and Google Benchmark hidden from CMake,
# the tree configures, says which tests and benchmarks it leaves out, and
# leaves the benchmarks off unless asked for.
#
# usage: first_configure_test.sh SOURCE_DIR

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"

src=${1:?usage: first_configure_test.sh SOURCE_DIR}
e2e_require cmake
e2e_init

hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
cmake -S "$src" -B "$e2e_tmp/plain" "${hidden[@]}" >"$e2e_tmp/plain.log" 2>&1 ||
    e2e_fail "plain configure failed: $(tail -n 30 "$e2e_tmp/plain.log")"
grep -q 'GoogleTest not found.*left out' "$e2e_tmp/plain.log" ||
    e2e_fail "no word that the GoogleTest tests are left out: $(cat "$e2e_tmp/plain.log")"
grep -q '^ZEFRA_BUILD_BENCH:BOOL=OFF$' "$e2e_tmp/plain/CMakeCache.txt" ||
    e2e_fail "the benchmarks are not off by default"

cmake -S "$src" -B "$e2e_tmp/bench" "${hidden[@]}" -DZEFRA_BUILD_BENCH=ON \
    >"$e2e_tmp/bench.log" 2>&1 ||
    e2e_fail "configure with the benchmarks asked for failed: $(tail -n 30 "$e2e_tmp/bench.log")"
grep -q 'Google Benchmark not found.*left out' "$e2e_tmp/bench.log" ||
    e2e_fail "no word that the benchmarks are left out: $(cat "$e2e_tmp/bench.log")"
e2e_note "configures with the build dependencies alone"
