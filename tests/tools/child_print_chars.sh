#!/bin/sh
# Stand-in child: prints COUNT copies of CHAR (default "a") without a line end,
# then exits with CODE.  Usage: child_print_chars.sh COUNT CODE [CHAR]
count=${1:-0}
code=${2:-0}
char=${3:-a}
if [ "$count" -gt 0 ]; then
  head -c "$count" /dev/zero | tr '\000' "$char"
fi
exit "$code"
