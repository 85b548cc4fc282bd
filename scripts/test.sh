#!/bin/sh
# Installs what is needed, builds, and runs every test. The tests that need
# no window (unit, window-free logic, fuzz-corpus replays) are built and run
# once, with AddressSanitizer and UndefinedBehaviorSanitizer (preset
# "sanitize", folder build-sanitize/); any sanitizer report fails the run.
# The normal build (preset "ci", folder build-ci/, compiled at -O1) makes the
# libraries, the programs, the benchmarks, the window tests and the tests of
# texts near the XML library's limit (tests/near_limit, too large for the
# sanitizers), and runs those; scripts/run.sh builds the programs at -O2 in build/, so the two
# never rebuild each other's work. VKT_SANITIZE=0 leaves the sanitizer pass
# out and runs every test in the normal build instead (a quicker local run).
# The window tests need a display: without one they run under a virtual X server
# (xvfb-run). The tests run with a temporary folder ($TMPDIR) and a home of
# their own, both empty at the start; whatever a test leaves in either fails
# the run, named (a test must leave nothing behind). How many tests run at
# once is the test preset's (CMakePresets.json). A failed test of the normal
# build does not stop the run: the sanitizer part still runs, and the run
# fails at the end, naming the parts whose tests failed. At the end it prints the
# CPU time (user + system, of every program it ran) and the wall time.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vkt-test-sh-XXXXXX")
mkdir "$scratch/tmp" "$scratch/home"
# Other users may pass through to the tests' folders, as through /tmp: the
# install test runs the installed console as the user nobody.
chmod 755 "$scratch" "$scratch/tmp"
# Prints the CPU (user + system) and wall time spent so far, after `$1`.
print_time() {
  # `times`: this shell's user and system time, then its children's (run in
  # this shell, not in a pipeline's subshell, which has no children).
  spent=$(mktemp)
  times >"$spent"
  awk -v wall=$(($(date +%s) - started)) -v label="$1" '
    function secs(t, part) { split(t, part, "m"); return part[1] * 60 + substr(part[2], 1, length(part[2]) - 1) }
    { user += secs($1); sys += secs($2) }
    END { printf "test.sh:%s CPU %.0f s (user %.0f s + system %.0f s), wall %d s\n", label, user + sys, user, sys, wall }' "$spent" >&2
  rm -f "$spent"
}
# Names what the tests left in their temporary folder or home (and fails
# the run), then removes the scratch folder either way.
check_left_behind() {
  left=$(cd "$scratch" && find tmp home -mindepth 1 -maxdepth 3 | sort | head -n 40)
  rm -rf "$scratch"
  [ -z "$left" ] && return 0
  {
    echo "test.sh: the tests left these in their temporary folder (tmp) or home (home):"
    printf '%s\n' "$left" | sed 's/^/  /'
  } >&2
  return 1
}
report_time() {
  status=$?
  check_left_behind || { [ "$status" -ne 0 ] || status=1; }
  print_time ""
  exit $status
}
trap report_time EXIT
trap 'exit 130' INT TERM HUP

# Runs a test command (a function too) in a subshell with the scratch
# folder's tmp as $TMPDIR and its home as $HOME (the user's own folders,
# XDG_*_HOME, unset: they default to below it).
in_scratch() (
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
  TMPDIR="$scratch/tmp" HOME="$scratch/home"
  export TMPDIR HOME
  "$@"
)

sanitize=${VKT_SANITIZE:-1}
if [ "$sanitize" = "1" ]; then
  VKT_PRESET=ci sh scripts/build.sh -DVKT_BUILD_UNIT_TESTS=OFF
else
  VKT_PRESET=ci sh scripts/build.sh -DVKT_BUILD_UNIT_TESTS=ON
fi
print_time " after the normal build,"

with_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
  else
    "$@"
  fi
}

failed=""
in_scratch with_display ctest --preset ci || failed="the normal build (build-ci/)"
print_time " after its tests,"
if [ "$sanitize" = "1" ]; then
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize
  print_time " after the sanitizer build,"
  in_scratch ctest --preset sanitize || failed="${failed}${failed:+ and }the sanitizer build (build-sanitize/)"
fi
if [ -n "$failed" ]; then
  echo "test.sh: tests failed in $failed; each part's summary above names them" >&2
  exit 1
fi
