#!/bin/sh
# Stand-in child: writes its process id to PIDFILE, then sleeps SECONDS
# (default 30).  Usage: child_sleep.sh PIDFILE [SECONDS]
printf '%s' "$$" > "$1"
exec sleep "${2:-30}"
