#!/usr/bin/env bash
# The run command installs and builds only what the programs need: setup.sh --program names
# no test tool, and the tree configured without the tests needs neither GoogleTest nor Google
# Benchmark and has no test or benchmark target. The test command's list holds everything.
# Usage: run_command_test.sh SOURCE_DIR CMAKE
set -euo pipefail
source=$1
cmake=$2
# shellcheck source=tests/install/checks.sh
source "$(dirname "$0")/checks.sh"

packages() {  # the packages a dry run of setup.sh with these options names, one a line
  "$source/scripts/setup.sh" --dry-run "$@" | sed -n 's/^Packages: //p' | tr ' ' '\n' | sort
}
packages --program >"$work/program"
packages >"$work/all"
echo "./run.sh installs: $(tr '\n' ' ' <"$work/program")"

has() { grep -qxF "$2" "$work/$1"; }
for p in g++ cmake qt6-base-dev qt6-qpa-plugins libasound2-dev python3-fonttools fonts-dejavu-core \
         nlohmann-json3-dev libxcb1-dev; do
  check "the run command does not install $p" has program "$p"
done
for p in libgtest-dev libgmock-dev libbenchmark-dev clang xvfb openbox xdotool imagemagick sox; do
  check "the run command installs the test tool $p" bash -c '! grep -qxF "$1" "$2"' - "$p" "$work/program"
  check "the test command does not install $p" has all "$p"
done
check "the run command installs what the test command does not: $(comm -23 "$work/program" "$work/all" | tr '\n' ' ')" \
  test -z "$(comm -23 "$work/program" "$work/all")"
status=0
"$source/scripts/setup.sh" --bogus >/dev/null 2>&1 || status=$?
check "an unknown option gives status $status" test "$status" = 2

# The programs' tree, configured as if GoogleTest and Google Benchmark were not installed.
if ! "$cmake" -S "$source" -B "$work/build" -DPOMERAL_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  check "the programs' tree needs a test package" false
else
  "$cmake" --build "$work/build" --target help >"$work/targets"
  for target in pomeral zarn-tone zarn-tone-sound zarn-tone-plot zarn-state zarn-forms zarn_font pomeral_icons; do
    check "no target $target" grep -qE "^\.\.\. $target( |$)" "$work/targets"
  done
  extra=$(grep -E '_tests|_bench|bare_qt_window' "$work/targets" | tr '\n' ' ' || true)
  check "test targets in the programs' tree: $extra" test -z "$extra"
  check "tests registered in the programs' tree" test ! -e "$work/build/CTestTestfile.cmake"
fi

finish_checks
