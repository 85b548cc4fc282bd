#!/bin/sh
# Builds the fuzzing harnesses (tests/fuzz/fuzz_<name>.cpp) with clang's
# libFuzzer, address and undefined-behaviour sanitizers into build-fuzz/ and
# runs one harness (NAME) or all of them, SECONDS each (60 by default).
#   scripts/fuzz.sh [NAME] [SECONDS]
# Each harness grows its own corpus in build-fuzz/corpus/<name>/ from the
# seeds in tests/fuzz/corpus/<name>/; crashes, hangs (over 1 s) and leaks are
# kept under build-fuzz/crashes/<name>/ and the log under build-fuzz/logs/.
# FUZZ_JOBS sets the build parallelism (4); FUZZ_PARALLEL runs that many
# harnesses at once (1). To keep a fixed crash fixed, copy its file to
# tests/fuzz/crashes/<name>/: ctest replays it.
# Each harness's report gives its executions per second and flags a harness
# under 100 a second (a slow harness tries too few inputs to find much); a
# table of every harness's rate ends the run.
# The temporary solution folders of the model harnesses go to /dev/shm when
# it is there (memory, no disk syncs); TMPDIR set by the caller wins.
# What it builds with (clang, libFuzzer and the sanitizers' runtime) is
# installed first (scripts/install-deps.sh fuzz).
set -eu
cd "$(dirname "$0")/.."
build=build-fuzz

# Runs one built harness; answers non-zero when it found something.
run_one() {
  n=$1
  seconds=$2
  mkdir -p "$build/corpus/$n" "$build/crashes/$n" "$build/logs"
  set -- -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$n/"
  # The parsers of texts in memory must answer within a second, and so must
  # the picture decoders, capped at a million pixels in this build (the
  # frames of a GIF counted together), within two. The INI harness writes its
  # input to disk and reads it back some hundred times (each INI call reads
  # the whole file), and the model harnesses copy and compare a solution
  # folder around each open.
  case $n in
    escape_text | logic | xmldom) set -- "$@" -timeout=1 ;;
    bmp | image) set -- "$@" -timeout=2 ;;
    *) set -- "$@" -timeout=10 ;;
  esac
  # Harnesses without a dictionary of their own read XML files, apart from
  # the picture decoders and the theme link (C headers and record data); the
  # workbook writer reads the CSV files of the CSV import.
  if [ -f "tests/fuzz/dict/$n.dict" ]; then
    set -- "$@" -dict="tests/fuzz/dict/$n.dict"
  elif [ "$n" = workbook_csv ]; then
    set -- "$@" -dict=tests/fuzz/dict/csv.dict
  else
    case $n in bmp | image | theme_link) ;; *) set -- "$@" -dict=tests/fuzz/dict/xml.dict ;; esac
  fi
  status=0
  # Freed memory stays with the allocator: handing it back to the system
  # costs a storm of page faults on a virtual machine, enough on a busy one to
  # trip the one-second limit in the middle of an innocent input. No
  # quarantine and no allocation stacks: over a long run the quarantine grows
  # to hundreds of megabytes and slows every input, and recording a stack for
  # every allocation costs the model harnesses a tenth of their time. The
  # ctest replays keep both, so a kept input's report there says where its
  # memory was allocated and freed, and a use after free of it still shows.
  ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=-1:quarantine_size_mb=0:malloc_context_size=0} \
    "$build/fuzz/fuzz_$n" "$@" "$build/corpus/$n" "tests/fuzz/corpus/$n" >"$build/logs/$n.log" 2>&1 || status=1
  # One block per harness, so the lines of parallel runs do not interleave.
  report="== $n ($seconds s)"
  [ $status = 0 ] || report="$report
   FAILED: see $build/logs/$n.log and $build/crashes/$n/"
  report="$report
$(grep -E '^#[0-9]+' "$build/logs/$n.log" | tail -n 1 | sed 's/^/   /')"
  # libFuzzer's final statistics: executions in all and per second.
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/logs/$n.log" | tail -n 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$n.log" | tail -n 1)
  if [ -n "$rate" ]; then
    report="$report
   $runs executions, $rate/s"
    [ "$rate" -ge 100 ] || report="$report  SLOW: under 100 executions a second"
  fi
  printf '%s\n' "$report"
  return $status
}

if [ "${1:-}" = "--run-one" ]; then
  run_one "$2" "$3"
  exit $?
fi

name=${1:-}
seconds=${2:-60}
sh scripts/install-deps.sh fuzz
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
  export TMPDIR
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVKT_BUILD_FUZZ=ON -DVKT_BUILD_TESTS=OFF -DVKT_BUILD_UI=OFF -DVKT_BUILD_BENCH=OFF >/dev/null
if [ -n "$name" ]; then
  cmake --build "$build" -j"${FUZZ_JOBS:-4}" --target "fuzz_$name"
  names=$name
else
  cmake --build "$build" -j"${FUZZ_JOBS:-4}"
  names=$(ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||')
fi

status=0
printf '%s\n' $names | xargs -P "${FUZZ_PARALLEL:-1}" -I{} sh "$0" --run-one {} "$seconds" || status=1
# The rates once more as one table, the slow harnesses marked.
echo "== executions per second ($seconds s each)"
for n in $names; do
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/logs/$n.log" 2>/dev/null | tail -n 1)
  mark=""
  [ -n "$rate" ] && [ "$rate" -lt 100 ] && mark="  SLOW"
  printf '   %-16s %8s%s\n' "$n" "${rate:-?}" "$mark"
done
exit $status
