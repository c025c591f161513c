#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, and runs the whole test suite under ctest,
# with a throw-away PostgreSQL server for the library tests of that back end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/jobs.sh
build_dir="${NIVLO_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
bash tests/ledger/with-postgresql.sh \
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$nivlo_jobs" --timeout 300

# The same suite again under the sanitizers, then short runs of the fuzz targets.
bash scripts/test-sanitized.sh
bash scripts/fuzz.sh 20
