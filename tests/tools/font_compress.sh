#!/bin/sh
# Stand-in of the font compress console: console Q. It follows the stand-in
# convention of README.md, logs its working folder after its arguments and
# rewrites Q in place with "CMP!" in front.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf 'cwd=%s\n\n' "$(pwd)" >> "$VKT_STUB_LOG"
fi
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  [ "$VKT_STUB_FAIL" = "1" ] && exit 1
  for arg in "$@"; do
    case "$arg" in *"$VKT_STUB_FAIL"*) exit 1 ;; esac
  done
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
{ printf 'CMP!'; cat "$1"; } > "$1.tmp" && mv "$1.tmp" "$1"
