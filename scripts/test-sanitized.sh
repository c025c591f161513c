#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds everything a second time with clang 16 under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets included, into build-asan/ (or
# $NIVLO_SANITIZE_BUILD_DIR), and runs the whole test suite there. A finding
# aborts its program, so it fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_dir="${NIVLO_SANITIZE_BUILD_DIR:-build-asan}"
# -O1 with line tables only: what the sanitizers want for readable stacks,
# and a tenth quicker to build than -O2 with full debug information.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DNIVLO_SANITIZE=ON -DNIVLO_FUZZ=ON -DNIVLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$nivlo_jobs"
source scripts/sanitizers/env.sh
bash tests/ledger/with-postgresql.sh \
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$nivlo_jobs" --timeout 300
