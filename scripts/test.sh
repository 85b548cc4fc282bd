#!/bin/sh
# Installs what is needed, builds, and runs every test. It then builds the
# whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "sanitize", folder build-sanitize/) and runs it; any sanitizer
# report fails the run. VKT_SANITIZE=0 leaves that pass out (a quicker local
# run). The window tests need a display: without one they run under a
# virtual X server (xvfb-run).
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh

with_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
  else
    "$@"
  fi
}

with_display ctest --preset default
[ "${VKT_SANITIZE:-1}" = "1" ] || exit 0

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
