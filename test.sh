#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, widget and end-to-end): the
# Linux build and its tests, the Windows program cross-built and its tests under Wine, the
# suite again under the sanitizers, and each fuzz target for a short while.
#
# The fuzz targets are built and run in the background from the start, beside the other
# stages: each fuzzer keeps one core busy for its 20 s whatever else runs, and the stages in
# front wait for Wine and for end-to-end windows much of their time. Its output is shown, and
# its failure counted, once the stages in front are done. Every stage's time is printed as it
# ends and again at the close; compilations go through ccache, so a second run rebuilds
# nothing that did not change. The exit status is that of the first stage that failed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache

times=()
seconds() { date +%s; }
took() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
failed() { if (($1)); then echo "  FAILED (status $1)"; fi; }
# Runs a stage, prints its time, and ends the script with the stage's status when it fails.
stage() {
  local name=$1 start status=0 spent
  shift
  start=$(seconds)
  echo "=== $name"
  "$@" || status=$?
  spent=$(took $(($(seconds) - start)))
  times+=("$(printf '%-26s %s' "$name" "$spent")$(failed "$status")")
  echo "=== $name: $spent$(failed "$status")"
  if ((status)); then printf '  %s\n' "${times[@]}"; fi
  return "$status"
}

mkdir -p build-fuzz
fuzz_log=build-fuzz/test-run.log
fuzz_pid=""
# A failure in front ends the background fuzzing too.
stop_fuzz() { [ -n "$fuzz_pid" ] && kill -- -"$fuzz_pid" 2>/dev/null || true; }
trap stop_fuzz EXIT
start_all=$(seconds)
# Its own process group, so that it can be ended with whatever it started.
set -m
(
  start=$(seconds)
  status=0
  scripts/fuzz.sh -t 20 || status=$?
  echo "=== fuzz targets, in the background: $(took $(($(seconds) - start)))"
  exit "$status"
) >"$fuzz_log" 2>&1 &
fuzz_pid=$!
set +m

stage "Linux build" scripts/build.sh
stage "Linux tests" bash -c 'cd build && ctest --output-on-failure -j"$(nproc)"'
stage "Windows build" scripts/build-windows.sh
stage "Windows tests under Wine" bash -c 'cd build-windows && ctest --output-on-failure -j"$(nproc)"'
stage "sanitizer build and tests" scripts/test-sanitizers.sh

echo "=== fuzz targets (started at the beginning, in the background)"
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=""
cat "$fuzz_log"
times+=("$(printf '%-26s %s' "fuzz targets" "$(sed -n 's/^=== fuzz targets, in the background: //p' "$fuzz_log")")$(failed "$fuzz_status")")

echo
echo "Stage times (the fuzz targets ran beside the others):"
printf '  %s\n' "${times[@]}"
echo "  $(printf '%-26s %s' "all, wall clock" "$(took $(($(seconds) - start_all)))")"
exit "$fuzz_status"
