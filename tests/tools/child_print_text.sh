#!/bin/sh
# Stand-in child: prints TEXT as it is, then exits with CODE.
# Usage: child_print_text.sh CODE TEXT
printf '%s' "$2"
exit "${1:-0}"
