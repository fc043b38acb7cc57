#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/bin/.
#   scripts/build.sh            the programs, the tests and the benchmarks (./test.sh)
#   scripts/build.sh --program  the programs only (./run.sh)
#   scripts/build.sh --units    only the plain units' tests (ctest -L unit runs them)
# POMERAL_WERROR=ON (or OFF) in the environment sets whether a warning in our code is an
# error, as in CI; unset, the tree keeps what it was configured with, so nothing is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=linux
targets=()
case ${1-} in
  --program) preset=linux-program ;;
  --units) targets=(--target startup_tests dialogs_tests framework_tests menu_tests tonegen_tests marsh_loop_tests) ;;
  "") ;;
  *) echo "build.sh: unknown option $1 (--program, --units)" >&2; exit 2 ;;
esac
cmake --preset "$preset" ${POMERAL_WERROR:+-DPOMERAL_WERROR=$POMERAL_WERROR} >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
