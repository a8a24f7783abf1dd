# Sourced by the start-up scripts (root and build set): a work folder
# removed on exit, an Xvfb display of its own, a home of its own, and a
# database with the operator "bench" (password "bench"): new, or of
# SZK_BENCH_PERSONS generated persons.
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
# A free display number, chosen by the server itself, or the one that
# SZK_BENCH_DISPLAY names (a number).
if [ -n "${SZK_BENCH_DISPLAY:-}" ]; then
  Xvfb ":$SZK_BENCH_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  echo "$SZK_BENCH_DISPLAY" >"$work/display"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
fi
xvfb=$!
for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.01; done
export DISPLAY=:$(head -1 "$work/display")
for _ in $(seq 500); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.01; done
export GDK_GL=disable
# No operator name remembered from an earlier log-in on this machine (the
# dialog would then start in the password field), and the same caches for
# every program measured.
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache

ln -s "$root/pics" "$work/pics"
digest=$(printf '%s' bench | md5sum | cut -d' ' -f1)
# new_database FILE: a database with only the operator.
new_database() {
  "$build/engine/szkengine-cli" "$1" \
    "<BAZA_UTWORZ PLIK_BAZY=\"$1\" ADMIN_USER=\"bench\" ADMIN_HASLO=\"$digest\"/>" >/dev/null
}
# SZK_BENCH_PERSONS=N: the database holds N generated persons (made once by
# scripts/generate-test-persons.py, seed 7, and kept in SZK_BENCH_CACHE);
# each session logs in to a copy of it.
if [ -n "${SZK_BENCH_PERSONS:-}" ]; then
  cache=${SZK_BENCH_CACHE:-/tmp/szk-startup-bench}
  kept=$cache/persons-$SZK_BENCH_PERSONS.fdb
  if [ ! -f "$kept" ]; then
    mkdir -p "$cache"
    rm -f "$kept.new"
    new_database "$kept.new"
    python3 "$root/scripts/generate-test-persons.py" "$kept.new" "$SZK_BENCH_PERSONS" --seed 7 >/dev/null
    mv "$kept.new" "$kept"
  fi
  cp "$kept" "$work/baza.fdb"
else
  (cd "$work" && new_database baza.fdb)
fi

# listen_window TITLE_PATTERN OUT_FILE TIMEOUT_MS: starts listening for the
# mapping of a window whose name matches; returns once the listener is ready.
# Its line "ID MS" goes to OUT_FILE.
listen_window() {
  "$build/bench/shell/bench_wait_mapped" "$1" "$3" >"$2" &
  for _ in $(seq 2000); do
    [ "$(head -1 "$2" 2>/dev/null)" = ready ] && return 0
    sleep 0.005
  done
  echo "no listener for \"$1\"" >&2
  return 1
}
