#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A first "cmake -S . -B build" on a machine with only the build dependencies
# of debian/control: with GoogleTest and Google Benchmark hidden from CMake,
# the tree configures, says which tests and benchmarks it leaves out, and
# leaves the benchmarks off unless asked for.
#
# usage: first_configure_test.sh SOURCE_DIR

here=$(dirname "$0")
source "$here/install_lib.sh"

src=${1:?usage: first_configure_test.sh SOURCE_DIR}
install_require cmake
install_init

hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
cmake -S "$src" -B "$install_tmp/plain" "${hidden[@]}" >"$install_tmp/plain.log" 2>&1 ||
    install_fail "plain configure failed: $(tail -n 30 "$install_tmp/plain.log")"
grep -q 'GoogleTest not found.*left out' "$install_tmp/plain.log" ||
    install_fail "no word that the GoogleTest tests are left out: $(cat "$install_tmp/plain.log")"
grep -q '^ZEFRA_BUILD_BENCH:BOOL=OFF$' "$install_tmp/plain/CMakeCache.txt" ||
    install_fail "the benchmarks are not off by default"

cmake -S "$src" -B "$install_tmp/bench" "${hidden[@]}" -DZEFRA_BUILD_BENCH=ON \
    >"$install_tmp/bench.log" 2>&1 ||
    install_fail "configure with the benchmarks asked for failed: $(tail -n 30 "$install_tmp/bench.log")"
grep -q 'Google Benchmark not found.*left out' "$install_tmp/bench.log" ||
    install_fail "no word that the benchmarks are left out: $(cat "$install_tmp/bench.log")"
install_note "configures with the build dependencies alone"
