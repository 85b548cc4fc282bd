#!/bin/sh
# Stand-in of the font encrypter: vkt_ef "SOURCE" "TARGET" KEY. It follows
# the stand-in convention of README.md and writes TARGET as a copy of SOURCE.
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
[ $# -eq 3 ] || exit 2
cp "$1" "$2"
