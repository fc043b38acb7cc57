#!/usr/bin/env bash
# Measures a second start: from exec of a launcher that finds another one running to its
# exit, against the time a bare Qt window that registers the same font takes to map.
# Prints both medians and their ratio (a second start should cost at most 0.3x the bare window),
# and the toolkit and display libraries a second start loads (there should be none).
#
# Usage: tools/measure_second_start.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
# Needs Xvfb and the built targets pomeral and bare_qt_window.
set -euo pipefail
# shellcheck source=tools/startup_session.sh
source "$(dirname "$0")/startup_session.sh"

# The running copy: its abstract socket appears once it listens.
"$work/program/pomeral" >/dev/null 2>&1 &
started+=("$!")
name="@pomeral-multi-instance-control-$(id -u)-x11-_${display#:}-0"
listening() { grep -q -- " $name\$" /proc/net/unix; }
for _ in $(seq 200); do listening && break; sleep 0.05; done
listening || { echo "the first launcher did not start" >&2; exit 1; }

measure second-start

# What a second start loads, from the dynamic loader's own record.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" "$work/program/pomeral"
devices=$(cat "$work"/loaded.* | { grep -oE 'file=\S+ \[0\];  (needed|dynamically loaded) by' || true; } |
  { grep -oE 'lib(Qt6\w*|X11|xcb|EGL|GLX|OpenGL|fontconfig|freetype|xkbcommon|asound)[^ ]*' || true; } |
  sort -u | tr '\n' ' ')
echo "toolkit and display libraries a second start loads: ${devices:-none}"
