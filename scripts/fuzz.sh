#!/usr/bin/env bash
# Builds the engine's fuzz target with clang (AddressSanitizer) and runs it a
# fixed number of times from the checked-in corpus; prints the edge coverage.
# SZK_FUZZ_RUNS (default 60000) and SZK_FUZZ_BUILD_DIR change the run. The
# run also stops at SZK_FUZZ_SECONDS (default 1200), whatever the mutations
# find; the log then says how many of the runs were made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SZK_FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${SZK_FUZZ_RUNS:-60000}
seconds=${SZK_FUZZ_SECONDS:-1200}
jobs=${SZK_JOBS:-$(nproc)}
# Cached as scripts/build.sh caches: a clone in another folder hits (its
# debug information would otherwise put the build folder into every hash).
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSZK_FUZZ=ON -DSZK_BUILD_TESTS=OFF -DSZK_UNITY=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target szkengine-fuzz szkreport-fuzz
# The corpus is copied: the run adds what it finds to its own copy only. It
# holds command texts and spreadsheet files (sheet-*.bin, a 0xFE byte in front:
# the hostile and honest sheets of the engine's tests, written by
# SZK_SHEET_CORPUS=<folder> test_engine --gtest_filter='SpreadsheetLimitsTest.*'),
# read by ARKUSZ_KALK DANE and sent on to the pupils' and teachers' imports.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/engine/fuzz/corpus/* "$work/"
log="$work/fuzz.log"
# The legacy spreadsheet reader runs in a child process that a crafted file
# may crash on purpose (the engine then refuses the file): those reports are
# many and expected, so they are not symbolised. A failing input of the run
# itself is replayed with symbols. Every such child is a fork of the run's
# process, whose page tables the kernel copies: the freed memory held back
# to catch a use after free is kept at 32 MB (the default 256 MB made the
# forks most of the run's time).
artifacts="$work/artifacts"
mkdir -p "$artifacts"
started=$(date +%s)
if ! ASAN_OPTIONS=detect_leaks=0:symbolize=0:quarantine_size_mb=32 "$build/engine/szkengine-fuzz" -runs="$runs" -seed=1 \
  -max_total_time="$seconds" -max_len=262144 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" >"$log" 2>&1; then
  tail -n 60 "$log"
  # The run's own failing input is the last one written.
  failed=$(ls -t "$artifacts" | head -n 1)
  if [ -n "$failed" ]; then
    echo "fuzz: replaying $failed" >&2
    ASAN_OPTIONS=detect_leaks=0 timeout 120 "$build/engine/szkengine-fuzz" -timeout=30 \
      "$artifacts/$failed" 2>&1 | tail -n 80 || true
  fi
  echo "fuzz: the run failed" >&2
  exit 1
fi
elapsed=$(($(date +%s) - started))
edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
made=$(grep -o '^stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
slowest=$(grep -o '^stat::slowest_unit_time_sec: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
echo "fuzz: ${made:-?} of $runs runs in $elapsed s (slowest input ${slowest:-?} s), edge coverage $edges edges ($features features)"
if [ "${made:-0}" -lt "$runs" ]; then
  echo "fuzz: stopped at the time limit of $seconds s, $((runs - ${made:-0})) runs not made" >&2
fi

# The report file reader: a short run from its own corpus.
report_runs=${SZK_REPORT_FUZZ_RUNS:-5000}
report_work=$(mktemp -d)
trap 'rm -rf "$work" "$report_work"' EXIT
cp "$root"/reports/fuzz/corpus/* "$report_work/"
if ! ASAN_OPTIONS=detect_leaks=0 "$build/szkreport-fuzz" -runs="$report_runs" -seed=1 -max_len=65536 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$report_work" >"$work/report-fuzz.log" 2>&1; then
  tail -n 60 "$work/report-fuzz.log"
  echo "fuzz: the report file run failed" >&2
  exit 1
fi
echo "fuzz: report file reader, $report_runs runs"
