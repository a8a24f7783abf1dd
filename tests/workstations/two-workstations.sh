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
#      and lists what was typed, which saved again keeps both changes;
#   5. both copies open the group's grade list (a second pupil, the class
#      register, a subject, the group's subject list and the list itself made
#      by the commands their windows send); the first gives the first pupil a
#      5 and saves; the second gives the second pupil a 4 and saves: it is
#      offered to read the list again, which shows the first one's 5 and
#      lists the typed 4; the 4 typed again and saved keeps both grades.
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
    # What the server said of refused and ended connections, and the load.
    if [ -n "${SZK_PG_DIR:-}" ] && [ -r "$SZK_PG_DIR/server.log" ]; then
      echo "--- server.log"
      grep -E 'FATAL|PANIC|terminat|could not|too many' "$SZK_PG_DIR/server.log" | tail -20 || true
    fi
    echo "--- $(uptime)"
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
  local display=$1 count=$2 text=$3 shown=""
  keys "$display" key --delay 40 --repeat "$count" Tab
  # xdotool types a letter outside the keyboard's map through a key it maps
  # for the moment; a program that takes the key before the new map drops
  # the letter: the field's text is read back (selected) and typed again.
  for _ in 1 2 3; do
    keys "$display" key ctrl+a
    keys "$display" type --delay 20 "$text"
    keys "$display" key ctrl+a
    shown=$(DISPLAY=$display "$selection" || true)
    [ "$shown" = "$text" ] && return 0
  done
  fail "the field shows \"$shown\" after typing \"$text\""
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

# Opens the group 1A's grade list of the current period on DISPLAY as a user
# does: "Grupa/Operacje", the groups read again (the first copy's were read
# before the group was made), "Szkoła/1A", then the side tree's "Wyniki
# nauczania/Dla bieżącego okresu", the list's line and "Edytuj".
open_grade_list() {
  local display=$1
  window "$display" "Vexon"
  keys "$display" key alt+g
  keys "$display" key Return
  window "$display" "Wybór grupy"
  keys "$display" mousemove $((X + 23)) $((Y + 39)) click 1
  keys "$display" key --delay 100 Down Right Down Return
  closed "$display" "Wybór grupy"
  window "$display" "Vexon"
  keys "$display" mousemove $((X + 80)) $((Y + 89)) click 1
  keys "$display" key --delay 100 Down Down Down Down Right Down Return
  window "$display" "Wyniki nauczania"
  keys "$display" mousemove $((X + 169)) $((Y + 183)) click 1
  keys "$display" mousemove $((X + 209)) $((Y + 35)) click 1
  window "$display" "Lista ocen"
}

# The middle of the grade cell of the list's ROW (1: the first pupil) in the
# window "Lista ocen" on DISPLAY (its position in X, Y) as the picture FILE.
grade_cell() {
  local display=$1 row=$2 file=$3
  DISPLAY=$display import -window root -crop 50x10+$((X + 184))+$((Y + 153 + 20 * row)) +repage "$file"
}

# Waits up to 10 s for the grade cell of ROW on DISPLAY to show a passing
# grade as kept (its text on the pale green of a row that passes, the cell's
# list closed) and keeps its picture as FILE.
graded_cell() {
  local display=$1 row=$2 file=$3 colour colours
  for _ in $(seq 50); do
    grade_cell "$display" "$row" "$file"
    read -r colour colours <<<"$(convert "$file" -format '%[pixel:p{0,0}] %k' info:)"
    [ "$colour" = "srgb(205,255,205)" ] && [ "$colours" -gt 1 ] && return 0
    sleep 0.2
  done
  shot "$display" "no-grade"
  fail "the grade cell of row $row on $display shows no grade"
}

# Types GRADE into the grade cell of ROW of the grade list on DISPLAY: the
# key opens the cell's list on that grade, Enter keeps it.
type_grade() {
  local display=$1 row=$2 grade=$3
  window "$display" "Lista ocen"
  keys "$display" mousemove $((X + 209)) $((Y + 158 + 20 * row)) click 1
  keys "$display" type "$grade"
  keys "$display" key Return
}

