#!/usr/bin/env bash
# Installs what is missing, builds, and runs the nivlo program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >&2
exec "${NIVLO_BUILD_DIR:-build}/app/nivlo" "$@"
