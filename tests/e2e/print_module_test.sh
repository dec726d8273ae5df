#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt Print Support is loaded on the first Stampa, not at start: the program
# does not link it, its print module does; the running program has it mapped
# only once it has printed. A copy of the program without its module beside
# it tells the user in a box and goes on. No print server: the printing
# itself ends in the box about the missing default printer.
#
# usage: print_module_test.sh ZEFRA_CALC PRINT_MODULE

here=$(dirname "$0")
source "$here/e2e_lib.sh"

app=${1:?usage: print_module_test.sh ZEFRA_CALC PRINT_MODULE}
module=${2:?usage: print_module_test.sh ZEFRA_CALC PRINT_MODULE}

e2e_require Xvfb xdotool readelf
e2e_init
export CUPS_SERVER=$e2e_tmp/no-daemon.sock

needs_print_support() {
    readelf -d "$1" | grep -q 'NEEDED.*libQt6PrintSupport'
}
needs_print_support "$app" && e2e_fail "the program links Qt Print Support"
needs_print_support "$module" || e2e_fail "the print module does not link Qt Print Support"

print_support_mapped() {
    grep -q 'libQt6PrintSupport' "/proc/$e2e_app_pid/maps"
}

# Stampa, OK, and the box that follows it, closed with Enter.
print_and_close_the_box() {
    e2e_focus_main
    e2e_keys shift+Tab shift+Tab space
    e2e_wait_box
    local confirm_win=$e2e_box_win
    e2e_keys Return
    other_window() {
        e2e_other_windows "$e2e_main_win" "$confirm_win" >/dev/null
    }
    e2e_wait_for "$E2E_WAIT" other_window || e2e_fail "no box after printing; $(cat "$e2e_tmp/app.log")"
    notice_win=$(e2e_other_windows "$e2e_main_win" "$confirm_win" | head -n 1)
    e2e_wait_focus "$notice_win"
    e2e_keys Return
    e2e_wait_for "$E2E_WAIT" e2e_window_gone "$notice_win" || e2e_fail "Enter did not close the box"
    e2e_app_alive || e2e_fail "the program ended after printing"
}

e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window
print_support_mapped && e2e_fail "Qt Print Support is loaded before the first Stampa"
print_and_close_the_box
print_support_mapped || e2e_fail "Qt Print Support is not loaded after Stampa"
e2e_note "Qt Print Support mapped after the first Stampa only"
e2e_leave

# The program alone in a folder of its own: no module where it looks.
mkdir -p "$e2e_tmp/alone/bin"
cp "$app" "$e2e_tmp/alone/bin/"
e2e_start_app "$e2e_tmp/alone/bin/$(basename "$app")"
e2e_wait_main_window
print_and_close_the_box
e2e_leave
echo "PASS: Qt Print Support loaded on the first Stampa; a missing module told in a box"
