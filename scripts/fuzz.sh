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

cmake --preset fuzz ${POMERAL_WERROR:+-DPOMERAL_WERROR=$POMERAL_WERROR} >/dev/null
cmake --build "$build" -j"$(nproc)"

declare -A max_len
known=()
while read -r name length; do
  known+=("$name")
  max_len[$name]=$length
done <"$build/targets.txt"
targets=("$@")
((${#targets[@]})) || targets=("${known[@]}")
for t in "${targets[@]}"; do
  printf '%s\n' "${known[@]}" | grep -qx -- "$t" || { echo "fuzz: no target \"$t\" (targets: ${known[*]})" >&2; exit 2; }
done

# Each target's inputs are at most its own length (fuzz/CMakeLists.txt): a run costs what its
# input holds, and a target that reads a 40-byte save gains nothing from 64 KiB inputs.
# The targets build tones of at most 40 ms (fuzz/FuzzInput.h), so a run takes milliseconds at
# most: an input that takes 60 s is a hang, even on a busy machine.
# No sound input needs more than a few tens of MiB: one allocation over 64 MiB is a fault
# (a size read from the input and trusted), and 1 GiB in all leaves room for the sanitizers.
options=(-timeout=60 -malloc_limit_mb=64 -rss_limit_mb=1024 -print_final_stats=1)
# A freed block waits in a quarantine of 32 MB (not 256) before reuse: still far more than a
# run frees, and it keeps a target's peak memory well under 256 MB.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32:${ASAN_OPTIONS:-}
export UBSAN_OPTIONS=print_stacktrace=1:${UBSAN_OPTIONS:-}

# The processor time of the targets run so far, in seconds (bash's own count of its children),
# so that runs per processor second can be given beside runs per second: on a busy machine the
# first says what a quiet core would do.
# Sets cpu_now; run in this shell, not in $(...), whose own count would start at nothing.
children_cpu() {
  times >"$build/times"
  cpu_now=$(awk 'END { for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] } printf "%.2f", s }' \
    "$build/times")
}

mkdir -p "$build/findings"
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  log=$build/findings/$t.log
  echo "== $t: ${seconds} s"
  status=0
  children_cpu
  cpu_before=$cpu_now
  "$build/bin/${t}_fuzz" "${options[@]}" -max_len="${max_len[$t]}" -max_total_time="$seconds" -runs="$runs" \
    -artifact_prefix="$build/findings/$t-" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  figure() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  children_cpu
  cpu=$(awk -v a="$cpu_before" -v b="$cpu_now" 'BEGIN { printf "%.2f", b - a }')
  per_cpu=$(awk -v r="$(figure number_of_executed_units)" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? r / c : 0) }')
  # The edges covered, from libFuzzer's last progress line ("#N DONE cov: C ft: F ...").
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  line=$(printf '%-16s runs %10s  exec/s %7s  per-cpu-s %7s  peak %5s MB  cov %5s  corpus %5s' "$t" \
    "$(figure number_of_executed_units)" "$(figure average_exec_per_sec)" "$per_cpu" "$(figure peak_rss_mb)" \
    "${cover:-?}" "$(find "$corpus" -type f | wc -l)")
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
