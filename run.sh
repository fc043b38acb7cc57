#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
exec build/bin/pomeral "$@"
