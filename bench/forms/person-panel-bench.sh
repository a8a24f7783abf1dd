#!/usr/bin/env bash
# Runs the person-panel benchmark under its own X server; builds nothing.
# Needs xvfb-run, python3 and a build with -DSZK_BUILD_BENCH=ON. The database
# of generated persons is made on the first run and kept for the next ones.
#   cmake --build BUILD_DIR --target bench_person_panel
#   bench/forms/person-panel-bench.sh [BUILD_DIR] [--dir DIR] [--count N]... [--runs R] [--clock wall|cpu]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
shift || true
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bench/forms/bench_person_panel" "$@"
