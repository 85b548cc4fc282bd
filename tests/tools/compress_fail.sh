#!/bin/sh
# Stand-in of a compress console that fails: prints its arguments and exits 1
# without writing anything.
for arg in "$@"; do
  printf '[%s]\n' "$arg"
done
exit 1
