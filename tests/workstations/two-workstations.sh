#!/usr/bin/env bash
# Two copies of the program on one server database, each on an X display of
# its own, driven through the keyboard (and a click where only a link or the
# side tree leads on) as a user would:
#   1. the first copy starts on an empty database: its log-in asks for the
#      first administrator, creates the database with that operator and logs
#      in;
#   2. a group and a pupil are made by the engine commands that the group and
#      pupil dialogs send;
#   3. while the first runs, the second copy starts and logs in as that
#      operator, which it can only do when it sees the record the first one
#      wrote; the server shows both copies connected at once;
#   4. both copies open the pupil's record dialog; the first changes the
#      street and saves; the second changes the house number and saves: its
#      save is refused with the message of a change by another operator and
#      the offer to read the record again, the first one's street stays and
#      the second one's change is absent; read again, the dialog stays open
#      and lists what was typed, which saved again keeps both changes.
# usage: two-workstations.sh PROGRAM PICS ENGINE_CLI PRIMARY_TEXT
# (exit 77: no server, skipped). With SZK_SHOTS set the screenshots are kept
# in that folder; on a failure they are kept in a folder the output names.
set -euo pipefail
program=$(realpath "${1:?program}")
pics=${2:+$(realpath "$2")}
cli=$(realpath "${3:?engine command-line tool}")
selection=$(realpath "${4:?primary selection reader}")
if [ -z "${SZK_PG_HOST:-}" ]; then
  echo "no PostgreSQL server (SZK_PG_HOST)"
  exit 77
