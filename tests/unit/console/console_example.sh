#!/bin/sh
# The console build tool as a shell or a CI job runs it: the program from the
# program folder on a copy of the example. Fails unless the build succeeds,
# its last line says so and the log file is written.
# Usage: console_example.sh VKTCONSOLE EXAMPLE_FOLDER
set -eu
console=$1
example=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-console-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp -R "$example" "$work/demo"
"$console" --help | grep -q -- '-build -Project'
status=0
"$console" -build -Project "$work/demo/demo.xml" -d >"$work/out.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/out.txt"
  echo "console_example: exit code $status" >&2
  exit 1
fi
last=$(tail -n 1 "$work/out.txt")
if [ "$last" != "Build succeeded !" ]; then
  cat "$work/out.txt"
  echo "console_example: last line \"$last\"" >&2
  exit 1
fi
ls "$work/demo/proj/build/"VKT2Console*_00.log >/dev/null
[ -f "$work/demo/system/global/out_cus/default_section/demo/system/global/global.CUS" ]
