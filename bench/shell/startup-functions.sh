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
. "$root/bench/shell/startup-session.sh"

listen_window "Logowanie do systemu" "$work/login" 600000 && login=$!
listen_window "^Vexon" "$work/main" 600000 && main=$!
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
# The tool loses the object of code whose file pages the program gives back
# ("???"): such a function counts for the object whose symbols name it.
cat >"$work/list.py" <<'EOF'
import re
import subprocess
import sys

defined = set(
    line.split()[-1]
    for line in subprocess.run(["nm", "--defined-only", sys.argv[2]], capture_output=True, text=True,
                               check=True).stdout.splitlines()
    if line.split()
)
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
        if m.group(1) == "fn" and objects.get(current) in (sys.argv[2], "???"):
            seen.append(m.group(2))
done = set()
for key in seen:
    name = names.get(key, "")
    if (not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.$]*", name) or name.startswith("_GLOBAL__sub_I_") or
            name not in defined):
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
