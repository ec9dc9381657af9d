"""Runs Orca against the LED panel and prints what it would speak (its debug log's SPEECH OUTPUT).

Run inside a virtual X server and a private session bus: see scripts/orca-trial.sh.
Usage: orca_trial.py PANEL LOG_DIR
"""
import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi

KP_ENTER = 104  # Orca's "where am I" on the desktop layout (keypad Enter, X keycode)
# What the trial does to the demo's LED, in order.
ACTIONS = [
    ("focus", "focus bgraLedEx1"),
    ("where am I", KP_ENTER),
    ("toggle while focused", "toggle"),
    ("toggle back", "toggle"),
]


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def spoken(log_path):
    """(time, text) of every line Orca spoke, from its debug log."""
    with open(log_path, errors="replace") as log:
        return re.findall(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?\{", log.read(), re.M)


def main():
    panel_path, log_dir = sys.argv[1], sys.argv[2]
    debug_log = os.path.join(log_dir, "orca-debug.log")
    home = os.path.join(log_dir, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"))
    panel = subprocess.Popen([panel_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                             stderr=open(os.path.join(log_dir, "panel-stderr.log"), "w"))
    assert panel.stdout.readline().strip() == "ready"
    orca = subprocess.Popen(["orca", "--replace", "--debug-file=" + debug_log], env=env,
                            stdout=open(os.path.join(log_dir, "orca-stdout.log"), "w"), stderr=subprocess.STDOUT)
    started = []
    try:
        if not wait_for(lambda: os.path.exists(debug_log) and "SPEECH OUTPUT" in open(debug_log, errors="replace").read(), 60):
            print("Orca said nothing within a minute; see", debug_log)
            return 1
        time.sleep(3)  # Orca's greeting and its first look at the desktop
        # Orca writes its log late; its lines are put with the actions by their times.
        for what, action in ACTIONS:
            started.append((datetime.datetime.now().strftime("%H:%M:%S.%f"), what))
            if isinstance(action, int):
                pyatspi.Registry.generateKeyboardEvent(action, None, pyatspi.KEY_PRESSRELEASE)
            else:
                panel.stdin.write(action + "\n")
                panel.stdin.flush()
                panel.stdout.readline()
            time.sleep(3)
        started.append((datetime.datetime.now().strftime("%H:%M:%S.%f"), "quit"))
        panel.stdin.write("quit\n")
        panel.stdin.flush()
        panel.wait(timeout=10)
        time.sleep(2)
    finally:
        for process in (orca, panel):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
    lines = spoken(debug_log)
    for (begin, what), (end, _) in zip(started, started[1:]):
        print(f"{what}:")
        for at, text in lines:
            if begin <= at < end:
                print(f"    {text}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
