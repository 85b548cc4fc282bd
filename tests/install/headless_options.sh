#!/bin/sh
# Both programs tell what they are without a display: --help and --version
# exit 0 and answer on standard output with DISPLAY and WAYLAND_DISPLAY unset
# (the studio answers before its toolkit starts, which needs a display).
# Usage: headless_options.sh FOLDER VERSION
#   FOLDER holds vkt and vktconsole (the program folder, or an installed
#   bin folder of launchers); VERSION is the project's version.
set -eu
dir=$1
version=$2
fail=0
while read -r program option first; do
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$dir/$program" "$option" 2>&1) || status=$?
  line=$(printf '%s\n' "$out" | head -n 1)
  case "$status:$line" in
    "0:$first"*) continue ;;
  esac
  {
    echo "headless_options: $program $option exited $status, first line \"$line\", expected \"$first\""
    printf '%s\n' "$out"
  } >&2
  fail=1
done <<TABLE
vkt --version vkt $version
vkt --help usage: vkt
vktconsole --version vktconsole $version
vktconsole --help usage: vktconsole
TABLE
exit $fail
