#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, widget and end-to-end).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
cd ..
# The Windows program, cross-compiled into build-windows/, and its tests under Wine.
scripts/build-windows.sh
(cd build-windows && ctest --output-on-failure -j"$(nproc)")
# The same suite built again with the sanitizers, then each fuzz target for a short while.
scripts/test-sanitizers.sh
scripts/fuzz.sh -t 20
