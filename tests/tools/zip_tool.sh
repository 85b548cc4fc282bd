#!/bin/sh
# Stand-in of the zip tool of [TOOL] ZIP_EXE: `zip_tool.sh ARGS... VDD`
# writes VDD followed by $VKT_STUB_ZIP_EXT (".zip" when unset) as a copy of VDD.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ "${VKT_STUB_FAIL:-}" = "1" ] && exit 1
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
for last in "$@"; do :; done
cp "$last" "$last${VKT_STUB_ZIP_EXT:-.zip}"
