#!/bin/sh
# Fails when two screenshots of the window tests have the same bytes: each
# file shows what its name says, so no two can be equal. Without a display
# the window tests take none, and there is nothing to compare.
dir=$1
if [ ! -d "$dir" ]; then
  echo "no screenshots in $dir"
  exit 0
fi
same=$(cd "$dir" && md5sum -- *.png 2>/dev/null | sort | uniq -w32 -D)
if [ -n "$same" ]; then
  echo "screenshots with the same bytes:"
  echo "$same"
  exit 1
fi
exit 0
