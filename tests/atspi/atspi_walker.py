"""Walks the LED panel (atspi_panel) through AT-SPI, as a screen reader sees it.

Run by Debian's /usr/bin/python3 (pyatspi) on an accessibility bus: see run_atspi_test.sh.
Usage: atspi_walker.py PANEL STDERR_FILE
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The LEDs in the order of the panel, and what each must say. `interactive`: the application
# clicks it or gave it the focus, so it is a check box that is not read-only, with actions.
LEDS = [
    # key (object name)  name     description                    interactive
    ("power",            "Power", "green round lamp",            False),
    ("bgraLedEx1",       "LED",   "cyan square lamp",            False),
    ("alarm",            "Alarm", "orange round lamp, blinking", False),
    ("pump",             "Pump",  "blue round lamp",             True),
    ("qmlBar",           "Bar",   "red square lamp",             False),
    ("qmlSwitch",        "LED",   "yellow round lamp",           True),
]

# What the walker does, and what must hold after it: every LED lit or not, which one has the
# focus, and whether each LED sends exactly one checked-state change (a toggle) or nothing at
# all (blink phases going by: the alarm LED blinks at 200 ms).
STEPS = [
    # command             lit    focused       checked events
    (None,                True,  None,         0),
    ("focus pump",        True,  "pump",       0),
    ("toggle",            False, "pump",       1),
    ("focus qmlSwitch",   False, "qmlSwitch",  0),
    ("toggle",            True,  "qmlSwitch",  1),
]

# Never sent for an LED: a check box has no value, and its description does not follow its state.
FORBIDDEN_EVENTS = ("object:property-change:accessible-description",
                    "object:property-change:accessible-value", "object:value-changed")
SETTLE_SECONDS = 1.0

failures = []
events = []


def check(condition, what):
    if not condition:
        failures.append(what)
    print(("ok   " if condition else "FAIL ") + what)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def on_event(event):
    try:
        path = event.source.path
    except Exception:  # a source gone already
        path = None
    events.append((event.type, path, event.detail1))


def find_app(name, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        pump(0.2)
    return None


def check_boxes(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_CHECK_BOX:
            found.append(child)
        check_boxes(child, found)
    return found


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i).lower() for i in range(action.nActions)]


def describe(node):
    node.clearCache()
    states = node.getState()
    return {
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "checked": states.contains(pyatspi.STATE_CHECKED),
        "read-only": states.contains(pyatspi.STATE_READ_ONLY),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "actions": action_names(node),
    }


def command(panel, line):
    panel.stdin.write(line + "\n")
    panel.stdin.flush()
    return panel.stdout.readline().strip()


def main():
    panel_path, stderr_path = sys.argv[1], sys.argv[2]
    with open(stderr_path, "w") as stderr:
        panel = subprocess.Popen([panel_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=stderr, text=True)
    try:
        check(panel.stdout.readline().strip() == "ready", "the panel shows")
        app = find_app("atspi_panel")
        check(app is not None, "the panel is on the accessibility bus")
        if app is None:
            return 1
        pump(SETTLE_SECONDS)
        leds = check_boxes(app, [])
        check(len(leds) == len(LEDS), f"{len(LEDS)} check boxes in the panel (found {len(leds)})")
        if len(leds) != len(LEDS):
            return 1
        paths = {led.path: key for led, (key, *_) in zip(leds, LEDS)}

        pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "object:property-change",
                                               "object:value-changed", "focus:")
        for line, lit, focused, checked_events in STEPS:
            step = line or "blink phases"
            events.clear()
            if line:
                check(command(panel, line) == "ok", f"{step}: the panel did it")
            pump(SETTLE_SECONDS)
            for node, (key, name, description, interactive) in zip(leds, LEDS):
                seen = describe(node)
                print(f"     {step}: {key}: {seen}")
                want = {
                    "role": "check box", "name": name, "description": description, "checked": lit,
                    "read-only": not interactive, "focusable": interactive, "focused": key == focused,
                }
                for fact, value in want.items():
                    check(seen[fact] == value, f"{step}: {key}: {fact} is {value!r} (got {seen[fact]!r})")
                has_actions = {"press", "toggle"} <= set(seen["actions"])
                check(has_actions == interactive, f"{step}: {key}: press and toggle actions: {interactive}")
            led_events = [(kind, paths[path], detail) for kind, path, detail in events if path in paths]
            print(f"     {step}: events: {led_events}")
            for key, *_ in LEDS:
                checked = [e for e in led_events if e[1] == key and e[0] == "object:state-changed:checked"]
                check(len(checked) == checked_events,
                      f"{step}: {key}: {checked_events} checked-state change(s) (got {len(checked)})")
                if checked_events:
                    check(all(e[2] == int(lit) for e in checked), f"{step}: {key}: the event says checked={lit}")
                forbidden = [e for e in led_events if e[1] == key and e[0] in FORBIDDEN_EVENTS]
                check(not forbidden, f"{step}: {key}: no value or description events (got {forbidden})")
            if line is None:
                check(not led_events, f"{step}: no event at all while the alarm LED blinks (got {led_events})")
        command(panel, "quit")
        panel.wait(timeout=10)
    finally:
        if panel.poll() is None:
            panel.kill()
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
