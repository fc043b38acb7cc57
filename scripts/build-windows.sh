#!/usr/bin/env bash
# Cross-compiles the Windows program into build-windows/; the program folder is
# build-windows/bin/ (pomeral.exe, ZARN.TTF, ZARN-LICENSE.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows ${POMERAL_WERROR:+-DPOMERAL_WERROR=$POMERAL_WERROR} "$@" >/dev/null
cmake --build build-windows -j"$(nproc)"
