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

# The device table: each row's cells as a screen reader reads them (their accessible names). The
# status column is read by its state's name (99 is a state the map lacks), the lit column in
# words, the device column by its text.
TABLE_ROWS = [
    ["Running", "lit", "Pump 1"],
    ["Fault", "unlit", "Compressor"],
    ["Unknown", "lit", "Door 12"],
]

# The status column's header as a screen reader reads it: its title and the rows that need
# attention (Running is the status lamps' normal state; 99 shows the map's "Unknown").
HEADER_AT_START = "Status: 1 Fault, 1 Unknown"

# What the walker does, and what must hold after it: every LED lit or not, which one has the
# focus, and whether each LED sends exactly one checked-state change (a toggle) or nothing at
# all (blink phases going by: the alarm LED blinks at 200 ms). `words`: an LED whose description
# changes in this step, and its new description, which one description-change event must carry
# as text (Orca speaks that text; it fails on anything else). `spoken`: the text one
# announcement must bring to the bus in this step, wherever the focus is. `header`, where given:
# what the device table's status header reads after the step.
STEPS = [
    # command                        lit    focused      checked words                        spoken
    (None,                           True,  None,        0,      None,                        None),
    ("focus pump",                   True,  "pump",      0,      None,                        None),
    ("toggle",                       False, "pump",      1,      ("alarm", "orange round lamp"), None),
    ("focus qmlSwitch",              False, "qmlSwitch", 0,      None,                        None),
    ("toggle",                       True,  "qmlSwitch", 1,      ("alarm", "orange round lamp, blinking"), None),
    ("focus pump",                   True,  "pump",      0,      None,                        None),
    ("describe pump red",            True,  "pump",      0,      ("pump", "red round lamp"),  None),
    ("color pump dodgerblue",        True,  "pump",      0,      ("pump", "blue round lamp"), None),
    ("focus button",                 True,  None,        0,      None,                        None),
    ("announce alarm Alarm: Fault",  True,  None,        0,      None,                        "Alarm: Fault"),
    ("announce alarm Alarm: Normal", True,  None,        0,      None,                        "Alarm: Normal"),
    # States the application marks to announce, entered through the LEDs' own maps: a widget with
    # children of its own and a QML Led (its attached Accessible object is a child) each say it
    # once; a state flapping 10,000 times in one turn is one announcement of where it ended.
    ("fault alarm",                  True,  None,        0,      ("alarm", "Fault, red round lamp, blinking"), "Alarm: Fault"),
    ("fault qmlBar",                 True,  None,        0,      ("qmlBar", "Fault, red square lamp, blinking"), "Bar: Fault"),
    ("flood qmlBar 10000",           True,  None,        0,      None,                        "Bar: Fault"),
    ("flood alarm 10000",            True,  None,        0,      None,                        "Alarm: Fault"),
    # States fed into the device table's model, as a data feed sets them: a row going to Fault is
    # said once with the device's name, off focus and on the focused cell alike; leaving it is
    # not said; moving onto the row says the cell, never the announcement again; the header
    # follows the counts.
    ("feed 1 1",                     True,  None,        0,      None,                        None, "Status: 1 Unknown"),
    ("feed 1 3",                     True,  None,        0,      None,                        "Compressor: Fault", HEADER_AT_START),
    ("focus devices",                True,  None,        0,      None,                        None, HEADER_AT_START),
    ("next row",                     True,  None,        0,      None,                        None, HEADER_AT_START),
    ("feed 1 1",                     True,  None,        0,      None,                        None, "Status: 1 Unknown"),
    ("feed 1 3",                     True,  None,        0,      None,                        "Compressor: Fault", HEADER_AT_START),
    ("feed 0 2",                     True,  None,        0,      None,                        None, "Status: 1 Fault, 1 Warning, 1 Unknown"),
]

# Never sent for an LED: a check box has no value, and its description follows only its colour,
# shape and whether it blinks (an unlit lamp does not), never a blink phase. (A toggle of the
# blinking alarm changes its words: "blinking" is true only while it blinks.)
VALUE_EVENTS = ("object:property-change:accessible-value", "object:value-changed")
DESCRIPTION_EVENT = "object:property-change:accessible-description"
# How an announcement reaches the bus: Qt's announcement event (Qt 6.8 on), or a notification
# object that shows, named with the words (before it).
ANNOUNCEMENT_EVENT = "object:announcement"
NOTIFICATION_SHOWN = "object:state-changed:showing"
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
        path, role, name = event.source.path, event.source.getRoleName(), event.source.name
    except Exception:  # a source gone already
        path = role = name = None
    data = event.any_data if isinstance(event.any_data, str) else f"<not text: {event.any_data!r}>"
    events.append({"type": event.type, "path": path, "detail1": event.detail1, "data": data,
                   "role": role, "name": name})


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


def find_role(node, role):
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            return child
        found = find_role(child, role)
        if found is not None:
            return found
    return None


def table_cells(table):
    """The names of the table's cells, row by row, through AT-SPI's table interface."""
    cells = table.queryTable()
    return [[cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)]
            for row in range(cells.nRows)]


