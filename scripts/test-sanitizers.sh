#!/usr/bin/env bash
# Builds every test a second time with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-san/, runs the whole suite there (end-to-end tests included), and fails on any report.
# Usage: scripts/test-sanitizers.sh [ctest arguments...], e.g. -R Ini to run some tests only;
#        scripts/test-sanitizers.sh --build-only builds and runs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-san

# The preset builds at -O1, which keeps the instrumented build and its tests within reach of two
# cores, without NDEBUG, so that assertions stay on; every UBSan finding stops the program
# instead of being printed and passed.
cmake --preset sanitizers ${POMERAL_WERROR:+-DPOMERAL_WERROR=$POMERAL_WERROR} >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ "${1-}" = --build-only ]; then exit 0; fi

# AddressSanitizer's and LeakSanitizer's reports go to files of their own, whichever process
# wrote them: a program the end-to-end harness ends, or whose exit status a test does not look
# at, could otherwise hide one. UBSan's stay on standard error (with GCC's runtime a log_path
# loses them); every one of them ends the program, and the harness fails a test on one in a log.
logs=$build/sanitizer-reports
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:log_path=$logs/report:log_exe_name=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

status=0
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?

shopt -s nullglob
reports=("$logs"/report*)
if ((${#reports[@]})); then
  for r in "${reports[@]}"; do
    echo "=== ${r##*/}"
    cat "$r"
  done
  echo "test-sanitizers: ${#reports[@]} sanitizer report(s), above" >&2
  status=1
fi
if ((status)); then
  echo "test-sanitizers: failed" >&2
else
  echo "test-sanitizers: the suite passed with no sanitizer report"
fi
exit "$status"
