#!/bin/sh
# Stand-in of the desktop's opener, placed as "xdg-open" (FILE) or "gio"
# (open FILE). It follows the stand-in convention of README.md; with
# VKT_STUB_ERROR it says that text on its error output and exits 4, as an
# opener that finds no program for the file does.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ -n "${VKT_STUB_FAIL:-}" ] && exit 1
if [ -n "${VKT_STUB_ERROR:-}" ]; then
  printf '%s\n' "$VKT_STUB_ERROR" >&2
  exit 4
fi
exit 0
