#!/usr/bin/env bash
# Runs the benchmark suite and prints its results as tables of ratios, with the goals.
#
#   bench/report.sh [--smoke] [path/to/led_bench] [more Google Benchmark flags...]
#
# Without a path it looks in build-bench/ and build/ beside this folder. --smoke runs every
# benchmark once and very briefly (for CTest); the full run repeats each one three times and
# reports medians. Compared tasks run side by side within each benchmark (round_robin.h), so
# the ratios hold on a busy machine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

flags=(--benchmark_repetitions=3
       --benchmark_report_aggregates_only=true --benchmark_min_time=0.2)
if [[ "${1:-}" == --smoke ]]; then
  flags=(--benchmark_repetitions=1 --benchmark_min_time=0.001)
  # Benchmarks of a fixed amount of work (the recolour runs) do a hundredth of it.
  export LED_BENCH_SMOKE=1
  shift
fi

exe=""
if [[ $# -gt 0 && "$1" != -* ]]; then
  exe="$1"
  shift
else
  for candidate in "$here/../build-bench/bench/led_bench" "$here/../build/bench/led_bench"; do
    if [[ -x "$candidate" ]]; then exe="$candidate"; break; fi
  done
fi
if [[ -z "$exe" || ! -x "$exe" ]]; then
  echo "report.sh: no led_bench found; build the target led_bench or pass its path" >&2
  exit 2
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$exe" "${flags[@]}" "$@" --benchmark_out="$json" --benchmark_out_format=json >/dev/null
python3 "$here/report.py" "$json"
