#!/usr/bin/env bash
# filefinder.exe is one file a Windows PC runs with nothing installed: a GUI
# program under 4 MB that imports only DLLs every Windows has.
#   program_file_test.sh path/to/filefinder.exe [objdump]
set -euo pipefail
exe=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
status=0

# Measured as shipped: without its symbols (tools/build_windows_zip.sh strips it).
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
"${objdump%objdump}strip" -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
if [ "$size" -ge $((4 * 1024 * 1024)) ]; then
  echo "FAIL: $exe is $size bytes, 4 MB or more" >&2
  status=1
fi

headers=$("$objdump" -p "$exe")
system_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll ole32.dll oleaut32.dll
  shell32.dll shlwapi.dll advapi32.dll msvcrt.dll uxtheme.dll imm32.dll version.dll winmm.dll
  ws2_32.dll bcrypt.dll "
while read -r dll; do
  lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
  case "$system_dlls" in
    *" $lower "*) ;;
    *) case "$lower" in
         api-ms-win-*) ;;  # the universal C runtime's forwarders, part of Windows 10 and later
         *) echo "FAIL: imports $dll, which is not a system DLL" >&2; status=1 ;;
       esac ;;
  esac
done < <(echo "$headers" | sed -n 's/^\s*DLL Name: //p')

grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
  { echo "FAIL: not a GUI program (it would open a console)" >&2; status=1; }
# The manifest (resource type 24) that asks for common controls 6.
grep -aq 'Microsoft.Windows.Common-Controls' "$exe" ||
  { echo "FAIL: no common-controls manifest" >&2; status=1; }

[ $status -eq 0 ] && echo "ok: $exe, $size bytes stripped, imports: $(echo "$headers" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
exit $status
