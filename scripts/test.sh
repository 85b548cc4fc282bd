#!/bin/sh
# Installs what is needed, builds, and runs every test. The window tests need
# a display: without one they run under a virtual X server (xvfb-run).
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset default
fi
exec ctest --preset default
