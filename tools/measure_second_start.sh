#!/usr/bin/env bash
# Measures a second start: from exec of a launcher that finds another one running to its
# exit, against the time a bare Qt window that registers the same font takes to map.
# Prints both medians and their ratio (a second start should cost at most 1.0x the bare window).
#
# Usage: tools/measure_second_start.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
# Needs Xvfb and the built targets pomeral and bare_qt_window.
set -euo pipefail
# shellcheck source=tools/startup_session.sh
source "$(dirname "$0")/startup_session.sh"

# The running copy: its socket appears once it listens.
"$work/program/pomeral" >/dev/null 2>&1 &
started+=("$!")
for _ in $(seq 200); do compgen -G "$work/runtime/*.socket" >/dev/null && break; sleep 0.05; done
compgen -G "$work/runtime/*.socket" >/dev/null || { echo "the first launcher did not start" >&2; exit 1; }

measure second-start
