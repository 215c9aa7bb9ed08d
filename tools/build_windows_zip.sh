#!/usr/bin/env bash
# Builds filefinder.exe for 64-bit Windows (Release, fully static, stripped) with
# Debian's mingw-w64 and packs it into build-win-release/filefinder-<version>-win64.zip:
# one folder with the one program file, which needs nothing installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
          python3)
tools/install_packages.sh "${packages[@]}"

build=build-win-release
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-toolchain.cmake \
      -DCMAKE_BUILD_TYPE=Release -DFF_BUILD_UI=OFF -DFF_BUILD_WIN32_UI=ON -DFF_BUILD_TESTS=OFF
ninja -C "$build" ${FF_JOBS:+-j"$FF_JOBS"} filefinder
version=$(sed -n 's/^project(filefinder VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

stage="$build/zip/filefinder"
rm -rf "$build/zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/filefinder.exe" "$build/bin/filefinder.exe"
tests/window_win32/program_file_test.sh "$stage/filefinder.exe"

zip="$PWD/$build/filefinder-$version-win64.zip"
rm -f "$zip"
(cd "$build/zip" && python3 -m zipfile -c "$zip" filefinder)
echo "wrote $zip ($(stat -c %s "$zip") bytes)"
