#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, widget and end-to-end): the
# plain units' tests first, then the Linux build and its other tests, the Windows program
# cross-built and its tests under Wine, the suite again under the sanitizers, and each fuzz
# target for a short while. A warning in our code is an error.
#
# Two stages run beside a build: the fuzz targets beside the Linux builds, and the Windows
# tests, which mostly wait for Wine, beside the sanitizer build. Each is waited for before the
# next tests start, so that no end-to-end test waits for a window while another stage takes the
# cores. Their output is shown, and their failure counted, when they are waited for. Every
# stage's time is printed as it ends and again at the close; compilations go through ccache, so
# a second run rebuilds nothing that did not change. The exit status is that of the first stage
# that failed, in the order they are waited for.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
# A warning in our code fails the build here.
export POMERAL_WERROR=ON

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

# Stages beside the others: each in its own process group (so that it ends with whatever it
# started when the script ends early), its output in a log shown when it is waited for.
declare -A beside_pid beside_log
beside() {
  local name=$1 log
  shift
  log=$(mktemp "${TMPDIR:-/tmp}/pomeral-test.XXXXXX")
  beside_log[$name]=$log
  echo "=== $name: started beside the others"
  set -m
  (
    start=$(seconds)
    status=0
    "$@" || status=$?
    echo "=== $name: $(took $(($(seconds) - start)))$(failed "$status")"
    exit "$status"
  ) >"$log" 2>&1 &
  beside_pid[$name]=$!
  set +m
}
# Waits for a stage started beside the others, shows its output, and fails as stage does.
await() {
  local name=$1 status=0 log=${beside_log[$1]}
  echo "=== $name: waiting for it"
  wait "${beside_pid[$name]}" || status=$?
  unset "beside_pid[$name]"
  cat "$log"
  times+=("$(printf '%-26s %s' "$name" "$(sed -n "s/^=== $name: //p" "$log" | tail -1)") (beside)")
  rm -f "$log"
  if ((status)); then printf '  %s\n' "${times[@]}"; fi
  return "$status"
}
stop_beside() {
  local pid
  for pid in "${beside_pid[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
  for log in "${beside_log[@]}"; do rm -f "$log"; done
}
trap stop_beside EXIT

start_all=$(seconds)
beside "fuzz targets" scripts/fuzz.sh -t 20
# The plain units first, so that a broken one fails the run in minutes.
stage "unit tests" bash -c 'scripts/build.sh --units && cd build && ctest -L unit --output-on-failure -j"$(nproc)"'
stage "Linux build" scripts/build.sh
await "fuzz targets"
stage "Linux tests" bash -c 'cd build && ctest -LE unit --output-on-failure -j"$(nproc)"'
stage "Windows build" scripts/build-windows.sh
beside "Windows tests under Wine" bash -c 'cd build-windows && ctest --output-on-failure -j"$(nproc)"'
stage "sanitizer build" scripts/test-sanitizers.sh --build-only
await "Windows tests under Wine"
stage "sanitizer tests" scripts/test-sanitizers.sh

echo
echo "Stage times (those marked beside ran at the same time as the others):"
printf '  %s\n' "${times[@]}"
echo "  $(printf '%-26s %s' "all, wall clock" "$(took $(($(seconds) - start_all)))")"
