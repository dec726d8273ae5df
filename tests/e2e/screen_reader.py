#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the running calculator through the AT-SPI bus as a screen reader
# does: finds the program, checks what each control says it is, prints the
# whole tree, then makes the input wrong and right again and checks that the
# error label shows at once while a notification tells of the error only
# after a pause, and another one of its going.
#
# usage: screen_reader.py  (DISPLAY and DBUS_SESSION_BUS_ADDRESS set; the
# program's window has the keyboard with the focus in TxtF)

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Win ZEFRA - calc   v1.6"
ERROR = "Errore nell'input dei dati"
ACCEPTED = "Input dei dati corretto"

# role, name, labels that label it in order, the first the one a screen
# reader takes (None: not checked), description (None: not checked).
CONTROLS = [
    ("text", "FOCALE (mm)", ["FOCALE", "mm"],
     "Lunghezza focale dell'obiettivo o del telescopio, in millimetri. Con F6 si va ai risultati"),
    ("combo box", "Declinazione:", ["Declinazione:"], "Declinazione dell'oggetto ripreso, in gradi"),
    ("combo box", "Seleziona la dimensione del negativo:",
     ["Seleziona la dimensione del negativo:"], "Formato del negativo, in millimetri"),
    ("text", "Un oggetto di:", ["Un oggetto di:"], "Dimensione angolare dell'oggetto, in gradi"),
    ("push button", "Esci", None, "Esci dall'applicazione"),
    ("push button", "Stampa", None, None),
    ("check box", "Crea file di output (Zefra-out.txt)", None, None),
    ("label", ERROR, None, None),
]

# group name, its buttons in order.
GROUPS = [
    ("Un oggetto di: unità di misura", ["Gradi", "Primi", "Secondi"]),
    ("Formato della stampa", ["10 x 15", "13 x 18", "15 x 21", "20 x 30", "30 x 45", "50 x 75"]),
]

# What a result measures, which its name starts with, and its unit, which
# its place among the results follows.
RESULTS = [
    ("Tempo massimo di esposizione senza inseguimento: ", " secondi"),
    ("Sul negativo 1 mm corrisponde a: ", " secondi"),
    ("Sul negativo 1 mm corrisponde a: ", " primi"),
    ("Larghezza del campo: ", " gradi"),
    ("Altezza del campo: ", " gradi"),
    ("Diagonale del campo: ", " gradi"),
    ("Larghezza del campo: ", " primi"),
    ("Altezza del campo: ", " primi"),
    ("Diagonale del campo: ", " primi"),
    ("Larghezza del campo: ", " secondi"),
    ("Altezza del campo: ", " secondi"),
    ("Diagonale del campo: ", " secondi"),
    ("Dimensione dell'oggetto sul negativo: ", " mm."),
    ("Dimensione dell'oggetto sulla stampa: ", " mm."),
]