fi
server=(-h "$SZK_PG_HOST" -p "$SZK_PG_PORT" -U "$SZK_PG_USER")
database=szk_two_$$
work=$(mktemp -d /tmp/szk-two.XXXXXX)
shots=${SZK_SHOTS:-$work/shots}
mkdir -p "$shots"
pids=()
cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    for log in "$work"/first.log "$work"/second.log; do
      [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -20 "$log"; }
    done
    if [ -z "${SZK_SHOTS:-}" ] && [ -n "$(ls -A "$shots")" ]; then
      kept=$(mktemp -d /tmp/szk-two-shots.XXXXXX)
      mv "$shots"/* "$kept"/
      echo "screenshots: $kept"
    fi
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  dropdb "${server[@]}" --if-exists --force "$database" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  exit 1
}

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
  [ -s "$file" ] || fail "no X server"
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

# The id of the visible window titled TITLE on DISPLAY, empty when none.
find_window() {
  DISPLAY=$1 xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1 || true
}

# The visible window titled TITLE on DISPLAY (waits up to 30 s), focused;
# its position and size in X, Y, WIDTH, HEIGHT.
window() {
  local display=$1 title=$2 id=""
  for _ in $(seq 150); do
    id=$(find_window "$display" "$title")
    [ -n "$id" ] && break
    sleep 0.2
  done
  if [ -z "$id" ]; then
    echo "no window \"$title\" on $display; visible:" >&2
    for w in $(DISPLAY=$display xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      DISPLAY=$display xdotool getwindowname "$w" >&2 || true
    done
    shot "$display" "no-window"
    return 1
  fi
  DISPLAY=$display xdotool windowfocus --sync "$id" 2>/dev/null || true
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$id")"
  sleep 0.3
}

# Waits up to 30 s for the window titled TITLE on DISPLAY to close.
closed() {
  local display=$1 title=$2
  for _ in $(seq 150); do
    [ -z "$(find_window "$display" "$title")" ] && return 0
    sleep 0.2
  done
  shot "$display" "not-closed"
  fail "the window \"$title\" on $display stays open"
}

keys() {
  local display=$1
  shift
  DISPLAY=$display xdotool "$@"
  sleep 0.2
}

# The whole screen of DISPLAY as NAME.png in the screenshots' folder.
shot() {
  DISPLAY=$1 import -window root "$shots/$2.png"
}

# The box WIDTHxHEIGHT+X+Y of the link-blue pixels on DISPLAY (a page's
# links), empty when the screen shows none.
links() {
  local box
  box=$(DISPLAY=$1 import -window root miff:- |
    convert - -fill white +opaque '#0000FF' -format '%@' info: 2>/dev/null)
  case $box in 0x0* | "") ;; *) echo "$box" ;; esac
}

# The text of the message box shown on DISPLAY: its label takes the focus
# from the box's buttons (BUTTONS of them, the last focused), which selects
# its text; the focus then goes back.
message_text() {
  local display=$1 buttons=$2 away=() back=()
  for _ in $(seq "$buttons"); do
    away+=(shift+Tab)
    back+=(Tab)
  done
  keys "$display" key --delay 100 "${away[@]}"
  DISPLAY=$display "$selection" || true
  keys "$display" key --delay 100 "${back[@]}"
}

# Opens the record dialog of the pupil SURNAME on DISPLAY as a user does:
# "Uczeń/Operacje", the surname typed into the search, the pupil's link on
# the result page, then the side tree's "Dane/Podstawowe/Edycja".
open_pupil() {
  local display=$1 surname=$2 name=$3 found="" box=""
  window "$display" "Vexon"
  keys "$display" key alt+u
  keys "$display" key Return
  window "$display" "Wyszukiwanie ucznia"
  keys "$display" type --delay 20 "$surname"
  keys "$display" key Return
  closed "$display" "Wyszukiwanie ucznia"
  for _ in $(seq 50); do
    found=$(links "$display")
    [ -n "$found" ] && break
    sleep 0.2
  done
  [ -n "$found" ] || { shot "$display" "$name-no-result"; fail "no pupil found on $display"; }
  shot "$display" "$name-found"
  IFS='x+' read -r w h x y <<<"$found"
  keys "$display" mousemove $((x + w / 2)) $((y + h / 2)) click 1
  # The pupil's page replaces the result page (its group's link elsewhere).
  for _ in $(seq 50); do
    box=$(links "$display")
    [ -n "$box" ] && [ "$box" != "$found" ] && break
    sleep 0.2
  done
  [ "$box" != "$found" ] || { shot "$display" "$name-no-page"; fail "no pupil page on $display"; }
  # The first item of the side tree ("Dane"), then the keyboard.
  window "$display" "Vexon"
  keys "$display" mousemove $((X + 80)) $((Y + 89)) click 1
  keys "$display" key Right Down Right Down Down Return
  window "$display" "Dane ucznia"
  shot "$display" "$name-dialog"
}

# Types TEXT into the field of the pupil dialog that COUNT tabs reach from the
# field first focused, in place of its value (41: the street of the address,
# 42: its house number).
type_field() {
  local display=$1 count=$2 text=$3
  keys "$display" key --delay 40 --repeat "$count" Tab
  keys "$display" key ctrl+a
  keys "$display" type --delay 20 "$text"
}

# Saves the pupil dialog on DISPLAY (F10, its OK key) and answers the
# question of the kind of edit with its first option, a correction, and Ok
# (two fields back from the option, past "Anuluj").
save_as_correction() {
  local display=$1
  keys "$display" key F10
  window "$display" "Typ edycji danych"
  keys "$display" key shift+Tab shift+Tab space
}

sql() {
  psql "${server[@]}" -d "$database" -tAc "$1"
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

# A pupil of group 1A, made by the commands the group and pupil dialogs send
# (the admission date as typed, in the operator's format); prints the id the
# engine answers.
engine() {
  local answer id
  answer=$(SZKENGINE_SERVER=$SZK_PG_HOST SZKENGINE_PORT=$SZK_PG_PORT SZKENGINE_SERVER_USER=$SZK_PG_USER \
    SZKENGINE_USER=dyrektor SZKENGINE_PASSWORD=Tajne.haslo1 "$cli" "$database" "$1") ||
    { echo "$answer" >&2; return 1; }
  id=$(sed -n 's:.*<STATUS>OK</STATUS>.*<DATA>\([0-9]*\)</DATA>.*:\1:p' <<<"$answer")
  [ -n "$id" ] || { echo "$answer" >&2; return 1; }
  echo "$id"
}
group=$(engine '<GRUPA TYP_AKCJI="DODAJ" WYZEJ="1" NAZWA="1A" PRZESTRZEN="GRUPA"/>') || fail "no group made"
client=$(engine "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zawadzka\" IMIE=\"Maria\" \
A_ULICA=\"Polna 1\" A_MIEJSCOWOSC=\"Lublin\" E_MAIL=\"\" WYS_MAIL=\"0\" STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"$group\" TYP=\"3\" ID_DANE=\"0\" \
STATUS=\"1\" DATA1=\"01-09-2024\"/></TRANSAKCJA>") || fail "no pupil made"
address="SELECT o.a_ulica || '|' || coalesce(o.a_nr_domu, '') FROM osoba o JOIN klient k ON k.id_dane = o.id_osoba \
WHERE k.id_klient = $client"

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
[ "$connections" -ge 2 ] || fail "expected both workstations connected, the server shows $connections"
operators=$(sql "SELECT count(*) FROM operator WHERE user_name = 'dyrektor'")
[ "$operators" = 1 ] || fail "expected one operator \"dyrektor\", found $operators"
echo "two workstations on one database: OK"

# Both open the pupil's record before either saves.
open_pupil "$first" Zawadzka first
open_pupil "$second" Zawadzka second

# The first changes the street and saves it as a correction.
window "$first" "Dane ucznia"
type_field "$first" 41 "Leśna 5"
save_as_correction "$first"
closed "$first" "Dane ucznia"
[ "$(sql "$address")" = "Leśna 5|" ] || fail "the first save is not stored: $(sql "$address")"

# The second changes the house number of its copy read before and saves.
window "$second" "Dane ucznia"
type_field "$second" 42 "7"
save_as_correction "$second"
window "$second" "Pytanie"
shot "$second" "second-refused"
refusal=$(message_text "$second" 2)
case $refusal in
"Dane zostały zmienione przez innego operatora po ich odczytaniu. Zapis nie został wykonany."*"Czy wczytać dane"*) ;;
*) fail "the refused save shows: $refusal" ;;
esac
echo "the second save refused: ${refusal%%$'\n'*}"
[ "$(sql "$address")" = "Leśna 5|" ] || fail "the refused save changed the pupil: $(sql "$address")"

# Read again (Tak): the dialog stays open and lists the value typed before.
keys "$second" key Return
window "$second" "Informacja"
shot "$second" "second-typed"
typed=$(message_text "$second" 1)
case $typed in
*"Polna"*) fail "reading again lists the street not typed here: $typed" ;;
*"Nr domu: 7"*) ;;
*) fail "reading again lists: $typed" ;;
esac
echo "read again, listed as typed before: $(grep ': ' <<<"$typed" | paste -sd ',' -)"
keys "$second" key Return
closed "$second" "Informacja"
window "$second" "Dane ucznia"
shot "$second" "second-read-again"
[ "$(sql "$address")" = "Leśna 5|" ] || fail "reading again changed the pupil: $(sql "$address")"
echo "the stale copy's save refused and read again, the first save kept: OK"

# The house number typed again into the field that kept the focus, saved
# over the record read again: both changes are kept.
keys "$second" key ctrl+a
keys "$second" type --delay 20 "7"
save_as_correction "$second"
closed "$second" "Dane ucznia"
[ "$(sql "$address")" = "Leśna 5|7" ] || fail "the save after reading again: $(sql "$address")"
echo "saved again after reading again, both changes kept: OK"
