#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command with a PostgreSQL server of its own for the library tests:
# a fresh cluster in a temporary folder, reached only through a socket there,
# named to the tests by NIVLO_TEST_PG. The server is stopped and its folder
# removed when the command ends, whether it succeeded or not; the command's
# exit code is kept. As root, the cluster belongs to the unprivileged user
# "nobody", since the server refuses to run as root. NIVLO_TEST_PG_CTL holds
# the server's pg_ctl command line (owner, data folder and log included), for
# the tests that restart it: "$NIVLO_TEST_PG_CTL restart -w -m fast".
#
# The server's programs are those of NIVLO_PG_BINDIR, else of pg_config, else
# the newest under /usr/lib/postgresql. Where no server can be started, a
# local run goes on without one and its PostgreSQL tests are skipped; under
# CI=true the run fails instead, so that it can never pass with them unrun.
#
#   tests/ledger/with-postgresql.sh ctest --test-dir build --output-on-failure
set -euo pipefail

folder=""
# Ends the run for a server that cannot be started: with a failure under CI,
# else by running the command without one.
no_server() {
  local reason="$1"
  shift
  trap - EXIT
  [ -z "$folder" ] || stop
  if [ "${CI:-}" = true ]; then
    echo "with-postgresql: $reason; CI=true needs the PostgreSQL tests, so the run fails" >&2
    exit 1
  fi
  echo "with-postgresql: $reason; running without it, the PostgreSQL tests are skipped" >&2
  exec "$@"
}

bindir="${NIVLO_PG_BINDIR:-}"
if [ -z "$bindir" ]; then
  bindir="$(pg_config --bindir 2>/dev/null || true)"
  [ -x "$bindir/initdb" ] || bindir="$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -n1)")"
fi
[ -x "$bindir/initdb" ] || no_server "no PostgreSQL server installed (no initdb in '$bindir')" "$@"

folder="$(mktemp -d /tmp/nivlo-pg.XXXXXX)"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$folder"
  as_owner=(runuser -u nobody --)
fi

stop() {
  "${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT

"${as_owner[@]}" "$bindir/initdb" -D "$folder/data" -U nivlo -A trust -E UTF8 \
  --locale=C.UTF-8 --no-sync >"$folder/initdb.log" 2>&1 ||
  { cat "$folder/initdb.log" >&2; no_server "initdb failed" "$@"; }
# The tests' own user needs no password; every other user gives one, from
# libpq's files, as a clerk of the office would.
printf 'local all nivlo trust\nlocal all all scram-sha-256\n' |
  "${as_owner[@]}" tee "$folder/data/pg_hba.conf" >/dev/null
# No autovacuum: each test drops its schema at its end, and a
# background analyze of a table that a test has just filled would deadlock
# with the drop.
"${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -w -l "$folder/server.log" \
  -o "-k $folder -c listen_addresses='' -c fsync=off -c autovacuum=off" start >/dev/null ||
  { cat "$folder/server.log" >&2 || true; no_server "the server did not start" "$@"; }
"${as_owner[@]}" "$bindir/createdb" -h "$folder" -U nivlo nivlo_test ||
  no_server "createdb failed" "$@"

export NIVLO_TEST_PG="postgresql://nivlo@/nivlo_test?host=$folder"
export NIVLO_TEST_PG_CTL="${as_owner[*]} $bindir/pg_ctl -D $folder/data -l $folder/server.log"
set +e
"$@"
status=$?
set -e
exit $status
