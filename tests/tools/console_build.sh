#!/bin/sh
# Stand-in of the console build tool. Records its arguments, one a line, in
# console_args.txt beside itself, adds a line to console_runs.txt there, prints a few lines of build output and ends
# with the exit code written in console_exit beside itself (0 when missing).
here=$(dirname "$0")
echo run >> "$here/console_runs.txt"
: > "$here/console_args.txt"
for arg in "$@"; do
  printf '%s\n' "$arg" >> "$here/console_args.txt"
done
echo "console: building"
echo "console: done"
code=0
if [ -f "$here/console_exit" ]; then
  code=$(cat "$here/console_exit")
fi
exit "$code"
