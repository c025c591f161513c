#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# scripts/jobs.sh, which every build and test script sources: NIVLO_JOBS when
# it is a whole number above 0, one job a core when it is unset or empty, and
# a refusal (exit 2, naming the value) for anything else.
set -uo pipefail
jobs_script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/jobs.sh"
failed=0
# jobs_of VALUE|-: the job count and exit code with NIVLO_JOBS=VALUE (- unset).
jobs_of() {
  if [ "$1" = - ]; then
    (unset NIVLO_JOBS; source "$jobs_script" && echo "$nivlo_jobs") 2>&1
  else
    (NIVLO_JOBS=$1; source "$jobs_script" && echo "$nivlo_jobs") 2>&1
  fi
  echo "exit $?"
}
expect() {
  local got
  got=$(jobs_of "$1" | tr '\n' ' ')
  [ "$got" = "$2" ] || { echo "FAILED: NIVLO_JOBS=$1: got [$got], wanted [$2]" >&2; failed=1; }
}
cores=$(nproc)
expect - "$cores exit 0 "
expect "" "$cores exit 0 "
expect 3 "3 exit 0 "
expect 12 "12 exit 0 "
for bad in 0 -2 abc 2x " 4" 1.5; do
  expect "$bad" "NIVLO_JOBS must be a whole number of jobs above 0, not '$bad' exit 2 "
done
exit "$failed"
