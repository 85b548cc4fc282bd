#!/bin/sh
# Stand-in of the package converter: Dalvex -w FOLDER -bnew NAME... -o FOLDER
# -s 1. It follows the stand-in convention of README.md and writes NAME.bak
# in FOLDER for each NAME.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ "${VKT_STUB_FAIL:-}" = "1" ] && exit 1
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
folder=""
take=""
for arg in "$@"; do
  case "$take" in
    w) folder="$arg" ;;
    b) : > "$folder/$arg.bak" || exit 1 ;;
  esac
  take=""
  case "$arg" in -w) take=w ;; -bnew) take=b ;; esac
done
exit 0
