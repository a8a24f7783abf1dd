#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the default
# database in data/ (created on first start).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${SZK_BUILD_DIR:-$root/build}
if [ ! -x "$build/szkola" ]; then
  echo "The program's window is not built yet; the libraries and the engine are." >&2
  exit 0
fi
mkdir -p "$root/data"
cd "$root/data"
exec "$build/szkola" "$@"
