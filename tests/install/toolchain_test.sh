#!/usr/bin/env bash
# The Windows kit's toolchain file, read as CMake reads it, against fake MinGW-w64 layouts: on a
# Windows machine it finds MSYS2's MINGW64 or UCRT64 compiler, one on PATH, or the one CXX
# names, and says what to do when there is none; on this machine it names Debian's cross
# compiler and runs tests under Wine. (The kit's build with it, for real: windows_kit_test.sh.)
# Usage: toolchain_test.sh CMAKE TOOLCHAIN_FILE
set -euo pipefail
cmake=$1
toolchain=$2
# shellcheck source=tests/install/checks.sh
source "$(dirname "$0")/checks.sh"

# A fake compiler folder: the programs MSYS2 names, each a script that does nothing.
fake_bin() {  # fake_bin DIR NAME...
  local dir=$1
  shift
  mkdir -p "$dir" "$dir/../include"
  for name in "$@"; do
    printf '#!/bin/sh\n' >"$dir/$name"
    chmod +x "$dir/$name"
  done
}
msys_names=(x86_64-w64-mingw32-g++ x86_64-w64-mingw32-gcc g++ gcc windres)
fake_bin "$work/msys64/ucrt64/bin" "${msys_names[@]}"
fake_bin "$work/mingw-only/mingw64/bin" "${msys_names[@]}"
fake_bin "$work/both/ucrt64/bin" "${msys_names[@]}"
fake_bin "$work/both/mingw64/bin" "${msys_names[@]}"
fake_bin "$work/on-path/bin" "${msys_names[@]}"
fake_bin "$work/named/bin" g++ gcc windres
mkdir -p "$work/empty"

cat >"$work/probe.cmake" <<'CMAKE'
include(${TOOLCHAIN})
message("cxx=${CMAKE_CXX_COMPILER}|cc=${CMAKE_C_COMPILER}|rc=${CMAKE_RC_COMPILER}|root=${CMAKE_FIND_ROOT_PATH}|emulator=${CMAKE_CROSSCOMPILING_EMULATOR}")
CMAKE

# probe PATH CXX HOST [MSYS2_ROOT]: what the toolchain file chose, or its error.
probe() {
  local extra=()
  [[ -n $3 ]] && extra+=(-DZARN_MINGW_HOST="$3")
  [[ -n ${4:-} ]] && extra+=(-DZARN_MSYS2_ROOT="$4")
  local env_cxx=()
  [[ -n $2 ]] && env_cxx=(CXX="$2")
  env -u CXX -u CC PATH="$1" "${env_cxx[@]}" "$cmake" -DTOOLCHAIN="$toolchain" "${extra[@]}" -P "$work/probe.cmake" 2>&1 | tr -s ' \n' '  ' || true
}

# Each case: PATH | CXX | host | MSYS2 folder | what the toolchain file must say.
w=$work
while IFS='|' read -r path cxx host root expected; do
  [[ -z $path ]] && continue
  got=$(probe "$path" "$cxx" "$host" "$root")
  [[ $got == *"$expected"* ]] || { echo "FAILED: PATH=$path CXX=$cxx host=$host root=$root"; echo "  wanted: $expected"; echo "  got:    $got"; failures=$((failures + 1)); }
done <<CASES
$w/empty||Windows|$w/msys64|cxx=$w/msys64/ucrt64/bin/x86_64-w64-mingw32-g++|cc=$w/msys64/ucrt64/bin/x86_64-w64-mingw32-gcc|rc=$w/msys64/ucrt64/bin/windres
$w/empty||Windows|$w/msys64|root=$w/msys64/ucrt64|emulator=
$w/empty||Windows|$w/mingw-only|cxx=$w/mingw-only/mingw64/bin/x86_64-w64-mingw32-g++|cc=$w/mingw-only/mingw64/bin/x86_64-w64-mingw32-gcc
$w/on-path/bin||Windows|$w/msys64|cxx=$w/on-path/bin/x86_64-w64-mingw32-g++|
$w/empty||Windows|$w/both|cxx=$w/both/mingw64/bin/x86_64-w64-mingw32-g++|
$w/empty||Windows|$w/nowhere|No MinGW-w64 compiler (x86_64-w64-mingw32-g++) on PATH or in $w/nowhere/mingw64/bin or $w/nowhere/ucrt64/bin
$w/empty|$w/named/bin/g++|Windows|$w/nowhere|cxx=$w/named/bin/g++|cc=$w/named/bin/gcc|rc=$w/named/bin/windres|root=$w/named
/usr/bin:/bin|||cxx=x86_64-w64-mingw32-g++-posix|cc=x86_64-w64-mingw32-gcc-posix|rc=x86_64-w64-mingw32-windres|root=/usr/x86_64-w64-mingw32|emulator=env;WINEDEBUG=-all;/usr/bin/wine
CASES
finish_checks
