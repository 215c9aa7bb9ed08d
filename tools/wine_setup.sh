# Sourced by the scripts that run Windows programs under wine (cross_test.sh,
# screenshot_win32.sh). Expects WINEPREFIX to be set.
#   wine_fresh_prefix   a new prefix in which Chinese renders in every control
#   xvfb_start / xvfb_stop   a private X display for window tests, by PID

# Quiet wine without its Mono and Gecko installers, on no display but a
# private one, in a UTF-8 locale: wine spells Windows names on disk in the
# locale's character set, and without one (a login with no LANG) a Chinese
# file name cannot be made at all.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# Every font name a Windows program may ask for, and those the system dialogs
# use, drawn with a CJK font: wine's own fonts have no Chinese glyphs.
wine_font_registry() {
  local font="Noto Sans CJK SC"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  for name in "宋体" "SimSun" "新宋体" "NSimSun" "Microsoft YaHei" "微软雅黑" "Tahoma" \
              "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "Segoe UI"; do
    printf '"%s"="%s"\r\n' "$name" "$font"
  done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for name in "宋体" "SimSun" "Microsoft YaHei" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
    printf '"%s"="%s"\r\n' "$name" "$font"
  done
  # Unmanaged windows: without a window manager a managed message box takes
  # seconds to close.
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n"Decorated"="N"\r\n'
}

wine_fresh_prefix() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  (unset DISPLAY; wineboot --init >/dev/null 2>&1) || true
  local reg="$WINEPREFIX/fonts.reg"
  { printf '\xff\xfe'; wine_font_registry | iconv -f UTF-8 -t UTF-16LE; } > "$reg"
  (unset DISPLAY; wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1) || true
  # Debian's wine does not find its own marlett.ttf (check marks, scroll arrows).
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf; do
    if [ -f "$f" ]; then ln -sf "$f" "$fonts/marlett.ttf"; break; fi
  done
  wineserver -w 2>/dev/null || true
}

XVFB_PID=""
xvfb_start() {
  local n=97
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
  unset DISPLAY
}
