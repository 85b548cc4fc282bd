#!/bin/sh
# Builds the fuzzing harnesses (tests/fuzz/fuzz_<name>.cpp) with clang's
# libFuzzer, address and undefined-behaviour sanitizers into build-fuzz/ and
# runs one harness (NAME) or all of them, SECONDS each (60 by default).
#   scripts/fuzz.sh [NAME] [SECONDS]
# Each harness grows its own corpus in build-fuzz/corpus/<name>/ from the
# seeds in tests/fuzz/corpus/<name>/; crashes, hangs (over 1 s) and leaks are
# kept under build-fuzz/crashes/<name>/ and the log under build-fuzz/logs/.
# FUZZ_JOBS sets the build parallelism (4). To keep a fixed crash fixed, copy
# its file to tests/fuzz/crashes/<name>/: ctest replays it.
set -eu
cd "$(dirname "$0")/.."
name=${1:-}
seconds=${2:-60}
build=build-fuzz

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
for n in $names; do
  mkdir -p "$build/corpus/$n" "$build/crashes/$n" "$build/logs"
  dict=tests/fuzz/dict/$n.dict
  case $n in xmldom | lang_item | lang_cate | solution | setting_cate | setting_item | boot_item | menu_item | menu_cate | theme_item | vdd_item | source_cate | engine_item | engine_cate | font_item | font_cate | third_item | third_cate | drufont_item | drufont_cate) dict=tests/fuzz/dict/xml.dict ;; esac
  # A tiny run-length BMP may describe a picture up to the kit's 64M-pixel
  # cap, decoded in full by design; under the sanitizers that alone can take
  # over a second, so the BMP harness gets a longer limit.
  timeout=1
  [ "$n" = bmp ] && timeout=5
  # A few bytes of GIF may describe many frames of a large screen, each
  # composed and kept whole by design (within the same pixel cap): slower
  # still under the sanitizers.
  [ "$n" = image ] && timeout=10
  # The model harnesses copy and compare a solution folder around each open.
  case $n in csv | lang_item | lang_cate | solution | setting_cate | setting_item | boot_item | menu_item | menu_cate | theme_item | vdd_item | source_cate | engine_item | engine_cate | theme_link | font_item | font_cate | third_item | third_cate | drufont_item | drufont_cate) timeout=10 ;; esac
  set -- -max_total_time="$seconds" -timeout="$timeout" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$n/"
  [ -f "$dict" ] && set -- "$@" -dict="$dict"
  echo "== $n ($seconds s)"
  if ! "$build/fuzz/fuzz_$n" "$@" "$build/corpus/$n" "tests/fuzz/corpus/$n" >"$build/logs/$n.log" 2>&1; then
    status=1
    echo "   FAILED: see $build/logs/$n.log and $build/crashes/$n/"
  fi
  grep -E '^#[0-9]+' "$build/logs/$n.log" | tail -n 1 | sed 's/^/   /'
done
exit $status
