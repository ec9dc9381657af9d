#!/usr/bin/env python3
"""Turns led_bench's JSON output into tables of ratios and checks the goals.

Usage: report.py results.json

Times are the process's CPU time per call, medians over rounds in which the compared tasks ran
one after the other (bench/round_robin.h), and medians again over repetitions. Each ratio is
taken within a round, so it holds on a noisy machine even when the absolute times do not.
"""
import json
import re
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SIZES = ["16x16", "24x24", "64x64", "256x256", "1024x1024", "88x12"]
SHAPES = ["round", "square"]
STATES = ["lit_glow", "lit", "unlit"]
# KDE's KLed toggle (render and repaint) as a multiple of an opaque blit of the same size.
KLED_TOGGLE_BLITS = {"24x24": 170, "64x64": 160, "256x256": 120, "1024x1024": 60}
KLED_PANEL_MS = 240.0
KLED_BYTES_PER_LED = 12 * 1024


def load(path):
    """Maps each benchmark's name to {'ns': time, 'counters': {...}}, medians preferred."""
    with open(path) as handle:
        runs = json.load(handle).get("benchmarks", [])
    medians, samples = {}, {}
    for run in runs:
        # Options such as Iterations(1) show up in the name: "Memory/x/iterations:1/repeats:1".
        name = re.sub(r"/(iterations|repeats|min_time|real_time|threads):[^/]*", "",
                      run.get("run_name", run["name"]))
        if run.get("error_occurred"):
            medians[name] = {"error": run.get("error_message", "error")}
            continue
        ns = run["cpu_time"] * UNIT_NS[run.get("time_unit", "ns")]
        counters = {k: v for k, v in run.items() if isinstance(v, (int, float)) and k not in (
            "cpu_time", "real_time", "iterations", "repetitions", "repetition_index", "threads",
            "family_index", "per_family_instance_index")}
        entry = {"ns": ns, "counters": counters}
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                medians[name] = entry
        else:
            samples.setdefault(name, []).append(entry)
    results = dict(medians)
    for name, entries in samples.items():
        if name not in results:
            results[name] = {"ns": sum(e["ns"] for e in entries) / len(entries),
                             "counters": entries[-1]["counters"]}
    return results


def counter(results, name, key):
    entry = results.get(name)
    return entry.get("counters", {}).get(key) if entry else None


def ratio(a, b):
    return a / b if a is not None and b else None


def fmt(value, digits=2, width=9):
    if value is None:
        return "-".rjust(width)
    if abs(value) >= 1000:
        return f"{value:{width},.0f}"
    return f"{value:{width}.{digits}f}"


def us(ns):
    return ns / 1e3 if ns is not None else None


def pixels(size):
    w, h = size.split("x")
    return int(w) * int(h)


class Goals:
    def __init__(self):
        self.lines = []

    def check(self, text, value, limit, at_most=True, unit="x"):
        if value is None:
            verdict = "n/a "
        else:
            verdict = "PASS" if (value <= limit if at_most else value >= limit) else "FAIL"
        sign = "<=" if at_most else ">="
        shown = "-" if value is None else f"{value:.2f}{unit}"
        self.lines.append(f"  [{verdict}] {text}: {shown} (goal {sign} {limit}{unit})")


