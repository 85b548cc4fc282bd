#!/bin/sh
# Two console builds of one solution at once, as two shells start them: while
# the first runs, the second is refused by name and changes nothing; the
# first ends as if alone. A build killed midway leaves no lock behind (nor
# does a hook program it started that outlives it): the next build runs.
# The solution's prebuild hooks hold each build until the test lets it go.
# Usage: console_one_build_at_a_time.sh VKTCONSOLE EXAMPLE_FOLDER
set -eu
console=$1
example=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-console-lock-XXXXXX")
first=
cleanup() {
  : >"$work/go"
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  # A hook left by the killed build sees "go" and ends; then the folder goes.
  tries=0
  while pgrep -f "$work/hold.sh" >/dev/null 2>&1 && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  echo "console_one_build_at_a_time: $*" >&2
  exit 1
}
cp -R "$example" "$work/demo"
solution="$work/demo/demo.xml"
# Only the first hook to come holds its build (a second build that is not
# refused runs straight through and shows itself).
cat >"$work/hold.sh" <<HOOK
mkdir "$work/holding" 2>/dev/null || exit 0
: >"$work/started"
while [ ! -f "$work/go" ]; do sleep 0.1; done
HOOK
for group in "$work"/demo/*/*.xml; do
  grep -q '<xres_group>' "$group" 2>/dev/null || continue
  sed -i "/<prebuild>/,/<\\/prebuild>/s|<cmd></cmd>|<cmd>$work/hold.sh</cmd>|" "$group"
done
grep -rq "$work/hold.sh" "$work/demo" || fail "no prebuild hook was set"

# Waits until the hook of the build $1 (its output in $2) holds it: the build
# has its lock by then.
wait_started() {
  tries=0
  while [ ! -f "$work/started" ]; do
    kill -0 "$1" 2>/dev/null || { cat "$2"; fail "a build ended before its hook ran"; }
    [ "$tries" -lt 1200 ] || fail "a build's hook never ran"
    sleep 0.1
    tries=$((tries + 1))
  done
}

# Lets the held build $first (its output in $1, called $2) go on; it must
# succeed.
let_go_and_succeed() {
  : >"$work/go"
  status=0
  wait "$first" || status=$?
  first=
  [ "$status" -eq 0 ] || { cat "$1"; fail "$2 answered $status"; }
  [ "$(tail -n 1 "$1")" = "Build succeeded !" ] || { cat "$1"; fail "$2 did not succeed"; }
}

"$console" -build -Project "$solution" >"$work/first.txt" 2>&1 &
first=$!
wait_started "$first" "$work/first.txt"
snapshot() { (cd "$work/demo" && find . -path ./proj -prune -o -type f -print | sort | xargs md5sum); }
snapshot >"$work/before.txt"
status=0
"$console" -build -Project "$solution" >"$work/second.txt" 2>"$work/second.err" || status=$?
[ "$status" -eq 1 ] || { cat "$work/second.txt" "$work/second.err"; fail "the second build answered $status"; }
grep -qxF "vktconsole: Another build of $solution is running." "$work/second.err" ||
  { cat "$work/second.err"; fail "the second build did not say why"; }
[ ! -s "$work/second.txt" ] || { cat "$work/second.txt"; fail "the second build wrote build lines"; }
snapshot | cmp -s - "$work/before.txt" || fail "the refused build changed the solution"
let_go_and_succeed "$work/first.txt" "the first build"

# Killed while its hook holds it: the lock goes with the process, and the
# hook it started, which still runs, does not keep it.
rm -rf "$work/go" "$work/started" "$work/holding"
"$console" -build -Project "$solution" >"$work/first.txt" 2>&1 &
first=$!
wait_started "$first" "$work/first.txt"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=
pgrep -f "$work/hold.sh" >/dev/null || fail "the killed build's hook did not outlive it"
rm -rf "$work/started" "$work/holding"
"$console" -build -Project "$solution" >"$work/third.txt" 2>&1 &
first=$!
wait_started "$first" "$work/third.txt"
let_go_and_succeed "$work/third.txt" "the build after a killed one"
