#!/usr/bin/env bash
# Installs what building and running needs, builds the programs (no tests), and starts the
# launcher from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --program
scripts/build.sh --program
exec build/bin/pomeral "$@"
