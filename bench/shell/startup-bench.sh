#!/usr/bin/env bash
# Time from starting the program to its main window shown with the start page
# (log-in typed by xdotool), and its resident memory then, next to the same
# figures for a minimal toolkit program with one frame and one HTML window.
# Needs: xvfb, xdotool; a build with -DSZK_BUILD_BENCH=ON.
#   bench/shell/startup-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
display=:93
Xvfb $display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
ln -s "$root/pics" "$work/pics"
digest=$(printf '%s' bench | md5sum | cut -d' ' -f1)
(cd "$work" && "$build/engine/szkengine-cli" baza.fdb \
  "<BAZA_UTWORZ PLIK_BAZY=\"baza.fdb\" ADMIN_USER=\"bench\" ADMIN_HASLO=\"$digest\"/>" >/dev/null)

now_ms() { date +%s%3N; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

measure_program() {
  local start pid
  start=$(now_ms)
  (cd "$work" && exec "$build/szkola") >/dev/null 2>&1 &
  pid=$!
  local login
  login=$(xdotool search --sync --onlyvisible --name "Logowanie do systemu" | head -1)
  # No window manager under Xvfb: give the dialog the keyboard ourselves.
  xdotool windowfocus --sync "$login"
  sleep 0.2
  xdotool type --delay 0 bench
  xdotool key Tab
  xdotool type --delay 0 bench
  xdotool key Return
  xdotool search --sync --onlyvisible --name "^Vexon" >/dev/null
  sleep 0.3
  # Less the two pauses of this script.
  echo "$(( $(now_ms) - start - 500 )) $(rss_kb $pid)"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
}

measure_minimal() {
  local start pid
  start=$(now_ms)
  "$build/bench/shell/bench_minimal_frame" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name "^Minimal" >/dev/null
  sleep 0.3
  echo "$(( $(now_ms) - start - 300 )) $(rss_kb $pid)"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

p_times=(); p_rss=(); m_times=(); m_rss=()
for _ in $(seq "$runs"); do
  read -r t r < <(measure_program); p_times+=("$t"); p_rss+=("$r")
  read -r t r < <(measure_minimal); m_times+=("$t"); m_rss+=("$r")
done
pt=$(printf '%s\n' "${p_times[@]}" | median); pr=$(printf '%s\n' "${p_rss[@]}" | median)
mt=$(printf '%s\n' "${m_times[@]}" | median); mr=$(printf '%s\n' "${m_rss[@]}" | median)
echo "program: start to main window ${pt} ms, resident ${pr} kB (median of $runs)"
echo "minimal: start to frame ${mt} ms, resident ${mr} kB"
awk -v a="$pt" -v b="$mt" -v c="$pr" -v d="$mr" \
  'BEGIN {printf "ratios: time %.2fx, memory %.2fx\n", a/b, c/d}'
