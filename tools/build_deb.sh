#!/usr/bin/env bash
# Builds the Release program (with the tests, so that a Release build is known
# to compile without a warning) into build-deb/build and makes the Debian
# package build-deb/filefinder_1.0_amd64.deb from it:
#   /usr/lib/filefinder/filefinder   the program
#   /usr/bin/filefinder              the launcher, which runs a per-user copy of
#                                    the program from $XDG_DATA_HOME/filefinder
#   the desktop entry, icons and AppStream metainfo in /usr/share, the man page,
#   the copyright and changelog.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh dpkg-dev lintian
src=$PWD
out=$src/build-deb
build=$out/build
mkdir -p "$out"

# Debian's hardening flags, all of them (stack protector, fortified functions,
# read-only relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
if ! cmake --build "$build" -j2 >"$out/build.log" 2>&1; then
  tail -50 "$out/build.log" >&2
  echo "the Release build failed" >&2
  exit 1
fi
if grep -q 'warning:' "$out/build.log"; then
  echo "the Release build warns:" >&2
  grep 'warning:' "$out/build.log" >&2
  exit 1
fi

# Staged where dpkg-shlibdeps expects a package's files: debian/<package>.
stage=$out/debian/filefinder
rm -rf "$out/debian"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
# The launcher of a per-user install runs the program where it lies; the
# package's runs a copy in the user's own folder instead.
install -m 755 packaging/debian/filefinder.sh "$stage/usr/bin/filefinder"
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
      "$stage/usr/lib/filefinder/filefinder"
doc=$stage/usr/share/doc/filefinder
install -d "$doc" "$stage/usr/share/man/man1"
install -m 644 packaging/debian/copyright "$doc/copyright"
gzip -9n <packaging/debian/changelog >"$doc/changelog.gz"
gzip -9n <packaging/debian/filefinder.1 >"$stage/usr/share/man/man1/filefinder.1.gz"
chmod 644 "$doc/changelog.gz" "$stage/usr/share/man/man1/filefinder.1.gz"
find "$stage" -type d -exec chmod 755 {} +

# dpkg-shlibdeps and dpkg-gencontrol read debian/ in the current folder.
cp packaging/debian/control packaging/debian/changelog "$out/debian/"
(
  cd "$out"
  mkdir -p "$stage/DEBIAN"  # how dpkg-shlibdeps knows the package's root
  dpkg-shlibdeps -Tdebian/substvars debian/filefinder/usr/lib/filefinder/filefinder
  dpkg-gencontrol -pfilefinder -P"$stage" -Tdebian/substvars -fdebian/files
)
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
deb=$out/filefinder_1.0_amd64.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "package: $deb"
