#!/bin/sh
# Configures and builds everything (library, tests, program folder) in build/.
# Arguments go to the configure step (e.g. -DVKT_BUILD_UNIT_TESTS=OFF).
# VKT_PRESET names the preset (default: "default"; scripts/test.sh uses "ci").
set -eu
cd "$(dirname "$0")/.."
preset=${VKT_PRESET:-default}
sh scripts/install-deps.sh
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
