#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line, run without any display: help and version
# print Italian text and end with 0 without a window; a wrong command line
# says what is wrong and how to call the program, status 2; no display to
# open is one Italian line on standard error and status 1, never Qt's abort.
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

help_pattern='^Uso: zefra-calc .*Opzioni:.*-h, --help +mostra questo aiuto ed esce.*-v, --version +mostra il nome e la versione.*Stato di uscita:.*0 .*1 .*nessuno schermo.*2 .*riga di comando errata'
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
expect "Qt option without its value" 2 "" "^zefra-calc: opzione usata in modo errato$usage_after" -- \
    "${clean_env[@]}" "$app" -platform
expect "no display at all" 1 "" "$no_display" -- "${clean_env[@]}" "$app"
expect "a display nobody serves" 1 "" "$no_display" -- "${clean_env[@]}" DISPLAY=:9876 "$app"
expect "a Wayland display nobody serves" 1 "" "$no_display" -- \
    "${clean_env[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=zefra-none "$app"
expect "Qt's own options pass, still no display" 1 "" "$no_display" -- \
    "${clean_env[@]}" "$app" -platform xcb -style fusion

if ((failures > 0)); then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "PASS: command line"
