#!/usr/bin/env bash
# Installs what is missing, checks that includes follow the folder layers,
# builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
python3 "$root/scripts/check-includes.py"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
build=${SZK_BUILD_DIR:-$root/build}
cd "$build"
export LANG=${LANG:-C.UTF-8}
# A throwaway PostgreSQL server for the engine's server back end, stopped
# on the way out (SZK_SKIP_PG=1 leaves it out; its cases are then skipped).
if [ "${SZK_SKIP_PG:-0}" != 1 ] && [ -z "${SZK_PG_HOST:-}" ]; then
  eval "$("$root/scripts/pg-server.sh" start)"
  trap '"$root/scripts/pg-server.sh" stop "$SZK_PG_DIR"' EXIT
fi
ctest --output-on-failure -j "${SZK_JOBS:-$(nproc)}"
# The engine's fuzz target under AddressSanitizer, a fixed number of runs
# from the checked-in corpus (SZK_SKIP_FUZZ=1 leaves it out).
if [ "${SZK_SKIP_FUZZ:-0}" != 1 ]; then
  "$root/scripts/fuzz.sh"
fi
