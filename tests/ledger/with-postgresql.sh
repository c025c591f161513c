#!/usr/bin/env bash
# Runs a command with a PostgreSQL server of its own for the library tests:
# a fresh cluster in a temporary folder, reached only through a socket there,
# named to the tests by NIVLO_TEST_PG. The server is stopped and its folder
# removed when the command ends, whether it succeeded or not; the command's
# exit code is kept. As root, the cluster belongs to the unprivileged user
# "nobody", since the server refuses to run as root. NIVLO_TEST_PG_CTL holds
# the server's pg_ctl command line (owner, data folder and log included), for
# the tests that restart it: "$NIVLO_TEST_PG_CTL restart -w -m fast".
#
#   tests/ledger/with-postgresql.sh ctest --test-dir build --output-on-failure
set -euo pipefail

bindir="$(pg_config --bindir 2>/dev/null || true)"
[ -x "$bindir/initdb" ] || bindir="$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -n1)")"
if [ ! -x "$bindir/initdb" ]; then
  echo "with-postgresql: no PostgreSQL server installed; running without it" >&2
  exec "$@"
fi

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
  { cat "$folder/initdb.log" >&2; exit 1; }
# The tests' own user needs no password; every other user gives one, from
# libpq's files, as a clerk of the office would.
printf 'local all nivlo trust\nlocal all all scram-sha-256\n' |
  "${as_owner[@]}" tee "$folder/data/pg_hba.conf" >/dev/null
"${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -w -l "$folder/server.log" \
  -o "-k $folder -c listen_addresses='' -c fsync=off" start >/dev/null
"${as_owner[@]}" "$bindir/createdb" -h "$folder" -U nivlo nivlo_test

export NIVLO_TEST_PG="postgresql://nivlo@/nivlo_test?host=$folder"
export NIVLO_TEST_PG_CTL="${as_owner[*]} $bindir/pg_ctl -D $folder/data -l $folder/server.log"
set +e
"$@"
status=$?
set -e
exit $status
