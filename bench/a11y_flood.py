"""What a flapping alarm costs the accessibility bus: the memory of the AT-SPI bus daemon and of
the LED panel while an announced LED's state flaps, with a listener that asks each event's source
for its name and description, as a screen reader does.

Run by bench/a11y_flood.sh (a virtual X server, a private session bus). Prints one line a sample
and the first and last figures.
Usage: a11y_flood.py PANEL SECONDS FLAPS_PER_TURN
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "atspi"))
from atspi_walker import command, find_app, pump  # noqa: E402

seen = 0


def on_event(event):
    global seen
    seen += 1
    try:  # what a screen reader asks of the object an event is about
        _ = (event.source.name, event.source.description, event.source.getRoleName())
    except Exception:
        pass


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def bus_daemon_pids():
    """The dbus-daemon processes of the accessibility bus (at-spi-bus-launcher's)."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                words = cmdline.read().split(b"\0")
        except OSError:
            continue
        if words and words[0].endswith(b"dbus-daemon") and any(b"accessibility.conf" in w for w in words):
            found.append(int(pid))
    return found


def main():
    panel_path, seconds, flaps = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    panel = subprocess.Popen([panel_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    try:
        assert panel.stdout.readline().strip() == "ready"
        assert find_app("atspi_panel") is not None
        pump(1.0)
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "object:property-change",
                                               "object:announcement")
        daemons = bus_daemon_pids()
        samples = []
        start = time.monotonic()
        changes = 0
        next_sample = start
        while time.monotonic() - start < seconds:
            command(panel, f"flood alarm {flaps}")
            changes += flaps + 1
            pump(0.01)
            if time.monotonic() >= next_sample:
                sample = (round(time.monotonic() - start), sum(rss_kib(p) for p in daemons), rss_kib(panel.pid),
                          changes, seen)
                samples.append(sample)
                print("t=%3d s  bus daemon %6d KiB  panel %6d KiB  changes %8d  events seen %6d" % sample,
                      flush=True)
                next_sample += 10
        pump(2.0)
        end = (round(time.monotonic() - start), sum(rss_kib(p) for p in daemons), rss_kib(panel.pid), changes, seen)
        print("t=%3d s  bus daemon %6d KiB  panel %6d KiB  changes %8d  events seen %6d" % end)
        print(f"bus daemon: {samples[0][1]} -> {end[1]} KiB; panel: {samples[0][2]} -> {end[2]} KiB; "
              f"{end[3]} state changes, {end[4]} events reached the listener")
        command(panel, "quit")
        panel.wait(timeout=10)
    finally:
        if panel.poll() is None:
            panel.kill()


if __name__ == "__main__":
    main()
