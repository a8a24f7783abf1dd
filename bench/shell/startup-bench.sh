#!/usr/bin/env bash
# Time from starting the program to its main window shown with the start page
# (log-in typed by xdotool), and its resident memory then, next to the same
# figures for a minimal toolkit program with one frame and one HTML window.
# Needs: xvfb, xdotool; a build with -DSZK_BUILD_BENCH=ON (bench_wait_mapped).
#   bench/shell/startup-bench.sh [BUILD_DIR] [RUNS]
# A window counts as shown when the X server reports it mapped (listened
# for, not polled: a poller's requests would slow both programs' start); both
# programs start once unmeasured, so that the X server's caches are warm for
# either, and without the toolkit's GL probe, whose memory varies from run to
# run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
running=
xvfb=
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.01; done
export DISPLAY=:$(head -1 "$work/display")
for _ in $(seq 500); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.01; done
export GDK_GL=disable
# A home of its own for both programs: no operator name remembered from an
# earlier log-in on this machine (the dialog would then start in the password
# field), and the same caches for either.
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache

ln -s "$root/pics" "$work/pics"
digest=$(printf '%s' bench | md5sum | cut -d' ' -f1)
(cd "$work" && "$build/engine/szkengine-cli" baza.fdb \
  "<BAZA_UTWORZ PLIK_BAZY=\"baza.fdb\" ADMIN_USER=\"bench\" ADMIN_HASLO=\"$digest\"/>" >/dev/null)

now_ms() { date +%s%3N; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

# Starts listening for the mapping of a window whose name matches; returns
# once the listener is ready. Its line "ID MS" goes to the file $2.
listen_window() {
  "$build/bench/shell/bench_wait_mapped" "$1" 10000 >"$2" &
  for _ in $(seq 500); do
    [ "$(head -1 "$2" 2>/dev/null)" = ready ] && return 0
    sleep 0.005
  done
  echo "no listener for \"$1\"" >&2
  return 1
}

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
  local start login main id shown
  # Nothing remembered from the run before (the operator's name would move
  # the dialog's focus to the password field); the caches stay.
  find "$HOME" -mindepth 1 -maxdepth 1 ! -name .cache -exec rm -rf {} +
  listen_window "Logowanie do systemu" "$work/login" && login=$!
  listen_window "^Vexon" "$work/main" && main=$!
  start=$(now_ms)
  (cd "$work" && exec "$build/szkola") >/dev/null 2>&1 &
  running=$!
  mapped_window "$login"
  read -r id dialog < <(sed -n 2p "$work/login")
  # No window manager under Xvfb: give the dialog the keyboard ourselves,
  # and type the log-in with one xdotool (a process per key would be
  # measured too).
  xdotool windowfocus --sync "$id" key --delay 0 b e n c h Tab b e n c h Return
  typed=$(now_ms)
  mapped_window "$main"
  read -r _ shown < <(sed -n 2p "$work/main")
  sleep 0.3 # settled before the memory is read
  # Also the program's own share: to the dialog shown, and from the last key
  # sent to the main window shown (the typing itself left out).
  echo "$((shown - start)) $(rss_kb "$running") $((dialog - start + shown - typed))"
  stop_running
}

measure_minimal() {
  local start minimal shown
  listen_window "^Minimal" "$work/minimal" && minimal=$!
  start=$(now_ms)
  "$build/bench/shell/bench_minimal_frame" >/dev/null 2>&1 &
  running=$!
  mapped_window "$minimal"
  read -r _ shown < <(sed -n 2p "$work/minimal")
  sleep 0.3
  echo "$((shown - start)) $(rss_kb "$running")"
  stop_running
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The lowest and highest of the rounds, "low-high".
spread() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }

# Warm-up, not counted.
measure_program >/dev/null
measure_minimal >/dev/null

p_times=(); p_rss=(); p_own=(); m_times=(); m_rss=()
r_time=(); r_own=(); r_rss=()
for _ in $(seq "$runs"); do
  # Run in this shell (no subshell), so that an abort still stops the program.
  measure_program >"$work/m"; read -r t r o <"$work/m"; p_times+=("$t"); p_rss+=("$r"); p_own+=("$o")
  measure_minimal >"$work/m"; read -r mt mr <"$work/m"; m_times+=("$mt"); m_rss+=("$mr")
  # The round's ratios: the two programs started one after the other, so
  # that the machine's load of the moment weighs on both.
  r_time+=("$(awk -v a="$t" -v b="$mt" 'BEGIN {printf "%.4f", a/b}')")
  r_own+=("$(awk -v a="$o" -v b="$mt" 'BEGIN {printf "%.4f", a/b}')")
  r_rss+=("$(awk -v a="$r" -v b="$mr" 'BEGIN {printf "%.4f", a/b}')")
done
pt=$(printf '%s\n' "${p_times[@]}" | median); pr=$(printf '%s\n' "${p_rss[@]}" | median)
po=$(printf '%s\n' "${p_own[@]}" | median)
mt=$(printf '%s\n' "${m_times[@]}" | median); mr=$(printf '%s\n' "${m_rss[@]}" | median)
rt=$(printf '%s\n' "${r_time[@]}" | median); ro=$(printf '%s\n' "${r_own[@]}" | median)
rr=$(printf '%s\n' "${r_rss[@]}" | median)
echo "program: start to main window ${pt} ms, resident ${pr} kB (median of $runs)"
echo "program without the typing: start to log-in dialog plus last key to main window ${po} ms"
echo "minimal: start to frame ${mt} ms, resident ${mr} kB"
echo "ratios, medians of the rounds' ratios: time ${rt}x (without the typing ${ro}x; floor 2x), memory ${rr}x (floor 1.5x)"
echo "spread of the rounds' ratios: time $(printf '%s\n' "${r_time[@]}" | spread)x," \
  "without the typing $(printf '%s\n' "${r_own[@]}" | spread)x, memory $(printf '%s\n' "${r_rss[@]}" | spread)x"
