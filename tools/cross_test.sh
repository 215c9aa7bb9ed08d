#!/usr/bin/env bash
# Cross-builds the libraries that need no Qt, the native Win32 window and
# filefinder.exe, and their tests, for 64-bit Windows with Debian's mingw-w64
# into build-win/, and runs the tests under wine: the handler and platform tests
# on the console, the window tests on a private Xvfb display. Installs what is
# missing (mingw-w64, wine, Xvfb, the fonts).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build libgtest-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
          wine wine64 xvfb fonts-noto-cjk fonts-wine)
tools/install_packages.sh "${packages[@]}"

build=build-win
# A prefix of our own, made afresh: no state from an earlier run, no display.
export WINEPREFIX="$PWD/$build/wineprefix"
source tools/wine_setup.sh
mkdir -p "$build"
wine_fresh_prefix

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-toolchain.cmake \
      -DFF_BUILD_UI=OFF -DFF_BUILD_WIN32_UI=ON -DFF_BUILD_TESTS=ON
# FF_JOBS limits the parallel compile jobs on a shared machine.
ninja -C "$build" ${FF_JOBS:+-j"$FF_JOBS"}

status=0
echo "== filefinder.exe"
tests/window_win32/program_file_test.sh "$build/bin/filefinder.exe" || status=1

run() {
  echo "== $1"
  # wine's own notes go to stderr; the test's verdict is its exit code.
  if ! wine "$1" --gtest_brief=1 2> >(grep -v '^wine: ' >&2); then
    echo "FAILED: $1" >&2
    status=1
  fi
}

mapfile -t tests < <(find "$build/tests" -name '*_test.exe' -not -path '*/window_win32/*' | sort)
mapfile -t window_tests < <(find "$build/tests/window_win32" -name '*_test.exe' | sort)
[ ${#tests[@]} -gt 0 ] && [ ${#window_tests[@]} -gt 0 ] ||
  { echo "no test programs were built" >&2; exit 1; }
for t in "${tests[@]}"; do run "$t"; done

trap 'xvfb_stop; wineserver -k 2>/dev/null || true' EXIT
xvfb_start
for t in "${window_tests[@]}"; do run "$t"; done
wineserver -k 2>/dev/null || true
xvfb_stop
exit $status
