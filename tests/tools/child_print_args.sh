#!/bin/sh
# Stand-in child: prints each argument in brackets on a line of its own.
for arg in "$@"; do
  printf '[%s]\n' "$arg"
done
