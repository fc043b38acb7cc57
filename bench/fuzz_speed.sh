#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a set time, one after the other at low priority,
# and prints for each: inputs run, runs a second, peak resident memory and edges covered, marked
# where a target falls short of 10,000 runs a second or goes over 256 MB.
#   bench/fuzz_speed.sh [-t SECONDS] [TARGET...]   (default 60 s each; the issue's long run: -t 600)
# Builds build-fuzz/ through scripts/fuzz.sh, whose corpora and findings it shares. Exit status
# 1 when a target found something; the figures themselves fail nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
while getopts "t:h" option; do
  case $option in
    t) seconds=$OPTARG ;;
    h) sed -n '2,7s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
nice -n 19 scripts/fuzz.sh -t "$seconds" "$@" >"$out" 2>&1 || status=$?
# fuzz.sh's summary: "NAME runs R exec/s E per-cpu-s C peak P MB cov V corpus N ...". Runs a
# processor second stand for a quiet core when the machine is busy; the marks go by them.
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; ${seconds} s a target"
printf '%-16s %12s %8s %10s %8s %6s  %s\n' target runs runs/s "runs/cpu-s" "peak MB" cov ""
awk '$2 == "runs" && $4 == "exec/s" {
  note = ""
  if ($7 + 0 < 10000) note = note " below 10,000/s"
  if ($9 + 0 > 256) note = note " over 256 MB"
  if ($0 ~ /FINDING/) note = note " FINDING"
  printf "%-16s %12s %8s %10s %8s %6s %s\n", $1, $3, $5, $7, $9, $12, note
}' "$out"
((status == 0)) || { grep -E "FINDING|full log|ERROR" "$out" || true; }
exit $((status == 0 ? 0 : 1))
