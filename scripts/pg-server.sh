#!/usr/bin/env bash
# A throwaway PostgreSQL server for the engine's tests: a cluster in a
# temporary folder, reached only by its Unix socket, run by an unprivileged
# user (the server refuses root), with the durable settings a school's server
# keeps (fsync, full_page_writes, synchronous_commit on); room for the
# predicate locks of the test programs' serializable writes running at once. The program's
# account `szk` is a plain role that may make databases (each test makes its
# own and owns it): no superuser, no CREATEROLE. The cluster's superuser
# `szk_admin` does what a server's administrator does: the role of a
# database's direct SQL (szk_sql_<database>, see README).
#   eval "$(scripts/pg-server.sh start)"   prints the SZK_PG_* variables
#   (SZK_PG_OPTIONS: further server settings, "-c name=value ...", kept for
#   resume: a server short of lock room for the tests of an overloaded one)
#   scripts/pg-server.sh stop DIR
#   scripts/pg-server.sh halt DIR / resume DIR   stops it and starts it again
#   (a server going away under its clients), the folder kept
set -euo pipefail
bin=${SZK_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/szk-pg.XXXXXX)
  chmod 755 "$dir"
  run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$dir"
    run=(runuser -u nobody --)
  fi
  port=${SZK_PG_PORT:-55432}
  "${run[@]}" "$bin/initdb" -D "$dir/data" -U szk_admin --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  echo "$port" >"$dir/port"
  printf '%s\n' "${SZK_PG_OPTIONS:-}" >"$dir/options"
  "$0" resume "$dir"
  "$bin/psql" -h "$dir" -p "$port" -U szk_admin -d postgres -qAtc \
    "CREATE ROLE szk LOGIN CREATEDB NOSUPERUSER NOCREATEROLE NOREPLICATION NOBYPASSRLS" >>"$dir/initdb.log" 2>&1
  echo "export SZK_PG_DIR='$dir' SZK_PG_HOST='$dir' SZK_PG_PORT='$port' SZK_PG_USER='szk' SZK_PG_ADMIN_USER='szk_admin'"
  ;;
resume)
  dir=${2:?folder of the server}
  port=$(cat "$dir/port")
  options=$(cat "$dir/options" 2>/dev/null || true)
  run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u nobody --)
  "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=on -c full_page_writes=on -c synchronous_commit=on -c cluster_name=szk-test -c max_connections=60 -c max_pred_locks_per_transaction=256 $options" \
    start >/dev/null
  ;;
halt)
  dir=${2:?folder of the server}
  run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u nobody --)
  "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
stop)
  dir=${2:?folder of the server}
  run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u nobody --)
  "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start | stop DIR | halt DIR | resume DIR" >&2
  exit 2
  ;;
esac
