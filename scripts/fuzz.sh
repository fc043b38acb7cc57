#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a given time.
#
#   scripts/fuzz.sh [-t SECONDS] [-r RUNS] [TARGET...]
#
# -t: seconds per target (default 20); -r: stop a target after this many inputs as well.
# Without TARGET every target the build lists is run, one after the other. A target's new
# inputs collect in build-fuzz/corpus/TARGET/ and are used again by the next run; the seeds in
# fuzz/corpus/TARGET/ are only read. Inputs that crash, leak, time out or run out of memory are
# saved as build-fuzz/findings/TARGET-*; reproduce one with
#   build-fuzz/bin/TARGET_fuzz build-fuzz/findings/TARGET-crash-...
# Exit status 1 when a target found something, 2 for a bad command line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz

seconds=20
runs=-1
while getopts "t:r:h" option; do
  case $option in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    h) sed -n '2,13s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "Try \"scripts/fuzz.sh -h\"." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

CC=clang CXX=clang++ cmake -S . -B "$build" -DPOMERAL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

mapfile -t known <"$build/targets.txt"
targets=("$@")
((${#targets[@]})) || targets=("${known[@]}")
for t in "${targets[@]}"; do
  printf '%s\n' "${known[@]}" | grep -qx -- "$t" || { echo "fuzz: no target \"$t\" (targets: ${known[*]})" >&2; exit 2; }
done

# Inputs up to 64 KiB: well past the 4 KiB libFuzzer would otherwise stop at, so that large
# settings files, long hexadecimal blocks and long command lines are tried.
# The slowest sound input, a 32767 ms stereo tone built twice at 96 kHz, takes well under a
# few seconds on two idle cores (several times more on a busy machine): an input that takes
# 60 s is a hang, not a long tone.
# No sound input needs more than a few tens of MiB: one allocation over 64 MiB is a fault
# (a size read from the input and trusted), and 1 GiB in all leaves room for the sanitizers.
options=(-max_len=65536 -timeout=60 -malloc_limit_mb=64 -rss_limit_mb=1024 -print_final_stats=1)
export ASAN_OPTIONS=detect_leaks=1:${ASAN_OPTIONS:-}
export UBSAN_OPTIONS=print_stacktrace=1:${UBSAN_OPTIONS:-}

mkdir -p "$build/findings"
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  log=$build/findings/$t.log
  echo "== $t: ${seconds} s"
  status=0
  "$build/bin/${t}_fuzz" "${options[@]}" -max_total_time="$seconds" -runs="$runs" \
    -artifact_prefix="$build/findings/$t-" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  figure() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  line=$(printf '%-16s runs %10s  exec/s %7s  corpus %5s' "$t" "$(figure number_of_executed_units)" \
    "$(figure average_exec_per_sec)" "$(find "$corpus" -type f | wc -l)")
  if ((status)); then
    failed+=("$t")
    line+="  FINDING (exit $status)"
    grep -E "ERROR: |runtime error:|fuzz check failed|Test unit written" "$log" | head -20 || true
    echo "   full log: $log"
  else
    line+="  no finding"
  fi
  summary+=("$line")
done

echo
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
