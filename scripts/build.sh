#!/bin/sh
# Installs what is needed, configures and builds one preset's folder.
# VKT_PRESET names the preset: "default" (scripts/run.sh) builds the programs
# and the program folder's files in build/; "ci" (scripts/test.sh) builds them
# with the benchmarks and every test in build-ci/. Each preset keeps its own
# folder, so building one never rebuilds the other's work.
# Arguments go to the configure step (e.g. -DVKT_BUILD_UNIT_TESTS=OFF).
set -eu
cd "$(dirname "$0")/.."
preset=${VKT_PRESET:-default}
sh scripts/install-deps.sh
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
