#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Races 2 client processes for one function of task control, then 16 for two
# functions that conflict (half each), on both back ends (a library file, and
# a PostgreSQL server of its own), each client adding one to a counter in the
# library under every claim it is granted. On the file, half of the clients
# reach the library through a symlink and a quarter through a hard link; run
# as root, one of them runs as the account "nobody". Prints the figures of
# each race: grants, refusals, double grants (always 0) and the counter
# against the counts made (always equal, so that no write was made outside a
# held claim); then how soon a claim of a client killed with kill -9 is
# granted to the next claimant, of the same account and of another. Run on
# demand; the suite runs the same race with 8 clients and 100 rounds.
#
#   scripts/stress-claims.sh [ROUNDS] [CLIENTS]   # 2000 rounds, 16 clients by default
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${NIVLO_BUILD_DIR:-build}"
cmake --build "$build_dir" --target tst_ledger_taskcontrol tst_ledger_claimowners \
  nivlo_second_client >/dev/null
NIVLO_RACE_ROUNDS="${1:-2000}" NIVLO_RACE_CLIENTS="${2:-16}" QT_QPA_PLATFORM=offscreen bash tests/ledger/with-postgresql.sh \
  "$build_dir/tests/ledger/tst_ledger_taskcontrol" \
  --gtest_filter='*processesRacingForOneFunction*:*AKilledOnesFreesAtOnce*' |
  grep -E '^\[ +(FIGURES|OK|FAILED|PASSED) '
QT_QPA_PLATFORM=offscreen "$build_dir/tests/ledger/tst_ledger_claimowners" \
  --gtest_filter='*twoAccountsShare*' | grep -E '^\[ +(FIGURES|OK|FAILED|PASSED|SKIPPED) '
