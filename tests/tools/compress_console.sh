#!/bin/sh
# Stand-in of the compress console of [COMPRESS] CONSOLE:
#   compress_console.sh -f<source> -o<target> -a1
# Prints each argument in brackets and writes the target as "CMP1" followed
# by the source's bytes.
source=""
target=""
for arg in "$@"; do
  printf '[%s]\n' "$arg"
  case "$arg" in
    -f*) source=${arg#-f} ;;
    -o*) target=${arg#-o} ;;
  esac
done
[ -n "$source" ] && [ -n "$target" ] || exit 2
{ printf 'CMP1'; cat -- "$source"; } > "$target" || exit 3
exit 0
