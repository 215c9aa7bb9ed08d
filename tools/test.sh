#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build's, the
# same again with sanitizers, the search's tests under ThreadSanitizer, the
# fuzz targets for a few seconds each, the Release build with the Debian package and its checks, then the Windows
# build's tests under wine (FF_SKIP_WINDOWS_TESTS=1 leaves those out). Every
# stage runs even when an earlier one failed; the last line counts them.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh clang libclang-rt-14-dev lintian dpkg-dev man-db || exit 1

passed=0
failed=()
stage() {  # NAME COMMAND...
  local name=$1
  shift
  echo "=== $name"
  local t0=$SECONDS
  if "$@"; then
    passed=$((passed + 1))
    echo "=== $name: passed ($((SECONDS - t0)) s)"
  else
    failed+=("$name")
    echo "=== $name: FAILED ($((SECONDS - t0)) s)"
  fi
}

build_without_warnings() {
  mkdir -p build
  tools/build.sh 2>&1 | tee build/build.log
  [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
  ! grep 'warning:' build/build.log >/dev/null || { echo "the build warns" >&2; return 1; }
}
linux_tests() {
  build_without_warnings && ctest --test-dir build --output-on-failure -j2
}
package() {
  tools/build_deb.sh && tests/install/deb_test.sh build-deb/filefinder_1.0_amd64.deb
}

stage "Linux build and tests" linux_tests
stage "sanitizers" tools/sanitize_test.sh
stage "thread sanitizer" tools/thread_sanitize_test.sh
stage "fuzzing" tools/fuzz.sh 5
stage "Release build and Debian package" package
if [ -z "${FF_SKIP_WINDOWS_TESTS:-}" ]; then
  stage "Windows tests under wine" tools/cross_test.sh
fi

[ ${#failed[@]} -eq 0 ] || echo "failed: ${failed[*]}"
echo "$passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