def render_table(results, goals):
    print("Render: RenderControl drawing from scratch every time (no shared looks; nothing is kept")
    print("between renders), the same lamp drawn with QPainter, and filling an image of that size")
    print("(no goal: a first render as users meet it is the next table)")
    print(f"{'shape':7}{'state':9}{'size':>10}{'ours us':>11}{'ns/px':>9}{'QPainter us':>13}"
          f"{'QP/ours':>9}{'ours/fill':>11}{'ours/blit':>11}")
    for shape in SHAPES:
        for state in STATES:
            for size in SIZES:
                name = f"Render/{shape}/{state}/{size}"
                ours = counter(results, name, "ours_ns")
                painter = counter(results, name, "qpainter_ns")
                speedup = counter(results, name, "qpainter_per_ours")
                blit = counter(results, f"Paint/{size}", "blit_ns")
                print(f"{shape:7}{state:9}{size:>10}{fmt(us(ours), 2, 11)}"
                      f"{fmt(ours and ours / pixels(size), 2, 9)}{fmt(us(painter), 2, 13)}"
                      f"{fmt(speedup, 2, 9)}{fmt(counter(results, name, 'ours_per_fill'), 1, 11)}"
                      f"{fmt(ratio(ours, blit), 1, 11)}")
    print()
    for shape in SHAPES:
        floor = counter(results, f"Render/{shape}/unlit/1024x1024", "ours_per_fill")
        if floor is not None:
            goals.lines.append(f"  [info] {shape} unlit 1024x1024: {floor:.2f}x the memory-write floor (a fill)")
    huge = results.get("Huge/round/lit_glow/4096x4096")
    if huge is not None:
        if "error" in huge:
            goals.lines.append(f"  [FAIL] 4096x4096 lamp: {huge['error']}")
        else:
            goals.lines.append(f"  [PASS] 4096x4096 lamp renders: {huge['ns'] / 1e6:.0f} ms")


def first_render_table(results, goals):
    print("First render: a colour never shown, set by name and painted, against the QPainter lamp plus an")
    print("empty widget's render (the floor); the worst ratio per size over shapes and states")
    print(f"{'shape':7}{'state':9}{'size':>10}{'ours us':>11}{'floor us':>11}{'ours/floor':>12}")
    worst = {}
    for shape in SHAPES:
        for state in STATES:
            for size in SIZES:
                name = f"FirstRender/{shape}/{state}/{size}"
                per_floor = counter(results, name, "ours_per_qpainter")
                if per_floor is None:
                    continue
                worst[size] = max(worst.get(size, 0), per_floor)
                print(f"{shape:7}{state:9}{size:>10}{fmt(us(counter(results, name, 'ours_ns')), 2, 11)}"
                      f"{fmt(us(counter(results, name, 'qpainter_ns')), 2, 11)}{fmt(per_floor, 2, 12)}")
    for size in SIZES:
        if size in worst:
            goals.check(f"first render / (QPainter lamp + empty widget), worst at {size}", worst[size],
                        4 if size == "1024x1024" else 2.5)
    print()


def paint_table(results, goals):
    print("Paint: blit (unit), repaint of a rendered LED (QWidget::render), the floor, and a toggle (render + repaint)")
    print(f"{'size':>10}{'blit us':>10}{'repaint us':>12}{'floor us':>10}{'rep/floor':>11}"
          f"{'toggle us':>11}{'tog/rep':>9}{'tog/blit':>10}{'KLed/blit':>11}{'KLed/ours':>11}")
    for size in SIZES:
        name = f"Paint/{size}"
        toggle_blits = counter(results, name, "toggle_per_blit")
        kled = KLED_TOGGLE_BLITS.get(size)
        print(f"{size:>10}{fmt(us(counter(results, name, 'blit_ns')), 3, 10)}"
              f"{fmt(us(counter(results, name, 'repaint_ns')), 2, 12)}"
              f"{fmt(us(counter(results, name, 'floor_ns')), 2, 10)}"
              f"{fmt(counter(results, name, 'repaint_per_floor'), 2, 11)}"
              f"{fmt(us(counter(results, name, 'toggle_ns')), 2, 11)}"
              f"{fmt(counter(results, name, 'toggle_per_repaint'), 2, 9)}"
              f"{fmt(toggle_blits, 1, 10)}{fmt(kled, 0, 11)}{fmt(ratio(kled, toggle_blits), 1, 11)}")
        goals.check(f"repaint / floor at {size}", counter(results, name, "repaint_per_floor"), 1.1)
        if kled:
            goals.check(f"KLed toggle / our toggle at {size} (in blits)", ratio(kled, toggle_blits), 10,
                        at_most=False)
    goals.check("toggle / cached repaint at 24x24", counter(results, "Paint/24x24", "toggle_per_repaint"), 3)
    print()


