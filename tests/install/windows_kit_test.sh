#!/usr/bin/env bash
# The Windows kit for real: installs it into a temporary prefix, checks what it holds, builds a
# copy of the example standalone with the kit's MinGW-w64 toolchain file and CMAKE_PREFIX_PATH
# alone, with its tests (CMake's BUILD_TESTING, on by default), runs those under Wine through
# ctest, and checks that marshloop.exe needs only Windows' own DLLs, carries its own icon and
# version information, and installs stripped with its font and licence; a program that names
# no resources of its own carries the kit's. The program and its font are left in OUT_DIR for
# the tests that run it under Wine.
# Usage: windows_kit_test.sh BUILD_DIR CMAKE EXAMPLE_SOURCE_DIR OBJDUMP OUT_DIR WINE_PREFIX
set -euo pipefail
build=$1
cmake=$2
example=$3
objdump=$4
out=$5
wine_prefix=$6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/install/checks.sh
source "$here/checks.sh"  # the scratch folder, $work
kit="$work/kit"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
identity=(/usr/bin/python3 "$here/windows_identity.py")

fail() {
  echo "FAILED: $*"
  exit 1
}

"$cmake" --install "$build" --component sdk --prefix "$kit" >/dev/null
for file in lib/cmake/Zarn/ZarnConfig.cmake lib/cmake/Zarn/ZarnTargets.cmake lib/cmake/Zarn/mingw-w64-x86_64.cmake \
    lib/cmake/Zarn/ZarnWindowsResources.cmake lib/libzarn_framework.a lib/libzarn_win32.a lib/libzarn_win32_forms.a \
    lib/libzarn_testing.a share/zarn/ZARN.TTF share/zarn/zarn.ico share/zarn/Win32Program.rc \
    share/zarn/Win32Program.rc.in share/zarn/Win32Program.manifest \
    lib/libgtest.a lib/libgtest_main.a lib/cmake/GTest/GTestConfig.cmake include/gtest/gtest.h \
    include/zarn/framework/System.h include/zarn/platform/simulation/RunSimulation.h; do
  [[ -f $kit/$file ]] || fail "the kit has no $file"
done
[[ ! -e $kit/lib/pkgconfig && ! -e $kit/include/zarn/platform/win32 ]] || fail "the kit holds Linux or internal files"

cp -r "$example" "$work/marsh-loop"
rm -rf "$work/marsh-loop/build"
"$cmake" -S "$work/marsh-loop" -B "$work/build" -DCMAKE_PREFIX_PATH="$kit" \
  -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Zarn/mingw-w64-x86_64.cmake" "${launcher[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring the example against the Windows kit"; }
"$cmake" --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "building the example against the Windows kit"; }
program=$work/build/marshloop.exe
[[ -f $program && -f $work/build/ZARN.TTF && -f $work/build/ZARN-LICENSE.txt ]] ||
  fail "no marshloop.exe with ZARN.TTF and its licence beside it"

# Its tests, run by ctest under Wine as the toolchain file has it.
grep -q 'wine' "$work/build/CTestTestfile.cmake" || fail "ctest does not run the tests under Wine"
WINEPREFIX=$wine_prefix WINEDLLOVERRIDES=mscoree,mshtml= "$(dirname "$cmake")/ctest" --test-dir "$work/build" \
  --output-on-failure >"$work/ctest.log" 2>&1 || { cat "$work/ctest.log"; fail "the example's tests under Wine"; }
grep -q '100% tests passed, 0 tests failed out of [1-9]' "$work/ctest.log" ||
  { cat "$work/ctest.log"; fail "ctest ran no test of the example"; }

# A window program (subsystem 2) that imports exactly the DLLs the guide lists.
"$objdump" -p "$program" >"$work/headers.txt"
grep -q '^Subsystem[[:space:]]*00000002' "$work/headers.txt" || fail "marshloop.exe is not a window program"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers.txt" | sort -f | tr '\n' ' ')
[[ $imports == "GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll SHELL32.dll USER32.dll WINMM.dll " ]] ||
  fail "marshloop.exe imports $imports, not what the guide lists"

# Its own icon and version information; a program naming none carries the kit's.
"${identity[@]}" "$program" --icon "$example/marshloop.ico" --version "ProductName=Marsh Loop" \
  --version FileVersion=1.0 --version OriginalFilename=marshloop.exe || fail "marshloop.exe's identity"
mkdir -p "$work/plain"
printf 'int main() { return 0; }\n' >"$work/plain/main.cpp"
cat >"$work/plain/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Plain VERSION 2.5 LANGUAGES CXX)
find_package(Zarn 2.0 CONFIG REQUIRED)
add_executable(plain main.cpp)
target_link_libraries(plain PRIVATE Zarn::Win32)
CMAKE
{ "$cmake" -S "$work/plain" -B "$work/plain-build" -DCMAKE_PREFIX_PATH="$kit" \
    -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Zarn/mingw-w64-x86_64.cmake" "${launcher[@]}" &&
  "$cmake" --build "$work/plain-build"; } >"$work/plain.log" 2>&1 || { tail -30 "$work/plain.log"; fail "a plain program on the kit"; }
kit_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$kit/lib/cmake/Zarn/ZarnConfigVersion.cmake")
"${identity[@]}" "$work/plain-build/plain.exe" --icon "$kit/share/zarn/zarn.ico" \
  --version "Comments=Built on the Zarn kit $kit_version" || fail "the kit's own identity"

# Installed as the guide says: stripped, with the font and its licence, under a catalogue code.
"$cmake" -S "$work/marsh-loop" -B "$work/build" -DMARSH_LOOP_CODE=TB57 >/dev/null
"$cmake" --install "$work/build" --component marshloop --strip --prefix "$work/rail" >/dev/null
[[ -f $work/rail/ZARN.TTF && -f $work/rail/ZARN-LICENSE.txt ]] || fail "the install left out the font or its licence"
"${identity[@]}" "$work/rail/TB57.EXE" --stripped --version "ProductName=Marsh Loop" || fail "the installed program"

rm -rf "$out"
mkdir -p "$out"
cp "$program" "$work/build/ZARN.TTF" "$out"
echo "Windows kit: $(find "$kit/lib" -name '*.a' | wc -l) libraries; marshloop.exe imports $imports;" \
  "$(stat -c %s "$program") bytes built, $(stat -c %s "$work/rail/TB57.EXE") installed stripped"
