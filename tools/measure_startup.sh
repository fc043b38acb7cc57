#!/usr/bin/env bash
# Measures the launcher's start-up, from exec to its window mapped and painted, against a
# bare Qt window that registers the same font; prints both medians and their ratio.
#
# Usage: tools/measure_startup.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
# Needs Xvfb and the built targets pomeral and bare_qt_window.
set -euo pipefail
# shellcheck source=tools/startup_session.sh
source "$(dirname "$0")/startup_session.sh"

measure first-start