def panel_row(results, name, count, kled=None, note=""):
    ours = counter(results, name, "leds_ns")
    floor = counter(results, name, "floor_ns")
    print(f"{count:>8}{fmt(ours and ours / 1e6, 2, 10)}{fmt(floor and floor / 1e6, 2, 10)}"
          f"{fmt(counter(results, name, 'leds_per_floor'), 2, 12)}{fmt(kled, 0, 10)}{note}")
    return counter(results, name, "leds_per_floor")


def panel_table(results, goals):
    print("Panel: N LEDs of 24x24, every one toggled, then one repaint of the panel (per frame)")
    print(f"{'LEDs':>8}{'ours ms':>10}{'floor ms':>10}{'ours/floor':>12}{'KLed ms':>10}")
    for count in (1000, 10000):
        kled = KLED_PANEL_MS if count == 10000 else None
        per_floor = panel_row(results, f"Panel/{count}", count, kled)
        if count == 10000:
            goals.check("10,000-LED panel frame / floor frame", per_floor, 1.5)
    per_floor = panel_row(results, "Blink/10000", 10000,
                          note="        (blinking: every LED switches phase on the shared clock)")
    goals.check("10,000 blinking LEDs, phase change / floor frame", per_floor, 1.5)
    print()


def quick_table(results, goals):
    name = "QuickScene/10000"
    if counter(results, name, "leds_ns") is None:
        return
    print("Qt Quick: 10,000 items of 24x24, every one toggled, then one frame (software renderer, per frame)")
    print(f"{'scene':16}{'toggled ms':>12}{'Led/it':>9}{'unchanged ms':>14}{'Led/it':>9}")
    for scene, still in (("leds", "leds_still"), ("images", "images_still"), ("rects", None)):
        toggled = counter(results, name, f"{scene}_ns")
        unchanged = counter(results, name, f"{still}_ns") if still else None
        led_ratio = counter(results, name, f"leds_per_{scene}") if scene != "leds" else None
        still_ratio = counter(results, name, f"leds_still_per_{still}") if still and scene != "leds" else None
        print(f"{scene:16}{fmt(toggled and toggled / 1e6, 2, 12)}{fmt(led_ratio, 2, 9)}"
              f"{fmt(unchanged and unchanged / 1e6, 2, 14)}{fmt(still_ratio, 2, 9)}")
    goals.check("Led scene frame / Image scene frame (toggled)", counter(results, name, "leds_per_images"), 0.5)
    goals.check("Led scene frame / Image scene frame (unchanged)",
                counter(results, name, "leds_still_per_images_still"), 1.0)
    print()


def memory_table(results, goals):
    print("Memory: heap bytes held per 24x24 widget, created on a panel and painted once (mallinfo2)")
    print(f"{'case':28}{'bytes/widget':>14}{'buffer bytes':>14}{'/ buffer':>10}")
    for case in ("led_same_look", "led_own_colour", "cached_image_widget", "bare_qwidget"):
        name = f"Memory/{case}"
        held = counter(results, name, "bytes_per_widget")
        if held is not None and held <= 0:  # an allocator mallinfo2 cannot see (a sanitizer's)
            held = None
        buffer_bytes = counter(results, name, "buffer_bytes")
        print(f"{case:28}{fmt(held, 0, 14)}{fmt(buffer_bytes, 0, 14)}{fmt(ratio(held, buffer_bytes), 2, 10)}")
        if case == "led_same_look":
            goals.check("memory per LED / its buffer's bytes (panel of one look)", ratio(held, buffer_bytes), 2)
    print(f"  (KLed: about {KLED_BYTES_PER_LED:,} bytes per LED)")
    print()