# Presses "Zapisz" of the grade list on DISPLAY.
save_grades() {
  local display=$1
  window "$display" "Lista ocen"
  keys "$display" mousemove $((X + 352)) $((Y + 577)) click 1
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
# The engine's answer to COMMAND sent as the administrator; fails when it is
# not OK.
# A connection the server refused or lost before the command was sent (exit
# status 3 with a "TCP:" answer) is tried again, at most three times, and
# said so with the reason: nothing of the command ran.
engine_answer() {
  local answer rc
  for attempt in 1 2 3 4; do
    rc=0
    answer=$(SZKENGINE_SERVER=$SZK_PG_HOST SZKENGINE_PORT=$SZK_PG_PORT SZKENGINE_SERVER_USER=$SZK_PG_USER \
      SZKENGINE_USER=dyrektor SZKENGINE_PASSWORD=Tajne.haslo1 "$cli" "$database" "$1") || rc=$?
    [ "$rc" -eq 3 ] && [ "$attempt" -lt 4 ] && grep -q '<DESC>TCP:' <<<"$answer" || break
    echo "the engine's connection failed before its command, tried again: $answer" >&2
    sleep 1
  done
  [ "$rc" -eq 0 ] || { echo "$answer" >&2; return 1; }
  grep -q '<STATUS>OK</STATUS>' <<<"$answer" || { echo "$answer" >&2; return 1; }
  echo "$answer"
}
engine() {
  local answer id
  answer=$(engine_answer "$1") || return 1
  id=$(sed -n 's:.*<DATA>\([0-9]*\)</DATA>.*:\1:p' <<<"$answer")
  [ -n "$id" ] || { echo "$answer" >&2; return 1; }
  echo "$id"
}
group=$(engine '<GRUPA TYP_AKCJI="DODAJ" WYZEJ="1" NAZWA="1A" PRZESTRZEN="GRUPA"/>') || fail "no group made"
client=$(engine "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zawadzka\" IMIE=\"Maria\" \
A_ULICA=\"Polna 1\" A_MIEJSCOWOSC=\"Lublin\" E_MAIL=\"\" WYS_MAIL=\"0\" STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"$group\" TYP=\"3\" ID_DANE=\"0\" \
STATUS=\"1\" DATA1=\"01-09-2024\"/></TRANSAKCJA>") || fail "no pupil made"
address="SELECT o.a_ulica || '|' || coalesce(o.a_nr_domu, '') FROM osoba o JOIN klient k ON k.id_dane = o.id_osoba \
WHERE k.id_klient = $client"

# The grade list of group 1A for the current period, made by the commands
# its windows send: a second pupil, the class register of both, a subject,
# the group's subject list and the grade list laid out from them, no grade
# typed yet.
second_pupil=$(engine "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Wójcik\" IMIE=\"Piotr\" E_MAIL=\"\" \
WYS_MAIL=\"0\" STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"$group\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" \
DATA1=\"01-09-2024\"/></TRANSAKCJA>") || fail "no second pupil made"
period=$(engine_answer "<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"$group\"/>" |
  sed -n 's:.*<ID_OKRES>\([0-9]*\)</ID_OKRES>.*:\1:p') || fail "no current period"
[ -n "$period" ] || fail "no current period"
persons="<KLIENT ID_KLIENT=\"$client\" POZYCJA=\"1\" STATUS=\"1\" NAZWISKO=\"Zawadzka\" IMIE=\"Maria\"/>\
<KLIENT ID_KLIENT=\"$second_pupil\" POZYCJA=\"2\" STATUS=\"1\" NAZWISKO=\"Wójcik\" IMIE=\"Piotr\"/>"
engine_answer "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"$period\" ID_KATEGORIA=\"$group\" TYP=\"1\" \
STATUS=\"1\" OPIS=\"1A\"/>$persons</KL_LISTA>" >/dev/null || fail "no class register made"
register=$(engine "<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"$group\" ID_OKRES=\"$period\" TYP=\"1\" STATUS=\"1\"/>") ||
  fail "no class register found"
subject=$(engine '<PRZEDMIOT_NOWY WYZEJ="0" NAZWA="Matematyka" PRZESTRZEN="PRZEDMIOT"/>') || fail "no subject made"
subject_line="<PRZEDMIOT ID_PRZEDMIOT=\"$subject\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" ZALICZENIE=\"\" \
ZAL_OCENA=\"1\" ZAL_PROMOCJA=\"\" EGZAMIN=\"\" EGZAMIN_OCENA=\"1\" EGZAMIN_PROMOCJA=\"\" EGZAMIN_PISEMNY=\"\" \
EGZ_PISEMNY_OCENA=\"1\" EGZ_PISEMNY_PROMOCJA=\"\" EGZAMIN_LACZNA=\"\" EGZ_LACZNA_OCENA=\"1\" EGZ_LACZNA_PROMOCJA=\"\" \
PRACA_KONCOWA=\"\" PRACA_OCENA=\"1\" PRACA_PROMOCJA=\"\" FREKWENCJA=\"0\"/>"
engine_answer "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"$group\"/><PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"0\" \
ID_OKRES=\"$period\"/>$subject_line</PRZEDM_LISTA>" >/dev/null || fail "no subject list made"
subjects=$(engine "<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"$group\" TYP_LISTY=\"3\"/>") ||
  fail "no subject list found"
rows=""
for pupil in "$client" "$second_pupil"; do
  rows+="<OCENA_LISTA_NOWA ID_KLIENT=\"$pupil\" ID_OKRES=\"$period\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\"/>\
<OCENA ID_PRZEDMIOT=\"$subject\" PRZEDM_TYP=\"1\" OCENA=\"\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
done
grade_list=$(engine "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" \
ID_KATEGORIA=\"$group\" ID_OKRES=\"$period\" NADRZEDNA=\"$register\" ID_ZAWOD=\"0\"/>$persons</KL_LISTA>\
<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"$period\" PARINT1=\"0\" \
NADRZEDNA=\"$subjects\"/>$subject_line</PRZEDM_LISTA>$rows</OCENA_LISTA>") || fail "no grade list made"
grades="SELECT string_agg(l.id_klient || ':' || g.ocena, ' ' ORDER BY l.id_klient) FROM szk_ocena g \
JOIN szk_ocena_lista l ON l.id_ocena_lista = g.id_ocena_lista WHERE l.id_kl_lista = $grade_list AND g.ocena <> ''"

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

# Both open the group's grade list before either saves.
open_grade_list "$first"
open_grade_list "$second"

# The first gives the first pupil a 5 and saves.
type_grade "$first" 1 5
graded_cell "$first" 1 "$work/first-5.png"
save_grades "$first"
window "$first" "Informacja"
saved=$(message_text "$first" 1)
[ "$saved" = "Dane zostały zapisane" ] || fail "the first grade list save shows: $saved"
keys "$first" key Return
closed "$first" "Lista ocen"
[ "$(sql "$grades")" = "$client:5" ] || fail "the first grade list save is not stored: $(sql "$grades")"

# The second gives the second pupil a 4 in its list read before and saves:
# refused with the offer to read the list again.
type_grade "$second" 2 4
graded_cell "$second" 2 "$work/second-4.png"
save_grades "$second"
window "$second" "Pytanie"
shot "$second" "second-grades-refused"
refusal=$(message_text "$second" 2)
case $refusal in
"Dane zostały zmienione przez innego operatora po ich odczytaniu. Zapis nie został wykonany."*"Czy wczytać dane"*) ;;
*) fail "the refused grade list save shows: $refusal" ;;
esac
echo "the second grade list save refused: ${refusal%%$'\n'*}"
[ "$(sql "$grades")" = "$client:5" ] || fail "the refused save changed the grades: $(sql "$grades")"

