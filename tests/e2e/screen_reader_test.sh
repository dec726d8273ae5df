#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read through the real AT-SPI bus, as a screen reader
# reads it: a private Xvfb, a private session bus with the accessibility bus
# of at-spi2-core running and switched on before the program starts, as a
# desktop session has it, then screen_reader.py. The program is left as a
# user leaves it.
#
# usage: screen_reader_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/a11y_lib.sh"

app=${1:?usage: screen_reader_test.sh ZEFRA_CALC}
reader=/usr/bin/python3

e2e_require Xvfb xdotool
a11y_require
"$reader" -c 'import pyatspi' 2>/dev/null || e2e_fail "missing pyatspi for $reader (python3-pyatspi)"
e2e_init
e2e_start_xvfb
a11y_start
e2e_start_app "$app"
e2e_wait_main_window

timeout 120 "$reader" "$here/screen_reader.py" || e2e_fail "the screen reader's view is wrong"
e2e_app_alive || e2e_fail "the program ended while being read"
e2e_leave
echo "PASS: read through AT-SPI"
