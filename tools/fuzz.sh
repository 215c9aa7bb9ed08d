#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<name>/.
# Fails when a target finds a crash, a sanitizer report or a broken property;
# the input that shows it is saved as build-fuzz/findings/<name>-crash-*.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/setup.sh clang libclang-rt-14-dev

build=$PWD/build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFF_BUILD_FUZZ=ON -DFF_BUILD_UI=OFF -DFF_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }

mkdir -p "$build/findings"
status=0
for seeds in "$PWD"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  # New inputs go to a corpus of the build's own; the seeds stay as they are.
  # Paths are absolute: some targets change the current folder.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/findings/$name.log"
  if "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
       -artifact_prefix="$build/findings/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
  else
    echo "FAILED: fuzz $name (log: $log)" >&2
    grep -E 'property broken|ERROR: |SUMMARY: |runtime error' "$log" | head -5 >&2
    status=1
  fi
done
exit $status
