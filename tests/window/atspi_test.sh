#!/usr/bin/env bash
# The screen-reader test in a world of its own: a virtual screen, a private
# session bus and the accessibility bus it starts on demand. Everything it
# starts ends with it; the timeout stops it should anything hang.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
exec timeout -k 10 180 xvfb-run -a -s "-screen 0 1024x768x24" \
  dbus-run-session -- /usr/bin/python3 "$here/atspi_test.py" "$program"
