#!/bin/sh
# Stand-in of the font encrypter: vkt_ef "SOURCE" "TARGET" KEY. It follows
# the stand-in convention of README.md and writes TARGET as a copy of SOURCE.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
# A failure says what it was given, key included, as a careless encrypter
# might: the studio must show the words but not the key.
fail() { printf 'vkt_ef: cannot encrypt %s with key %s\n' "$1" "$3"; exit 1; }
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  [ "$VKT_STUB_FAIL" = "1" ] && fail "$@"
  for arg in "$@"; do
    case "$arg" in *"$VKT_STUB_FAIL"*) fail "$@" ;; esac
  done
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
[ $# -eq 3 ] || exit 2
cp "$1" "$2"
