#!/bin/sh
# Stand-in of the two workbook converters, Jestrin (CSV to workbook:
# -o "XLS" "CSV") and Nopral (workbook to CSV: -o "CSV" "XLS"). It follows
# the stand-in convention of README.md and writes the -o file as a copy of
# the other one. nopral.sh is a link to this file.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  [ "$VKT_STUB_FAIL" = "1" ] && exit 1
  for arg in "$@"; do
    case "$arg" in *"$VKT_STUB_FAIL"*) exit 1 ;; esac
  done
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
[ $# -eq 3 ] && [ "$1" = "-o" ] || exit 2
cp "$3" "$2"
