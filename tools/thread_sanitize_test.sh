#!/usr/bin/env bash
# Builds the search's libraries and tests into build-tsan/ with ThreadSanitizer
# and runs them: the read-ahead's workers, its stop, nested searches and a
# hanging read, with any data race or lock-order report failing the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DFF_BUILD_UI=OFF -DFF_SANITIZE_THREAD=ON >/dev/null
mkdir -p "$build"
if ! cmake --build "$build" -j2 --target search_handlers_test >"$build/build.log" 2>&1; then
  tail -50 "$build/build.log" >&2
  echo "the thread sanitizer build failed" >&2
  exit 1
fi
if grep -q 'warning:' "$build/build.log"; then
  grep 'warning:' "$build/build.log" >&2
  echo "the thread sanitizer build warns" >&2
  exit 1
fi
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$build/tests/search/search_handlers_test" --gtest_brief=1
