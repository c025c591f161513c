#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds an example client (examples/EXAMPLE, voucher-entry unless named) as a
# client outside this tree would: the main build installed into a temporary
# prefix, the example configured and built against that prefix alone, and its
# test run offscreen. own-host must not link the reference host.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
example="${1:-voucher-entry}"
build_dir="${NIVLO_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
cmake -S "examples/$example" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${NIVLO_BUILD_TYPE:-RelWithDebInfo}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build" --parallel "$nivlo_jobs"
if [ "$example" = own-host ] && readelf -d "$work/build/own-host" | grep -q 'libnivlo-host'; then
  echo "own-host links the reference host" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen ctest --test-dir "$work/build" --output-on-failure --timeout 300
