#!/usr/bin/env bash
# Times the zarn-tone command against programs that do the same work:
#   export  zarn-tone and sox writing the same 32.767 s, 96 kHz, 16-bit mono sine to a file
#           (target: zarn-tone's time at most 0.3 of sox's);
#   --help  zarn-tone printing its help against true doing nothing (target: at most 1.5x).
# Each pair runs one after the other, alternating which goes first, so that a machine busy with
# other work slows both alike; prints the median of each and their ratio, and the load.
# Usage: bench/zarn_tone_speed.sh [build folder] [runs]   (defaults: build, 21)
set -euo pipefail
build=${1:-build}
runs=${2:-21}
tone="$build/bin/zarn-tone"
[ -x "$tone" ] || { echo "no $tone: build the zarn-tone target first" >&2; exit 1; }
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

/usr/bin/python3 - "$runs" "$tone" "$out" "$(type -P sox)" "$(type -P true)" <<'PY'
import os, statistics, sys, time

runs, tone, out, sox, true = int(sys.argv[1]), *sys.argv[2:]

def once(argv):
    """Wall time in ms from spawning the program to its end; output goes nowhere."""
    null = os.open(os.devnull, os.O_RDWR)
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter_ns() - start) / 1e6
    os.close(null)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)}: exit status {os.waitstatus_to_exitcode(status)}")
    return elapsed

def pair(name, ours, theirs, target, kind):
    a, b = [], []
    for i in range(runs):
        first, second = (ours, theirs) if i % 2 == 0 else (theirs, ours)
        t1, t2 = once(first), once(second)
        (a if first is ours else b).append(t1)
        (b if first is ours else a).append(t2)
    ma, mb = statistics.median(a), statistics.median(b)
    print(f"{name:8} zarn-tone {ma:8.2f} ms   {os.path.basename(theirs[0]):4} {mb:8.2f} ms   "
          f"ratio {ma / mb:5.2f}  (target {kind} {target})")

pair("export", [tone, "--frequency", "440", "--duration", "32767", "--out", f"{out}/zarn.wav"],
     [sox, "-n", "-r", "96000", "-b", "16", "-c", "1", f"{out}/sox.wav", "synth", "32.767", "sine", "440"],
     0.3, "<=")
pair("--help", [tone, "--help"], [true], 1.5, "<=")
print(f"medians of {runs} interleaved pairs; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
