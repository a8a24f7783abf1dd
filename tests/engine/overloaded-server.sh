#!/usr/bin/env bash
# The engine's cases for a server short of lock room, on a throwaway server
# of their own: few predicate locks a transaction and few server processes,
# so that one transaction's reads fill the lock table.
# usage: overloaded-server.sh TEST_ENGINE PG_SERVER_SCRIPT (exit 77: no
# PostgreSQL, or SZK_SKIP_PG=1)
set -euo pipefail
engine=$(realpath "${1:?test program}")
script=$(realpath "${2:?pg-server.sh}")
if [ "${SZK_SKIP_PG:-0}" = 1 ] || ! ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  echo "no PostgreSQL server"
  exit 77
fi
eval "$(SZK_PG_OPTIONS="-c max_pred_locks_per_transaction=10 -c max_connections=14 -c max_worker_processes=0 \
-c max_wal_senders=0 -c wal_level=minimal -c autovacuum_max_workers=1" "$script" start)"
trap '"$script" stop "$SZK_PG_DIR"' EXIT
out=$(SZK_ENGINE_BACKEND=postgres "$engine" --gtest_brief=1 \
  --gtest_filter='ConcurrentWritesTest.WritesOnAServerOutOfLockRoom*' 2>&1) || { echo "$out"; exit 1; }
echo "$out"
# Passed, not skipped.
grep -q '^\[  PASSED  \] 1 test' <<<"$out"
