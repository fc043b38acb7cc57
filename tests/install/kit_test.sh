#!/usr/bin/env bash
# The development kit for real: installs it into a temporary prefix, checks what it holds,
# builds a copy of the example simulation standalone against it (CMAKE_PREFIX_PATH only, no
# path into this tree) and runs it; checks that the version file refuses a request for kit 1.0 or 3.0,
# that pkg-config builds a program too, and that the programs-folder install leaves the kit out.
# Usage: kit_test.sh BUILD_DIR CMAKE EXAMPLE_SOURCE_DIR [CXX_FLAGS]
# CXX_FLAGS: the flags the kit was built with (the sanitizer build's), given to what uses it.
set -euo pipefail
build=$1
cmake=$2
example=$3
cxx_flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kit="$work/kit"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

fail() {
  echo "FAILED: $*"
  exit 1
}

"$cmake" --install "$build" --component sdk --prefix "$kit" >/dev/null

# What the kit publishes, and that every header it installs finds what it includes.
for file in lib/cmake/Zarn/ZarnConfig.cmake lib/cmake/Zarn/ZarnConfigVersion.cmake lib/cmake/Zarn/ZarnTargets.cmake \
    lib/pkgconfig/zarn.pc lib/libzarn_framework.a lib/libzarn_qt.a share/zarn/ZARN.TTF \
    share/doc/zarn/reference/index.html \
    include/zarn/framework/System.h include/zarn/platform/simulation/RunSimulation.h; do
  [[ -f $kit/$file ]] || fail "the kit has no $file"
done
for internal in framework/SimulationHost.h framework/IniFile.h framework/StateRecord.h framework/SystemInternals.h \
    framework/ProgramStart.h framework/Speaker.h framework/Installed.h dialogs/UserMsg.h platform/linux/ui/MainWindow.h; do
  [[ ! -e $kit/include/zarn/$internal ]] || fail "the kit publishes the internal $internal"
done
while read -r header; do
  while read -r included; do
    [[ -f $kit/include/zarn/$included ]] || fail "$header includes $included, which the kit does not hold"
  done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$header")
done < <(find "$kit/include/zarn" -name '*.h')

# The example, copied out of the tree, built and run against the kit alone.
cp -r "$example" "$work/marsh-loop"
rm -rf "$work/marsh-loop/build"
"$cmake" -S "$work/marsh-loop" -B "$work/build" -DCMAKE_PREFIX_PATH="$kit" -DCMAKE_CXX_FLAGS="$cxx_flags" \
  "${launcher[@]}" >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "configuring the example against the kit"; }
"$cmake" --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "building the example against the kit"; }
[[ -f $work/build/ZARN.TTF && -f $work/build/ZARN-LICENSE.txt ]] || fail "the font and its licence were not put beside the program"
# Its own tests on Zarn::Testing, built by BUILD_TESTING's default and run by ctest.
"$(dirname "$cmake")/ctest" --test-dir "$work/build" --output-on-failure >"$work/ctest.log" 2>&1 || { cat "$work/ctest.log"; fail "the example's tests"; }
grep -q '100% tests passed, 0 tests failed out of [1-9]' "$work/ctest.log" || { cat "$work/ctest.log"; fail "ctest ran no test of the example"; }
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" timeout 4 "$work/build/marshloop" >"$work/run.log" 2>&1 || status=$?
[[ $status == 124 ]] || { cat "$work/run.log"; fail "the example ended with status $status instead of running"; }

# A simulation written from the guide alone, out of the tree: nothing it is sent during a wait
# is lost, and keys reach it, end to end on its own X server.
here=$(cd "$(dirname "$0")" && pwd)
cp -r "$here/crossing" "$work/crossing"
"$cmake" -S "$work/crossing" -B "$work/crossing-build" -DCMAKE_PREFIX_PATH="$kit" -DCMAKE_CXX_FLAGS="$cxx_flags" \
  "${launcher[@]}" >"$work/crossing-configure.log" ||
  { cat "$work/crossing-configure.log"; fail "configuring the guide's simulation against the kit"; }
"$cmake" --build "$work/crossing-build" -j2 >"$work/crossing-build.log" 2>&1 ||
  { tail -40 "$work/crossing-build.log"; fail "building the guide's simulation against the kit"; }
[[ -f $work/crossing-build/ZARN-LICENSE.txt ]] || fail "the font's licence was not put beside the program"
# Installed as the guide says: stripped, with the font and its licence.
"$cmake" --install "$work/crossing-build" --strip --prefix "$work/crossing-rail" >/dev/null
[[ -f $work/crossing-rail/ZARN.TTF && -f $work/crossing-rail/ZARN-LICENSE.txt ]] || fail "the install left out the font or its licence"
! readelf -S "$work/crossing-rail/crossing" | grep -q '\.debug\|\.symtab' || fail "the installed program is not stripped"
"$work/crossing-build/crossing_test" || fail "the guide's simulation's own test on Zarn::Testing"
python3 "$here/../e2e/kit_crossing.py" --bin-dir "$work/crossing-build" ||
  fail "the guide's simulation lost input or keys"

# find_package refuses a kit of another major version, older or newer.
for wanted in 1.0 3.0; do
  mkdir -p "$work/wants$wanted"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(Wants LANGUAGES CXX)\nfind_package(Zarn %s CONFIG REQUIRED)\n' \
    "$wanted" >"$work/wants$wanted/CMakeLists.txt"
  if "$cmake" -S "$work/wants$wanted" -B "$work/wants$wanted/build" -DCMAKE_PREFIX_PATH="$kit" >"$work/wants.log" 2>&1; then
    fail "find_package(Zarn $wanted) accepted kit 2.0"
  fi
  grep -q "version: 2.0" "$work/wants.log" ||
    { cat "$work/wants.log"; fail "the refusal does not name the kit's version"; }
done

# pkg-config: a program on the plain C++ units, compiled and linked from the .pc file alone.
cat >"$work/clock.cpp" <<'CPP'
#include <iostream>
#include "framework/StateObjects.h"
#include "framework/Stream.h"
#include "framework/System.h"
using namespace zarn;
int main() {
  TTSect section;
  section.SetTick(2);
  TMemoryStream stream;
  section.SaveState(stream);
  std::cout << stream.Bytes().size() << " " << ClockMinutes(6, 30) << "\n";
}
CPP
flags=$(PKG_CONFIG_PATH="$kit/lib/pkgconfig" pkg-config --cflags --libs zarn)
# shellcheck disable=SC2086
g++ $cxx_flags "$work/clock.cpp" -o "$work/clock" $flags || fail "building with pkg-config"
[[ $("$work/clock") == "5 1830" ]] || fail "the pkg-config program printed $("$work/clock")"

# The programs folder's install stays as it was: no kit in it.
"$cmake" --install "$build" --prefix "$work/programs" >/dev/null
[[ ! -e $work/programs/include && ! -e $work/programs/lib ]] || fail "the programs-folder install put the kit in"
echo "kit: $(find "$kit/include" -name '*.h' | wc -l) headers, $(find "$kit/lib" -name '*.a' | wc -l) libraries;" \
  "the guide's simulation $(stat -c %s "$work/crossing-build/crossing") bytes built, $(stat -c %s "$work/crossing-rail/crossing") installed stripped"
