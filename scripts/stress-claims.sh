#!/usr/bin/env bash
# Races 2 client processes for one function of task control, then 8 for two
# functions that conflict (half each), on both back ends (a library file, and a PostgreSQL server of its own), each
# client adding one to a counter in the library under every claim it is
# granted, and prints the figures of each race: grants, refusals, double
# grants (always 0) and the counter against the counts made (always equal,
# so that no write was made outside a held claim). Run on demand; the suite
# runs the same race with 100 rounds.
#
#   scripts/stress-claims.sh [ROUNDS]      # rounds of each client, 10000 by default
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${NIVLO_BUILD_DIR:-build}"
cmake --build "$build_dir" --target tst_ledger_taskcontrol nivlo_second_client >/dev/null
NIVLO_RACE_ROUNDS="${1:-10000}" QT_QPA_PLATFORM=offscreen bash tests/ledger/with-postgresql.sh \
  "$build_dir/tests/ledger/tst_ledger_taskcontrol" \
  --gtest_filter='*processesRacingForOneFunction*' |
  grep -E '^\[ +(FIGURES|OK|FAILED|PASSED) '
