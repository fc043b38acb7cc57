#!/usr/bin/env bash
# Cross-compiles the Windows program into build-windows/; the program folder is
# build-windows/bin/ (pomeral.exe, ZARN.TTF, ZARN-LICENSE.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build-windows -j"$(nproc)"
