#!/usr/bin/env bash
# The Windows kit for real: installs it into a temporary prefix, checks what it holds, builds a
# copy of the example standalone with the kit's MinGW-w64 toolchain file and CMAKE_PREFIX_PATH
# alone, and checks that marshloop.exe needs only Windows' own DLLs. The program and its font
# are left in OUT_DIR for the tests that run it under Wine.
# Usage: windows_kit_test.sh BUILD_DIR CMAKE EXAMPLE_SOURCE_DIR OBJDUMP OUT_DIR
set -euo pipefail
build=$1
cmake=$2
example=$3
objdump=$4
out=$5
# shellcheck source=tests/install/checks.sh
source "$(dirname "$0")/checks.sh"  # the scratch folder, $work
kit="$work/kit"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

fail() {
  echo "FAILED: $*"
  exit 1
}

"$cmake" --install "$build" --component sdk --prefix "$kit" >/dev/null
for file in lib/cmake/Zarn/ZarnConfig.cmake lib/cmake/Zarn/ZarnTargets.cmake lib/cmake/Zarn/mingw-w64-x86_64.cmake \
    lib/libzarn_framework.a lib/libzarn_win32.a lib/libzarn_win32_forms.a share/zarn/ZARN.TTF \
    share/zarn/Win32Program.rc share/zarn/Win32Program.manifest \
    include/zarn/framework/System.h include/zarn/platform/simulation/RunSimulation.h; do
  [[ -f $kit/$file ]] || fail "the kit has no $file"
done
[[ ! -e $kit/lib/pkgconfig && ! -e $kit/include/zarn/platform/win32 ]] || fail "the kit holds Linux or internal files"

cp -r "$example" "$work/marsh-loop"
rm -rf "$work/marsh-loop/build"
"$cmake" -S "$work/marsh-loop" -B "$work/build" -DCMAKE_PREFIX_PATH="$kit" \
  -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Zarn/mingw-w64-x86_64.cmake" "${launcher[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring the example against the Windows kit"; }
"$cmake" --build "$work/build" -j2 --target marshloop >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "building the example against the Windows kit"; }
program=$work/build/marshloop.exe
[[ -f $program && -f $work/build/ZARN.TTF ]] || fail "no marshloop.exe with ZARN.TTF beside it"

# A window program (subsystem 2) with the programs' manifest that imports nothing but the
# system's own DLLs.
"$objdump" -p "$program" >"$work/headers.txt"
grep -q '^Subsystem[[:space:]]*00000002' "$work/headers.txt" || fail "marshloop.exe is not a window program"
grep -qa 'Microsoft.Windows.Common-Controls' "$program" || fail "marshloop.exe carries no manifest"
while read -r dll; do
  case ${dll,,} in
    kernel32.dll | user32.dll | gdi32.dll | winmm.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll | \
      ole32.dll | api-ms-win-*) ;;
    *) fail "marshloop.exe needs $dll" ;;
  esac
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers.txt")

rm -rf "$out"
mkdir -p "$out"
cp "$program" "$work/build/ZARN.TTF" "$out"
echo "Windows kit: $(find "$kit/lib" -name '*.a' | wc -l) libraries; marshloop.exe imports" \
  "$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers.txt" | tr '\n' ' ')"
