#!/bin/sh
# Builds the benchmarks in Release and runs them on generated solutions:
#   1. every Google Benchmark of vkt_bench_solution (sizes small to large),
#      the workbook conversions of the exported CSV each way among them;
#   2. the floors, each paired with what it bounds (the two whole processes
#      in turn, medians of every figure and of the pairwise ratios):
#      - the parse floor (vkt_bench_floor sax: libxml2's SAX2 parser with
#        the model's options and empty callbacks over the XML files the open
#        reads) against the open of the large solution's string tables, that
#        open with an unchanged save, and the open of the all-kinds solution;
#      - the durable-write floor (vkt_bench_floor write: the solution's files
#        read, the build's outputs written as the model writes a file, each
#        flushed to disk with its folder) against the console build of the
#        all-kinds solution, each on a fresh copy;
#   3. peak memory: the open of the string tables (through /usr/bin/time -v
#      when present, and the process's own VmHWM), per string at 10,000 /
#      20,000 / 40,000 IDs, the open and build, the console build of the
#      all-kinds solution at 20,000 and 40,000 IDs;
#   4. the console build's file-system calls (stat and folder reads of its
#      main thread, through strace when present) at 10,000 and 20,000 IDs;
#   5. every kind: the all-kinds solution's open with each kind's share, the
#      unchanged save checked file by file (size, mtime, hash), the build
#      with a hash of its outputs and a build without a change checked the
#      same way; each kind's load alone at 10,000 / 20,000 / 40,000 IDs with
#      its growth per doubling, and beside it the workbook exchange's (the
#      CSV export and import and both converters of step 1) at 5,000 /
#      10,000 / 20,000 IDs, each the sizes in turn in five rounds, the
#      medians of the rounds' times and of each round's growth; the
#      workspace tree fill and the string editor's document of 20,000
#      labels (window-free); once the whole studio under Xvfb, open to
#      tree shown.
# Extra arguments go to vkt_bench_solution, e.g.
#   sh bench/run.sh --benchmark_filter='BM_Open|BM_Save'
# BUILD_DIR chooses the build folder (default: build-release); PAIRS the
# number of paired runs (default 7, at least 5).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-release}
pairs=${PAIRS:-7}
[ "$pairs" -ge 5 ] || pairs=5

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVKT_BUILD_TESTS=OFF \
  -DVKT_BUILD_UI=ON -DVKT_BUILD_BENCH=ON >/dev/null
ninja -C "$build" vkt_gen_solution vkt_bench_solution vkt_bench_peak vkt_bench_floor vktconsole vkt_resources \
  vkt_bench_ui vkt_bench_studio

bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-bench-run-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
     "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== benchmarks"
status=0
"$bin/vkt_bench_solution" --benchmark_counters_tabular=true "$@" >"$work/solution.txt" || status=$?
cat "$work/solution.txt"
[ "$status" -eq 0 ] || exit "$status"

echo "== the solutions: the large one's string tables alone, and every kind at 10,000, 20,000 and 40,000 IDs"
solution=$("$bin/vkt_gen_solution" --size large --strings-only "$work/large")
kinds=$("$bin/vkt_gen_solution" --size large "$work/kinds" 2>"$work/gen.txt")
cat "$work/gen.txt"
kinds10=$("$bin/vkt_gen_solution" --size large --ids 10000 "$work/kinds10k" 2>/dev/null)
kinds40=$("$bin/vkt_gen_solution" --size large --ids 40000 "$work/kinds40k" 2>"$work/gen40.txt")
sed -n 1p "$work/gen40.txt"
find "$(dirname "$solution")" -name '*.xml' | sort >"$work/strings.list"
find "$(dirname "$kinds")" -name '*.xml' | sort >"$work/kinds.list"

