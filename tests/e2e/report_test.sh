#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report file of the real program, driven from the keyboard and the mouse
# in a real X server: the focal length typed, negative formats picked with the
# arrow keys, the report box ticked through the tab order, a print size moved
# with the arrow keys; after each step Zefra-out.txt must hold exactly the
# expected bytes. Bad input must leave the file as it was; Esc in the farewell
# box must leave the program running, Alt+E and Enter must end it without
# touching the file.
#
# usage: report_test.sh ZEFRA_CALC AUTHOR_CREDIT HOME_PAGE CONTACT_EMAIL

here=$(dirname "$0")
source "$here/e2e_lib.sh"

app=${1:?usage: report_test.sh ZEFRA_CALC AUTHOR_CREDIT HOME_PAGE CONTACT_EMAIL}
credit=$2
home_page=$3
email=$4

e2e_require Xvfb xdotool import convert iconv cmp
e2e_init

report=$e2e_work/Zefra-out.txt

# Writes the expected report: UTF-8 lines given as arguments, each ended by
# CR LF, the whole encoded in Windows-1252 as the program writes it.
expected() {
    local out=$1
    shift
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1252 >"$out" ||
        e2e_fail "the credits cannot be written in Windows-1252"
}

footer=("" "" "Win Zefra-CALC v1.5" "di $credit" "$home_page" "e-mail: $email")

# Focal length 1000, the entry "  45 x  60", everything else as at start.
# No print line: the print sizes hold for the 24 x 36 entry only.
expected "$e2e_tmp/focal-1000-45x60" \
    "Win Zefra-CALC v1.5" "" "FOCALE 1000 mm" "" \
    "DIMENSIONI DEL CAMPO FOTOGRAFATO" \
    "Con un formato del negativo di   45 x  60 mm" \
    "3,455 gradi x 2,591 gradi (4,319 gradi di diagonale)" \
    "207,35 primi x 155,512 primi (259,187 primi di diagonale)" \
    "12441,002 secondi x 9330,752 secondi (15551,253 secondi di diagonale)" \
    "" "SCALA" "Sul negativo 1 mm corrispondono a:" "207,35 secondi o 3,45 primi" "" \
    "DIMENSIONI DI UN OGGETTO" "Un oggetto di 0,5 Gradi" "sul negativo è di 8,68 mm." "" \
    "TEMPO MASSIMO SENZA INSEGUIMENTO" "Per avere stelle di 40 micron" \
    "con l'oggetto a 0 gradi di declinazione" "il tempo massimo è di 0,55 secondi" \
    "${footer[@]}"

# Focal length 2000 and the first entry "  24 x  36": the print line appears.
# usage: first_entry_report FILE PRINT_LINE
first_entry_report() {
    expected "$1" \
        "Win Zefra-CALC v1.5" "" "FOCALE 2000 mm" "" \
        "DIMENSIONI DEL CAMPO FOTOGRAFATO" \
        "Con un formato del negativo di   24 x  36 mm" \
        "1,036 gradi x 0,691 gradi (1,246 gradi di diagonale)" \
        "62,207 primi x 41,471 primi (74,763 primi di diagonale)" \
        "3732,435 secondi x 2488,29 secondi (4485,828 secondi di diagonale)" \
        "" "SCALA" "Sul negativo 1 mm corrispondono a:" "103,67 secondi o 1,72 primi" "" \
        "DIMENSIONI DI UN OGGETTO" "Un oggetto di 0,5 Gradi" "sul negativo è di 17,361 mm." \
        "$2" "" \
        "TEMPO MASSIMO SENZA INSEGUIMENTO" "Per avere stelle di 40 micron" \
        "con l'oggetto a 0 gradi di declinazione" "il tempo massimo è di 0,28 secondi" \
        "${footer[@]}"
}
first_entry_report "$e2e_tmp/focal-2000-24x36-print-10x15" \
    "su una stampa 10x15 l'oggetto sarà di 72,33 mm."
first_entry_report "$e2e_tmp/focal-2000-24x36-print-30x45" \
    "su una stampa 30X45 l'oggetto sarà di 217,01 mm."

report_is() {
    cmp -s "$report" "$e2e_tmp/$1"
}

expect_report() {
    e2e_wait_for "$E2E_WAIT" report_is "$1" || {
        [[ -e $report ]] && diff <(iconv -f WINDOWS-1252 -t UTF-8 "$e2e_tmp/$1" | cat -A) \
            <(iconv -f WINDOWS-1252 -t UTF-8 "$report" | cat -A) >&2
        e2e_fail "Zefra-out.txt is not the report $1"
    }
    e2e_note "report $1: byte for byte"
}

e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window

# The recalculation at start writes nothing: the box is not ticked.
[[ ! -e $report ]] || e2e_fail "Zefra-out.txt was written at start"

# TxtF has the focus: replace 2000 by 1000, then pick the second negative
# format, "  45 x  60", with two presses of the down arrow in CmbFormato.
e2e_keys ctrl+a
e2e_type 1000
e2e_keys Tab Tab Down Down
# Back through CmbD and TxtF to ChkOutput, the last stop of the tab order.
e2e_keys shift+Tab shift+Tab shift+Tab space
expect_report focal-1000-45x60

# Tab wraps round to TxtF; back to 2000, then up to the first entry.
e2e_keys Tab ctrl+a
e2e_type 2000
e2e_keys Tab Tab Up
expect_report focal-2000-24x36-print-10x15

# The unit group, TxtDimOgg, then the print group, which takes the focus on
# its selected button (10 x 15); two steps right select 30 x 45.
e2e_keys Tab Tab Tab Right Right
expect_report focal-2000-24x36-print-30x45

# A click into TxtF, a letter at the end: the error label shows and the
# report keeps its last good content.
timeout 10 xdotool mousemove --window "$e2e_main_win" 144 41 click 1 || e2e_fail "xdotool click"
e2e_keys End
e2e_type x
e2e_wait_for "$E2E_WAIT" e2e_error_label_shown || e2e_fail "the error label did not show for 2000x"
report_is focal-2000-24x36-print-30x45 || e2e_fail "bad input changed the report"

# Esc in the farewell box is Cancel: the program goes on.
e2e_keys alt+e
e2e_wait_box
e2e_keys Escape
e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "Esc did not close the farewell box"
e2e_app_alive || e2e_fail "Esc in the farewell box ended the program"

e2e_leave
report_is focal-2000-24x36-print-30x45 || e2e_fail "the report changed on the way out"
echo "PASS: report e2e"
