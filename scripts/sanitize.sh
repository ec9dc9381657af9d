#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (gcc's; CMakePresets.json's "asan" preset) in build-asan/ and runs every test there. Any
# report fails the run: UBSan does not recover, ASan/LSan exit non-zero. Only Qt's and its
# plugins' own leaks are suppressed (scripts/lsan.supp), never our code's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${SANITIZE_BUILD_DIR:-build-asan}

cmake --preset asan -B "$build"
cmake --build "$build" -j"${SANITIZE_JOBS:-2}"
# allocator_may_return_null (in the preset's ASAN_OPTIONS): the raster engine promises that a
# failed allocation leaves a bitmap empty, and the tests check it; without it ASan would abort
# on the request instead.
ctest --preset asan --test-dir "$build" -j"${SANITIZE_JOBS:-2}"
