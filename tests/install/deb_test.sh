#!/usr/bin/env bash
# Checks the Debian package as a machine would get it: its contents and
# control fields, lintian (no error), then the unpacked package in a throwaway
# root: the menu entry's program starts offscreen, puts the program and its
# three data files in the user's own folder, writes nothing into the unpacked
# /usr, keeps a user's edits, and refreshes its copy when the program changes.
# As root with CI set it also installs the package with apt and removes it.
#   deb_test.sh PACKAGE.deb
set -euo pipefail
deb=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=cn.qinghe.FileFinder

# Contents: exactly these files, nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/files"
cat >"$work/expected" <<LIST
/usr/bin/filefinder
/usr/lib/filefinder/filefinder
/usr/share/applications/$id.desktop
/usr/share/doc/filefinder/changelog.gz
/usr/share/doc/filefinder/copyright
/usr/share/icons/hicolor/128x128/apps/$id.png
/usr/share/icons/hicolor/32x32/apps/$id.png
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/man/man1/filefinder.1.gz
/usr/share/metainfo/$id.metainfo.xml
LIST
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list"
dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$' && fail "a file not owned by root"
[ "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = \
  "Package: filefinder Version: 1.0 Architecture: amd64 " ] || fail "package name, version or architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# lintian: errors fail, warnings and notes are shown.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || status=$?
{ grep -v 'running with root privileges' "$work/lintian" || true; } | sed 's/^/lintian: /'
[ $status -eq 0 ] || fail "lintian reports an error"

# The unpacked package, started as the menu entry says, by a user of its own.
root=$work/root
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = /usr/bin/filefinder ] || fail "Exec=$exec_line"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/filefinder.1.gz" \
  2>"$work/man.err" | grep -q 后缀解说.txt || fail "the man page does not explain the data files"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the man page has errors"; }

find "$root" -printf '%p %s %T@\n' | sort >"$work/root.before"
start() {  # HOME, then extra environment
  local home=$1
  shift
  mkdir -p "$home"
  env -u XDG_DATA_HOME HOME="$home" "$@" QT_QPA_PLATFORM=offscreen \
    FILEFINDER_SCREENSHOT="$home/shot.png" timeout 60 "$root$exec_line" >/dev/null 2>&1 ||
    fail "the program did not start and close cleanly for $home"
  [ -s "$home/shot.png" ] || fail "no picture of the window for $home"
}
home=$work/home/user
folder=$home/.local/share/filefinder
start "$home"
cmp -s "$folder/filefinder" "$root/usr/lib/filefinder/filefinder" ||
  fail "the user's folder holds no copy of the program"
for f in 后缀名列表.txt 后缀解说.txt WINDOWS系统文件详解.txt; do
  [ -f "$folder/$f" ] || fail "$f was not written into $folder"
done
[ "$(stat -c %s "$folder/后缀名列表.txt")" = 80 ] || fail "后缀名列表.txt is not the default"
find "$root" -printf '%p %s %T@\n' | sort | diff -q "$work/root.before" - >/dev/null ||
  fail "the program wrote into the unpacked package"

# The data files are the user's: an edit stays, also when the program is new.
printf 'zzz\r\n' >>"$folder/后缀名列表.txt"
printf '\0' >>"$root/usr/lib/filefinder/filefinder"  # another build of the program
start "$home"
cmp -s "$folder/filefinder" "$root/usr/lib/filefinder/filefinder" ||
  fail "the copy was not refreshed after the program changed"
[ "$(stat -c %s "$folder/后缀名列表.txt")" = 85 ] || fail "the user's edit of 后缀名列表.txt was lost"

# Another user, with XDG_DATA_HOME set, gets a folder of their own.
other=$work/home/other
start "$other" XDG_DATA_HOME="$other/data"
[ "$(stat -c %s "$other/data/filefinder/后缀名列表.txt")" = 80 ] ||
  fail "XDG_DATA_HOME was not followed"
echo "package checks passed: $deb"

# The real thing, where it may change the machine: CI as root.
if [ "$(id -u)" -eq 0 ] && [ -n "${CI:-}" ] && ! dpkg-query -W filefinder >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
  dpkg-query -L filefinder | while read -r f; do [ -d "$f" ] || echo "$f"; done >"$work/installed"
  home=$work/home/installed
  mkdir -p "$home"
  HOME=$home QT_QPA_PLATFORM=offscreen FILEFINDER_SCREENSHOT="$home/shot.png" timeout 60 \
    "$exec_line" >/dev/null 2>&1 || fail "the installed program did not start"
  [ -f "$home/.local/share/filefinder/后缀解说.txt" ] || fail "no data files after apt install"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y filefinder >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get remove"; }
  while read -r f; do [ ! -e "$f" ] || fail "$f is left after apt-get remove"; done <"$work/installed"
  [ -f "$home/.local/share/filefinder/后缀解说.txt" ] || fail "apt-get remove took the user's data"
  echo "apt install, start and remove passed"
fi
