#!/bin/sh
# Installs what is needed, builds, and starts the studio.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
if [ -x build/bin/vkt ]; then
  exec build/bin/vkt "$@"
fi
echo "Built the model libraries and their tests in build/."
echo "The studio window is not part of this version yet; nothing to start."
