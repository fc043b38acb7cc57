#!/usr/bin/env bash
# Long runs stay flat: Marsh Loop plays shift after shift in one process (the kit's stepped
# clock, a scripted signaller), then a running launcher answers start after start on its own X
# server while the user's cache is removed now and then. Each prints resident memory, open
# descriptors and threads at its start and end, and the windows or forms nobody asked for.
#   tools/soak.sh [build folder] [shifts] [starts] [cache cleanings]   (defaults: build 20 2000 200)
# Needs the build's programs and tests/marsh_loop_soak; the launcher part takes some minutes.
set -euo pipefail
build=${1:-build}
shifts=${2:-20}
starts=${3:-2000}
cleanings=${4:-200}
here=$(dirname "$0")
status=0
echo "== Marsh Loop: $shifts shifts"
"$build/tests/marsh_loop_soak" "$shifts" | grep -v '^shift ' || status=1
echo "== launcher: $starts starts, $cleanings cache cleanings"
/usr/bin/python3 "$here/soak_launcher.py" --bin-dir "$build/bin" --starts "$starts" --cleanings "$cleanings" || status=1
exit $status
