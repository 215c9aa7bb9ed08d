#!/usr/bin/env bash
# A picture of the real filefinder.exe under wine, as a person would see it on
# a private Xvfb display: the window with the tip of the control under the
# pointer. Uses the cross build of tools/cross_test.sh.
#   tools/screenshot_win32.sh [out.png]      (default docs/window-win32.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window-win32.png}
exe=build-win/bin/filefinder.exe
[ -f "$exe" ] || { echo "build it first: tools/cross_test.sh" >&2; exit 1; }

packages=(wine wine64 xvfb fonts-noto-cjk fonts-wine x11-apps x11-utils imagemagick)
tools/install_packages.sh "${packages[@]}"

export WINEPREFIX="$PWD/build-win/shotprefix"
source tools/wine_setup.sh
wine_fresh_prefix
# In a folder of its own on C:, where it writes its data files.
home="$WINEPREFIX/drive_c/filefinder"
mkdir -p "$home"
cp "$exe" "$home/"
# A drive D: as most PCs have, where the panes open: the program's folder.
ln -sfn "$home" "$WINEPREFIX/dosdevices/d:"

shot=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; xvfb_stop; rm -rf "$shot"' EXIT
xvfb_start
(cd "$home" && wine filefinder.exe >/dev/null 2>&1) &
title="砚舟工作室－－－文件查找管理工具－－晨曦纪念版！！"
for _ in $(seq 100); do
  xwininfo -name "$title" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 3  # the tip under the pointer appears after a moment
geometry=$(xwininfo -name "$title" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{printf "%dx%d+%d+%d", w+200, h+10, x, y}')
xwd -root -silent > "$shot/root.xwd"
mkdir -p "$(dirname "$out")"
convert "$shot/root.xwd" -crop "$geometry" +repage "$out"
echo "wrote $out ($geometry)"
