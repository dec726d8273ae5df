#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a blind user hears it: Orca itself, started before the
# program on a private desktop (Xvfb, session bus, accessibility bus), speaking
# through a private speech-dispatcher whose only voice writes every utterance
# as a line into a file. Driven from the keyboard with xdotool, the test
# listens for: the focal length field by its label and its whole value; word
# navigation in every text field (where Qt's own line edit hung the program)
# with the program still answering afterwards; the combo boxes' values in
# Orca's flat review; the error once the wrong input has stood a moment, once
# while more wrong letters go in, and its going as a phrase of its own; right
# values typed at a steady pace ("0,5", "-30", "0,2") with no error at all;
# "135x" heard within two seconds of the last key, and where-am-I telling of
# it; leaving a refused field heard once; F6 during a refusal flagged, and the
# field's caret kept; every result with what it measures and where it stands
# through F6 and the arrow keys, and the way back to the field; Ctrl+C putting
# the result heard on the clipboard, Ctrl+Shift+C all of them.
#
# usage: orca_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/a11y_lib.sh"

app=${1:?usage: orca_test.sh ZEFRA_CALC}

for tool in orca speech-dispatcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed: Orca cannot run here"
        exit "$E2E_SKIP"
    fi
done
[[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] || {
    echo "SKIP: speech-dispatcher has no generic output module: nothing can speak into a file"
    exit "$E2E_SKIP"
}
e2e_require Xvfb xdotool
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || e2e_fail "missing pyatspi for /usr/bin/python3 (python3-pyatspi)"
a11y_require
e2e_init
e2e_start_xvfb
a11y_start

spoken=$e2e_tmp/spoken.txt
: >"$spoken"

# A speech-dispatcher of the test's own: one output module, the generic one,
# whose synthesis command appends the text to the file; the sound goes to
# ALSA's null device, as no machine of the tests has a sound card.
start_speech() {
    local conf=$e2e_tmp/speechd
    mkdir -p "$conf/modules"
    cat >"$conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$e2e_tmp"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "it"
CONF
    cat >"$conf/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
AddVoice "it" "male1" "it"
GenericLanguage "it" "it" "utf-8"
CONF
    speech-dispatcher -s -t 0 -c unix_socket -S "$e2e_tmp/speechd.sock" -C "$conf" \
        -P "$e2e_tmp/speechd.pid" >"$e2e_tmp/speechd.out" 2>&1 &
    e2e_track $!
    e2e_wait_for 10 test -S "$e2e_tmp/speechd.sock" || {
        echo "SKIP: speech-dispatcher did not start: $(tail -n 5 "$e2e_tmp/speech-dispatcher.log" 2>/dev/null)"
        exit "$E2E_SKIP"
    }
    export SPEECHD_ADDRESS=unix_socket:$e2e_tmp/speechd.sock
}

# Orca with its settings of a first start, in a folder of the test's own.
# Orca runs once per user: it will not start beside another one, and its
# --replace would kill every other Orca of the user on the machine, so the
# test never asks for it.
start_orca() {
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: another Orca runs for this user, and Orca runs only once per user"
        exit "$E2E_SKIP"
    fi
    mkdir -p "$e2e_tmp/orca"
    orca -u "$e2e_tmp/orca" --debug-file "$e2e_tmp/orca.log" >"$e2e_tmp/orca.out" 2>&1 &
    orca_pid=$!
    e2e_track "$orca_pid"
    e2e_wait_for 30 orca_spoke_or_ended
    if ! kill -0 "$orca_pid" 2>/dev/null; then
        echo "SKIP: Orca ended at its start (another Orca of this user started beside it?):" \
            "$(tail -n 3 "$e2e_tmp/orca.out")"
        exit "$E2E_SKIP"
    fi
    grep -q . "$spoken" || {
        echo "SKIP: Orca did not start speaking: $(tail -n 5 "$e2e_tmp/orca.out")"
        exit "$E2E_SKIP"
    }
}

orca_spoke_or_ended() {
    grep -q . "$spoken" || ! kill -0 "$orca_pid" 2>/dev/null
}

# The number of lines heard so far: a mark to listen from.
mark() {
    wc -l <"$spoken"
}

heard_since() {
    tail -n +"$(($1 + 1))" "$spoken"
}

# Waits until a line heard after mark $1 matches the extended regular
# expression $2 (the whole line, Orca's closing full stop optional).
hear() {
    e2e_wait_for "${3:-10}" heard_line "$1" "$2" && return
    kill -0 "$orca_pid" 2>/dev/null || e2e_fail "Orca ended before it said /$2/"
    e2e_fail "Orca did not say /$2/; it said: $(heard_since "$1" | tr '\n' '|')"
}

heard_line() {
    heard_since "$1" | grep -Eqx -- "$2\\.?"
}

# Lines heard after mark $1 that match $2 anywhere.
count_heard() {
    heard_since "$1" | grep -Fc -- "$2"
}

# Quiet for a second: what Orca says to one key has been said (at most 15 s).
settle() {
    local seen deadline=$((SECONDS + 15))
    seen=$(mark)
    while ((SECONDS < deadline)); do
        sleep 1
        [[ $(mark) == "$seen" ]] && return
        seen=$(mark)
    done
    e2e_fail "Orca kept talking: $(heard_since "$seen" | tail -n 5 | tr '\n' '|')"
}

# The program answers its accessibility bus: its GUI thread runs. A program
# stuck in a text query answers nothing, so this fails within its bound.
app_answers() {
    timeout 10 /usr/bin/python3 - "$e2e_app_pid" <<'PY'
import sys
import pyatspi
pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.get_process_id() == pid:
        sys.exit(0 if app.childCount > 0 and app[0].name else 1)
sys.exit(1)
PY
}

start_speech
start_orca
e2e_start_app "$app"
e2e_wait_main_window

# The focal length: its label first, then the whole value, then what it is.
at=0
hear "$at" "FOCALE text" 20
hear "$at" "2000"
heard_line "$at" "200" && e2e_fail "Orca read the focal length one character short"
settle

# Orca's flat review over a combo box: the line it is on reads its value
# (its label lies on the line above).
for combo in "Declinazione:|0" "Seleziona la dimensione del negativo:|24 x 36"; do
    at=$(mark)
    e2e_keys Tab
    hear "$at" "${combo%%|*} editable combo box"
    settle
    at=$(mark)
    e2e_keys KP_Up
    hear "$at" "${combo#*|}( .*)?"
    settle
    e2e_note "flat review on '${combo%%|*}': $(heard_since "$at" | tr '\n' '|')"
done
at=$(mark)
e2e_keys shift+Tab shift+Tab
hear "$at" "FOCALE text"
settle

# Word navigation in every text field, the combo boxes' edit fields
# included: the program keeps answering. Tab goes from one to the next; each
# one is heard by its label.
fields=("FOCALE text" "Declinazione: editable combo box"
    "Seleziona la dimensione del negativo: editable combo box" "Un oggetto di: text")
keys_to_next=(Tab Tab "Tab Tab" "")
for i in "${!fields[@]}"; do
    at=$(mark)
    for step in End ctrl+Left ctrl+Right ctrl+shift+Left; do
        e2e_keys "$step"
        sleep 0.3
    done
    settle
    app_answers || e2e_fail "the program stopped answering after word navigation in '${fields[i]}'"
    e2e_wait_for 10 test "$(mark)" -gt "$at" ||
        e2e_fail "Orca said nothing while moving by words in '${fields[i]}'"
    e2e_note "words in '${fields[i]}': $(heard_since "$at" | tr '\n' '|')"
    e2e_keys Home
    if ((i + 1 < ${#fields[@]})); then
        at=$(mark)
        # shellcheck disable=SC2086
        e2e_keys ${keys_to_next[i]}
        hear "$at" "${fields[i + 1]}"
        settle
    fi
done

# Typed at a steady pace, a key every 150 ms.
type_steadily() {
    timeout 20 xdotool type --delay 150 -- "$1" || e2e_fail "xdotool type $1"
}

# As hear, within $3 milliseconds from now; says how long it took.
hear_within() {
    local start=$((${EPOCHREALTIME/./} / 1000))
    until heard_line "$1" "$2"; do
        ((${EPOCHREALTIME/./} / 1000 - start < $3)) ||
            e2e_fail "Orca did not say /$2/ within $3 ms; it said: $(heard_since "$1" | tr '\n' '|')"
        sleep 0.05
    done
    e2e_note "heard /$2/ $((${EPOCHREALTIME/./} / 1000 - start)) ms after the last key"
}

# The clipboard's text, as another program pastes it.
clipboard() {
    timeout 10 /usr/bin/python3 -c '
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "", end="")'
}

error="Errore nell'input dei dati"
accepted="Input dei dati corretto"

# The error, from the field the user is in: heard once the wrong letter has
# stood a moment, once while more wrong letters go in; its going heard as a
# phrase of its own, and the error not again.
for field in "Un oggetto di:" "FOCALE"; do
    if [[ $field == FOCALE ]]; then
        at=$(mark)
        e2e_keys shift+Tab shift+Tab shift+Tab shift+Tab
        hear "$at" "FOCALE text"
        settle
    fi
    at=$(mark)
    e2e_keys End x
    hear "$at" ".*$error.*"
    e2e_keys y
    settle
    (($(count_heard "$at" "$error") == 1)) ||
        e2e_fail "the error was heard $(count_heard "$at" "$error") times in '$field': $(heard_since "$at" | tr '\n' '|')"
    e2e_note "error in '$field': $(heard_since "$at" | tr '\n' '|')"
    at=$(mark)
    e2e_keys BackSpace BackSpace
    hear "$at" "(notification )?$accepted"
    settle
    (($(count_heard "$at" "$error") == 0)) || e2e_fail "the error was heard again as it went"
    e2e_note "error gone in '$field': $(heard_since "$at" | tr '\n' '|')"
done

# Right values typed at a steady pace over the whole value, each refused at
# its first key ("0", "-") and accepted at the next: no error is heard, not
# even on leaving the field. Then the value of before again.
cases=("FOCALE text|0,5|2000|Tab" "Declinazione: editable combo box|-30|0|Tab Tab Tab"
    "Un oggetto di: text|0,2|0,5|shift+Tab shift+Tab shift+Tab shift+Tab")
for case in "${cases[@]}"; do
    IFS='|' read -r name value before next <<<"$case"
    at=$(mark)
    e2e_keys ctrl+a
    type_steadily "$value"
    settle
    e2e_keys Tab
    settle
    (($(count_heard "$at" "Errore") == 0)) ||
        e2e_fail "typing '$value' in '$name' raised the error: $(heard_since "$at" | tr '\n' '|')"
    e2e_note "typed '$value' in '$name' and left: $(heard_since "$at" | tr '\n' '|')"
    at=$(mark)
    e2e_keys shift+Tab
    hear "$at" "$name"
    settle
    e2e_keys ctrl+a
    type_steadily "$before"
    settle
    # shellcheck disable=SC2086
    e2e_keys $next
    settle
done

# "135x" typed steadily: the error within two seconds of the last key, once;
# where-am-I tells it; the field put right is heard.
at=$(mark)
e2e_keys ctrl+a
type_steadily "135x"
hear_within "$at" ".*$error.*" 2000
settle
(($(count_heard "$at" "$error") == 1)) ||
    e2e_fail "'135x': the error was heard $(count_heard "$at" "$error") times: $(heard_since "$at" | tr '\n' '|')"
e2e_note "typed '135x': $(heard_since "$at" | tr '\n' '|')"
at=$(mark)
e2e_keys KP_Enter
settle
(($(count_heard "$at" "$error") >= 1)) ||
    e2e_fail "where-am-I on the refused field says nothing of the error: $(heard_since "$at" | tr '\n' '|')"
e2e_note "where-am-I on '135x': $(heard_since "$at" | tr '\n' '|')"
at=$(mark)
e2e_keys BackSpace
hear "$at" "(notification )?$accepted"
settle
e2e_keys ctrl+a
type_steadily "2000"
settle

# Leaving the field before the pause: heard once, with the next field.
at=$(mark)
e2e_keys End x Tab
hear "$at" "Declinazione: editable combo box"
settle
(($(count_heard "$at" "$error") == 1)) ||
    e2e_fail "leaving '2000x' the error was heard $(count_heard "$at" "$error") times: $(heard_since "$at" | tr '\n' '|')"
e2e_note "left '2000x': $(heard_since "$at" | tr '\n' '|')"
at=$(mark)
e2e_keys shift+Tab
hear "$at" "FOCALE text"
settle
at=$(mark)
e2e_keys End BackSpace
hear "$at" "(notification )?$accepted"
settle

# F6 while "2000x" is refused: the result says it is of the last accepted
# inputs. Back in the field the caret is where it was: BackSpace takes the
# "x" alone and the inputs are accepted again.
at=$(mark)
e2e_keys End x
hear "$at" ".*$error.*"
settle
at=$(mark)
e2e_keys F6
hear "$at" "Tempo massimo di esposizione senza inseguimento: 0,28 secondi, dagli ultimi dati accettati, 1 di 14( label)?"
settle
e2e_note "F6 on '2000x': $(heard_since "$at" | tr '\n' '|')"
at=$(mark)
e2e_keys Escape
hear "$at" "FOCALE text"
settle
at=$(mark)
e2e_keys BackSpace
hear "$at" "(notification )?$accepted"
settle

# Every result with what it measures and where it stands, from the focal
# length field and back.
results=(
    "Tempo massimo di esposizione senza inseguimento: 0,28 secondi"
    "Sul negativo 1 mm corrisponde a: [0-9,]+ secondi"
    "Sul negativo 1 mm corrisponde a: [0-9,]+ primi"
    "Larghezza del campo: 1,036 gradi"
    "Altezza del campo: [0-9,]+ gradi"
    "Diagonale del campo: [0-9,]+ gradi"
    "Larghezza del campo: [0-9,]+ primi"
    "Altezza del campo: [0-9,]+ primi"
    "Diagonale del campo: [0-9,]+ primi"
    "Larghezza del campo: [0-9,]+ secondi"
    "Altezza del campo: [0-9,]+ secondi"
    "Diagonale del campo: [0-9,]+ secondi"
    "Dimensione dell'oggetto sul negativo: [0-9,]+ mm\\."
    "Dimensione dell'oggetto sulla stampa: [0-9,]+ mm\\."
)
at=$(mark)
e2e_keys F6
hear "$at" "${results[0]}, 1 di 14( label)?"
for ((i = 1; i < ${#results[@]}; i++)); do
    at=$(mark)
    e2e_keys Down
    hear "$at" "${results[i]}, $((i + 1)) di 14( label)?"
done
at=$(mark)
e2e_keys Escape
hear "$at" "FOCALE text"
settle
e2e_note "results: heard all ${#results[@]} with their quantities and places, and back in the field"

# Ctrl+C in the results puts the result heard on the clipboard as its text;
# Ctrl+Shift+C all fourteen, one a line.
at=$(mark)
e2e_keys F6 Home Down Down Down
hear "$at" "Larghezza del campo: 1,036 gradi, 4 di 14( label)?"
settle
at=$(mark)
e2e_keys ctrl+c
hear "$at" "(notification )?Copiato"
settle
[[ $(clipboard) == "Larghezza del campo: 1,036 gradi" ]] ||
    e2e_fail "Ctrl+C put '$(clipboard)' on the clipboard"
e2e_note "Ctrl+C on a result: heard '$(heard_since "$at" | tr '\n' '|')', clipboard '$(clipboard)'"
e2e_keys ctrl+shift+c
settle
copied=$(clipboard)
(($(grep -c . <<<"$copied") == 14)) && [[ $(head -n 1 <<<"$copied") == "Tempo massimo di esposizione senza inseguimento: 0,28 secondi" ]] ||
    e2e_fail "Ctrl+Shift+C put this on the clipboard: $(tr '\n' '|' <<<"$copied")"
at=$(mark)
e2e_keys Escape
hear "$at" "FOCALE text"
settle

app_answers || e2e_fail "the program stopped answering"
e2e_leave
echo "PASS: heard through Orca"
