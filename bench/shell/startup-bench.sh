#!/usr/bin/env bash
# Time from starting the program to its main window shown with the start page
# (log-in typed by xdotool), and its resident memory then, next to the same
# figures for a minimal toolkit program with one frame and one HTML window,
# and for the toolkit's calls of the program's two windows alone
# (bench_bare_main_window).
# Needs: xvfb, xdotool; a build with -DSZK_BUILD_BENCH=ON (bench_wait_mapped).
#   bench/shell/startup-bench.sh [BUILD_DIR] [RUNS] [OTHER_PROGRAM]
# OTHER_PROGRAM (an earlier build's szkola, with its engine libraries beside
# it) is measured in the same rounds, the two programs taking turns first.
# SZK_BENCH_PERSONS=N logs in to a database of N generated persons (made once
# and kept in SZK_BENCH_CACHE, default /tmp/szk-startup-bench) instead of a
# new one.
# SZK_BENCH_KEY_DELAY (ms, default 0) spaces the keys of the log-in as a
# person types them: with none, the keys arrive before the main window that
# is made while the log-in waits has been made.
# Beside the wall time each program's CPU time (user and system, all its
# threads) up to its window's mapping is printed: under a loaded machine it
# is the steadier figure.
# A window counts as shown when the X server reports it mapped (listened
# for, not polled: a poller's requests would slow both programs' start); both
# programs start once unmeasured, so that the X server's caches are warm for
# either, and without the toolkit's GL probe, whose memory varies from run to
# run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
other=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
. "$root/bench/shell/startup-session.sh"

