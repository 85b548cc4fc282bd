#!/bin/sh
# Builds the benchmarks in Release and runs them on generated solutions:
#   1. every Google Benchmark of vkt_bench_solution (sizes small to large),
#      the workbook conversions of the exported CSV each way among them;
#   2. a one-shot open (and save) of the large solution's string tables
#      (--strings-only) in a fresh process, with its peak memory: through
#      /usr/bin/time -v when present ("Maximum resident set size"), and always
#      the process's own VmHWM; then that open (and save) against xmllint
#      --noout over the same files, in turn five times (medians and ratio),
#      and the peak per string of the 10,000-, 20,000- and 40,000-ID solutions;
#   3. the console build tool on a fresh copy of those string tables, timed as
#      a whole process (open, build of every group, exit);
#   4. every kind: the large solution with every kind (images, melodies,
#      menus, PLMN, theme, view definitions, setting, engine items): its open
#      with each kind's share, the unchanged save checked file by file (size,
#      mtime, hash), the build with a hash of its outputs and a build without
#      a change checked the same way; each kind's load at 10,000 against
#      20,000 IDs; the workspace tree fill and the string editor's document
#      of 20,000 labels (window-free); once the whole studio under Xvfb, open
#      to tree shown.
# Extra arguments go to vkt_bench_solution, e.g.
#   sh bench/run.sh --benchmark_filter='BM_Open|BM_Save'
# BUILD_DIR chooses the build folder (default: build-release).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-release}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVKT_BUILD_TESTS=OFF \
  -DVKT_BUILD_UI=ON -DVKT_BUILD_BENCH=ON >/dev/null
ninja -C "$build" vkt_gen_solution vkt_bench_solution vkt_bench_peak vktconsole vkt_resources vkt_bench_ui \
  vkt_bench_studio

bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-bench-run-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
     "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== benchmarks"
"$bin/vkt_bench_solution" --benchmark_counters_tabular=true "$@"

echo "== peak memory: one open of the large solution (string tables only)"
solution=$("$bin/vkt_gen_solution" --size large --strings-only "$work/large")
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vkt_bench_peak" open "$solution" 2>"$work/time.txt"
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  echo "(/usr/bin/time not found: VmHWM of the process only)"
  "$bin/vkt_bench_peak" open "$solution"
fi

echo "== open against the XML parser alone: the large solution's string tables, fresh processes in turn, five times each"
# A: vkt_bench_peak open (open, then save unchanged); B: xmllint --noout over
# the same XML files. Wall and CPU (user + system) seconds of each whole
# process; the medians and their ratio A/B. Taking them in turn keeps the
# ratio meaningful on a machine whose speed drifts.
find "$(dirname "$solution")" -name '*.xml' >"$work/xmlfiles.txt"
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
measure() {  # appends "wall cpu" of one run of the command to the file $1
  out=$1
  shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %U %S' -o "$work/one.txt" "$@" >"$work/cmd.txt" 2>&1 || true
    awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$work/one.txt" >>"$out"
  else
    start=$(date +%s.%N)
    "$@" >"$work/cmd.txt" 2>&1 || true
    awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.3f 0\n", e - s}' >>"$out"
  fi
}
: >"$work/open.txt"
: >"$work/xmllint.txt"
: >"$work/openonly.txt"
for run in 1 2 3 4 5; do
  measure "$work/open.txt" "$bin/vkt_bench_peak" open "$solution"
  sed -n 's/^open: \([0-9.]*\) s$/\1/p' "$work/cmd.txt" >>"$work/openonly.txt"
  measure "$work/xmllint.txt" xargs xmllint --noout <"$work/xmlfiles.txt"
done
openWall=$(cut -d' ' -f1 "$work/open.txt" | median)
openCpu=$(cut -d' ' -f2 "$work/open.txt" | median)
lintWall=$(cut -d' ' -f1 "$work/xmllint.txt" | median)
lintCpu=$(cut -d' ' -f2 "$work/xmllint.txt" | median)
echo "open+save process: median wall $openWall s, cpu $openCpu s (the open alone: median $(median <"$work/openonly.txt") s wall)"
echo "xmllint --noout:   median wall $lintWall s, cpu $lintCpu s ($(wc -l <"$work/xmlfiles.txt") files)"
awk -v a="$openWall" -v b="$lintWall" -v c="$openCpu" -v d="$lintCpu" \
  'BEGIN {printf "ratio open/xmllint: wall %.2f, cpu %.2f\n", a / b, (d > 0 ? c / d : 0)}'