# Read again (Tak): the typed 4 is listed, the grid shows the first one's 5
# (its cell as the first copy showed it) and the second pupil's cell empty.
keys "$second" key Return
window "$second" "Informacja"
typed=$(message_text "$second" 1)
case $typed in
*"Zawadzka"*) fail "reading again lists a grade not typed here: $typed" ;;
*"Wójcik Piotr, Matematyka: 4"*) ;;
*) fail "reading the grade list again lists: $typed" ;;
esac
echo "grade list read again, listed as typed before: $(grep ': ' <<<"$typed" | paste -sd ',' -)"
keys "$second" key Return
closed "$second" "Informacja"
window "$second" "Lista ocen"
shot "$second" "second-grades-read-again"
# The grid may still be repainting after the box closed: looked at again
# for up to 5 s.
for _ in $(seq 25); do
  grade_cell "$second" 1 "$work/second-read-1.png"
  [ "$(identify -format '%#' "$work/second-read-1.png")" = "$(identify -format '%#' "$work/first-5.png")" ] && break
  sleep 0.2
done
grade_cell "$second" 2 "$work/second-read-2.png"
if [ "$(identify -format '%#' "$work/second-read-1.png")" != "$(identify -format '%#' "$work/first-5.png")" ]; then
  cp "$work/first-5.png" "$work/second-read-1.png" "$shots/"
  fail "the grade list read again does not show the first one's 5"
fi
[ "$(convert "$work/second-read-2.png" -format '%k' info:)" = 1 ] ||
  fail "the grade list read again keeps the typed 4 in its cell"
echo "the stale grade list's save refused and read again, the first save kept: OK"

# The 4 typed again and saved over the list read again: both grades kept.
type_grade "$second" 2 4
graded_cell "$second" 2 "$work/second-4-again.png"
save_grades "$second"
window "$second" "Informacja"
saved=$(message_text "$second" 1)
[ "$saved" = "Dane zostały zapisane" ] || fail "the grade list saved again shows: $saved"
keys "$second" key Return
closed "$second" "Lista ocen"
[ "$(sql "$grades")" = "$client:5 $second_pupil:4" ] || fail "the grade list saved again: $(sql "$grades")"
echo "grade list saved again after reading again, both grades kept: OK"
