#!/bin/sh
# Installs what is needed, builds, and starts the studio.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
if [ -x build/bin/vkt ]; then
  exec build/bin/vkt "$@"
fi
echo "The studio was not built (build/bin/vkt is missing): see the build output above." >&2
exit 1
