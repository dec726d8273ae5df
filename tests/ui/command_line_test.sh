#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line, run without any display: help and version
# print Italian text and end with 0 without a window; a wrong command line
# says what is wrong and how to call the program, status 2; no display to
# open is one Italian line on standard error and status 1, never Qt's abort;
# any other failure of Qt to start keeps Qt's own words after an Italian
# line, with status 1.
# Inputs given as options or as a file of rows are computed without a
# display: status 0 when every row was computed, 1 when one was refused, 2
# for a wrong option value or a fault of the file, at its line.
#
# usage: command_line_test.sh ZEFRA_CALC VERSION

app=${1:?usage: command_line_test.sh ZEFRA_CALC VERSION}
version=${2:?usage: command_line_test.sh ZEFRA_CALC VERSION}
tmp=$(mktemp -d /tmp/zefra-cli.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# No display of any kind, unless a case sets one.
clean_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp" XDG_RUNTIME_DIR="$tmp")

# Runs the program with a bound; sets status, out and err.
run() {
    (cd "$tmp" && timeout 20 "$@" >"$tmp/out" 2>"$tmp/err"; echo $? >"$tmp/status")
    status=$(cat "$tmp/status")
    # The x keeps the last line break, which $(...) would drop.
    out=$(cat "$tmp/out" && echo x) && out=${out%x}
    err=$(cat "$tmp/err" && echo x) && err=${err%x}
}

# expect NAME STATUS STDOUT_PATTERN STDERR_PATTERN -- COMMAND...
# The patterns are extended regular expressions over the whole stream (a dot
# matches a line break too); an empty pattern means the stream must be empty.
expect() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4
    shift 5
    run "$@"
    [[ $status == "$want_status" ]] || fail "$name: status $status, expected $want_status (stderr: $err)"
    if [[ -z $want_out ]]; then
        [[ -z $out ]] || fail "$name: unexpected output: $out"
    else
        [[ $out =~ $want_out ]] || fail "$name: output does not match /$want_out/: $out"
    fi
    if [[ -z $want_err ]]; then
        [[ -z $err ]] || fail "$name: unexpected error output: $err"
    else
        [[ $err =~ $want_err ]] || fail "$name: error output does not match /$want_err/: $err"
    fi
    [[ -e $tmp/Zefra-out.txt ]] && fail "$name: the program wrote a report"
}

help_pattern='^Uso: zefra-calc .*Opzioni:.*-h, --help +mostra questo aiuto ed esce.*-v, --version +mostra il nome e la versione.*--focale F .*--declinazione D .*--oggetto N .*--unita U .*--negativo "L x A" .*--stampa "L x A" .*--righe FILE .*--uscita FORMATO .*--campo-esatto .*Esempi:.*zefra-calc --focale .*--negativo .*zefra-calc --righe .*--uscita csv.*Stato di uscita:.*0 .*1 .*nessuno schermo.*2 .*riga di comando errata'
version_pattern="^Zefra-CALC ${version//./\\.}"$'\n$'
usage_after=$'\nUso: zefra-calc .*\nAiuto: zefra-calc --help\n$'
no_display=$'^zefra-calc: nessuno schermo su cui aprire la finestra [^\n]*\n$'

expect "--help" 0 "$help_pattern" "" -- "${clean_env[@]}" "$app" --help
expect "-h" 0 "$help_pattern" "" -- "${clean_env[@]}" "$app" -h
expect "--version" 0 "$version_pattern" "" -- "${clean_env[@]}" "$app" --version
expect "-v" 0 "$version_pattern" "" -- "${clean_env[@]}" "$app" -v
expect "help wins over a display" 0 "$help_pattern" "" -- \
    "${clean_env[@]}" DISPLAY=:0 "$app" --help
expect "unknown long option" 2 "" "^zefra-calc: opzione sconosciuta: --colore$usage_after" -- \
    "${clean_env[@]}" "$app" --colore
expect "unknown option with a value" 2 "" "^zefra-calc: opzione sconosciuta: --colore$usage_after" -- \
    "${clean_env[@]}" "$app" --colore=rosso
