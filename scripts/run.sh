#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in data/ (its
# working directory: "szkola.ini", the database file and "pics" are looked
# for there). On the first start the database file is created and the
# program asks for the first administrator's user name and password.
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
# Icons read at run time from the working directory.
if [ -d "$root/pics" ] && [ ! -e "$root/data/pics" ]; then
  ln -s ../pics "$root/data/pics"
fi
cd "$root/data"
exec "$build/szkola" "$@"