echo "== peak memory per string: open of the 10,000-, 20,000- and 40,000-ID solutions"
for ids in 10000 20000 40000; do
  sized=$("$bin/vkt_gen_solution" --size large --strings-only --ids "$ids" "$work/ids$ids" 2>"$work/gen.txt")
  strings=$(sed -n 's/.* files, \([0-9]*\) strings,.*/\1/p' "$work/gen.txt")
  peak=$("$bin/vkt_bench_peak" open "$sized" | sed -n 's/^Peak resident set size (VmHWM): \([0-9]*\) kB$/\1/p')
  awk -v i="$ids" -v s="$strings" -v p="$peak" \
    'BEGIN {printf "%d IDs: %d strings, peak %.0f MiB, %.2f KiB a string\n", i, s, p / 1024, (s > 0 ? p / s : 0)}'
  rm -rf "$work/ids$ids"
done

echo "== peak memory: open and build of the large solution (string tables only)"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vkt_bench_peak" build "$solution" 2>"$work/time.txt" || true
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  "$bin/vkt_bench_peak" build "$solution" || true
fi

echo "== console build of the large solution's string tables (one process: open, build every group, exit)"
fresh=$("$bin/vkt_gen_solution" --size large --strings-only "$work/console")
start=$(date +%s.%N)
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vktconsole" -build -Project "$fresh" >"$work/console.txt" 2>"$work/time.txt" || true
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  "$bin/vktconsole" -build -Project "$fresh" >"$work/console.txt" 2>&1 || true
fi
echo "console: $(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.3f s", e - s}'), last line: $(tail -n 1 "$work/console.txt")"

echo "== every kind: the large solution with every kind beside its string tables"
kinds=$("$bin/vkt_gen_solution" --size large "$work/kinds" 2>"$work/gen.txt")
cat "$work/gen.txt"
# Open with each kind's share, the unchanged save compared file by file, the
# build with the hash of its outputs (the same hash before and after a change
# elsewhere means the same bytes), a build without a change.
"$bin/vkt_bench_peak" kinds "$kinds" || echo "(a check of the all-kinds solution FAILED: see above)"

echo "== every kind: each kind's load alone (median of three) at 10,000 and 20,000 IDs (ratio 2 is linear)"
"$bin/vkt_gen_solution" --size large --ids 10000 "$work/kinds10k" >/dev/null 2>&1
"$bin/vkt_bench_peak" load "$work/kinds10k/bench.xml" | sed -n 's/^kind: //p' >"$work/load10.txt"
"$bin/vkt_bench_peak" load "$kinds" | sed -n 's/^kind: //p' >"$work/load20.txt"
rm -rf "$work/kinds10k"
# The last "<seconds> s" of a line is the kind's load alone, the steadier
# figure; the engine kinds keep a fixed number of items at every size.
awk '
  function alone(line,   i, n, f, v) { n = split(line, f, " "); v = 0; for (i = 2; i <= n; ++i) if (f[i] == "s") v = f[i - 1]; return v }
  NR == FNR { if ($1 !~ /^\(/) ten[$1] = alone($0); next }
  $1 !~ /^\(/ {
    k = $1; a = ten[k]; b = alone($0); r = (a > 0 ? b / a : 0)
    if (k == "ime" || k == "handwriting" || k == "font" || k == "3rd") verdict = "a fixed number of items"
    else if (a < 0.01) verdict = "too small to compare"
    else verdict = (r > 2.5 ? "WORSE than linear" : "linear or better")
    printf "%-12s 10,000 IDs %8.4f s   20,000 IDs %8.4f s   ratio %5.2f   %s\n", k, a, b, r, verdict
  }' "$work/load10.txt" "$work/load20.txt"

echo "== the studio's window-free work: the workspace tree fill of the all-kinds solution"
"$bin/vkt_bench_ui" tree "$kinds" || echo "(the tree fill FAILED)"
echo "== the studio's window-free work: the string editor on a table of 20,000 labels"
"$bin/vkt_bench_ui" strings 20000 || echo "(the string editor load FAILED)"

echo "== the whole studio under Xvfb: open of the all-kinds solution to the workspace tree shown"
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1600x1200x24" "$bin/vkt_bench_studio" "$kinds" 2>"$work/studio.txt" ||
    { echo "(the studio run FAILED)"; tail -n 5 "$work/studio.txt"; }
else
  echo "(xvfb-run not found: skipped)"
fi
echo "== load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
