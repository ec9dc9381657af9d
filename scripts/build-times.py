#!/usr/bin/env python3
"""Where a build's time went: the compile and link time of each target, from Ninja's log.

    scripts/build-times.py [BUILD_DIR] [--top N]

Reads BUILD_DIR/.ninja_log (default: build) and prints, per target, the seconds its steps took
and how many steps it had, the longest first, then the build's wall time. A step that writes
several files is counted once. Seconds are each step's own wall time, so with more jobs than
cores they add up to more than the cores gave. Only the last build of each output is in the log:
read it after a build from scratch to see the whole build.
"""

import argparse
import collections
import os
import sys


def target_of(output):
    # Object files live in <dir>/CMakeFiles/<target>.dir/...; anything else is its own step.
    if "CMakeFiles/" in output and ".dir/" in output:
        return output.split("CMakeFiles/", 1)[1].split(".dir/", 1)[0]
    return output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--top", type=int, default=25, help="targets to list (default 25)")
    args = parser.parse_args()

    log = os.path.join(args.build_dir, ".ninja_log")
    try:
        with open(log, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    except OSError as error:
        sys.exit(f"build-times: cannot read {log}: {error.strerror}")
    rows = [row for row in rows if len(row) == 5]
    if not rows:
        sys.exit(f"build-times: {log} lists no build step")

    seconds = collections.Counter()
    steps = collections.Counter()
    seen = set()
    for start, end, _mtime, output, command_hash in rows:
        step = (start, end, command_hash)
        if step in seen:
            continue
        seen.add(step)
        target = target_of(output)
        seconds[target] += (int(end) - int(start)) / 1000
        steps[target] += 1

    wall = (max(int(row[1]) for row in rows) - min(int(row[0]) for row in rows)) / 1000
    print(f"{'seconds':>8} {'steps':>5}  target")
    for target, total in seconds.most_common(args.top):
        print(f"{total:8.1f} {steps[target]:5d}  {target}")
    print(f"{sum(seconds.values()):8.1f} {sum(steps.values()):5d}  all steps")
    print(f"wall {wall:.1f} s")


if __name__ == "__main__":
    main()
