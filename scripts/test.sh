#!/usr/bin/env bash
# Installs what is missing, checks that includes follow the folder layers,
# builds, and runs every test (GUI tests under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
python3 "$root/scripts/check-includes.py"
"$root/scripts/build.sh"
build=${SZK_BUILD_DIR:-$root/build}
cd "$build"
export LANG=${LANG:-C.UTF-8}
ctest --output-on-failure -j "${SZK_JOBS:-$(nproc)}"
# The engine's fuzz target under AddressSanitizer, a fixed number of runs
# from the checked-in corpus (SZK_SKIP_FUZZ=1 leaves it out).
if [ "${SZK_SKIP_FUZZ:-0}" != 1 ]; then
  "$root/scripts/fuzz.sh"
fi
