#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing.
#   scripts/setup.sh            everything: the programs, the tests, benchmarks and fuzzing (./test.sh)
#   scripts/setup.sh --program  only what building and running the programs needs (./run.sh)
#   --dry-run                   prints the packages and which of them are missing; installs nothing
set -euo pipefail

# What building and running the programs needs.
program_packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libasound2-dev
  python3 python3-fonttools fonts-dejavu-core fonts-liberation2
  nlohmann-json3-dev
  libxcb1-dev libfontconfig-dev libfreetype-dev
)

# And what the tests, the benchmarks, fuzzing and the Windows build need besides.
packages=(
  "${program_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps xclip imagemagick sox openbox desktop-file-utils
  clang libclang-rt-14-dev
  strace ccache
  dbus at-spi2-core python3-pyatspi
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest wine wine64 nsis
  doxygen python3-pefile
)

dry_run=false
for option in "$@"; do
  case $option in
    --program) packages=("${program_packages[@]}") ;;
    --dry-run) dry_run=true ;;
    *) echo "setup.sh: unknown option $option (--program, --dry-run)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if $dry_run; then
  echo "Packages: ${packages[*]}"
  echo "Missing: ${missing[*]:-none}"
  exit 0
fi
((${#missing[@]})) || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