# ----- paired whole-process timings -------------------------------------------------------------
median() { sort -g | awk '{v[NR] = $1} END {print (NR ? v[int((NR + 1) / 2)] : 0)}'; }
# Appends "wall cpu peak-KiB" of one run of the command to the file $1.
timed() {
  out=$1
  shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %U %S %M' -o "$work/one.txt" "$@" >"$work/cmd.txt" 2>&1 || true
    awk '{printf "%.3f %.3f %d\n", $1, $2 + $3, $4}' "$work/one.txt" >>"$out"
  else
    start=$(date +%s.%N)
    "$@" >"$work/cmd.txt" 2>&1 || true
    awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.3f 0 0\n", e - s}' >>"$out"
  fi
}
# pair LABEL A B: the functions A and B (each readies what it needs and
# times its command with `timed "$1" ...`) run in turn, once each unmeasured
# first, then $pairs times; prints the medians of both and of the pairwise
# ratios A/B, and leaves "<wall ratio>" in $work/ratio.txt.
pair() {
  label=$1
  a=$2
  b=$3
  : >"$work/a.txt"
  : >"$work/b.txt"
  $a "$work/warm.txt"
  $b "$work/warm.txt"
  i=0
  while [ "$i" -lt "$pairs" ]; do
    $a "$work/a.txt"
    $b "$work/b.txt"
    i=$((i + 1))
  done
  paste -d' ' "$work/a.txt" "$work/b.txt" >"$work/ab.txt"
  aw=$(cut -d' ' -f1 "$work/ab.txt" | median)
  ac=$(cut -d' ' -f2 "$work/ab.txt" | median)
  ap=$(cut -d' ' -f3 "$work/ab.txt" | median)
  bw=$(cut -d' ' -f4 "$work/ab.txt" | median)
  bc=$(cut -d' ' -f5 "$work/ab.txt" | median)
  rw=$(awk '$4 > 0 {print $1 / $4}' "$work/ab.txt" | median)
  rc=$(awk '$5 > 0 {print $2 / $5}' "$work/ab.txt" | median)
  lo=$(awk '$4 > 0 {print $1 / $4}' "$work/ab.txt" | sort -g | head -n 1)
  hi=$(awk '$4 > 0 {print $1 / $4}' "$work/ab.txt" | sort -g | tail -n 1)
  awk -v l="$label" -v aw="$aw" -v ac="$ac" -v ap="$ap" -v bw="$bw" -v bc="$bc" -v rw="$rw" -v rc="$rc" -v lo="$lo" \
    -v hi="$hi" -v n="$pairs" 'BEGIN {
      printf "%s (%d pairs): median wall %.3f s, cpu %.3f s, peak %.0f MiB; floor median wall %.3f s, cpu %.3f s\n", l, n, aw, ac, ap / 1024, bw, bc
      printf "  ratio to the floor: median %.2f wall (%.2f to %.2f), %.2f cpu\n", rw, lo, hi, rc
    }'
  echo "$rw" >"$work/ratio.txt"
}
verdict() {  # verdict GOAL: says whether the last pair's wall ratio is within the goal
  awk -v r="$(cat "$work/ratio.txt")" -v g="$1" 'BEGIN {printf "  goal at most %.1f: %s\n", g, (r <= g ? "met" : "NOT met")}'
}

saxStrings() { timed "$1" "$bin/vkt_bench_floor" sax "$work/strings.list"; }
saxKinds() { timed "$1" "$bin/vkt_bench_floor" sax "$work/kinds.list"; }
openStrings() { timed "$1" "$bin/vkt_bench_peak" open-only "$solution"; }
openSaveStrings() { timed "$1" "$bin/vkt_bench_peak" open "$solution"; }
openKinds() { timed "$1" "$bin/vkt_bench_peak" open-only "$kinds"; }

echo "== the parse floor: libxml2's SAX2 parser alone over the files the open reads"
"$bin/vkt_bench_floor" sax "$work/strings.list"
"$bin/vkt_bench_floor" sax "$work/kinds.list"
echo "== open of the large solution's string tables ($(wc -l <"$work/strings.list") XML files) against the parse floor"
pair "open" openStrings saxStrings
verdict 1.8
echo "== open and unchanged save of those string tables against the parse floor"
pair "open and save" openSaveStrings saxStrings
verdict 2.2
echo "== open of the all-kinds solution ($(wc -l <"$work/kinds.list") XML files) against the parse floor"
pair "open of every kind" openKinds saxKinds
verdict 2.0

echo "== console build of the all-kinds solution against the durable-write floor, each on a fresh copy"
# The floor's manifest: every file of the solution read, then every file a
# reference build wrote (new or changed) written with that build's bytes.
fresh="$work/fresh"
reference="$work/reference"
cp -r "$(dirname "$kinds")" "$reference"
(cd "$reference" && find . -type f -printf '%P %s %T@\n' | sort) >"$work/before.txt"
"$bin/vktconsole" -build -Project "$reference/$(basename "$kinds")" >"$work/reference.txt" 2>&1 || true
echo "reference build: $(tail -n 1 "$work/reference.txt")"
(cd "$reference" && find . -type f -printf '%P %s %T@\n' | sort) >"$work/after.txt"
{
  cut -d' ' -f1 "$work/before.txt" | awk -v f="$fresh" '{print "R " f "/" $0}'
  comm -13 "$work/before.txt" "$work/after.txt" | cut -d' ' -f1 |
    awk -v f="$fresh" -v r="$reference" '{print "W " f "/" $0 " " r "/" $0}'
} >"$work/manifest.txt"
freshCopy() {
  rm -rf "$fresh"
  cp -r "$(dirname "$kinds")" "$fresh"
}
consoleBuild() {
  freshCopy
  timed "$1" "$bin/vktconsole" -build -Project "$fresh/$(basename "$kinds")"
}
writeFloor() {
  freshCopy
  timed "$1" "$bin/vkt_bench_floor" write "$work/manifest.txt"
}
freshCopy
"$bin/vkt_bench_floor" write "$work/manifest.txt" | tail -n 1
pair "console build" consoleBuild writeFloor
verdict 1.8

