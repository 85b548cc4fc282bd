#!/bin/sh
# Stand-in child: starts a grandchild that keeps the output pipe open after
# this script has ended, prints the grandchild's process id and exits with 0.
sleep 30 &
printf '%s' "$!"
exit 0
