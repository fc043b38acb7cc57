#!/usr/bin/env bash
# Measures pomeral.exe's start-up under Wine, from exec to its window mapped and painted,
# against a bare Win32 window that registers the same font; prints both medians and their ratio.
#
# Usage: tools/measure_windows_startup.sh [BUILD_DIR [RUNS]]   (defaults: build-windows, 15)
# Needs Xvfb, Wine and the built targets pomeral and bare_win32_window (scripts/build-windows.sh).
# Both run through the same Wine prefix, whose wineserver is kept running, as on a desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-windows}" && pwd)"
runs="${2:-15}"

for f in "$build/bin/pomeral.exe" "$build/bin/ZARN.TTF" "$build/tools/bare_win32_window.exe"; do
  [ -e "$f" ] || { echo "missing $f: run scripts/build-windows.sh first" >&2; exit 2; }
done

work="$(mktemp -d)"
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/bin" "$work/program"
# Both programs as the installer ships them: stripped. Wine maps a MinGW program's debug
# sections with the rest of its image, so an unstripped one pays for reading them.
strip=x86_64-w64-mingw32-strip
"$strip" "$work/program/pomeral.exe"
"$strip" -o "$work/bare_win32_window.exe" "$build/tools/bare_win32_window.exe"
if [ -d "$build/wineprefix" ]; then
  PYTHONPATH="$root/tests/e2e" /usr/bin/python3 -c 'import sys, wine_prefix; wine_prefix.copy_prefix(*sys.argv[1:])' \
    "$build/wineprefix" "$WINEPREFIX"
else
  wineboot -i >/dev/null 2>&1
  wineserver -w  # the server that made it ends, so that the one below can be kept running
fi

# A white root: a window counts as painted once its top-left pixel is no longer white.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -wr -noreset 9>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
wineserver -p  # stays for the whole measurement

# The timing script starts a program and its one argument; these start them through Wine.
printf '#!/bin/sh\nexec wine "%s"\n' "$work/program/pomeral.exe" >"$work/pomeral"
printf '#!/bin/sh\nexec wine "%s" "$1"\n' "$work/bare_win32_window.exe" >"$work/bare"
chmod +x "$work/pomeral" "$work/bare"

/usr/bin/python3 "$root/tools/startup_timing.py" first-start "$runs" \
  "$work/pomeral" "$work/bare" "$work/program/ZARN.TTF" | sed 's/bare Qt window/bare Win32 window/'
