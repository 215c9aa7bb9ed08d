#!/usr/bin/env bash
# Builds the libraries and every test again into build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug at -O1, to keep the
# build and the run short) and runs the whole suite; any report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DFF_SANITIZE=ON >/dev/null
mkdir -p "$build"
if ! cmake --build "$build" -j2 >"$build/build.log" 2>&1; then
  tail -50 "$build/build.log" >&2
  echo "the sanitizer build failed" >&2
  exit 1
fi
if grep -q 'warning:' "$build/build.log"; then
  grep 'warning:' "$build/build.log" >&2
  echo "the sanitizer build warns" >&2
  exit 1
fi
# A report ends the test program with an error; the leak checker runs at exit.
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The screen-reader test runs the program on X11, where the system's keyboard
# library reads past a buffer of its own while connecting (strndup in
# libxkbcommon-x11): not this program's code, which the offscreen window tests
# cover under the sanitizers.
ctest --test-dir "$build" --output-on-failure -j2 -E '^atspi_test$'
