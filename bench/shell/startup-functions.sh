#!/usr/bin/env bash
# Writes the lists of the functions that run from the program's start to its
# main window shown (log-in typed, as in startup-bench.sh), one mangled name
# a line: the program's own into cmake/StartupFunctions.txt, the engine
# library's into cmake/EngineStartupFunctions.txt. Each link puts its list
# together, ahead of the rest of the code. Run it again after larger
# changes to the start-up path; names no longer found are only left out.
# Needs: valgrind, xvfb, xdotool; a build with -DSZK_BUILD_BENCH=ON.
#   bench/shell/startup-functions.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.01; done
export DISPLAY=:$(head -1 "$work/display")
for _ in $(seq 500); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.01; done
export GDK_GL=disable
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
ln -s "$root/pics" "$work/pics"
digest=$(printf '%s' bench | md5sum | cut -d' ' -f1)
(cd "$work" && "$build/engine/szkengine-cli" baza.fdb \
  "<BAZA_UTWORZ PLIK_BAZY=\"baza.fdb\" ADMIN_USER=\"bench\" ADMIN_HASLO=\"$digest\"/>" >/dev/null)

listen_window() {
  "$build/bench/shell/bench_wait_mapped" "$1" 600000 >"$2" &
  for _ in $(seq 5000); do
    [ "$(head -1 "$2" 2>/dev/null)" = ready ] && return 0
    sleep 0.01
  done
  echo "no listener for \"$1\"" >&2
  return 1
}

listen_window "Logowanie do systemu" "$work/login" && login=$!
listen_window "^Vexon" "$work/main" && main=$!
(cd "$work" && exec valgrind --tool=callgrind --callgrind-out-file="$work/profile" --demangle=no \
  --dump-instr=no --collect-jumps=no "$build/szkola") >"$work/log" 2>&1 &
running=$!
wait "$login"
read -r id _ < <(sed -n 2p "$work/login")
xdotool windowfocus --sync "$id" key --delay 0 b e n c h Tab b e n c h Return
wait "$main"
# The first paints and idle handlers after the mapping count too.
sleep 2
callgrind_control -d "$running" >/dev/null 2>&1
kill "$running"
wait "$running" 2>/dev/null || true
running=

# The functions with a cost under one object, sorted (a new profile changes
# few lines); the static initialisers are placed by a pattern of their own.
cat >"$work/list.py" <<'EOF'
import re
import sys

names, objects, current, seen = {}, {}, None, []
for line in open(sys.argv[1], errors="replace"):
    line = line.rstrip("\n")
    m = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
    if m:
        if m.group(3):
            objects[m.group(2)] = m.group(3)
        if m.group(1) == "ob":
            current = m.group(2)
        continue
    m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
    if m:
        if m.group(3):
            names[m.group(2)] = m.group(3)
        if m.group(1) == "fn" and objects.get(current) == sys.argv[2]:
            seen.append(m.group(2))
done = set()
for key in seen:
    name = names.get(key, "")
    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.$]*", name) or name.startswith("_GLOBAL__sub_I_"):
        continue
    # A complete constructor or destructor (C1, D1) is an alias of the base
    # one (C2, D2), whose name the code's section carries.
    for variant in (name, re.sub(r"([CD])1([EI])", r"\g<1>2\2", name)):
        done.add(variant)
print("\n".join(sorted(done)))
EOF
python3 "$work/list.py" "$work/profile.1" "$build/szkola" >"$root/cmake/StartupFunctions.txt"
python3 "$work/list.py" "$work/profile.1" "$build/libszkengine.so" >"$root/cmake/EngineStartupFunctions.txt"
wc -l "$root/cmake/StartupFunctions.txt" "$root/cmake/EngineStartupFunctions.txt"
