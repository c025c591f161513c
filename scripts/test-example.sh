#!/usr/bin/env bash
# Builds the voucher-entry example as a client outside this tree would: the
# main build installed into a temporary prefix, the example configured and
# built against that prefix alone, and its test run offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_dir="${NIVLO_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
cmake -S examples/voucher-entry -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${NIVLO_BUILD_TYPE:-RelWithDebInfo}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build" --parallel "$nivlo_jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$work/build" --output-on-failure --timeout 300
