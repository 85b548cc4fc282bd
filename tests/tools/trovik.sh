#!/bin/sh
# Stand-in of the settings packer: trovik -b BASE -t rai -d VERSION RAI WPB
# (nine tokens with the program).
# It follows the stand-in convention of README.md and writes WPB as a copy
# of RAI.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ "${VKT_STUB_FAIL:-}" = "1" ] && exit 1
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
[ $# -eq 8 ] || exit 1
cp "$7" "$8"
