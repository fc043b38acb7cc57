# shellcheck shell=bash
# Sourced by the start-up measurements with their arguments [BUILD_DIR [RUNS]]: checks the
# build, copies its program folder and starts an Xvfb of its own, exported for what follows.
# Whatever was started ends, and the copy goes, when the measuring script exits.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"

for f in "$build/bin/pomeral" "$build/bin/ZARN.TTF" "$build/tools/bare_qt_window"; do
  [ -e "$f" ] || { echo "missing $f: build pomeral and bare_qt_window first" >&2; exit 2; }
done

work="$(mktemp -d)"
started=()  # ended at exit, the last started first
cleanup() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The launcher runs from its own copy of the program folder, as a user would have it.
cp -a "$build/bin" "$work/program"
mkdir -m 0700 "$work/runtime"

# A white root: a window counts as painted once its top-left pixel is no longer white.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -wr -noreset 9>"$work/display" 2>/dev/null &
started+=("$!")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(head -n1 "$work/display")"
export DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

# Runs tools/startup_timing.py in the given mode on the copy.
measure() {
  /usr/bin/python3 "$root/tools/startup_timing.py" "$1" "$runs" \
    "$work/program/pomeral" "$build/tools/bare_qt_window" "$work/program/ZARN.TTF"
}