# ----- peak memory ----------------------------------------------------------------------------------
echo "== peak memory: one open of the large solution (string tables only)"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v "$bin/vkt_bench_peak" open "$solution" 2>"$work/time.txt"
  grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time.txt"
else
  echo "(/usr/bin/time not found: VmHWM of the process only)"
  "$bin/vkt_bench_peak" open "$solution"
fi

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

echo "== peak memory: the console build of the all-kinds solution at 20,000 and 40,000 IDs"
for sized in "$kinds" "$kinds40"; do
  rm -rf "$fresh"
  cp -r "$(dirname "$sized")" "$fresh"
  : >"$work/peak.txt"
  timed "$work/peak.txt" "$bin/vktconsole" -build -Project "$fresh/$(basename "$sized")"
  awk -v what="$(basename "$(dirname "$sized")")" '{printf "%s: %.2f s wall, peak %.0f MiB\n", what, $1, $3 / 1024}' "$work/peak.txt"
  echo "  last line: $(tail -n 1 "$work/cmd.txt")"
done

# ----- the build's file-system calls ---------------------------------------------------------------
echo "== the console build's stat and folder-read calls (its main thread) at 10,000 and 20,000 IDs"
if command -v strace >/dev/null 2>&1; then
  for sized in "$kinds10" "$kinds"; do
    rm -rf "$fresh"
    cp -r "$(dirname "$sized")" "$fresh"
    strace -c -o "$work/strace.txt" -e trace=%%stat,getdents64 \
      "$bin/vktconsole" -build -Project "$fresh/$(basename "$sized")" >/dev/null 2>&1 || true
    # strace -c: calls in the fourth column, the call's name in the last.
    awk -v what="$(basename "$(dirname "$sized")")" '
      $NF ~ /stat/ && $NF != "total" {stats += $4}
      $NF == "getdents64" {reads += $4}
      END {printf "%s: %d stat calls, %d folder reads (getdents64)\n", what, stats, reads}' "$work/strace.txt" |
      tee -a "$work/calls.txt"
  done
  awk '{gsub(/,/, ""); s[NR] = $2; r[NR] = $5} END {if (s[1] > 0 && r[1] > 0)
    printf "growth from 10,000 to 20,000 IDs: stat calls %.2f, folder reads %.2f (2 is linear)\n", s[2] / s[1], r[2] / r[1]}' \
    "$work/calls.txt"
else
  echo "(strace not found: skipped)"
fi

# ----- every kind -------------------------------------------------------------------------------------
echo "== every kind: the large solution with every kind beside its string tables"
# Open with each kind's share, the unchanged save compared file by file, the
# build with the hash of its outputs (the same hash before and after a change
# elsewhere means the same bytes), a build without a change.
"$bin/vkt_bench_peak" kinds "$kinds" || echo "(a check of the all-kinds solution FAILED: see above)"

echo "== every kind: each kind's load alone (processor time, median of five) at 10,000, 20,000 and 40,000 IDs,"
echo "   the sizes in turn in five rounds; the medians of the rounds' times and of each round's growth"
# A slow minute of the machine then moves every size of a round alike
# rather than one size. The last "<seconds> s" of a line is the kind's load alone.
for round in 1 2 3 4 5; do
  "$bin/vkt_bench_peak" load "$kinds10" | sed -n "s/^kind: /$round 10 /p" >>"$work/load.txt"
  "$bin/vkt_bench_peak" load "$kinds" | sed -n "s/^kind: /$round 20 /p" >>"$work/load.txt"
  "$bin/vkt_bench_peak" load "$kinds40" | sed -n "s/^kind: /$round 40 /p" >>"$work/load.txt"
