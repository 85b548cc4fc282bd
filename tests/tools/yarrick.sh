#!/bin/sh
# Stand-in of the BDF font converter: Yarrick [-f] F. It follows the
# stand-in convention of README.md and writes N.qad ("YRK!" and the bytes of
# F, N being F up to its last ".") and the side files N.wid and N.map.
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
for font in "$@"; do :; done
{ printf 'YRK!'; cat "$font"; } > "${font%.*}.qad" || exit 1
: > "${font%.*}.wid"
: > "${font%.*}.map"
exit 0
