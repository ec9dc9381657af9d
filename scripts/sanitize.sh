#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (gcc's) in build-asan/ and runs every test there. Any report fails the run: UBSan does not
# recover, ASan/LSan exit non-zero. Only Qt's and its plugins' own leaks are suppressed
# (scripts/lsan.supp), never our code's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=${SANITIZE_BUILD_DIR:-build-asan}

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# LEDCONTROL_INSTALL=OFF leaves out the install test: its consumer project is built without the
# sanitizers and cannot load an instrumented library. The ordinary build runs it.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DLEDCONTROL_INSTALL=OFF \
  -DCMAKE_CXX_COMPILER=g++ \
  "-DCMAKE_CXX_FLAGS=-O1 $sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers"
cmake --build "$build" -j"${SANITIZE_JOBS:-2}"

# allocator_may_return_null: the raster engine promises that a failed allocation leaves a bitmap
# empty, and the tests check it; without this ASan would abort on the request instead.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"${SANITIZE_JOBS:-2}"