CONTAINERS = {"filler", "panel", "frame"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def wait_for(condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return None


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == TITLE:
                return app, window
    return None


def tree(root):
    yield root
    for child in root:
        if child is not None:
            yield from tree(child)


def labelled_by(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def reading(obj, depth):
    line = "%s%s \"%s\"" % ("  " * depth, obj.getRoleName(), obj.name)
    if obj.description:
        line += " - %s" % obj.description
    labels = labelled_by(obj)
    if labels:
        line += " [etichetta: %s]" % ", ".join(labels)
    if not showing(obj):
        line += " (nascosto)"
    return line


def print_tree(obj, depth=0):
    print(reading(obj, depth))
    # The entries of a combo box's list are its entries: not repeated here.
    if obj.getRoleName() == "list":
        return
    for child in obj:
        if child is not None:
            print_tree(child, depth + 1)


def check_tree(window):
    if window.getRoleName() != "frame":
        fail("the window is a %s, not a frame" % window.getRoleName())
    objects = list(tree(window))
    for role, name, labels, description in CONTROLS:
        found = [o for o in objects if o.getRoleName() == role and o.name == name]
        if len(found) != 1:
            fail("%d %s named %r, expected one" % (len(found), role, name))
            continue
        obj = found[0]
        if labels is not None and labelled_by(obj) != labels:
            fail("%r is labelled by %s, expected %s" % (name, labelled_by(obj), labels))
        if description is not None and obj.description != description:
            fail("%r is described as %r" % (name, obj.description))
    for combo in (o for o in objects if o.getRoleName() == "combo box"):
        entry = [c for c in combo if c is not None and c.getRoleName() == "text"]
        value = entry[0].queryText().getText(0, -1) if entry else None
        if value is None or combo.name == value:
            fail("combo box %r is named by its value %r" % (combo.name, value))
    for name, buttons in GROUPS:
        groups = [o for o in objects if o.getRoleName() == "panel" and o.name == name]
        if len(groups) != 1:
            fail("%d groups named %r, expected one" % (len(groups), name))
            continue
        children = [(c.getRoleName(), c.name) for c in groups[0]]
        if children != [("radio button", b) for b in buttons]:
            fail("group %r holds %s" % (name, children))
        for button in groups[0]:
            if button.parent != groups[0]:
                fail("%r does not name %r as its parent" % (button.name, name))
    labels = [o for o in objects if o.getRoleName() == "label"]
    for place, (quantity, unit) in enumerate(RESULTS, 1):
        where = "%s, %d di %d" % (unit, place, len(RESULTS))
        found = [o for o in labels if o.name.startswith(quantity) and o.name.endswith(where)]
        value = found[0].name[len(quantity):] if len(found) >= 1 else ""
        if not found or not value[:1].isdigit():
            fail("no result reads %r...%r" % (quantity, unit))
    results = [o for o in labels if any(o.name.startswith(q) for q, _ in RESULTS)]
    if len(results) != len(RESULTS):
        fail("%d results, expected %d" % (len(results), len(RESULTS)))
    # The decorations and the clipped label are nowhere: no empty container
    # is left where they were, no label says "Label16".
    for obj in objects:
        if obj.getRoleName() in CONTAINERS and obj.childCount == 0:
            fail("an empty %s named %r is in the tree" % (obj.getRoleName(), obj.name))
        if obj.name == "Label16":
            fail("the clipped Label16 is in the tree")
        if obj.getRoleName() == "label" and obj.name in ("°", "'", "''"):
            fail("the row sign %r is in the tree" % obj.name)
    focused = [o for o in objects if o.getState().contains(pyatspi.STATE_FOCUSED)]
    if [o.name for o in focused] != ["FOCALE (mm)"]:
        fail("focused at start: %s" % [o.name for o in focused])
    error = [o for o in labels if o.name == ERROR]
    if error and showing(error[0]):
        fail("the error label shows at start")
    return error[0] if error else None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True, timeout=10)


def check_notification(error_label):
    events = []

    def heard(event):
        if event.source.getRoleName() == "notification":
            events.append((event.source.name, event.detail1, time.time()))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    loop = GLib.MainLoop()
    context = loop.get_context()

    def run_until(condition, seconds):
        deadline = time.time() + seconds
        while not condition() and time.time() < deadline:
            context.iteration(False)
            time.sleep(0.02)
        return condition()

    def said(message):
        return [t for name, shown, t in events if name == message and shown]

    # Let the program learn of the listener before the first key.
    run_until(lambda: False, 2)
    keys("End", "x")
    typed = time.time()
    if not run_until(lambda: showing(error_label), 2):
        fail("the error label does not show at once")
    if not run_until(lambda: said(ERROR), 10):
        fail("no notification was announced for a wrong input; heard %s" % events)
    elif said(ERROR)[0] - typed < 0.9:
        fail("the error was announced %.2f s after the key, before a pause" % (said(ERROR)[0] - typed))
    keys("BackSpace")
    if not run_until(lambda: said(ACCEPTED), 10):
        fail("putting the input right was not announced; heard %s" % events)
    if not run_until(lambda: not showing(error_label), 2):
        fail("the error label still shows after the input was put right")
    run_until(lambda: False, 1)
    if len(said(ERROR)) != 1 or len(said(ACCEPTED)) != 1:
        fail("heard %s, expected the error and its going once each" % events)
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")
    print("-- heard: %s" % [(name, shown, "%.2f s" % (t - typed)) for name, shown, t in events])


def main():
    found = wait_for(program, 20)
    if found is None:
        print("FAIL: the program's window is not on the AT-SPI bus", file=sys.stderr)
        return 1
    app, window = found
    # Names are given when accessibility goes on: wait for the first one.
    named = wait_for(lambda: any(o.name == "FOCALE (mm)" for o in tree(window)), 20)
    if not named:
        fail("TxtF never got its name")
    print("-- what a screen reader finds in %s:" % app.name)
    print_tree(window)
    error_label = check_tree(window)
    if error_label is not None:
        check_notification(error_label)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
