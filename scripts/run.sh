#!/bin/sh
# Installs what is needed, builds the programs (preset "default", folder
# build/: the studio, the console build tool, the workbook converters and the
# program folder's files; no test, fuzz or benchmark target) and starts the
# studio.
set -eu
cd "$(dirname "$0")/.."
VKT_PRESET=default sh scripts/build.sh
if [ -x build/bin/vkt ]; then
  exec build/bin/vkt "$@"
fi
echo "The studio was not built (build/bin/vkt is missing): see the build output above." >&2
exit 1
