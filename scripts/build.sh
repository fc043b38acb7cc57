#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/bin/.
#   scripts/build.sh            the programs, the tests and the benchmarks (./test.sh)
#   scripts/build.sh --program  the programs only (./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=ON
case ${1-} in
  --program) tests=OFF ;;
  "") ;;
  *) echo "build.sh: unknown option $1 (--program)" >&2; exit 2 ;;
esac
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMERAL_TESTS=$tests >/dev/null
cmake --build build -j"$(nproc)"
