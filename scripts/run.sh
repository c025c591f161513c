#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds the nivlo program with what it reads at
# run time (the nivlo_run target, not the tests and benchmarks), and runs it
# with the given arguments: without any, it opens the picker on the default
# library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh nivlo_run >&2
exec "${NIVLO_BUILD_DIR:-build}/app/nivlo" "$@"
