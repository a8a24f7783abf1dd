#!/usr/bin/env bash
# Configures and builds into build/ (or $SZK_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SZK_BUILD_DIR:-$root/build}
export CCACHE_BASEDIR=$root
# A clone in another folder reuses the cache (paths under root are hashed
# relative to it, and the build folder is left out of the hash).
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
jobs=${SZK_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j "$jobs"
