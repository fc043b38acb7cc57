#!/usr/bin/env bash
# The kit's reference made again from the build's Doxyfile into a scratch folder: any warning
# or error of Doxygen fails, and the pages a writer looks for are there.
# Usage: reference_test.sh DOXYFILE
set -euo pipefail
doxyfile=$1
# shellcheck source=tests/install/checks.sh
source "$(dirname "$0")/checks.sh"

{ cat "$doxyfile"; printf 'OUTPUT_DIRECTORY = %s\nWARN_LOGFILE =\nQUIET = YES\n' "$work"; } |
  doxygen - >"$work/doxygen.log" 2>&1 || { cat "$work/doxygen.log"; echo "FAILED: doxygen"; exit 1; }
check "Doxygen's warnings: $(cat "$work/doxygen.log")" test ! -s "$work/doxygen.log"
for page in index.html System_8h.html RunSimulation_8h.html TestScreen_8h.html; do
  check "the reference has no $page" test -f "$work/html/$page"
done
check "the reference has no page for TSystem" compgen -G "$work/html/class*TSystem.html"
check "TSystem's page does not say what the class is" grep -q 'the one system object' "$work/html/System_8h.html"
finish_checks
