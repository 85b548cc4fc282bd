#!/bin/sh
# Console builds of one solution folder, as shells start them:
# - two solution files of one folder (demo.xml and demo2.xml with its own
#   language pack), in rounds, each one first in turn: while one runs (its
#   prebuild hook holds it), the other is refused by name, naming the file
#   that builds and its process, and changes nothing; the first ends as if
#   alone;
# - a prebuild hook that leaves `sleep 60 &` running: the build says so in
#   one line and ends; the next build right after runs;
# - a build killed while a compiler it started runs: the next build is
#   refused, naming the program that still holds the lock, while that
#   compiler runs, and runs once it has ended.
# Usage: console_one_build_at_a_time.sh VKTCONSOLE EXAMPLE_FOLDER
set -eu
console=$1
example=$2
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-console-lock-XXXXXX")
# A killed build cannot take its own temporary folders away (the setting
# generator's, the compiler probe's): the builds keep them in the work folder.
mkdir "$work/tmp"
TMPDIR="$work/tmp"
export TMPDIR
first=
cleanup() {
  : >"$work/go"
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  # shellcheck disable=SC2046
  [ ! -s "$work/sleep.pid" ] || kill $(cat "$work/sleep.pid") 2>/dev/null || true
  # A compiler left by the killed build sees "go" and ends; then the folder goes.
  if [ -s "$work/cc.pid" ]; then
    tries=0
    while kill -0 "$(cut -d' ' -f1 "$work/cc.pid")" 2>/dev/null && [ "$tries" -lt 100 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  echo "console_one_build_at_a_time: $*" >&2
  exit 1
}
cp -R "$example" "$work/demo"
solution="$work/demo/demo.xml"
second="$work/demo/demo2.xml"
cp "$solution" "$second"
cp -R "$work/demo/lang_pack/demo" "$work/demo/lang_pack/demo2"

# Sets the prebuild hook of every resource group to the command $1.
set_prebuild() {
  for group in "$work"/demo/*/*.xml; do
    grep -q '<xres_group>' "$group" 2>/dev/null || continue
    sed -i "/<prebuild>/,/<\\/prebuild>/s|<cmd>[^<]*</cmd>|<cmd>$1</cmd>|" "$group"
  done
  [ -z "$1" ] || grep -rq "$1" "$work/demo" || fail "no prebuild hook was set"
}

# Waits until the hook (or compiler) that holds a build has begun: the
# build $1 (its output in $2) has its lock by then.
wait_started() {
  tries=0
  while [ ! -f "$work/started" ]; do
    kill -0 "$1" 2>/dev/null || { cat "$2"; fail "a build ended before its hook or compiler ran"; }
    [ "$tries" -lt 1200 ] || fail "a build's hook or compiler never ran"
    sleep 0.1
    tries=$((tries + 1))
  done
}

# Runs a build of $1 (its output in $2, called $3) to its end; it must
# succeed.
succeeds() {
  status=0
  "$console" -build -Project "$1" >"$2" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$2"; fail "$3 answered $status"; }
  [ "$(tail -n 1 "$2")" = "Build succeeded !" ] || { cat "$2"; fail "$3 did not succeed"; }
}

snapshot() { (cd "$work/demo" && find . -path ./proj -prune -o -type f -print | sort | xargs md5sum); }
# Runs a build of $1 (called $2) that is to be refused because another
# build of the folder runs: it answers 1, writes the line $3 (the start of
# its line, up to what holds the lock), no build line, and changes nothing.
refused() {
  snapshot >"$work/before.txt"
  status=0
  "$console" -build -Project "$1" >"$work/refused.txt" 2>"$work/refused.err" || status=$?
  [ "$status" -eq 1 ] || { cat "$work/refused.txt" "$work/refused.err"; fail "$2 answered $status"; }
  case "$(cat "$work/refused.err")" in
    "vktconsole: $3"*) ;;
    *) cat "$work/refused.err"; fail "$2 did not say \"$3…\"" ;;
  esac
  [ ! -s "$work/refused.txt" ] || { cat "$work/refused.txt"; fail "$2 wrote build lines"; }
  snapshot | cmp -s - "$work/before.txt" || fail "$2 changed the solution"
}

# Two solution files of one folder: only the first hook to come holds its
# build (a second build that is not refused runs straight through and
# shows itself).
cat >"$work/hold.sh" <<HOOK
mkdir "$work/holding" 2>/dev/null || exit 0
: >"$work/started"
while [ ! -f "$work/go" ]; do sleep 0.1; done
HOOK
set_prebuild "$work/hold.sh"
for round in 1 2 3 4; do
  if [ $((round % 2)) -eq 1 ]; then building=$solution other=$second; else building=$second other=$solution; fi
  rm -rf "$work/go" "$work/started" "$work/holding"
  "$console" -build -Project "$building" >"$work/first.txt" 2>&1 &
  first=$!
  wait_started "$first" "$work/first.txt"
  refused "$other" "round $round: a build of the other solution file" \
    "Another build of $building is running (process $first, vktconsole)."
  refused "$building" "round $round: a second build of the solution file" \
    "Another build of $building is running (process $first, vktconsole)."
  : >"$work/go"
  status=0
  wait "$first" || status=$?
  first=
  [ "$status" -eq 0 ] || { cat "$work/first.txt"; fail "round $round: the first build answered $status"; }
  [ "$(tail -n 1 "$work/first.txt")" = "Build succeeded !" ] ||
    { cat "$work/first.txt"; fail "round $round: the first build did not succeed"; }
done

# A hook that leaves a program running: the build ends and says so; the
# next one right after runs (and says so again: it started one too).
set_prebuild "$work/background.sh"
printf 'sleep 60 &\necho $! >>"%s"\n' "$work/sleep.pid" >"$work/background.sh"
succeeds "$solution" "$work/left.txt" "the build whose hook leaves a program running"
kill -0 "$(head -n 1 "$work/sleep.pid")" 2>/dev/null || fail "the hook's program did not run on"
[ "$(grep -cxF "A program a hook of this build started is still running; it does not keep the next build out." \
  "$work/left.txt")" -eq 1 ] || { cat "$work/left.txt"; fail "the build did not say once that its hook's program still runs"; }
succeeds "$solution" "$work/next.txt" "the build right after"
# shellcheck disable=SC2046
kill $(cat "$work/sleep.pid") 2>/dev/null || true
: >"$work/sleep.pid"
set_prebuild ""

# Killed while a compiler it started runs: the compiler (the stand-in, put
# first on PATH as gcc) keeps the lock; the next build is refused, naming
# it, until it has ended; then it runs. Only the first compiler holds.
mkdir "$work/bin"
cat >"$work/bin/gcc" <<CC
#!/bin/sh
if mkdir "$work/holding" 2>/dev/null; then
  # It, and the generator that started it where one did: both hold the lock.
  echo \$\$ \$PPID >"$work/cc.pid"
  : >"$work/started"
  while [ ! -f "$work/go" ]; do sleep 0.1; done
fi
exec sh "$tools/cc.sh" "\$@"
CC
chmod +x "$work/bin/gcc"
rm -rf "$work/go" "$work/started" "$work/holding"
PATH="$work/bin:$PATH" "$console" -build -Project "$solution" >"$work/first.txt" 2>&1 &
first=$!
wait_started "$first" "$work/first.txt"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=
read -r compiler generator <"$work/cc.pid"
kill -0 "$compiler" 2>/dev/null || fail "the killed build's compiler did not outlive it"
refused "$second" "a build while the killed build's compiler runs" \
  "Another build of $solution was stopped; a program it started still runs (process "
: >"$work/go"
tries=0
while kill -0 "$compiler" 2>/dev/null || kill -0 "$generator" 2>/dev/null; do
  [ "$tries" -lt 1200 ] || fail "the killed build's compiler never ended"
  sleep 0.1
  tries=$((tries + 1))
done
succeeds "$solution" "$work/third.txt" "the build after the compiler ended"
