#!/bin/sh
# Stand-in of the C compiler of generated programs (installed by a test as
# "gcc" in a folder that comes first on PATH). It follows the stand-in
# convention of README.md; with VKT_STUB_PROGRAM naming a file it compiles
# nothing and writes, at the path after "-o", an executable sh script that
# copies that file to the script's first argument. Otherwise it runs the real
# compiler ($VKT_STUB_CC, else /usr/bin/gcc) with its own arguments. With
# VKT_STUB_KEEP naming a folder, each C source among its arguments is first
# copied there under its own name, so a test can read a generated program
# that the build removes after a success.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
if [ -n "${VKT_STUB_KEEP:-}" ]; then
  for arg in "$@"; do
    case "$arg" in *.c) [ -f "$arg" ] && cp "$arg" "$VKT_STUB_KEEP/" ;; esac
  done
fi
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  [ "$VKT_STUB_FAIL" = "1" ] && exit 1
  for arg in "$@"; do
    case "$arg" in *"$VKT_STUB_FAIL"*) exit 1 ;; esac
  done
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
if [ -n "${VKT_STUB_PROGRAM:-}" ]; then
  out=""
  take=0
  for arg in "$@"; do
    if [ "$take" = "1" ]; then out="$arg"; take=0; fi
    [ "$arg" = "-o" ] && take=1
  done
  [ -n "$out" ] || exit 1
  # The program copies the fixed file to where it is told to write.
  quoted=$(printf '%s' "$VKT_STUB_PROGRAM" | sed "s/'/'\\\\''/g")
  printf '#!/bin/sh\ncp '\''%s'\'' "$1"\n' "$quoted" > "$out" && chmod +x "$out"
  exit $?
fi
exec "${VKT_STUB_CC:-/usr/bin/gcc}" "$@"
