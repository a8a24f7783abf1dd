#!/usr/bin/env bash
# Runs the pupil-search benchmark under its own X server; builds nothing.
# Needs xvfb-run, python3 and a build with -DSZK_BUILD_BENCH=ON. The database
# of generated persons is made on the first run and kept for the next ones.
#   cmake --build BUILD_DIR --target bench_pupil_search
#   bench/lists/pupil-search-bench.sh [BUILD_DIR] [--dir DIR] [--count N] [--runs R] [--case TEXT]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
shift || true
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bench/lists/bench_pupil_search" "$@"
