#!/bin/bash
# A Marsh Loop save read by zarn-state with the game's documented layout, and made again
# from that JSON byte for byte.
# Usage: save_roundtrip.sh WRITE_SAMPLE_SAVE ZARN_STATE
set -euo pipefail
writer=$1
state=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layout=$("$writer" "$work/MARSHLOOP.SAV")
[[ $layout == TSystem:30,TTSect,TTSect,TLocoHold,TLocoHold,TTrTime,TDistance,* ]] || { echo "layout: $layout"; exit 1; }
"$state" dump --layout "$layout" "$work/MARSHLOOP.SAV" > "$work/game.json"
# The train that left Westby: its departure minute (06:02 is 1802) and the chains it has run.
grep -q '"class": "TTrTime"' "$work/game.json" || { echo "no TTrTime record"; exit 1; }
grep -q '"FDistValue2": 1802' "$work/game.json" || { cat "$work/game.json"; echo "no departure at 06:02"; exit 1; }
"$state" make --layout "$layout" --out "$work/again.sav" < "$work/game.json"
cmp "$work/MARSHLOOP.SAV" "$work/again.sav"

# The same save cut short is refused, naming the record it ends in.
head -c 3600 "$work/MARSHLOOP.SAV" > "$work/short.sav"
if "$state" dump --layout "$layout" "$work/short.sav" > /dev/null 2> "$work/error"; then
  echo "a truncated save was read"; exit 1
fi
grep -q "TTrTime\|TDistance\|TLocoHold\|TTSect" "$work/error" || { cat "$work/error"; exit 1; }
echo "round trip of $(stat -c %s "$work/MARSHLOOP.SAV") bytes"
