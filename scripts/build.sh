#!/bin/sh
# Configures and builds everything (library, tests, program folder) in build/.
# Arguments go to the configure step (e.g. -DVKT_BUILD_UNIT_TESTS=OFF).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset default "$@" >/dev/null
cmake --build --preset default
