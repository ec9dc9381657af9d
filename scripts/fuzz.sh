#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/, with clang) in build-fuzz/ and runs each one for a
# bounded time, starting from its committed seed corpus. New inputs go to a scratch corpus
# inside the build folder, never into the source tree. A crash, leak, sanitizer report or
# broken invariant fails the run and leaves the input under build-fuzz/artifacts/.
#
#   scripts/fuzz.sh                    # every harness, FUZZ_SECONDS (default 60) each
#   scripts/fuzz.sh fuzz_raster        # one harness
#   scripts/fuzz.sh python             # the Python values' property tests, more examples
#   build-fuzz/fuzz_led some-input     # replay one input
#
# "python" runs tests/python/test_hostile_values.py against the package in build/ (the default
# preset; PYTHON_BUILD_DIR names another) with FUZZ_HYPOTHESIS_EXAMPLES (default 150) examples per
# property, stopped after 60 s; skipped, saying so, when the package is not built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

harnesses=("$@")
((${#harnesses[@]})) || harnesses=(fuzz_raster fuzz_led fuzz_statemap fuzz_qml python)
# The libFuzzer harnesses are built only when one of them runs.
if [[ " ${harnesses[*]} " != " python " ]]; then
  cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$build" -j"${FUZZ_JOBS:-2}"
fi
mkdir -p "$build/artifacts"
for harness in "${harnesses[@]}"; do
  if [[ "$harness" == python ]]; then
    python_build=${PYTHON_BUILD_DIR:-build}
    if [[ ! -d "$python_build/python/ledcontrol" ]]; then
      echo "== python: skipped, no package in $python_build/python (cmake --build $python_build --target ledcontrol_python)"
      continue
    fi
    echo "== python: ${FUZZ_HYPOTHESIS_EXAMPLES:-150} examples per property, 60s at most"
    # The fresh-process table is the ordinary suite's; here only the properties, with more examples.
    PYTHONPATH="$root/$python_build/python" PYTEST_QT_API=pyqt6 PYTHONDONTWRITEBYTECODE=1 \
      LEDCONTROL_HYPOTHESIS_EXAMPLES="${FUZZ_HYPOTHESIS_EXAMPLES:-150}" \
      HYPOTHESIS_STORAGE_DIRECTORY="$root/$python_build/tests/python/hypothesis" \
      timeout 60 /usr/bin/python3 -m pytest -p no:cacheprovider -q -k "not fresh_process" \
      tests/python/test_hostile_values.py
    continue
  fi
  scratch="$build/corpus/$harness"
  mkdir -p "$scratch"
  echo "== $harness: ${seconds}s"
  "$build/$harness" "$scratch" "fuzz/corpus/$harness" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=512 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$harness-"
done
echo "fuzzing: ${#harnesses[@]} harness(es) ran ${seconds}s each without a finding"
