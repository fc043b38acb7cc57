#!/usr/bin/env bash
# Installs the build into a programs folder that already holds a user's settings and a
# program, checks what arrived and what was left alone, then adds and removes the desktop
# menu entry for a user whose data folder is a temporary one.
# Usage: install_test.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1
cmake=$2
# shellcheck source=tests/install/checks.sh
source "$(dirname "$0")/checks.sh"

png_size() {  # the width and height in a PNG's header
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}

# A folder name with a blank and characters that need quoting in a desktop entry.
programs="$work/Rail \$ programs"
mkdir -p "$programs"
printf '[POMERAL]\nOrgW=1920\n' >"$programs/ZARN.INI"
printf 'MZ a program\n' >"$programs/TB57.EXE"
cp "$programs/ZARN.INI" "$work/ZARN.INI.before"
cp "$programs/TB57.EXE" "$work/TB57.EXE.before"

"$cmake" --install "$build" --prefix "$programs" >"$work/install.log"

for file in pomeral zarn-tone zarn-state zarn-forms pomeral-desktop-entry; do
  check "$file is not an installed program" test -x "$programs/$file"
done
for module in pomeral-window.so zarn-tone-sound.so zarn-tone-plot.so; do
  check "the module $module is not installed" test -s "$programs/$module"
done
for file in ZARN.TTF ZARN-LICENSE.txt; do
  check "$file is not installed" test -s "$programs/$file"
done
check "ZARN.INI was changed" cmp -s "$programs/ZARN.INI" "$work/ZARN.INI.before"
check "TB57.EXE was changed" cmp -s "$programs/TB57.EXE" "$work/TB57.EXE.before"
unexpected=$(cd "$programs" && find . -iname 'zarn.ini' ! -path ./ZARN.INI -o -iname '*.exe' ! -path ./TB57.EXE)
check "settings or program files were installed: $unexpected" test -z "$unexpected"
for size in 48 256; do
  icon="$programs/share/icons/hicolor/${size}x${size}/apps/pomeral.png"
  check "no $size px icon" test -f "$icon"
  [ -f "$icon" ] && check "the $size px icon is $(png_size "$icon")" test "$(png_size "$icon")" = "${size}x${size}"
done

entry="$programs/share/applications/pomeral.desktop"
check "the installed desktop entry does not validate" desktop-file-validate "$entry"
check "Exec does not name the installed launcher" \
  grep -qxF 'Exec="'"$work"'/Rail \\$ programs/pomeral"' "$entry"
check "Path is not the programs folder" grep -qxF "Path=$programs" "$entry"
check "the installed command does not run" "$programs/zarn-tone" --help >/dev/null
check "the installed command does not draw" "$programs/zarn-tone" --duration 20 --plot "$work/tone.png"
# Installed programs are stripped; the build's own keep their debug information.
for file in pomeral pomeral-window.so zarn-tone zarn-state zarn-forms zarn-tone-sound.so zarn-tone-plot.so; do
  check "$file is installed with debug information" \
    bash -c '! readelf -S --wide "$1" | grep -qE "\.(debug_info|symtab)"' - "$programs/$file"
done
echo "pomeral: $(stat -c %s "$build/bin/pomeral") bytes built, $(stat -c %s "$programs/pomeral") installed;" \
  "the folder: $(du -sk "$programs" | cut -f1) KiB"

# The user's menu: added through a link to the command, which still names the real folder.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/applications" "$work/bin"
echo "[Desktop Entry]" >"$XDG_DATA_HOME/applications/other.desktop"
listing() { (cd "$XDG_DATA_HOME" && find . | sort); }
listing >"$work/before.list"
ln -s "$programs/pomeral-desktop-entry" "$work/bin/pomeral-desktop-entry"
"$work/bin/pomeral-desktop-entry" >"$work/add.log"
added="$XDG_DATA_HOME/applications/pomeral.desktop"
check "the user's entry does not validate" desktop-file-validate "$added"
check "the user's entry differs from the installed one" cmp -s "$added" "$entry"
check "no 256 px icon for the user" test -f "$XDG_DATA_HOME/icons/hicolor/256x256/apps/pomeral.png"
"$work/bin/pomeral-desktop-entry" --remove >"$work/remove.log"
check "the entry is still there" test ! -e "$added"
left=$(find "$XDG_DATA_HOME/icons" -name pomeral.png)
check "icons are left: $left" test -z "$left"
check "another entry was removed" test -f "$XDG_DATA_HOME/applications/other.desktop"
# Nothing else is left behind (no mimeinfo.cache); only the folders made for the icons stay.
listing | grep -v '^\./icons' >"$work/after.list"
check "files are left after --remove: $(diff "$work/before.list" "$work/after.list" | grep '^>' | tr '\n' ' ')" \
  cmp -s "$work/before.list" "$work/after.list"

# Mistakes are refused with their reason.
status=0
"$programs/pomeral-desktop-entry" "$work/none" 2>"$work/err" || status=$?
check "a missing folder gives status $status" test "$status" = 1
check "a missing folder is not named: $(cat "$work/err")" grep -qF "$work/none: not a folder" "$work/err"
status=0
"$programs/pomeral-desktop-entry" "$work" 2>"$work/err" || status=$?
check "a folder without the launcher gives status $status" test "$status" = 1
status=0
"$programs/pomeral-desktop-entry" --bogus 2>"$work/err" || status=$?
check "an unknown option gives status $status" test "$status" = 2

finish_checks
