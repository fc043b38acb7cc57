#!/usr/bin/env bash
# Times zarn-tone and sox writing the same 32.767 s, 96 kHz, 16-bit mono sine to a file.
# Usage: bench/compare_sox.sh [build folder] [runs]   (defaults: build, 7)
set -euo pipefail
build=${1:-build}
runs=${2:-7}
tone="$build/bin/zarn-tone"
[ -x "$tone" ] || { echo "no $tone: build the zarn-tone target first" >&2; exit 1; }
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median wall time in milliseconds of running the command $runs times.
median_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

zarn=$(median_ms "$tone" --frequency 440 --duration 32767 --out "$out/zarn.wav")
sox=$(median_ms sox -n -r 96000 -b 16 -c 1 "$out/sox.wav" synth 32.767 sine 440)
echo "zarn-tone: ${zarn} ms   sox: ${sox} ms   (median of $runs runs)"