expect "unknown single dash" 2 "" "^zefra-calc: opzione sconosciuta: -q$usage_after" -- \
    "${clean_env[@]}" "$app" -q
expect "unknown before help" 2 "" "^zefra-calc: opzione sconosciuta: --colore$usage_after" -- \
    "${clean_env[@]}" "$app" --colore --help
expect "argument" 2 "" "^zefra-calc: argomento inatteso: file\.txt$usage_after" -- \
    "${clean_env[@]}" "$app" file.txt
expect "Qt option without its value" 2 "" "^zefra-calc: manca il valore dopo -platform$usage_after" -- \
    "${clean_env[@]}" "$app" -platform
expect "input option without its value" 2 "" "^zefra-calc: manca il valore dopo --focale$usage_after" -- \
    "${clean_env[@]}" "$app" --negativo 60x60 --focale
expect "input option whose value is the next option" 2 "" "^zefra-calc: manca il valore dopo --focale$usage_after" -- \
    "${clean_env[@]}" "$app" --focale --declinazione 5
expect "a negative value is a value" 0 $'Declinazione: +-30\n' "" -- \
    "${clean_env[@]}" "$app" --declinazione -30
expect "flag with a value" 2 "" "^zefra-calc: --campo-esatto non vuole un valore$usage_after" -- \
    "${clean_env[@]}" "$app" --campo-esatto=si
expect "no display at all" 1 "" "$no_display" -- "${clean_env[@]}" "$app"
expect "a display nobody serves" 1 "" "$no_display" -- "${clean_env[@]}" DISPLAY=:9876 "$app"
expect "a Wayland display nobody serves" 1 "" "$no_display" -- \
    "${clean_env[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zefra-none "$app"
expect "neither the X server nor the Wayland display answers" 1 "" "$no_display" -- \
    "${clean_env[@]}" DISPLAY=:9876 WAYLAND_DISPLAY=zefra-none "$app"
expect "Qt's own options pass, still no display" 1 "" "$no_display" -- \
    "${clean_env[@]}" "$app" -platform xcb -style fusion

qt_failed=$'^zefra-calc: [^\n]*finestra:\n'
expect "a platform Qt does not have" 1 "" \
    "${qt_failed}.*platform plugin \"nosuch\".*Available platform plugins are: .*xcb" -- \
    "${clean_env[@]}" QT_QPA_PLATFORM=nosuch "$app"
# Qt's warnings and its fatal message, as Qt prints them, under its default
# message pattern and under one of the user's.
expect "a framebuffer that is not there" 1 "" \
    $'^Failed to open framebuffer /dev/zefra-none [^\n]*\nlinuxfb: Failed to initialize screen\n.*'"${qt_failed#^}"$'Cannot create window: no screens available\n$' -- \
    "${clean_env[@]}" QT_QPA_PLATFORM=linuxfb:fb=/dev/zefra-none "$app"
expect "a framebuffer that is not there, a message pattern of the user's" 1 "" \
    "^\[critical\] Failed to open framebuffer /dev/zefra-none.*\[warning\] .*${qt_failed#^}\[fatal\] Cannot create window: no screens available"$'\n$' -- \
    "${clean_env[@]}" QT_QPA_PLATFORM=linuxfb:fb=/dev/zefra-none QT_MESSAGE_PATTERN='[%{type}] %{message}' "$app"

# Computing without the window. The rows come from options or, through a
# shell, from standard input.
rows=("${clean_env[@]}" bash -c 'printf "$1" | "$2" --righe - "${@:3}"' rows)
csv_header='^Focale;Declinazione;Negativo;Oggetto;Unità;Stampa;Esito;Esposizione \(s\);'
expect "one input, as text" 0 $'^FOCALE +500 mm\n.*Tempo massimo di esposizione senza inseguimento +1,1 secondi\n' "" -- \
    "${clean_env[@]}" "$app" --focale 500
expect "a table as CSV" 0 "$csv_header"$'[^\n]*\r\n135;0;24 x 36;[^\n]*\r\n135;0;60 x 60;[^\n]*\r\n500;0;24 x 36;[^\n]*\r\n500;0;60 x 60;[^\n]*\r\n$' "" -- \
    "${clean_env[@]}" "$app" --focale 135 --focale 500 --negativo "24 x 36" --negativo 60x60 --uscita csv
