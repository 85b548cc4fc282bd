#!/bin/sh
# Both programs answer their options without a display: --help and --version
# exit 0 and answer on standard output, an unknown option exits 2 with the
# usage on standard error, all with DISPLAY and WAYLAND_DISPLAY unset (the
# studio answers before its toolkit starts, which needs a display). A file
# named on the studio's command line is ignored (the studio then starts,
# which needs a display: tests/ui/launch), an unknown option beside one is
# still refused. The console answers the same run through the dynamic
# loader by hand, where the process's image is the loader. The studio's
# program answers its options without the studio library it loads; started
# in a folder where that library is missing, is no library, is cut short,
# faults while it loads, has a data object for its entry, or is a fifo or a
# link to a device (neither waited for nor read without end), it exits 1
# with one line naming the library (no signal), within the time limit every
# run has here.
# Usage: headless_options.sh FOLDER VERSION [DATA_ENTRY]
#   FOLDER holds vkt and vktconsole (the program folder, or an installed
#   bin folder of launchers); VERSION is the project's version; DATA_ENTRY,
#   when given, is a library whose entry's name is a data object's.
set -eu
dir=$1
version=$2
data_entry=${3-}
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# check FOLDER ONE_LINE <table: each row the program in FOLDER, its arguments
# (joined by commas; "-" for none), the exit status, the stream that answers
# (out or err; the other stays empty) and the text that stream holds. With
# ONE_LINE 1 the answer is one line.
check() {
  while read -r program option expected stream text; do
    program=$1/$program
    [ "$option" != - ] || option=""
    status=0
    # A program that waits or reads without end is stopped (status 124).
    # shellcheck disable=SC2046 # one word per comma-separated argument
    timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY "$program" $(printf '%s' "$option" | tr ',' ' ') \
      >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$stream" = out ]; then quiet=err; else quiet=out; fi
    if [ "$status" = "$expected" ] && grep -qF -- "$text" "$work/$stream" && [ ! -s "$work/$quiet" ] &&
      { [ "$2" = 0 ] || [ "$(wc -l <"$work/$stream")" = 1 ]; }; then
      continue
    fi
    {
      echo "headless_options: $program $option exited $status, expected $expected with \"$text\" on std$stream only"
      echo "-- stdout:"; cat "$work/out"
      echo "-- stderr:"; cat "$work/err"
    } >&2
    fail=1
  done
}
check "$dir" 0 <<TABLE
vkt --version 0 out vkt $version
vkt --help 0 out usage: vkt [--help]
vkt --bogus 2 err usage: vkt [--help]
vkt demo.xml,--bogus 2 err vkt: unknown option '--bogus'
vktconsole --version 0 out vktconsole $version
vktconsole --help 0 out usage: vktconsole
vktconsole --bogus 2 err usage: vktconsole
TABLE
# The studio's program alone in a folder, then beside an empty file in the
# library's place, beside the studio library cut short (at its ELF header,
# just after its program headers, at half its size, one byte short: its
# section headers), beside the library whole in size but zeroed after its
# first loaded segment (its code, its data: the loader and its constructors
# fault in them), beside a library whose entry is a data object, beside a
# fifo, a link to a fifo and a link to /dev/zero in the library's place.
library=$(dirname "$(readlink -f "$dir/vkt")")/lib/libvktstudio.so
size=$(wc -c <"$library")
# e_phoff + e_phnum * e_phentsize (56) of the 64-bit header.
headers=$(($(od -An -t u8 -j 32 -N 8 "$library") + $(od -An -t u2 -j 56 -N 2 "$library") * 56))
# The file size of its first loaded segment, which starts the file.
first=$(($(readelf -lW "$library" | awk '$1 == "LOAD" { print $5; exit }')))
for folder in alone empty cut64 "cut$headers" "cut$((size / 2))" "cut$((size - 1))" zeroed data fifo linkfifo devzero; do
  mkdir -p "$work/$folder/lib"
  cp -L "$dir/vkt" "$work/$folder/vkt"
  case $folder in
  empty) : >"$work/$folder/lib/libvktstudio.so" ;;
  cut*) head -c "${folder#cut}" "$library" >"$work/$folder/lib/libvktstudio.so" ;;
  zeroed) { head -c "$first" "$library"; head -c "$((size - first))" /dev/zero; } >"$work/$folder/lib/libvktstudio.so" ;;
  data) [ -z "$data_entry" ] || cp "$data_entry" "$work/$folder/lib/libvktstudio.so" ;;
  fifo) mkfifo "$work/$folder/lib/libvktstudio.so" ;;
  linkfifo) mkfifo "$work/$folder/lib/fifo" && ln -s fifo "$work/$folder/lib/libvktstudio.so" ;;
  devzero) ln -s /dev/zero "$work/$folder/lib/libvktstudio.so" ;;
  esac
done
check "$work" 1 <<TABLE
alone/vkt --version 0 out vkt $version
alone/vkt - 1 err vkt: cannot load $work/alone/lib/libvktstudio.so: cannot open shared object file
alone/vkt demo.xml 1 err vkt: cannot load $work/alone/lib/libvktstudio.so:
empty/vkt - 1 err vkt: cannot load $work/empty/lib/libvktstudio.so: file too short
cut64/vkt - 1 err vkt: cannot load $work/cut64/lib/libvktstudio.so: damaged: cut short at 64 bytes,
cut$headers/vkt - 1 err vkt: cannot load $work/cut$headers/lib/libvktstudio.so: damaged: cut short at $headers bytes,
cut$((size / 2))/vkt - 1 err vkt: cannot load $work/cut$((size / 2))/lib/libvktstudio.so: damaged: cut short at $((size / 2)) bytes,
cut$((size - 1))/vkt - 1 err vkt: cannot load $work/cut$((size - 1))/lib/libvktstudio.so: damaged: cut short at $((size - 1)) bytes,
zeroed/vkt - 1 err vkt: cannot load $work/zeroed/lib/libvktstudio.so: damaged: loading it faulted
fifo/vkt - 1 err vkt: cannot load $work/fifo/lib/libvktstudio.so: it is a fifo, not a regular file
linkfifo/vkt - 1 err vkt: cannot load $work/linkfifo/lib/libvktstudio.so: it is a fifo, not a regular file
devzero/vkt - 1 err vkt: cannot load $work/devzero/lib/libvktstudio.so: it is a device, not a regular file
TABLE
[ -z "$data_entry" ] || check "$work" 1 <<TABLE
data/vkt - 1 err vkt: cannot load $work/data/lib/libvktstudio.so: damaged: its entry vkt_studio_main is no function
TABLE
# The loader the console names (its program interpreter).
loader=$(readelf -l "$dir/vktconsole" 2>/dev/null | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
if [ -n "$loader" ] && [ -x "$loader" ]; then
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$loader" "$dir/vktconsole" --version >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" != 0 ] || [ "$(cat "$work/out")" != "vktconsole $version" ] || [ -s "$work/err" ]; then
    {
      echo "headless_options: $loader $dir/vktconsole --version exited $status, expected vktconsole $version"
      echo "-- stdout:"; cat "$work/out"
      echo "-- stderr:"; cat "$work/err"
    } >&2
    fail=1
  fi
fi
exit $fail