done
# The engine kinds keep a fixed number of items at every size.
awk '
  function alone(   i, v) { v = 0; for (i = 4; i <= NF; ++i) if ($i == "s") v = $(i - 1); return v }
  # The median of the n values v[1..n] (sorted in place).
  function median(v, n,   i, j, x) {
    for (i = 2; i <= n; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  $3 !~ /^\(/ { t[$1, $2, $3] = alone() + 0; kinds[$3] = 1; rounds[$1] = 1 }
  END {
    for (k in kinds) {
      m = 0
      for (r in rounds) {
        a = t[r, 10, k]; b = t[r, 20, k]; c = t[r, 40, k]
        ++m; ta[m] = a; tb[m] = b; tc[m] = c; g1[m] = (a > 0 ? b / a : 0); g2[m] = (b > 0 ? c / b : 0)
      }
      a = median(ta, m); r1 = median(g1, m); r2 = median(g2, m)
      if (k == "ime" || k == "handwriting" || k == "font" || k == "3rd") verdict = "a fixed number of items"
      else if (a < 0.002) verdict = "too small to compare"
      else verdict = (r1 > 2.2 || r2 > 2.2 ? "WORSE than linear" : "linear (at most 2.2 a doubling)")
      printf "%-12s %8.4f s %8.4f s %8.4f s   %5.2f  %5.2f   %s\n", k, a, median(tb, m), median(tc, m), r1, r2, verdict
    }
  }' "$work/load.txt" | sort >"$work/scaling.txt"
printf "%-12s %10s %10s %10s   %5s  %5s\n" "kind" "10,000" "20,000" "40,000" "x2" "x2"
cat "$work/scaling.txt"
# The workbook exchange (wall time of one exchange of every project's
# strings) at 5,000, 10,000 and 20,000 IDs at 30 languages: the benchmarks
# of step 1 again in five rounds, each round one process that runs each
# exchange's three sizes one after another. The growth is taken within each
# round and the medians over the rounds are shown (times and growth): this
# machine's speed changes by half for tens of seconds at a time, which
# across a round's few seconds moves every size alike, while between sizes
# measured apart it would show as growth. Each round runs on one processor
# of its own (taskset, when present): on this virtual machine the same
# conversion takes half as long again on some processors as on others, and
# the exchanges themselves are one thread each.
: >"$work/exchange.txt"
cpus=$(nproc)
for round in 1 2 3 4 5; do
  pin=""
  command -v taskset >/dev/null 2>&1 && pin="taskset -c $(( (round - 1) % cpus ))"
  $pin "$bin/vkt_bench_solution" --benchmark_repetitions=1 \
    --benchmark_filter='^BM_(CsvExport|CsvImport|CsvToWorkbook|WorkbookToCsv)/ids:(5000|10000|20000)/langs:30/' \
    >"$work/exchange.$round.txt" 2>&1 || { echo "(the exchange benchmarks FAILED)"; tail -n 5 "$work/exchange.$round.txt"; }
  sed "s/^/$round /" "$work/exchange.$round.txt" >>"$work/exchange.txt"
done
printf "%-12s %10s %10s %10s   %5s  %5s\n" "exchange" "5,000" "10,000" "20,000" "x2" "x2"
awk '
  function seconds(value, unit) {
    return unit == "ns" ? value / 1e9 : unit == "us" ? value / 1e6 : unit == "ms" ? value / 1e3 : value
  }
  # The median of the n values v[1..n] (sorted in place).
  function median(v, n,   i, j, x) {
    for (i = 2; i <= n; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  $2 ~ /^BM_(CsvExport|CsvImport|CsvToWorkbook|WorkbookToCsv)\/ids:[0-9]+\/langs:30\// && $3 ~ /^[0-9.]+$/ {
    split($2, part, "/"); sub(/^ids:/, "", part[2]); t[$1, part[1], part[2]] = seconds($3, $4); rounds[$1] = 1
  }
  END {
    n = split("BM_CsvExport csv-export BM_CsvImport csv-import BM_CsvToWorkbook csv-to-book BM_WorkbookToCsv book-to-csv", k, " ")
    for (i = 1; i < n; i += 2) {
      m = 0
      for (r in rounds) {
        a = t[r, k[i], 5000]; b = t[r, k[i], 10000]; c = t[r, k[i], 20000]
        if (a == "" || b == "" || c == "" || a <= 0 || b <= 0) continue
        ++m; ta[m] = a; tb[m] = b; tc[m] = c; g1[m] = b / a; g2[m] = c / b
      }
      if (m == 0) { printf "%-12s (not measured: see the benchmarks of step 1)\n", k[i + 1]; continue }
      r1 = median(g1, m); r2 = median(g2, m)
      printf "%-12s %8.4f s %8.4f s %8.4f s   %5.2f  %5.2f   %s\n", k[i + 1], median(ta, m), median(tb, m), median(tc, m),
        r1, r2, (r1 > 2.2 || r2 > 2.2 ? "WORSE than linear" : "linear (at most 2.2 a doubling)")
    }
  }' "$work/exchange.txt"
echo "(medians of five rounds: the times, and the growth taken within each round)"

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