expect "a refused row" 1 $'\r\n1;0;24 x 36;0,5;Gradi;10 x 15;;550;[^\n]*\r\n-1;0;24 x 36;0,5;Gradi;10 x 15;Errore nell\'input dei dati;;;[^\n]*\r\n2;0;' \
    $'^zefra-calc: riga 2: Errore nell\'input dei dati: Focale "-1"\n$' -- \
    "${clean_env[@]}" "$app" --focale 1 --focale -1 --focale 2 --uscita csv
# Read through iconv: the report is Windows-1252.
expect "the report" 0 $'^Win Zefra-CALC v1\.5\r\n\r\nFOCALE 500 mm\r\n.*\r\nil tempo massimo è di 1,1 secondi\r\n.*\r\ne-mail: [^\n]*\r\n$' "" -- \
    "${clean_env[@]}" bash -c 'set -o pipefail; "$1" --focale 500 --uscita report | iconv -f WINDOWS-1252 -t UTF-8' report "$app"
expect "rows from standard input" 0 "$csv_header"$'.*\r\n300;0;24 x 36;0,5;Primi;10 x 15;;1,83;' "" -- \
    "${rows[@]}" 'Focale;Unita\n300;primi\n' "$app" --uscita csv
expect "a sensor and its pixels" 0 $'\r\n400;0;23,5 x 15,6 mm;0,5;Gradi;10 x 15;3,76;;1,38;518,24;[^\n]*;3,473;;1,94\r\n$' "" -- \
    "${clean_env[@]}" "$app" --focale 400 --sensore "23,5 x 15,6" --pixel 3,76 --uscita csv
expect "the true field and the report" 2 "" "^zefra-calc: --campo-esatto non vale con l'uscita report"$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --campo-esatto --uscita report
expect "unknown unit" 2 "" '^zefra-calc: unità sconosciuta: "ore" \(gradi, primi, secondi\)'"$usage_after" -- \
    "${clean_env[@]}" "$app" --unita ore
expect "unknown negative" 2 "" '^zefra-calc: negativo sconosciuto: "35mm" \(24 x 36, '$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --negativo 35mm
expect "unknown print size" 2 "" '^zefra-calc: formato di stampa sconosciuto: "9 x 13" '$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --stampa "9 x 13"
expect "unknown output" 2 "" '^zefra-calc: uscita sconosciuta: "xml"'$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --focale 500 --uscita xml
expect "report of two rows" 2 "" "^zefra-calc: l'uscita report vale per una sola riga di dati"$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --focale 500 --focale 600 --uscita report
expect "rows and inputs together" 2 "" "^zefra-calc: --righe non si usa insieme alle opzioni dei dati"$'[^\n]*'"$usage_after" -- \
    "${clean_env[@]}" "$app" --righe - --focale 500
expect "malformed CSV line" 2 "$csv_header"$'[^\n]*\r\n100;[^\n]*\r\n$' \
    $'^zefra-calc: standard input, riga 3: 1 campi, l\'intestazione ne ha 2\n$' -- \
    "${rows[@]}" 'Focale;Oggetto\n100;1\n200\n300;1\n' "$app" --uscita csv
expect "rows file named by an unset variable" 2 "" "^zefra-calc: --righe vuole il nome di un file, o - per lo standard input$usage_after" -- \
    "${clean_env[@]}" "$app" --righe ""
expect "missing rows file" 2 "" $'^zefra-calc: impossibile leggere nessuno.csv: il file non esiste\n$' -- \
    "${clean_env[@]}" "$app" --righe nessuno.csv

# The report goes to standard output; the report file of the working
# directory stays as it was.
printf 'earlier report' >"$tmp/Zefra-out.txt"
(cd "$tmp" && "${clean_env[@]}" "$app" --uscita report >/dev/null)
[[ $(cat "$tmp/Zefra-out.txt") == "earlier report" ]] || fail "the report option changed Zefra-out.txt"
rm -f "$tmp/Zefra-out.txt"

if ((failures > 0)); then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "PASS: command line"
