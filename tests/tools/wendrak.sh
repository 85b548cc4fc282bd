#!/bin/sh
# Stand-in of the studio converter: `wendrak.sh -p PROJECT -f VDF` writes VDF
# as a copy of $VKT_STUB_VDF ("<App/>" and a line end when unset). With
# VKT_STUB_ERROR it prints that text (a line beginning "Error" fails the run)
# and exits 0 without writing.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ "${VKT_STUB_FAIL:-}" = "1" ] && exit 1
if [ -n "${VKT_STUB_ERROR:-}" ]; then
  printf '%s\n' "$VKT_STUB_ERROR"
  exit 0
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
[ "$1" = "-p" ] && [ "$3" = "-f" ] || { printf 'Error: usage: -p PROJECT -f VDF\n'; exit 2; }
if [ -n "${VKT_STUB_VDF:-}" ]; then
  cp "$VKT_STUB_VDF" "$4"
else
  printf '<App/>\n' > "$4"
fi
