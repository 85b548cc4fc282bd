#!/bin/sh
# Builds the benchmarks in Release and runs them on generated solutions:
#   1. every Google Benchmark of vkt_bench_solution (sizes small to large),
#      the workbook conversions of the exported CSV each way among them;
#   2. a one-shot open (and save) of the large solution in a fresh process,
#      with its peak memory: through /usr/bin/time -v when present
#      ("Maximum resident set size"), and always the process's own VmHWM;
#   3. the console build tool on a fresh copy of the large solution, timed as
#      a whole process (open, build of every group, exit).
# Extra arguments go to vkt_bench_solution, e.g.
#   sh bench/run.sh --benchmark_filter='BM_Open|BM_Save'
# BUILD_DIR chooses the build folder (default: build-release).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-release}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVKT_BUILD_TESTS=OFF \
  -DVKT_BUILD_UI=OFF -DVKT_BUILD_BENCH=ON >/dev/null
ninja -C "$build" vkt_gen_solution vkt_bench_solution vkt_bench_peak vktconsole vkt_resources

bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-bench-run-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
     "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"

echo "== benchmarks"
"$bin/vkt_bench_solution" --benchmark_counters_tabular=true "$@"

echo "== peak memory: one open of the large solution"
solution=$("$bin/vkt_gen_solution" --size large "$work/large")
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vkt_bench_peak" open "$solution" 2>"$work/time.txt"
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  echo "(/usr/bin/time not found: VmHWM of the process only)"
  "$bin/vkt_bench_peak" open "$solution"
fi

echo "== peak memory: open and build of the large solution"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vkt_bench_peak" build "$solution" 2>"$work/time.txt" || true
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  "$bin/vkt_bench_peak" build "$solution" || true
fi

echo "== console build of the large solution (one process: open, build every group, exit)"
fresh=$("$bin/vkt_gen_solution" --size large "$work/console")
start=$(date +%s.%N)
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vktconsole" -build -Project "$fresh" >"$work/console.txt" 2>"$work/time.txt" || true
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  "$bin/vktconsole" -build -Project "$fresh" >"$work/console.txt" 2>&1 || true
fi
echo "console: $(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.3f s", e - s}'), last line: $(tail -n 1 "$work/console.txt")"
