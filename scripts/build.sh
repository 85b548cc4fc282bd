#!/bin/sh
# Installs what is needed, configures and builds one preset's folder.
# VKT_PRESET names the preset: "default" (scripts/run.sh) builds the programs
# and the program folder's files in build/; "ci" (scripts/test.sh) builds them
# with the benchmarks and every test in build-ci/. Each preset keeps its own
# folder, so building one never rebuilds the other's work.
# Arguments go to the configure step (e.g. -DVKT_BUILD_UNIT_TESTS=OFF).
# The configure step runs only when the folder has not been configured with
# this preset, these arguments and this CMakePresets.json yet: the build
# itself configures again when a CMakeLists.txt changed, so a build with
# nothing changed is quick.
set -eu
cd "$(dirname "$0")/.."
preset=${VKT_PRESET:-default}
sh scripts/install-deps.sh
# The preset's folder (its binaryDir in CMakePresets.json).
if [ "$preset" = default ]; then folder=build; else folder=build-$preset; fi
stamp="$folder/vkt-configured.txt"
wanted="$preset $* $(cksum <CMakePresets.json)"
if [ ! -f "$folder/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  rm -f "$stamp"
  cmake --preset "$preset" "$@" >/dev/null
  printf '%s\n' "$wanted" >"$stamp"
fi
cmake --build --preset "$preset"