def status_header(table):
    """The name of the status column's header cell, as a screen reader reads it."""
    header = table.queryTable().getColumnHeader(0)
    if header is None:
        return None
    header.clearCache()
    return header.name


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


SPACE = 65  # the X key code (evdev) of the space bar


def space_clicks_the_focused_pump(panel, leds, paths):
    """Space, typed as a keyboard types it, clicks the focused pump (its click toggles it): each
    press brings the pump's checked-state change, and nothing else of any LED, to the bus."""
    check(command(panel, "focus pump") == "ok", "space: the pump has the focus")
    pump_node = next(node for node, (key, *_) in zip(leds, LEDS) if key == "pump")
    pump(SETTLE_SECONDS)
    for lit in (False, True):
        events.clear()
        pyatspi.Registry.generateKeyboardEvent(SPACE, None, pyatspi.KEY_PRESSRELEASE)
        pump(SETTLE_SECONDS)
        seen = describe(pump_node)
        check(seen["checked"] == lit, f"space: the pump is checked={lit} (got {seen['checked']})")
        checked = [(paths.get(e["path"]), e["detail1"]) for e in events
                   if e["type"] == "object:state-changed:checked" and e["path"] in paths]
        check(checked == [("pump", int(lit))],
              f"space: one checked-state change of the pump, to {lit} (got {checked})")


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
        table = find_role(app, pyatspi.ROLE_TABLE)
        check(table is not None, "the device table is on the bus")
        if table is not None:
            names = table_cells(table)
            check(names == TABLE_ROWS, f"the table's cells read {TABLE_ROWS} (got {names})")
            header = status_header(table)
            check(header == HEADER_AT_START, f"the status header reads {HEADER_AT_START!r} (got {header!r})")

        pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "object:property-change",
                                               "object:value-changed", "object:announcement", "focus:")
        descriptions = {key: description for key, _, description, _ in LEDS}
        for line, lit, focused, checked_events, words, spoken, *header in STEPS:
            step = line or "blink phases"
            events.clear()
            if line:
                check(command(panel, line) == "ok", f"{step}: the panel did it")
            if words:
                descriptions[words[0]] = words[1]
            pump(SETTLE_SECONDS)
            for node, (key, name, _, interactive) in zip(leds, LEDS):
                seen = describe(node)
                print(f"     {step}: {key}: {seen}")
                want = {
                    "role": "check box", "name": name, "description": descriptions[key], "checked": lit,
                    "read-only": not interactive, "focusable": interactive, "focused": key == focused,
                }
                for fact, value in want.items():
                    check(seen[fact] == value, f"{step}: {key}: {fact} is {value!r} (got {seen[fact]!r})")
                has_actions = {"press", "toggle"} <= set(seen["actions"])
                check(has_actions == interactive, f"{step}: {key}: press and toggle actions: {interactive}")
            led_events = [dict(e, key=paths[e["path"]]) for e in events if e["path"] in paths]
            print(f"     {step}: LED events: {[(e['type'], e['key'], e['detail1'], e['data']) for e in led_events]}")
            for key, *_ in LEDS:
                mine = [e for e in led_events if e["key"] == key]
                checked = [e for e in mine if e["type"] == "object:state-changed:checked"]
                check(len(checked) == checked_events,
                      f"{step}: {key}: {checked_events} checked-state change(s) (got {len(checked)})")
                if checked_events:
                    check(all(e["detail1"] == int(lit) for e in checked), f"{step}: {key}: the event says checked={lit}")
                values = [e["type"] for e in mine if e["type"] in VALUE_EVENTS]
                check(not values, f"{step}: {key}: no value events (got {values})")
                described = [e["data"] for e in mine if e["type"] == DESCRIPTION_EVENT]
                if words and words[0] == key:
                    # Orca 43 speaks the event's text and fails (IndexError) on an object there.
                    check(described == [words[1]],
                          f"{step}: {key}: one description change carrying {words[1]!r} (got {described})")
                else:
                    check(not described, f"{step}: {key}: no description change (got {described})")
            announced = [e["data"] for e in events if e["type"] == ANNOUNCEMENT_EVENT] + \
                [e["name"] for e in events
                 if e["type"] == NOTIFICATION_SHOWN and e["role"] == "notification" and e["detail1"] == 1]
            want_announced = [spoken] if spoken else []
            check(announced == want_announced,
                  f"{step}: announcements on the bus: {want_announced} (got {announced})")
            if line == "next row":
                # The cell the focus moved onto is read by its state's name, as any cell is.
                focused_cells = [e["name"] for e in events if e["type"] == "object:state-changed:focused"
                                 and e["detail1"] == 1 and e["role"] == "table cell"]
                check(focused_cells[-1:] == ["Fault"], f"{step}: the focused cell reads 'Fault' (got {focused_cells})")
            if header and table is not None:
                seen_header = status_header(table)
                check(seen_header == header[0], f"{step}: the status header reads {header[0]!r} (got {seen_header!r})")
            if line is None:
                check(not led_events, f"{step}: no event at all while the alarm LED blinks (got {led_events})")
        space_clicks_the_focused_pump(panel, leds, paths)
        command(panel, "quit")
        panel.wait(timeout=10)
    finally:
        if panel.poll() is None:
            panel.kill()
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
