#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs every fuzz target of the sanitized build for a while, starting from its
# seed corpus in fuzz/corpus. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
# (default 20). Targets run side by side, NIVLO_JOBS at a time (one a core
# by default). New inputs go to <build>/fuzz-work, crashing inputs to
# <build>/fuzz-artifacts; the seed corpora in the repository are only read.
# Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build_dir="${NIVLO_SANITIZE_BUILD_DIR:-build-asan}"
source scripts/sanitizers/env.sh
source scripts/jobs.sh

targets=()
for corpus in fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
mkdir -p "$build_dir/fuzz-work" "$build_dir/fuzz-artifacts"

run_target() {
  local target="$1" work="$build_dir/fuzz-work/$1"
  mkdir -p "$work"
  if "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$build_dir/fuzz-artifacts/$target-" \
      "$work" "fuzz/corpus/$target" >"$work.log" 2>&1; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$work.log" || echo done) in ${seconds}s"
  else
    echo "fuzz $target: FAILED, input kept in $build_dir/fuzz-artifacts/"
    tail -n 40 "$work.log"
    return 1
  fi
}
export -f run_target
export build_dir seconds

printf '%s\n' "${targets[@]}" | xargs -P "$nivlo_jobs" -I{} bash -c 'run_target {}'
