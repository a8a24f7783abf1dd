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
exec ctest --output-on-failure -j "${SZK_JOBS:-$(nproc)}"
