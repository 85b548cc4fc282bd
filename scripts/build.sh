#!/bin/sh
# Configures and builds everything (library, tests, program folder) in build/.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