def recolour_table(results, goals):
    print("Recolour: one LED set to a new colour N times, rendered each time (growth in MiB)")
    print(f"{'size':>10}{'times':>8}{'VmRSS':>9}{'heap':>9}{'store':>9}")
    for size in ("24x24", "64x64", "256x256"):
        name = f"Recolour/{size}"
        grown = counter(results, name, "rss_growth_mib")
        times = counter(results, name, "recolours")
        print(f"{size:>10}{fmt(times, 0, 8)}{fmt(grown, 2, 9)}"
              f"{fmt(counter(results, name, 'heap_growth_mib'), 2, 9)}{fmt(counter(results, name, 'store_mib'), 2, 9)}")
        label = f"{times:,.0f} times " if times else ""
        goals.check(f"process growth (VmRSS), one LED recoloured {label}at {size}", grown, 4, unit=" MiB")
    print()


def status_table(results, goals):
    print("Status column: a QTableView of 100,000 rows scrolled by a page and painted")
    name = "StatusColumn/page_scroll"
    for task in ("delegate", "icon", "widgets"):
        ns = counter(results, name, f"{task}_ns")
        print(f"  {task:10}{fmt(ns and ns / 1e6, 3, 10)} ms")
    goals.check("page with LedDelegate / page with cached QIcon decorations",
                counter(results, name, "delegate_per_icon"), 1.2)
    for rows in ("1k", "100k"):
        extra = counter(results, "StatusColumn/memory", f"delegate_extra_bytes_{rows}")
        view = counter(results, "StatusColumn/memory", f"view_bytes_{rows}")
        print(f"  {rows:>5} rows: the view {fmt(view, 0, 10)} bytes, the delegate adds {fmt(extra, 0, 8)} bytes")
    print()


def delegate_memory_table(results, goals):
    print("Delegate memory: what LedDelegate keeps while its view lives on (growth in MiB)")
    name = "DelegateMemory/resets"
    resets = counter(results, name, "resets")
    grown = counter(results, name, "rss_growth_mib")
    print(f"  {'resets of a blinking status column':40}{fmt(resets, 0, 8)} times: VmRSS {fmt(grown, 2, 6)},"
          f" heap {fmt(counter(results, name, 'heap_growth_mib'), 2, 6)},"
          f" blinking rects at most {fmt(counter(results, name, 'blinking_rects_most'), 0, 4)}")
    label = f"{resets:,.0f} " if resets else ""
    goals.check(f"process growth (VmRSS) over {label}model resets of a blinking column", grown, 2, unit=" MiB")
    name = "DelegateMemory/pixel_scroll"
    most = counter(results, name, "held_bytes_most")
    budget = counter(results, name, "budget_bytes")
    mib = lambda v: v / (1024 * 1024) if v is not None else None
    print(f"  {'pixel scroll, 300 colours, 700 px cells':40}{fmt(counter(results, name, 'steps'), 0, 8)} steps: held at most"
          f" {fmt(mib(most), 2, 6)} of a budget of {fmt(mib(budget), 2, 6)},"
          f" VmRSS {fmt(counter(results, name, 'rss_growth_mib'), 2, 6)},"
          f" {fmt(counter(results, name, 'step_ms'), 1, 6)} ms a step")
    store = counter(results, name, "store_bytes_most")
    print(f"  {'':40}the look store held at most {fmt(mib(store), 2, 6)} (a look's pixels and its premultiplied image)")
    goals.check("looks held while pixel-scrolling 300 colours / the delegate's budget", ratio(most, budget), 1)
    goals.check("process growth (VmRSS) while pixel-scrolling / the delegate's budget",
                ratio(counter(results, name, "rss_growth_mib"), mib(budget)), 1)
    print()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    results = load(sys.argv[1])
    goals = Goals()
    render_table(results, goals)
    first_render_table(results, goals)
    paint_table(results, goals)
    panel_table(results, goals)
    quick_table(results, goals)
    memory_table(results, goals)
    recolour_table(results, goals)
    status_table(results, goals)
    delegate_memory_table(results, goals)
    print("Goals")
    print("\n".join(goals.lines))


if __name__ == "__main__":
    main()
