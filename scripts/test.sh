#!/bin/sh
# Installs what is needed, builds, and runs every test. The tests that need
# no window (unit, window-free logic, fuzz-corpus replays) are built and run
# once, with AddressSanitizer and UndefinedBehaviorSanitizer (preset
# "sanitize", folder build-sanitize/); any sanitizer report fails the run.
# The normal build (build/) makes the libraries, the programs, the benchmarks
# and the window tests, and runs those. VKT_SANITIZE=0 leaves the sanitizer
# pass out and runs every test in the normal build instead (a quicker local
# run). The window tests need a display: without one they run under a
# virtual X server (xvfb-run). At the end it prints the CPU time (user +
# system, of every program it ran) and the wall time.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
report_time() {
  status=$?
  # `times`: this shell's user and system time, then its children's (run in
  # this shell, not in a pipeline's subshell, which has no children).
  spent=$(mktemp)
  times >"$spent"
  awk -v wall=$(($(date +%s) - started)) '
    function secs(t, part) { split(t, part, "m"); return part[1] * 60 + substr(part[2], 1, length(part[2]) - 1) }
    { user += secs($1); sys += secs($2) }
    END { printf "test.sh: CPU %.0f s (user %.0f s + system %.0f s), wall %d s\n", user + sys, user, sys, wall }' "$spent" >&2
  rm -f "$spent"
  exit $status
}
trap report_time EXIT

sanitize=${VKT_SANITIZE:-1}
if [ "$sanitize" = "1" ]; then
  sh scripts/build.sh -DVKT_BUILD_UNIT_TESTS=OFF
else
  sh scripts/build.sh -DVKT_BUILD_UNIT_TESTS=ON
fi
jobs=$(nproc 2>/dev/null || echo 4)

with_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
  else
    "$@"
  fi
}

with_display ctest --preset default -j "$jobs"
[ "$sanitize" = "1" ] || exit 0

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"
