#!/bin/sh
# Stand-in child: prints a line, closes its output and error streams, runs on
# for a moment and exits with CODE.  Usage: child_close_output.sh CODE
echo before
exec >&- 2>&-
sleep 0.3
exit "${1:-0}"