now_ms() { date +%s%3N; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
anon_kb() { awk '/RssAnon/ {print $2}' "/proc/$1/status"; }
# User and system time of all the process's threads, ended ones included.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / hz)}' "/proc/$1/stat"; }

# Waits for the listener $1 (in this shell: it is this shell's child).
mapped_window() {
  wait "$1" || { echo "no window" >&2; return 1; }
}

stop_running() {
  if [ -n "$running" ]; then
    kill "$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
    running=
  fi
}

measure_program() {
  local program=${1:-$build/szkola} start login main id shown cpu
  # Nothing remembered from the run before (the operator's name would move
  # the dialog's focus to the password field); the caches stay.
  find "$HOME" -mindepth 1 -maxdepth 1 ! -name .cache -exec rm -rf {} +
  listen_window "Logowanie do systemu" "$work/login" 10000 && login=$!
  listen_window "^Vexon" "$work/main" 10000 && main=$!
  start=$(now_ms)
  (cd "$work" && exec "$program") >/dev/null 2>&1 &
  running=$!
  mapped_window "$login"
  read -r id dialog < <(sed -n 2p "$work/login")
  # No window manager under Xvfb: give the dialog the keyboard ourselves,
  # and type the log-in with one xdotool (a process per key would be
  # measured too).
  if [ "${SZK_BENCH_KEY_DELAY:-0}" -gt 0 ]; then
    # Timed from the Return, which its own xdotool sends (the typing's own
    # one waits out its delay after the last key).
    xdotool windowfocus --sync "$id" key --delay "$SZK_BENCH_KEY_DELAY" b e n c h Tab b e n c h
    typed=$(now_ms)
    xdotool key Return
  else
    xdotool windowfocus --sync "$id" key --delay 0 b e n c h Tab b e n c h Return
    typed=$(now_ms)
  fi
  mapped_window "$main"
  cpu=$(cpu_ms "$running")
  read -r _ shown < <(sed -n 2p "$work/main")
  sleep 0.3 # settled before the memory is read
  # Also the program's own share: to the dialog shown, and from the last key
  # sent to the main window shown (the typing itself left out).
  echo "$((shown - start)) $(rss_kb "$running") $((dialog - start + shown - typed)) $cpu $(anon_kb "$running")"
  stop_running
}

# A toolkit program without the program's logic: the time to its window
# named PATTERN shown, and its memory then ("time rss cpu anon").
#   measure_toolkit PATTERN PROGRAM
measure_toolkit() {
  local start listener shown cpu
  listen_window "$1" "$work/toolkit" 10000 && listener=$!
  start=$(now_ms)
  (cd "$work" && exec "$2") >/dev/null 2>&1 &
  running=$!
  mapped_window "$listener"
  cpu=$(cpu_ms "$running")
  read -r _ shown < <(sed -n 2p "$work/toolkit")
  sleep 0.3
  echo "$((shown - start)) $(rss_kb "$running") $cpu $(anon_kb "$running")"
  stop_running
}
# The minimal frame, and the toolkit's calls of the program's windows alone
# (log-in dialog closed as soon as it is up, then a frame of the main
# window's shape).
measure_minimal() { measure_toolkit "^Minimal" "$build/bench/shell/bench_minimal_frame"; }
measure_bare() { measure_toolkit "^Bare main" "$build/bench/shell/bench_bare_main_window"; }

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The lowest and highest of the rounds, "low-high".
spread() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.4f", a/b}'; }
# Prints one program's figures from its file of rounds "time rss own cpu anon
# mtime mrss mcpu manon" (the minimal program's of the same round after it).
report() {
  local name=$1 file=$2 col
  col() { awk -v c="$1" '{print $c}' "$file"; }
  local pt pr po pc pa mt mr mc ma
  pt=$(col 1 | median); pr=$(col 2 | median); po=$(col 3 | median); pc=$(col 4 | median); pa=$(col 5 | median)
  mt=$(col 6 | median); mr=$(col 7 | median); mc=$(col 8 | median); ma=$(col 9 | median)
  awk '{printf "%.4f %.4f %.4f %.4f\n", $1/$6, $3/$6, $2/$7, $4/$8}' "$file" >"$file.r"
  rcol() { awk -v c="$1" '{print $c}' "$file.r"; }
  echo "$name: start to main window ${pt} ms, CPU ${pc} ms, resident ${pr} kB (anonymous ${pa} kB) (median of $runs)"
  echo "$name without the typing: start to log-in dialog plus last key to main window ${po} ms"
  echo "minimal: start to frame ${mt} ms, CPU ${mc} ms, resident ${mr} kB (anonymous ${ma} kB)"
  echo "$name ratios, medians of the rounds' ratios: time $(rcol 1 | median)x (without the typing $(rcol 2 | median)x;" \
    "floor 2x), CPU $(rcol 4 | median)x, memory $(rcol 3 | median)x (floor 1.5x)"
  echo "$name spread of the rounds' ratios: time $(rcol 1 | spread)x, without the typing $(rcol 2 | spread)x," \
    "CPU $(rcol 4 | spread)x, memory $(rcol 3 | spread)x"
}

# Warm-up, not counted.
measure_program >/dev/null
[ -n "$other" ] && measure_program "$other" >/dev/null
measure_minimal >/dev/null
measure_bare >/dev/null

: >"$work/rounds"; : >"$work/other-rounds"; : >"$work/bare-rounds"; : >"$work/other-bare-rounds"
for round in $(seq "$runs"); do
  # Run in this shell (no subshell), so that an abort still stops the
  # program. The round's ratios: each program and the minimal one started
  # one after the other, so that the machine's load of the moment weighs on
  # both; which side goes first alternates from round to round.
  programs() {
    if [ -n "$other" ] && [ $((round % 2)) -eq 0 ]; then
      measure_program "$other" >"$work/o"
      measure_program >"$work/p"
    else
      measure_program >"$work/p"
      if [ -n "$other" ]; then measure_program "$other" >"$work/o"; fi
    fi
  }
  if [ $((round % 2)) -eq 1 ]; then
    measure_minimal >"$work/m"
    measure_bare >"$work/b"
    programs
  else
    programs
    measure_bare >"$work/b"
    measure_minimal >"$work/m"
  fi
  echo "$(cat "$work/p") $(cat "$work/m")" >>"$work/rounds"
  echo "$(cat "$work/b") $(cat "$work/m") $(cat "$work/p")" >>"$work/bare-rounds"
  if [ -n "$other" ]; then
    echo "$(cat "$work/o") $(cat "$work/m")" >>"$work/other-rounds"
    echo "$(cat "$work/b") $(cat "$work/m") $(cat "$work/o")" >>"$work/other-bare-rounds"
  fi
done
report program "$work/rounds"
# Bare "time rss cpu anon", minimal "time rss cpu anon", program "time rss own
# cpu anon".
b=$work/bare-rounds
echo "bare toolkit windows: start to main frame $(awk '{print $1}' "$b" | median) ms," \
  "CPU $(awk '{print $3}' "$b" | median) ms, resident $(awk '{print $2}' "$b" | median) kB" \
  "(anonymous $(awk '{print $4}' "$b" | median) kB)"
echo "bare ratios over minimal, medians of the rounds: time $(awk '{print $1/$5}' "$b" | median)x," \
  "CPU $(awk '{print $3/$7}' "$b" | median)x, memory $(awk '{print $2/$6}' "$b" | median)x"
# over_bare NAME FILE: a program's figures over the bare windows' of the same rounds.
over_bare() {
  echo "$1 over bare, medians of the rounds: time without the typing $(awk '{print $11/$1}' "$2" | median)x" \
    "($(awk '{print $11/$1}' "$2" | spread)), CPU $(awk '{print $12/$3}' "$2" | median)x," \
    "memory $(awk '{print $10/$2}' "$2" | median)x ($(awk '{print $10/$2}' "$2" | spread))"
}
over_bare program "$b"
if [ -n "$other" ]; then
  report other "$work/other-rounds"
  over_bare other "$work/other-bare-rounds"
  paste "$work/rounds" "$work/other-rounds" |
    awk '{printf "%.4f %.4f %.4f %.4f\n", $1/$10, $4/$13, $2/$11, $3/$12}' >"$work/vs"
  echo "program / other, medians of the rounds: time $(awk '{print $1}' "$work/vs" | median)x" \
    "($(awk '{print $1}' "$work/vs" | spread)), without the typing $(awk '{print $4}' "$work/vs" | median)x" \
    "($(awk '{print $4}' "$work/vs" | spread)), CPU $(awk '{print $2}' "$work/vs" | median)x" \
    "($(awk '{print $2}' "$work/vs" | spread)), memory $(awk '{print $3}' "$work/vs" | median)x" \
    "($(awk '{print $3}' "$work/vs" | spread))"
fi
