#!/bin/sh
# The console build tool as a shell or a CI job runs it: the program from the
# program folder on a copy of the example. Fails unless the build succeeds,
# its last line says so and the log file is written. The solution's preload
# hook notes what the program started with and what it hands on: the program
# restarted itself once with its heap settings (its own start carries the
# restart's mark), and the hook sees the caller's environment unchanged.
# Usage: console_example.sh VKTCONSOLE EXAMPLE_FOLDER
set -eu
console=$1
example=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-console-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp -R "$example" "$work/demo"
cat >"$work/hook.sh" <<EOF
tr '\\000' '\\n' <"/proc/\$PPID/environ" >"$work/started.txt"
env >"$work/handed.txt"
EOF
sed -i "/<preload>/,/<\\/preload>/s|<cmd></cmd>|<cmd>$work/hook.sh</cmd>|" "$work/demo/demo.xml"
"$console" --help | grep -q -- '-build -Project'
status=0
GLIBC_TUNABLES=glibc.rtld.nns=2 "$console" -build -Project "$work/demo/demo.xml" -d >"$work/out.txt" 2>&1 || status=$?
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
grep -q '^VKT_HEAP_RESTART=' "$work/started.txt" || { echo "console_example: the console did not restart with its heap settings" >&2; exit 1; }
grep -qx 'GLIBC_TUNABLES=glibc.rtld.nns=2' "$work/handed.txt" || { echo "console_example: the hook saw another GLIBC_TUNABLES" >&2; exit 1; }
if grep -q '^VKT_HEAP_RESTART' "$work/handed.txt"; then
  echo "console_example: the restart's mark reached the hook" >&2
  exit 1
fi
