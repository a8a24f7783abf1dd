#!/usr/bin/env bash
# Two copies of the program on one server database, each on an X display of
# its own, driven through the keyboard as a user would:
#   1. the first copy starts on an empty database: its log-in asks for the
#      first administrator, creates the database with that operator and logs
#      in;
#   2. while it runs, the second copy starts and logs in as that operator,
#      which it can only do when it sees the record the first one wrote;
#   3. the server shows both copies connected to the database at once.
# usage: two-workstations.sh PROGRAM PICS   (exit 77: no server, skipped)
set -euo pipefail
program=$(realpath "${1:?program}")
pics=${2:+$(realpath "$2")}
if [ -z "${SZK_PG_HOST:-}" ]; then
  echo "no PostgreSQL server (SZK_PG_HOST)"
  exit 77
fi
server=(-h "$SZK_PG_HOST" -p "$SZK_PG_PORT" -U "$SZK_PG_USER")
database=szk_two_$$
work=$(mktemp -d /tmp/szk-two.XXXXXX)
pids=()
cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    for log in "$work"/first.log "$work"/second.log; do
      [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -20 "$log"; }
    done
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  dropdb "${server[@]}" --if-exists --force "$database" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

createdb "${server[@]}" "$database"
# A statement that runs away ends by itself.
psql "${server[@]}" -d postgres -qc "ALTER DATABASE $database SET statement_timeout = '60s'"

# An X server on a free display; its name in the variable display.
start_display() {
  local file=$work/display-$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>"$work/xvfb-$1.log" &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  [ -s "$file" ] || { echo "no X server" >&2; exit 1; }
  display=":$(tr -d '\n' <"$file")"
}

# A workstation: its own working folder with the configuration naming the
# server database, its own settings, the program started on DISPLAY.
start_program() {
  local name=$1 display=$2 dir=$work/$1
  mkdir -p "$dir/home"
  [ -n "$pics" ] && [ -d "$pics" ] && ln -s "$pics" "$dir/pics"
  cat >"$dir/szkola.ini" <<INI
[baza]
plik=$database
opis=Szkoła na serwerze
serwer=$SZK_PG_HOST
port=$SZK_PG_PORT
user=$SZK_PG_USER
INI
  (cd "$dir" && HOME=$dir/home NO_AT_BRIDGE=1 DISPLAY=$display exec "$program") </dev/null >"$work/$name.log" 2>&1 &
  pids+=($!)
}

# The visible window titled TITLE on DISPLAY (waits up to 30 s), focused.
window() {
  local display=$1 title=$2 id=""
  for _ in $(seq 150); do
    id=$(DISPLAY=$display xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) || true
    [ -n "$id" ] && break
    sleep 0.2
  done
  if [ -z "$id" ]; then
    echo "no window \"$title\" on $display; visible:" >&2
    for w in $(DISPLAY=$display xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      DISPLAY=$display xdotool getwindowname "$w" >&2 || true
    done
    return 1
  fi
  DISPLAY=$display xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.3
}

keys() {
  local display=$1
  shift
  DISPLAY=$display xdotool "$@"
  sleep 0.2
}

start_display a
first=$display
start_display b
second=$display

# The first workstation creates the database with its first administrator.
start_program first "$first"
window "$first" "Logowanie do systemu"
keys "$first" type --delay 20 "dyrektor"
keys "$first" key Return
window "$first" "Nowa baza danych"
keys "$first" key Tab
keys "$first" type --delay 20 "Tajne.haslo1"
keys "$first" key Tab
keys "$first" type --delay 20 "Tajne.haslo1"
keys "$first" key Return
window "$first" "Vexon"

# The second workstation, started while the first runs, logs in as the
# operator the first one wrote.
start_program second "$second"
window "$second" "Logowanie do systemu"
keys "$second" type --delay 20 "dyrektor"
keys "$second" key Tab
keys "$second" type --delay 20 "Tajne.haslo1"
keys "$second" key Return
window "$second" "Vexon"

# Both copies hold a connection to the database at once.
connections=$(psql "${server[@]}" -d postgres -tAc \
  "SELECT count(*) FROM pg_stat_activity WHERE datname = '$database' AND backend_type = 'client backend'")
connections=${connections:-0}
if [ "$connections" -lt 2 ]; then
  echo "expected both workstations connected, the server shows $connections"
  exit 1
fi
operators=$(psql "${server[@]}" -d "$database" -tAc "SELECT count(*) FROM operator WHERE user_name = 'dyrektor'")
if [ "$operators" != 1 ]; then
  echo "expected one operator \"dyrektor\", found $operators"
  exit 1
fi
echo "two workstations on one database: OK"
