#!/bin/sh
# Stand-in of a compress console that succeeds without writing its target.
for arg in "$@"; do
  printf '[%s]\n' "$arg"
done
exit 0
